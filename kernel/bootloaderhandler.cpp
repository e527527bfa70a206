/*
 * Puts the power module's boot loader commands on the dispatch: its keep-online frame moves the
 * link into boot mode and asks for the serial number, and the upload answers go unchanged to the
 * uploader.
 */
#include "bootloaderhandler.h"

#include "firmwareuploader.h"
#include "incomingdispatch.h"
#include "kerneltexts.h"
#include "velmo.h"
#include "velmoenums.h"

void BootLoaderHandler::attach(IncomingDispatch &d)
{
    // These two are registered with the boot loader's device id as a third argument; the upload
    // answers below are registered without one.
    d.addCommand(
        VelmoEnums::KeepOnline, [this](const Frame::FrameHeader &h) { keepOnline(h); }, VelmoEnums::Device_RoktaBoot);
    d.addCommand(
        VelmoEnums::DeviceSerialNum,
        [this](const Frame::FrameHeader &h) {
            emit k.hideBusy();
            uploadAnswer(h);
        },
        VelmoEnums::Device_RoktaBoot);
    for (quint8 command : {VelmoEnums::ReadyToFlash, VelmoEnums::ErrorMessage, VelmoEnums::FlashPacketVerify,
                           VelmoEnums::FlashPacketTimeout, VelmoEnums::FlashPacketBadCrc, VelmoEnums::FlashingAbort})
        d.addCommand(command, [this](const Frame::FrameHeader &h) { uploadAnswer(h); });
}

void BootLoaderHandler::keepOnline(const Frame::FrameHeader &h)
{
    emit k.popUpSignal(KernelTexts::Device::pdmInUpdateMode());
    // The popup is shown on each such frame, but a status above VelmoOnline stops here before the
    // device id, status, serial request or firmware version are touched.
    if (k.link->velmoStatus() > VelmoEnums::VelmoOnline)
        return;
    k.updateDeviceId(VelmoEnums::Device_RoktaBoot);
    k.link->setVelmoStatus(VelmoEnums::VelmoBootOnline);
    k.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::DeviceSerialNum, 0);
    k.updatePdmFirmwareVersion(h.parameter);
}

void BootLoaderHandler::uploadAnswer(const Frame::FrameHeader &h)
{
    // The three header fields are passed as they came; what they mean is up to the uploader.
    k.uploader->handleBootCommand(h.dataOrCommand, h.parameter, h.extraByte);
}
