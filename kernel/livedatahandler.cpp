/*
 * Turns live frames from the device into kernel state and signals. attach registers one callback
 * per message type or command with the dispatch; data callbacks pass the payload on, command
 * callbacks pass the header, whose parameter and extraByte carry the measured values. The
 * calibration handlers write those values into the current settings objects, mark them changed and
 * call applyNewVelmoSettings(false). The only state kept here is incompatibleWarned, so a realtime
 * payload the client cannot read is reported once.
 */
#include "livedatahandler.h"

#include "gpsaccelerationmeasuresettings.h"
#include "incomingdispatch.h"
#include "kerneltexts.h"
#include "outgoingframe.h"
#include "settingsapply.h"
#include "pdmrealtimedata.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "velmo.h"
#include "velmoenums.h"
#include "velmosettings.h"

#include <cstring>

namespace {
// Reads a signed 32-bit value at a byte offset inside the header. memcpy avoids relying on the
// alignment or declared type of whatever field lies at that offset. The value is taken in host
// byte order; startLineCalibration reads offsets 16, 20 and 24.
qint32 headerI32(const Frame::FrameHeader &h, int offset)
{
    qint32 v;
    std::memcpy(&v, reinterpret_cast<const char *>(&h) + offset, sizeof v);
    return v;
}
} // namespace

void LiveDataHandler::attach(IncomingDispatch &d)
{
    using H = const Frame::FrameHeader &;
    // The data callbacks ignore the parameter and trailing byte arguments; only the payload is
    // used.
    d.addData(VelmoEnums::PdmRealtimeData_MessageType, [this](const QByteArray &p, quint32, quint8) { pdmRealtime(p); });
    d.addData(VelmoEnums::PdmAdcRawData_MessageType, [this](const QByteArray &p, quint32, quint8) { pdmAdcRaw(p); });
    d.addData(VelmoEnums::VelmoAdcRawData_MessageType, [this](const QByteArray &p, quint32, quint8) { dashAdcRaw(p); });
    d.addCommand(VelmoEnums::GetTrip, [this](H h) {
        emit k.hideBusy();
        emit k.tripValueRecieved(h.parameter);
    });
    // Min and max share one handler, which tells them apart by h.dataOrCommand.
    for (quint8 c : {VelmoEnums::AnalogCalibrationCommandMin, VelmoEnums::AnalogCalibrationCommandMax})
        d.addCommand(c, [this](H h) { analogCalibration(h); });
    for (quint8 c : {VelmoEnums::GearCalibration, VelmoEnums::AllGearsCalibration})
        d.addCommand(c, [this](H h) { gearCalibration(h); });
    for (quint8 c : {VelmoEnums::SpeedSensor_1_GpsCalibration, VelmoEnums::SpeedSensor_2_GpsCalibration,
                     VelmoEnums::SpeedSensor_3_GpsCalibration, VelmoEnums::SpeedSensor_4_GpsCalibration})
        d.addCommand(c, [this](H h) { speedCalibration(h); });
    d.addCommand(VelmoEnums::AccelerometerCalibration, [this](H h) { accelerometerCalibration(h); });
    d.addCommand(VelmoEnums::StartLineCalibration, [this](H h) { startLineCalibration(h); });
}

void LiveDataHandler::pdmRealtime(const QByteArray &payload)
{
    if (k.pdmRealtimeData->fillFromMessage(payload)) {
        emit k.newPdmRealtimeDataRecieved();
    } else if (!incompatibleWarned) {
        incompatibleWarned = true;
        emit k.showInfoMessage(KernelTexts::LiveData::incompatible());
        // From now on the link no longer hears the device.
        k.link->stopListening();
    }
}

void LiveDataHandler::pdmAdcRaw(const QByteArray &payload)
{
    emit k.hideBusy();
    k.pdmAdcRawData = payload;
    emit k.newPdmAdcRawDataRecieved();
}

void LiveDataHandler::dashAdcRaw(const QByteArray &payload)
{
    emit k.hideBusy();
    // The payload must be exactly 32 bytes: six 16-bit values (12 bytes), then five 32-bit values
    // (20 bytes).
    if (payload.size() != DashAdcRawSize) {
        emit k.showInfoMessage(KernelTexts::LiveData::adcRawBroken());
        return;
    }
    const auto *p = reinterpret_cast<const uchar *>(payload.constData());
    QVariantList values;
    // Each 16-bit value is built little-endian from two bytes. For example, bytes 0x34, 0x12 give
    // 0x1234, which is 4660.
    for (int i = 0; i < 6; ++i)
        values << int(quint16(p[2 * i] | (p[2 * i + 1] << 8)));
    for (int i = 0; i < 5; ++i) {
        quint32 v;
        // The 32-bit values are copied from offsets 12, 16, 20, 24 and 28 in host byte order.
        std::memcpy(&v, p + 12 + 4 * i, 4);
        values << uint(v);
    }
    emit k.newRawAdcDataRecievedFromVelmo(values);
}

