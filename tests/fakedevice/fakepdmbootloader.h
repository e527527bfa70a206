#pragma once

#include "fakedevice.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

// The power module with its frame-speaking boot loader on top of a
// FakeDevice: answers the keep-alive as the running module (sender 4), and
// after PrepareToFlash as the boot loader (sender 5), which takes the raw
// packets, checks their layout and checksums and acknowledges each one.
class FakePdmBootLoader : public QObject
{
    Q_OBJECT
public:
    explicit FakePdmBootLoader(FakeDevice *device, QObject *parent = nullptr);

    void setBadCrcOnPacket(int n) { badCrcPacket = n; }
    QByteArray received() const { return firmware; }
    QStringList errors() const { return problems; }
    bool finished() const { return done; }

signals:
    void firmwareComplete();

private:
    void onFrame(const FakeDevice::Received &r);
    void onBytes(const QByteArray &bytes);

    FakeDevice *dev;
    QByteArray pending;
    QByteArray firmware;
    quint32 expectedSize = 0;
    int accepted = 0;
    int badCrcPacket = -1;
    bool done = false;
    QStringList problems;
};
