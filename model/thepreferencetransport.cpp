#include "thepreferencetransport.h"

#include "dashrecords.h"
#include "framecodec.h"

#include <cstring>

namespace {

using S = CommonSettingsStruct;

// Limits are those the settings screens offer; the rest take their field's range.
constexpr FieldDescriptor Fields[] = {
    RECORD_FIELD(S, currSkin).range(0, ThePreferenceTransport::SkinsCount - 1),
    RECORD_FIELD(S, can1BaudId).range(-1, 3),
    RECORD_FIELD(S, currEcuProtocol),
    RECORD_FIELD(S, isRu).range(0, 1),
    RECORD_FIELD(S, skinsSettings),
    RECORD_FIELD(S, ewp_minDuty),
    RECORD_FIELD(S, ewp_TargetTemp),
    RECORD_FIELD(S, ewp_PID_Kp),
    RECORD_FIELD(S, ewp_PID_Ki),
    RECORD_FIELD(S, ewp_PID_Kd),
    RECORD_FIELD(S, lcdPwmDuty).range(0, 100).withUnits("%"),
    RECORD_FIELD(S, shiftLightPwmDuty).range(0, 100).withUnits("%"),
    RECORD_FIELD(S, autoBrightness).range(0, 3),
    RECORD_FIELD(S, lightSensorSensivity).range(0, 255),
    RECORD_FIELD(S, animationsOnOff),
    RECORD_FIELD(S, tripA).withUnits("0.1 km"),
    RECORD_FIELD(S, tripB).withUnits("0.1 km"),
    RECORD_FIELD(S, settingsVer),
    RECORD_FIELD(S, velmoSerialNum),
    RECORD_FIELD(S, secondVelmoSerialNum),
    RECORD_FIELD(S, offsetFromUtc_seconds).withUnits("s"),
    RECORD_FIELD(S, inputExtraPortAssigment),
    RECORD_FIELD(S, inputCaptureCorrection),
    RECORD_FIELD(S, gearsCount).range(2, 12),
    RECORD_FIELD(S, diffRatio),
    RECORD_FIELD(S, wheelCircleLenght),
    RECORD_FIELD(S, gearRatios),
    RECORD_FIELD(S, inputPortAssigment),
    RECORD_FIELD(S, fansSettings),
    RECORD_FIELD(S, fuelLevelApproxTime).range(0, 60).withUnits("10 s"),
    RECORD_FIELD(S, userLabel),
    RECORD_FIELD(S, userLogin),
    RECORD_BYTES("userPasswordHash", S, userPasswordHash),
    RECORD_FIELD(S, fuelPressDiffBoost),
    RECORD_FIELD(S, fuelType_stoichiometry),
    RECORD_FIELD(S, input16ChannelModuleSettings),
    RECORD_FIELD(S, oilPressWarningLevels),
    RECORD_FIELD(S, output3ChannelModuleSettings),
    RECORD_FIELD(S, egt2canSensorsCount).range(0, 8),
    RECORD_FIELD(S, deviceName),
    RECORD_FIELD(S, pdmsSerial),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

QByteArray bytesOf(const quint8 *src, int n)
{
    return QByteArray(reinterpret_cast<const char *>(src), n);
}

// The first n bytes of data, shorter data padded with zeros.
void writeBytes(quint8 *dst, int n, const QByteArray &data)
{
    const int copied = qMin(n, int(data.size()));
    std::memcpy(dst, data.constData(), size_t(copied));
    std::memset(dst + copied, 0, size_t(n - copied));
}

} // namespace

const RecordLayout &ThePreferenceTransport::fieldLayout()
{
    return Layout;
}

ThePreferenceTransport::ThePreferenceTransport(QObject *parent)
    : QObject(parent)
{
    RecordFields::reset(this, Layout);
    m_logsSettings = new LogsSettings(this);
    m_gpsAccelerationMeasureSettings = new GpsAccelerationMeasureSettings(this);
}

void ThePreferenceTransport::fromStruct(const CommonSettingsStruct *r)
{
    if (!r)
        return;

    RecordFields::load(this, Layout, r);
    m_preservedBlock1 = bytesOf(r->preservedBlock1, PreservedBlockSize);
    m_preservedBlock2 = bytesOf(r->preservedBlock2, PreservedBlockSize);
    if (m_logsSettings)
        m_logsSettings->fromStruct(&r->logsSettings);
    if (m_gpsAccelerationMeasureSettings)
        m_gpsAccelerationMeasureSettings->fromStruct(&r->gpsAccelerationMeasureSettings);
    emit dataChanged();
}

void ThePreferenceTransport::toStruct(CommonSettingsStruct *r)
{
    if (!r)
        return;

    RecordFields::store(this, Layout, r);
    writeBytes(r->preservedBlock1, PreservedBlockSize, m_preservedBlock1);
    writeBytes(r->preservedBlock2, PreservedBlockSize, m_preservedBlock2);
    if (m_logsSettings)
        m_logsSettings->toStruct(&r->logsSettings);
    if (m_gpsAccelerationMeasureSettings)
        m_gpsAccelerationMeasureSettings->toStruct(&r->gpsAccelerationMeasureSettings);

    sealRecord(r);
    m_commonCrc = r->commonCrc;
}

quint32 ThePreferenceTransport::recordCrc(const CommonSettingsStruct *record)
{
    return crc32Mpeg2(record, CrcSpan);
}

bool ThePreferenceTransport::sealRecord(CommonSettingsStruct *record)
{
    const quint32 crc = recordCrc(record);
    if (record->commonCrc == crc)
        return false;
    record->commonCrc = crc;
    return true;
}
