#pragma once

#include "fakedevice.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

// Standing answers of a FakeDevice, enough for the program to connect, stay
// online and consider its settings in step with the device: the keep-alive
// with a firmware version, the serial number, "settings in step" for both
// settings checks (or "differs" while settingsInStep is cleared), an empty log list, a trip total (zero unless set), and VerifiedOk for every
// data frame and for any other command. It keeps no settings of its own.
class FakeResponder : public QObject
{
    Q_OBJECT
public:
    // Takes over device->onFrame; the role says which device it plays.
    explicit FakeResponder(FakeDevice *device, QObject *parent = nullptr);

    static constexpr quint32 DashFirmware = 0x34313153u;    // "S114" as four characters
    static constexpr quint32 ModuleFirmware = 0x30312E53u;  // "S.10"
    static constexpr quint32 ModuleSerial = 4321;

    int answered() const { return count; }

    // The firmware version the dash answers each keep-alive with.
    quint32 dashFirmware = DashFirmware;

    // Whether both settings checks are answered "in step" (else "differs").
    bool settingsInStep = true;

    // The total distance the dash answers a trip request with (0.1 km).
    quint32 tripTotal = 0;
    // The log list the dash answers GetLogFilesList 1 with (9 bytes an
    // entry; empty by default).
    QByteArray logList;
    // The log file the dash sends on GetLogFile, in chunks of logChunk bytes,
    // as a dash with the older log protocol does (the first chunk carries the
    // total, each LogPacketVerify asks for the next chunk from its offset).
    QByteArray logFile;
    int logChunk = 4000;

    // The module's live stream: after (command, PdmStartRealTimeDataLoop, 1)
    // liveMessage (as the test gives it) goes out every liveIntervalMs (0:
    // never) until the stop command (parameter 0) or the interval is set to 0.
    QByteArray liveMessage;
    void setLiveInterval(int ms);
    int liveIntervalMs() const { return liveMs; }
    void sendLive();

private:
    void onFrame(const FakeDevice::Received &r);
    void sendLogFrom(quint32 offset);

    FakeDevice *dev;
    int count = 0;
    int liveMs = 0;
    QTimer liveTimer;
};
