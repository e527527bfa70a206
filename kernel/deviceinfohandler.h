#pragma once

#include "framecodec.h"

#include <QByteArray>

class IncomingDispatch;
class Velmo;

// What the connected device tells about itself: its presence and firmware
// version (keep-online), its serial number, board version and board info.
class DeviceInfoHandler
{
public:
    explicit DeviceInfoHandler(Velmo &kernel) : k(kernel) {}
    void attach(IncomingDispatch &dispatch);

    void keepOnline(const Frame::FrameHeader &h);
    void serialNumber(const Frame::FrameHeader &h);
    void dashSerialNumber(quint32 parameter, quint8 boardVersion);
    void boardInfo(const QByteArray &payload);

private:
    Velmo &k;
};
