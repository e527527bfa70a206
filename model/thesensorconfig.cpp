/*
 * Converts one dash sensor between its 60-byte SensorConfigStruct and properties, and derives the
 * views the screens use. The field table controls what fromStruct reads: writeOnly entries are
 * skipped on a normal load. A custom row then loads the CustomRowFields one by one, and engine RPM
 * reloads only its maximum. Names, enable state, source names and group lists depend on the
 * DashSensorOwner taken from the constructor's parent. config holds the flag bits, which
 * setConfigBit changes and toStruct partly rebuilds.
 */
#include "thesensorconfig.h"

#include "sensorowner.h"
#include "velmoenums.h"

namespace {

// Built-in sensors that are usable without a configured source.
bool usableWithoutSource(quint8 id)
{
    // Battery volts, gear and the AWD indicator count as enabled even with InputSourceNo.
    return id == VelmoEnums::BatteryVolts_index || id == VelmoEnums::Gear_index
        || id == VelmoEnums::AWD_Indicator_index;
}

bool isLapTimerId(quint8 id)
{
    // Sixteen ids, 164..179 inclusive; enable() reports these as enabled whatever their config or
    // source.
    return id >= 164 && id <= 179;
}

const SensorNameSource *nameSourceOf(const DashSensorOwner *owner)
{
    // No owner means no name source, and the callers then return empty results.
    return owner ? owner->sensorOwnerNames() : nullptr;
}

using S = SensorConfigStruct;
using Owner = TheSensorConfig;

// The reader never takes the id (the catalogue gives it) and takes the
// fields of CustomRowFields under its own rule; the device's own bytes
// 44..59 are neither read nor written.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, sensorID).writeOnly(),
    RECORD_MEMBER(S, analogGroup).writeOnly(),
    RECORD_MEMBER(S, config),
    RECORD_MEMBER(S, customShortName).writeOnly(),
    RECORD_MEMBER(S, analogTableID),
    RECORD_MEMBER(S, inputDataSource),
    RECORD_MEMBER(S, inputSourceIndex),
    RECORD_MEMBER(S, unitsID),
    RECORD_MEMBER(S, preWarningValue),
    RECORD_MEMBER(S, warningValueMax),
    RECORD_MEMBER(S, warningValueMin),
    RECORD_MEMBER(S, maxPossibleValue).writeOnly(),
    RECORD_MEMBER(S, sensorNoWarningTime),
    RECORD_MEMBER(S, sensorAutoWarningOffDelay).withUnits("s"),
    RECORD_MEMBER(S, minPossibleValue).writeOnly(),
};

// fromStruct dereferences Layout.find() without a check, so every name in CustomRowFields and
// "maxPossibleValue" must match an entry in Fields.
constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

// Read from a custom row only; the engine speed's maximum also from its own.
constexpr const char *CustomRowFields[] = {"analogGroup", "maxPossibleValue", "minPossibleValue", "customShortName"};

} // namespace

// qobject_cast gives null when the parent is not a DashSensorOwner, which makes this an ownerless
// sensor.
TheSensorConfig::TheSensorConfig(QObject *owner)
    : QObject(owner)
    , m_isWarningPermit(true)
    , m_owner(qobject_cast<DashSensorOwner *>(owner))
{
}


void TheSensorConfig::setConfigBit(quint16 bit, bool on)
{
    // An unchanged bit emits nothing.
    if (bool(m_config & bit) == on)
        return;
    // The casts are needed because | and & on quint16 promote to int.
    m_config = on ? quint16(m_config | bit) : quint16(m_config & ~bit);
    emit dataChanged();
}

// The spare range values keep 16 bits and announce nothing.
void TheSensorConfig::setMinValue(int v)
{
    // Only the low 16 bits are kept: 40000 is stored as -25536, so a later setMaxValue(40000)
    // compares unequal and stores it again.
    if (int(m_minValue) == v)
        return;
    m_minValue = qint16(quint16(v));
}

