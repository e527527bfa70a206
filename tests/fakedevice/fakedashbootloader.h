#pragma once

#include "fakedevice.h"

#include <QByteArray>
#include <QObject>

// The dash's boot loader on top of a FakeDevice: answers PrepareToFlash by
// restarting into its text dialogue ("bootloader:", "BOOT:", "FLASHREADY:",
// "DONE:", "BADCRC:", "TIMEOUT:"), takes the packets raw, checks every
// packet's layout and checksums and keeps the firmware it received.
class FakeDashBootLoader : public QObject
{
    Q_OBJECT
public:
    explicit FakeDashBootLoader(FakeDevice *device, QObject *parent = nullptr);

    // Restarts into the boot loader at once, as PrepareToFlash does.
    void enterBootLoader();

    // Answer the n-th packet (counting from 0) with BADCRC once.
    void setBadCrcOnPacket(int n) { badCrcPacket = n; }
    // Send "FLASHREADY" after the FLASH line (newer boot loaders do).
    void setSendsFlashReady(bool on) { flashReady = on; }

    QByteArray received() const { return firmware; }
    int packetsAccepted() const { return accepted; }
    QStringList errors() const { return problems; }
    bool finished() const { return done; }

signals:
    void firmwareComplete();

private:
    void onBytes(const QByteArray &bytes);
    void line(const QByteArray &text);

    FakeDevice *dev;
    QByteArray pending;
    QByteArray firmware;
    quint32 expectedSize = 0;
    int accepted = 0;
    int badCrcPacket = -1;
    bool flashReady = true;
    bool flashing = false;
    bool done = false;
    QStringList problems;
};
