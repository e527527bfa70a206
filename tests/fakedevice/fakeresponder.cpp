/*
 * Gives a FakeDevice fixed answers by taking over its onFrame callback: each received frame raises
 * the answer count, data frames get VerifiedOk, and known commands get their scripted reply. A
 * live timer, started by PdmStartRealTimeDataLoop in a module role, sends liveMessage through
 * sendLive until stopped.
 */
#include "fakeresponder.h"

#include "velmoenums.h"

FakeResponder::FakeResponder(FakeDevice *device, QObject *parent)
    : QObject(parent)
    , dev(device)
{
    dev->onFrame = [this](const FakeDevice::Received &r) { onFrame(r); };
    connect(&liveTimer, &QTimer::timeout, this, &FakeResponder::sendLive);
}

// A new positive interval applies at once only while streaming; otherwise it waits for the next
// start command.
void FakeResponder::setLiveInterval(int ms)
{
    liveMs = ms;
    if (ms <= 0)
        liveTimer.stop();
    else if (liveTimer.isActive())
        liveTimer.start(ms);
}

void FakeResponder::sendLive()
{
    if (dev->hasClient())
        dev->sendData(VelmoEnums::PdmRealtimeData_MessageType, 0, liveMessage);
}

void FakeResponder::onFrame(const FakeDevice::Received &r)
{
    ++count;
    // Every role other than Dash, the boot role included, answers keep-alives as the module.
    const bool module = dev->role() != FakeDevice::Role::Dash;
    if (!r.isCommand()) {
        dev->sendCommand(VelmoEnums::VerifiedOk, 0);
        return;
    }
    switch (r.header.dataOrCommand) {
    case VelmoEnums::KeepOnline:
        if (module)
            dev->sendCommand(VelmoEnums::KeepOnline, ModuleFirmware, 2);   // board variant 2
        else
            dev->sendCommand(VelmoEnums::KeepOnline, dashFirmware);
        break;
    case VelmoEnums::DeviceSerialNum:
        dev->sendCommand(VelmoEnums::DeviceSerialNum, ModuleSerial);
        break;
    case VelmoEnums::CheckSettingsSync:
        dev->sendCommand(VelmoEnums::CheckSettingsSync, settingsInStep ? 1 : 0, 255);   // mode unchanged
        break;
    case VelmoEnums::CheckPdmSettingsSync:
        dev->sendCommand(VelmoEnums::CheckPdmSettingsSync, settingsInStep ? 1 : 0, 1);  // settings memory sound
        break;
    case VelmoEnums::GetLogFilesList:
        dev->sendData(VelmoEnums::LogsFileListData, 0, r.header.parameter == 1 ? logList : QByteArray());
        break;
    case VelmoEnums::GetLogFile:
    case VelmoEnums::LogPacketVerify:
    case VelmoEnums::LogPacketCrcBAD:
        if (!logFile.isEmpty()) {
            // GetLogFile starts at offset 0; the verify and bad-CRC commands carry the offset to
            // send from, so repeating an offset resends that chunk.
            sendLogFrom(r.header.dataOrCommand == VelmoEnums::GetLogFile ? 0u : r.header.parameter);
            break;
        }
        dev->sendCommand(VelmoEnums::VerifiedOk, 0);
        break;
    case VelmoEnums::GetTrip:
        dev->sendCommand(VelmoEnums::GetTrip, tripTotal);
        break;
    case VelmoEnums::PdmStartRealTimeDataLoop:
        // In the dash role, or with liveMs 0, a start is acknowledged but nothing streams.
        if (module && r.header.parameter != 0 && liveMs > 0)
            liveTimer.start(liveMs);
        else if (r.header.parameter == 0)
            liveTimer.stop();
        dev->sendCommand(VelmoEnums::VerifiedOk, 0);
        break;
    default:
        dev->sendCommand(VelmoEnums::VerifiedOk, 0);
        break;
    }
}

void FakeResponder::sendLogFrom(quint32 offset)
{
    if (logFile.isEmpty() || offset >= quint32(logFile.size()))
        return;
    const QByteArray piece = logFile.mid(int(offset), logChunk);
    // Only the first chunk carries the log length; e.g. a 9000-byte log with logChunk 4000 goes
    // out as 4000, 4000 and 1000 bytes with parameters 9000, 0 and 0.
    dev->sendData(VelmoEnums::LogFileData, offset == 0 ? quint32(logFile.size()) : 0u, piece);
}
