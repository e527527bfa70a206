/*
 * Acts on the identity frames of the dash and the power module. A keep-online frame marks the link
 * online on the first one and records board variant and firmware version. For the module it asks
 * for the serial number, whose answer in serialNumber then asks for the module settings check. For
 * the dash it asks for the settings check at once. Serial-number answers update the stored
 * numbers, and board info payloads are kept for readers.
 */
#include "deviceinfohandler.h"

#include "incomingdispatch.h"
#include "kerneltexts.h"
#include "outgoingframe.h"
#include "settingsapply.h"
#include "pdmimage.h"
#include "sendqueue.h"
#include "velmo.h"
#include "velmoenums.h"

void DeviceInfoHandler::attach(IncomingDispatch &d)
{
    d.addCommand(VelmoEnums::KeepOnline, [this](const Frame::FrameHeader &h) { keepOnline(h); });
    d.addCommand(VelmoEnums::DeviceSerialNum, [this](const Frame::FrameHeader &h) { serialNumber(h); });
    d.addData(VelmoEnums::VelmoSerialNumData,
              [this](const QByteArray &, quint32 parameter, quint8 extraByte) { dashSerialNumber(parameter, extraByte); });
    d.addData(VelmoEnums::BoardInfoData_MessageType, [this](const QByteArray &p, quint32, quint8) { boardInfo(p); });
}

void DeviceInfoHandler::keepOnline(const Frame::FrameHeader &h)
{
    // Any sender other than Device_Rokta is taken as the dash below.
    const quint8 sender = h.senderModelId;
    if (sender == VelmoEnums::Device_Rokta) {
        // The connect steps run only while the status is not yet VelmoOnline; later frames only
        // refresh variant and firmware version.
        if (k.link->velmoStatus() != VelmoEnums::VelmoOnline) {
            emit k.popUpSignal(KernelTexts::Device::pdmConnected());
            k.link->setKeepOnlineInterval(LinkTiming::KeepOnlineMs);
            k.link->setVelmoStatus(VelmoEnums::VelmoOnline);
            k.updateDeviceId(VelmoEnums::Device_Rokta);
            k.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::DeviceSerialNum, 0);
        }
        // An unchanged variant emits nothing.
        if (h.extraByte != k.pdmBoardVariant) {
            k.pdmBoardVariant = h.extraByte;
            // The description follows the variant even when the device id stays.
            if (k.deviceId == sender)
                emit k.deviceIdChanged();
            else
                k.updateDeviceId(sender);
        }
        k.updatePdmFirmwareVersion(h.parameter);
        return;
    }
    if (k.link->velmoStatus() != VelmoEnums::VelmoOnline) {
        emit k.popUpSignal(KernelTexts::Device::dashConnected());
        k.link->setKeepOnlineInterval(LinkTiming::KeepOnlineMs);
        k.link->setVelmoStatus(VelmoEnums::VelmoOnline);
        k.updateDeviceId(VelmoEnums::Device_Velmo7);
        k.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::CheckSettingsSync,
                           SendQueue::currentLocalTimeSeconds());
    }
    // firmwareNumber is rewritten on every frame, but the version text is stored, synced and the
    // local firmware list refreshed only when it differs, so repeated frames cost no settings
    // writes.
    k.firmwareNumber = DeviceAnswers::firmwareNumber(h.parameter);
    const QString version = DeviceAnswers::versionText(h.parameter);
    if (version != k.currFirmwareVersion) {
        k.currFirmwareVersion = version;
        k.settings.setValue(QStringLiteral("currFirmwareVersion"), version);
        k.settings.sync();
        k.getLocalFirmwaresList();
    }
}

void DeviceInfoHandler::serialNumber(const Frame::FrameHeader &h)
{
    emit k.hideBusy();
    // hideBusy is emitted for any sender, but only the module's answer is acted on.
    if (h.senderModelId != VelmoEnums::Device_Rokta)
        return;
    const auto *image = PdmImage::view(k.pdmSettingsImage);
    const uint stored = k.settings.value(QStringLiteral("pdmSerialNumber"), 0u).toUInt();
    // Rewritten when the reported number differs from either source; with image 0, stored 4242 and
    // reported 4242, it is still written and the signal emitted.
    if (h.parameter != image->otherSettings.pdmSerialNumber || h.parameter != stored) {
        k.settings.setValue(QStringLiteral("pdmSerialNumber"), uint(h.parameter));
        k.settings.sync();
        emit k.pdmSerialNumChanged();
    }
    // Sent on every module answer, whether the serial changed or not.
    k.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::CheckPdmSettingsSync, 0);
}

void DeviceInfoHandler::dashSerialNumber(quint32 parameter, quint8 boardVersion)
{
    emit k.hideBusy();
    k.velmoBoardVer = boardVersion;
    // The board version is set on every answer but reaches the file only through the sync in the
    // branch or a later one.
    k.settings.setValue(QStringLiteral("velmoBoardVer"), int(boardVersion));
    if (parameter != k.settings.value(QStringLiteral("serialNum"), 0u).toUInt()) {
        k.settings.setValue(QStringLiteral("serialNum"), uint(parameter));
        k.settings.setValue(QStringLiteral("velmoBoardVer"), int(boardVersion));
        k.settings.sync();
        emit k.velmoSerialNumChanged();
    }
    k.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::CheckSettingsSync,
                       SendQueue::currentLocalTimeSeconds());
}

void DeviceInfoHandler::boardInfo(const QByteArray &payload)
{
    emit k.hideBusy();
    // Kept as received; readers of pdmBoardInfoData are told by the signal that follows.
    k.pdmBoardInfoData = payload;
    emit k.newPdmBoardInfoRecieved();
}