void LiveDataHandler::analogCalibration(const Frame::FrameHeader &h)
{
    emit k.hideBusy();
    emit k.popUpSignal(KernelTexts::LiveData::ok());
    // extraByte is the sensor index. Above 31 nothing is stored, although the OK pop-up has
    // already been shown.
    if (h.extraByte > AnalogCalibrationLast)
        return;
    // QList::value gives a null pointer for an index past the list's end, so a missing sensor
    // stops here.
    TheCustomAnalogSensor *sensor = k.currentVelmoSettings->customAnalogSensors().value(h.extraByte);
    if (!sensor)
        return;
    QVariantList table = sensor->analogTable();
    // The table is padded to two rows so both points have a slot. Row 0 holds the minimum as (0,
    // reading) and row 1 the maximum as (100, reading). For example, a max reading of 3100 sets
    // row 1 to (100, 3100).
    while (table.size() < 2)
        table.append(QVariant(QVariantList{0.0f, 0.0f}));
    const bool isMin = h.dataOrCommand == VelmoEnums::AnalogCalibrationCommandMin;
    table[isMin ? 0 : 1] = QVariant(QVariantList{isMin ? 0.0f : 100.0f, float(h.parameter)});
    sensor->setAnalogTable(table);
    emit sensor->dataChanged();
    k.currentVelmoSettings->setCustomAnalogSensorsHasChanges(true);
    k.applyNewVelmoSettings(false);
}

void LiveDataHandler::gearCalibration(const Frame::FrameHeader &h)
{
    emit k.hideBusy();
    // A zero parameter gives a notice instead of a value. The last argument is true for a
    // single-gear calibration and false for all gears.
    if (h.parameter != 0)
        emit k.newGearCalibrationValueRecieved(h.extraByte, int(h.parameter),
                                               h.dataOrCommand == VelmoEnums::GearCalibration);
    else
        emit k.showInfoMessage(KernelTexts::LiveData::gearCalibrationNeedsMotion());
}

void LiveDataHandler::speedCalibration(const Frame::FrameHeader &h)
{
    emit k.hideBusy();
    // As with gears, a zero parameter gives a notice instead of a correction; extraByte names the
    // speed input.
    if (h.parameter != 0)
        emit k.newSpeedInputCorrectionRecieved(h.extraByte, int(h.parameter));
    else
        emit k.showInfoMessage(KernelTexts::LiveData::speedCalibrationNeedsMotion());
}

void LiveDataHandler::markCommonSettingsChanged()
{
    // The setter is called only when the flag is not already set.
    if (!k.currentVelmoSettings->commonSettingsHasChanges())
        k.currentVelmoSettings->setCommonSettingsHasChanges(true);
}

void LiveDataHandler::accelerometerCalibration(const Frame::FrameHeader &h)
{
    emit k.hideBusy();
    GpsAccelerationMeasureSettings *gpsSettings =
        k.currentVelmoSettings->commonSettings()->gpsAccelerationMeasureSettings();
    // The parameter packs both axes as signed 16-bit halves: X in the low half, Y in the high
    // half. For example, 0xFFFE0005 gives X = 5 and Y = -2.
    gpsSettings->setAccXCalibrationValue(qint16(h.parameter & 0xFFFF));
    gpsSettings->setAccYCalibrationValue(qint16(h.parameter >> 16));
    emit gpsSettings->dataChanged();
    markCommonSettingsChanged();
    emit k.accelerometerCalibrationDataRecieved();
    k.applyNewVelmoSettings(false);
}

void LiveDataHandler::startLineCalibration(const Frame::FrameHeader &h)
{
    GpsAccelerationMeasureSettings *gpsSettings =
        k.currentVelmoSettings->commonSettings()->gpsAccelerationMeasureSettings();
    // The course arrives in hundredths, so 12345 becomes 123.45. Latitude and longitude are read
    // from offsets 16 and 20.
    const float course = float(headerI32(h, 24)) / 100.0f;
    gpsSettings->setStartPointLat(DeviceAnswers::startPointDegrees(headerI32(h, 16)));
    gpsSettings->setStartPointLon(DeviceAnswers::startPointDegrees(headerI32(h, 20)));
    gpsSettings->setStartPointCourse(course);
    emit gpsSettings->dataChanged();
    markCommonSettingsChanged();
    // Unlike the other calibrations, this one hides the busy indicator only after the settings are
    // written.
    emit k.hideBusy();
    emit k.showInfoMessage(KernelTexts::LiveData::startLineApplied());
    k.applyNewVelmoSettings(false);
    // A course of exactly zero adds a second notice after the applied notice.
    if (course == 0.0f)
        emit k.showInfoMessage(KernelTexts::LiveData::courseNotRecognised());
}
