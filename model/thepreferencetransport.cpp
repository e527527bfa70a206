/*
 * Moves the dash's common settings between a raw CommonSettingsStruct and this object's
 * properties. A compile-time field table lists each scalar, list and string member, some with
 * limits, and RecordFields::load and store walk the layout built from it. The two preserved blocks
 * are copied by hand, and the logging and GPS children convert their own sub-records. toStruct
 * finishes by sealing the record with a CRC over its first CrcSpan bytes and keeping that value;
 * fromStruct never looks at the stored CRC.
 */
#include "thepreferencetransport.h"

#include "dashrecords.h"
#include "framecodec.h"

#include <cstring>

namespace {

using S = CommonSettingsStruct;
using Owner = ThePreferenceTransport;

// Limits are those the settings screens offer; the rest take their field's range.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, currSkin).range(0, ThePreferenceTransport::SkinsCount - 1),
    RECORD_MEMBER(S, can1BaudId).range(-1, 3),
    RECORD_MEMBER(S, currEcuProtocol),
    RECORD_MEMBER(S, isRu).range(0, 1),
    RECORD_MEMBER(S, skinsSettings),
    RECORD_MEMBER(S, ewp_minDuty),
    RECORD_MEMBER(S, ewp_TargetTemp),
    RECORD_MEMBER(S, ewp_PID_Kp),
    RECORD_MEMBER(S, ewp_PID_Ki),
    RECORD_MEMBER(S, ewp_PID_Kd),
    RECORD_MEMBER(S, lcdPwmDuty).range(0, 100).withUnits("%"),
    RECORD_MEMBER(S, shiftLightPwmDuty).range(0, 100).withUnits("%"),
    RECORD_MEMBER(S, autoBrightness).range(0, 3),
    RECORD_MEMBER(S, lightSensorSensivity).range(0, 255),
    RECORD_MEMBER(S, animationsOnOff),
    RECORD_MEMBER(S, tripA).withUnits("0.1 km"),
    RECORD_MEMBER(S, tripB).withUnits("0.1 km"),
    RECORD_MEMBER(S, settingsVer),
    RECORD_MEMBER(S, velmoSerialNum),
    RECORD_MEMBER(S, secondVelmoSerialNum),
    RECORD_MEMBER(S, offsetFromUtc_seconds).withUnits("s"),
    RECORD_MEMBER(S, inputExtraPortAssigment),
    RECORD_MEMBER(S, inputCaptureCorrection),
    RECORD_MEMBER(S, gearsCount).range(2, 12),
    RECORD_MEMBER(S, diffRatio),
    RECORD_MEMBER(S, wheelCircleLenght),
    RECORD_MEMBER(S, gearRatios),
    RECORD_MEMBER(S, inputPortAssigment),
    RECORD_MEMBER(S, fansSettings),
    RECORD_MEMBER(S, fuelLevelApproxTime).range(0, 60).withUnits("10 s"),
    RECORD_MEMBER(S, userLabel),
    RECORD_MEMBER(S, userLogin),
    RECORD_MEMBER_BYTES(userPasswordHash, S, userPasswordHash),
    RECORD_MEMBER(S, fuelPressDiffBoost),
    RECORD_MEMBER(S, fuelType_stoichiometry),
    RECORD_MEMBER(S, input16ChannelModuleSettings),
    RECORD_MEMBER(S, oilPressWarningLevels),
    RECORD_MEMBER(S, output3ChannelModuleSettings),
    RECORD_MEMBER(S, egt2canSensorsCount).range(0, 8),
    RECORD_MEMBER(S, deviceName),
    RECORD_MEMBER(S, pdmsSerial),
};

// Built once at compile time; fieldLayout() returns this same object, so an entry added to Fields
// is picked up by load, store and every layout reader together.
constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

QByteArray bytesOf(const quint8 *src, int n)
{
    // Copies exactly n bytes of the record, so the kept block is always PreservedBlockSize long
    // after fromStruct.
    return QByteArray(reinterpret_cast<const char *>(src), n);
}

// The first n bytes of data, shorter data padded with zeros.
void writeBytes(quint8 *dst, int n, const QByteArray &data)
{
    // Caps the copy at n, so an oversized array can never overrun the record. Example with n = 12:
    // 5 bytes of data copy 5 and zero 7; 20 bytes copy 12 and zero none.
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
    // Both children take this object as parent, so Qt deletes them with it.
    m_logsSettings = new LogsSettings(this);
    m_gpsAccelerationMeasureSettings = new GpsAccelerationMeasureSettings(this);
}

void ThePreferenceTransport::fromStruct(const CommonSettingsStruct *r)
{
    // A null record changes nothing and emits nothing.
    if (!r)
        return;

    // Fields first, then blocks and children, with dataChanged() last, so listeners see the whole
    // record at once.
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

    // Writes only the members named in Fields; everything else in the record is left to the steps
    // below.
    RecordFields::store(this, Layout, r);
    writeBytes(r->preservedBlock1, PreservedBlockSize, m_preservedBlock1);
    writeBytes(r->preservedBlock2, PreservedBlockSize, m_preservedBlock2);
    if (m_logsSettings)
        m_logsSettings->toStruct(&r->logsSettings);
    if (m_gpsAccelerationMeasureSettings)
        m_gpsAccelerationMeasureSettings->toStruct(&r->gpsAccelerationMeasureSettings);

    // Must come after every other write, children included, or the CRC would cover stale bytes.
    sealRecord(r);
    // Read back from the record, so it holds the right value whether or not sealRecord had to
    // change it.
    m_commonCrc = r->commonCrc;
}

quint32 ThePreferenceTransport::recordCrc(const CommonSettingsStruct *record)
{
    // Covers bytes 0..975, which ends just before the commonCrc field it is stored in.
    return crc32Mpeg2(record, CrcSpan);
}

bool ThePreferenceTransport::sealRecord(CommonSettingsStruct *record)
{
    const quint32 crc = recordCrc(record);
    // Returns false when the record already carries its CRC, so callers can tell whether it was
    // stale.
    if (record->commonCrc == crc)
        return false;
    record->commonCrc = crc;
    return true;
}
