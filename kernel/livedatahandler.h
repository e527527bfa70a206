#pragma once

#include "framecodec.h"

#include <QByteArray>

class IncomingDispatch;
class Velmo;

// Live values of the running car: the power module's realtime data and raw
// ADC values, the dash's raw ADC values and trip, and the calibrations the
// dash measures while driving (analog inputs, gears, speed inputs,
// accelerometer, start line).
class LiveDataHandler
{
public:
    static constexpr int AnalogCalibrationLast = 31;
    static constexpr int DashAdcRawSize = 32;

    explicit LiveDataHandler(Velmo &kernel) : k(kernel) {}
    void attach(IncomingDispatch &dispatch);

    void pdmRealtime(const QByteArray &payload);
    void pdmAdcRaw(const QByteArray &payload);
    void dashAdcRaw(const QByteArray &payload);
    void analogCalibration(const Frame::FrameHeader &h);
    void gearCalibration(const Frame::FrameHeader &h);
    void speedCalibration(const Frame::FrameHeader &h);
    void accelerometerCalibration(const Frame::FrameHeader &h);
    void startLineCalibration(const Frame::FrameHeader &h);

    // The client/firmware mismatch of the realtime data has been reported.
    bool incompatibleReported() const { return incompatibleWarned; }

private:
    void markCommonSettingsChanged();

    Velmo &k;
    bool incompatibleWarned = false;
};