void TheSensorConfig::setMaxValue(int v)
{
    if (int(m_maxValue) == v)
        return;
    m_maxValue = qint16(quint16(v));
}

void TheSensorConfig::setNames(const QString &nameRu, const QString &shortRu,
                               const QString &nameEn, const QString &shortEn)
{
    // Emits nothing, so bound sensorName readers are not refreshed by this call.
    m_sensorNameRu = nameRu;
    m_shortSensorNameRu = shortRu;
    m_sensorNameEn = nameEn;
    m_shortSensorNameEn = shortEn;
}

void TheSensorConfig::setLdChannel(const QString &name, const QString &shortName,
                                   const QString &units, qint32 id)
{
    m_ldChannelName = name;
    m_ldShortName = shortName;
    m_ldUnits = units;
    m_ldChannelId = id;
}

bool TheSensorConfig::ownerIsRu() const
{
    // Any non-zero owner flag counts as Russian; without an owner the English names are used.
    return m_owner && m_owner->sensorOwnerIsRu() != 0;
}

QString TheSensorConfig::sensorName() const
{
    // A custom row shows its short name as both its full and its short name, in either language.
    if (custom())
        return m_customShortName;
    return ownerIsRu() ? m_sensorNameRu : m_sensorNameEn;
}

QString TheSensorConfig::shortSensorName() const
{
    if (custom())
        return m_customShortName;
    return ownerIsRu() ? m_shortSensorNameRu : m_shortSensorNameEn;
}

bool TheSensorConfig::enable() const
{
    // Checked first, so a lap-timer id is enabled even when it is custom or has no source.
    if (isLapTimerId(m_sensorID))
        return true;
    // A custom row is enabled by either a source or a name.
    if (custom())
        return m_inputDataSource != VelmoEnums::InputSourceNo || !m_customShortName.isEmpty();
    // ECU data counts only while the owner's current protocol is in ecuProtocolsSupport; no owner
    // gives false.
    if (m_inputDataSource == VelmoEnums::InputSourceEcu)
        return m_owner && m_ecuProtocolsSupport.contains(int(m_owner->sensorOwnerEcuProtocol()));
    return usableWithoutSource(m_sensorID) || m_inputDataSource != VelmoEnums::InputSourceNo;
}

QString TheSensorConfig::dataSourceName() const
{
    const SensorNameSource *source = nameSourceOf(m_owner);
    if (!source)
        return QString();
    const QStringList &names = source->inputSourceNameList();
    // Sources past the list (the I/O expander, or a stray byte of the image)
    // have no name.
    if (m_inputDataSource >= names.size())
        return QString();
    return names.at(m_inputDataSource);
}

QStringList TheSensorConfig::analogGroupListNames()
{
    const SensorNameSource *source = nameSourceOf(m_owner);
    if (!source)
        return QStringList();
    const QList<QStringList> &catalogue = source->analogCatalogueNames();
    // An empty catalogue also resets the group to 0, since any value is at least its size; nothing
    // is emitted.
    if (m_analogGroup >= catalogue.size())
        m_analogGroup = 0;   // repaired silently
    if (catalogue.isEmpty())
        return QStringList();
    return catalogue.at(m_analogGroup);
}

// Emits no dataChanged(), although it can rewrite config, limits, source and warnings.
void TheSensorConfig::setupCustomSens()
{
    if (!custom())
        return;
    // A nameless custom row is taken off its source and has its enabled bit cleared.
    if (m_customShortName.isEmpty()) {
        m_config &= quint16(~EnabledBit);
        m_analogTableID = 0;
        m_inputDataSource = 0;
        m_inputSourceIndex = 0;
    }

    // Defaults used for groups not listed below: ±32000, integer.
    int fromSensor = -1;
    bool floating = false;
    int min = -32000;
    int max = 32000;
    // The group picks a built-in sensor to copy limits from and decides whether values are
    // floating.
    switch (m_analogGroup) {
    case VelmoEnums::Liquid_pressure_analog:
        fromSensor = VelmoEnums::OilPressure_index;
        floating = true;
        break;
    case VelmoEnums::Map_analog:
        fromSensor = VelmoEnums::BoostPressure_index;
        floating = true;
        break;
    case VelmoEnums::Liquid_temperature_5V_analog:
    case VelmoEnums::Liquid_temperature_thermistor_analog:
        fromSensor = VelmoEnums::WaterTemp_index;
        break;
    case VelmoEnums::Wideband_analog:
        fromSensor = VelmoEnums::Afr_index;
        floating = true;
        break;
    case VelmoEnums::Egt_analog:
        fromSensor = VelmoEnums::ExhaustTemp_index;
        break;
    case VelmoEnums::Air_temperature_5V_analog:
    case VelmoEnums::Air_temperature_thermistor_analog:
        fromSensor = VelmoEnums::IntakeAirTemp_index;
        break;
    // Level sensors have fixed limits of ±100 and no built-in sensor to copy from.
    case VelmoEnums::Level_5V_analog:
    case VelmoEnums::Level_varistor_analog:
        min = -100;
        max = 100;
        break;
    case VelmoEnums::HighPressureSensors_5V:
        floating = true;
        break;
    default:
        break;
    }
    // Without an owner, or when it has no such built-in sensor, the defaults above stay.
    if (fromSensor >= 0 && m_owner) {
        if (const TheSensorConfig *builtIn = m_owner->sensorOwnerBuiltIn(fromSensor)) {
            min = builtIn->minPossibleValue();
            max = builtIn->maxPossibleValue();
        }
    }
    // FloatBit is always rewritten, so a group not marked floating clears it.
    m_config = floating ? quint16(m_config | FloatBit) : quint16(m_config & ~FloatBit);
    m_maxPossibleValue = quint16(max);
    m_minPossibleValue = qint16(min);
    // The warning maximum is only ever lowered. Example: with max 32000, a warningValueMax of
    // 40000 becomes 32000, and 20000 stays.
    if (quint16(max) <= m_warningValueMax)
        m_warningValueMax = quint16(max);
    // The warning minimum, read as 0..65535, is only raised. Example: a copied minimum of 10 lifts
    // 5 to 10; a minimum of -100 changes nothing.
    if (int(m_warningValueMin) < min)
        m_warningValueMin = quint16(min);
}

bool TheSensorConfig::dropEcuSourceUnlessSupported(int protocol)
{
    // Nothing happens unless the source is the ECU and the protocol is missing from
    // ecuProtocolsSupport.
    if (m_inputDataSource != VelmoEnums::InputSourceEcu || m_ecuProtocolsSupport.contains(protocol))
        return false;
    // Clears the source, its index and the enabled bit without emitting dataChanged().
    m_inputDataSource = VelmoEnums::InputSourceNo;
    m_inputSourceIndex = 0;
    m_config &= quint16(~EnabledBit);
    return true;
}

const RecordLayout &TheSensorConfig::fieldLayout()
{
    return Layout;
}

void TheSensorConfig::fromStruct(const SensorConfigStruct &r)
{
    RecordFields::load(this, Layout, &r);
    if (custom()) {
        // A custom row takes its group, its limits and its name from the record.
        for (const char *name : CustomRowFields)
            RecordFields::loadField(this, *Layout.find(name), &r);
    } else if (m_sensorID == VelmoEnums::EngineRpm_index) {
        // The built-in engine speed keeps the device's maximum; other built-in rows keep their
        // catalogue limits.
        RecordFields::loadField(this, *Layout.find("maxPossibleValue"), &r);
    }
    emit dataChanged();
}

void TheSensorConfig::toStruct(SensorConfigStruct &r)
{
    const bool enabled = enable();
    // 0x7E keeps bits 1..6, then bit 0 is set from enable(). Example: 0x0103 with enable() false
    // becomes 0x0002. No signal is emitted for this change.
    m_config = quint16((m_config & 0x7E) | (enabled ? EnabledBit : 0));
    // store also writes the writeOnly entries; bytes 44..59 are not in the table and stay as they
    // were.
    RecordFields::store(this, Layout, &r);
}
