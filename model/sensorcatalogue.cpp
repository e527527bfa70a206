/*
 * Holds the table of 26 built-in sensors, indexed by sensor id, and builds sensor configuration
 * objects from it. createBuiltInSensor copies one row into a new TheSensorConfig: it packs three
 * flags into the config word and expands the protocol bit mask back into a list. It picks the unit
 * text from the unit-suffix list the caller passes, which is one of the two lists below. Blank and
 * custom sensors get no table row; the custom one only gets the custom bit, its id, a fixed icon
 * and a fixed data-log channel.
 */
#include "sensorcatalogue.h"

#include "thesensorconfig.h"
#include "velmoenums.h"

#include <initializer_list>

namespace {

using E = VelmoEnums;

// Packs protocol numbers into a bit mask at compile time, bit n for protocol n. For example, ecu({
// 3, 5 }) gives 8 | 32 = 40. Each number must lie in 0..31, or the shift goes past the 32-bit
// width.
constexpr quint32 ecu(std::initializer_list<int> protocols)
{
    quint32 mask = 0;
    for (int p : protocols)
        mask |= quint32(1) << p;
    return mask;
}

// Short names keep the flag columns of the table readable.
constexpr bool Y = true;
constexpr bool N = false;

} // namespace

// Columns: names Ru/short Ru/En/short En; icon; units entry; isFloat; min; max;
// warning min, max, pre-warning; warning enable, if more, permitted;
// analog group; source; index; frequency capture; ECU protocols;
// LD name, short name, units, channel id.
const BuiltInSensorRow builtInSensorTable[BuiltInSensorCount] = {
    { "-----", "-----", "-----", "-----", nullptr, -1, N, 0, 250, 0, 0, 0, N, N, N,
      E::Liquid_pressure_analog, E::InputSourceNo, 0, N, 0,
      nullptr, nullptr, nullptr, 0 },
    { "Давление масла", "Давл. масла", "Oil pressure", "Oil press", "oilPressure.svg", 3, Y,
      0, 1200, 120, 0, 0, Y, N, Y,
      E::Liquid_pressure_analog, E::InputSourceEcu, 0, N,
      ecu({ 3, 4, 5, 6, 7, 9, 12, 14, 15, 18, 19, 20 }),
      "Eng Oil Pres", "OP", "kPa", 14 },
    { "Температура масла", "Темп. масла", "Oil temperature", "Oil temp", "oilTemp.svg", 1, N,
      -40, 250, 0, 120, 0, Y, Y, Y,
      E::Liquid_temperature_thermistor_analog, E::InputSourceEcu, 0, N,
      ecu({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 18, 19, 20 }),
      "Eng Oil Temp", "OT", "C", 20101 },
    { "Температура ОЖ", "Темп. ОЖ", "Water Temp", "Water", "waterTemp.svg", 1, N,
      -40, 250, 0, 100, 0, Y, Y, Y,
      E::Liquid_temperature_thermistor_analog, E::InputSourceEcu, 0, N,
      ecu({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }),
      "Engine Temp", "ET", "C", 5 },
    { "Давление топлива", "Давл. топл.", "Fuel pressure", "Fuel press", "fuelPressure.svg", 3, Y,
      0, 1200, 220, 285, 0, Y, N, Y,
      E::Liquid_pressure_analog, E::InputSourceEcu, 0, N,
      ecu({ 1, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 18, 19, 20 }),
      "Fuel Pres", "Fuel Pr", "kPa", 12 },
    { "Температура топлива", "Темп. топл.", "Fuel temperature", "Fuel temp", "fuelTemp.svg", 1, N,
      -40, 250, 0, 50, 0, Y, Y, Y,
      E::Liquid_temperature_thermistor_analog, E::InputSourceNo, 0, N,
      ecu({ 5, 6, 7, 11, 12, 13, 14, 15, 18, 19, 20 }),
      "Fuel Temp", "Fuel Te", "C", 5 },
    { "Температура выхлопных газов", "Т. выхлоп", "EGT", "EGT", "EGT.svg", 1, N,
      0, 1250, 0, 950, 0, Y, Y, Y,
      E::Egt_analog, E::InputSourceEcu, 0, N,
      ecu({ 5, 6, 7, 11, 12, 14, 15, 18, 19, 20 }),
      "EGT", "EGT", "C", 5 },
    { "Топл.воздушная смесь", "Т/В смесь", "AFR", "AFR", "afRatio.svg", -1, Y,
      0, 2400, 0, 1370, 0, N, Y, N,
      E::Wideband_analog, E::InputSourceEcu, 0, N,
      ecu({ 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 18, 19, 20 }),
      "Lambda 1", "Lambda", "LA", 6 },
    { "Топл.воздушная смесь 2", "Т/В смесь 2", "AFR 2", "AFR 2", "afRatio.svg", -1, Y,
      0, 2400, 0, 1370, 0, N, Y, N,
      E::Wideband_analog, E::InputSourceNo, 0, N,
      ecu({ 3, 4, 5, 6, 9, 15, 18 }),
      "Lambda 2", "Lambda", "LA", 7 },
    { "Уровень топлива", "Ур. топл.", "Fuel Level", "Fuel lvl", "fuelLevel.svg", 4, N,
      0, 100, 30, 0, 0, Y, N, Y,
      E::Level_varistor_analog, E::InputSourceCustomAnalog, 6, N,
      ecu({ 1, 2, 15, 18 }),
      "Fuel Level", "Fuel Le", "%", 6063 },
    { "Температура масла редуктора", "Темп. дифф", "Diff oil temp", "Diff oil",
      "rearDiffOilTemp.svg", 1, N, -40, 250, 0, 100, 0, Y, Y, Y,
      E::Liquid_temperature_thermistor_analog, E::InputSourceNo, 0, N,
      ecu({ 5, 15 }),
      "Diff Oil Temp", "Diff Oi", "C", 3080 },
    // The English short name begins with a Cyrillic capital Te.
    { "Температура масла трансмиссии", "Темп. транс.", "Transmission oil temperature",
      "\u0422rans oil", "transmissionOilTemp.svg", 1, N, -40, 250, 0, 100, 0, Y, Y, Y,
      E::Liquid_temperature_thermistor_analog, E::InputSourceNo, 0, N,
      ecu({ 1, 5, 9, 10, 14, 15 }),
      "Gbox Oil Temp", "Gbox Oi", "C", 3100 },
    { "Напряжение борт сети", "Напр. сети", "Battery voltage", "Battery", "batteryVoltage.svg", 5, Y,
      0, 1800, 1100, 0, 0, Y, N, Y,
      E::AnalogNone, E::InputSourceNo, 0, N, 0,
      "Bat Volts ADL", "ADL BV", "V", 7012 },
    { "Давление во впускном коллекторе", "Давл. впуск", "Intake manifold air pressure", "Boost",
      "boost.svg", 3, Y, -100, 500, 0, 110, 0, Y, Y, Y,
      E::Map_analog, E::InputSourceEcu, 0, N,
      ecu({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }),
      "Manifold Pres", "Manifol", "kPa", 3 },
    { "Давление во впускном коллекторе 2", "Давл. впуск 2", "Intake manifold air pressure 2",
      "Boost 2", "boost.svg", 3, Y, -100, 500, 0, 110, 0, Y, Y, Y,
      E::Map_analog, E::InputSourceNo, 0, N,
      ecu({ 5 }),
      "Manifold Pres 2", "Manifol", "kPa", 3 },
    { "Температура воздуха на впуске", "Темп. впуск", "Intake air temperature", "Intake air",
      "intakeAirTemp.svg", 1, N, -40, 150, 0, 50, 0, N, Y, Y,
      E::Air_temperature_thermistor_analog, E::InputSourceEcu, 0, N,
      ecu({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }),
      "Air Temp Inlet", "Air Tem", "C", 4 },
    { "Обороты двигателя", "Обороты", "Engine RPM", "RPM", "speed_rpm.svg", 6, N,
      0, 7000, 6500, 6800, 6000, Y, Y, Y,
      E::AnalogNone, E::InputSourceEcu, 0, Y,
      ecu({ 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }),
      "Engine RPM", "Engine", "rpm", 1 },
    { "Скорость", "Скорость", "Speed", "Speed", "speed_rpm.svg", 7, N,
      0, 500, 0, 200, 0, N, Y, Y,
      E::AnalogNone, E::InputSourceEcu, 1, Y,
      ecu({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }),
      "Ground Speed", "Ground", "km/h", 121 },
    { "Дроссель", "Дроссель", "Throttle", "Throttle", "throttlePedal.svg", 4, N,
      0, 100, 0, 0, 0, N, N, Y,
      E::Level_varistor_analog, E::InputSourceEcu, 0, N,
      ecu({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }),
      "Throttle Pos", "TP", "%", 2 },
    { "Передача", "Передача", "Gear", "Gear", "gearbox.svg", 0, N,
      -1, 24, 0, 0, 0, N, N, N,
      E::Level_varistor_analog, E::InputSourceCalculated, 17, N,
      ecu({ 1, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20 }),
      "Gear", "Gear", nullptr, 124 },
    { "Скорость GPS", "Скорость GPS", "Speed GPS", "Speed GPS", "settings/gps.svg", 0, N,
      0, 500, 0, 200, 0, N, Y, Y,
      E::AnalogNone, E::InputSourceNo, 0, N, 0,
      "Speed GPS", "Speed GPS", "km/h", 121 },
    { "4WD индикатор", "4WD", "4WD indication", "4WD", "awd_black.svg", 0, N,
      0, 65535, 0, 0, 0, N, Y, N,
      E::AnalogNone, E::InputSourceNo, 0, N, 0,
      nullptr, nullptr, nullptr, 0 },
    { "Температура выхлопных газов 2", "Т. выхлоп 2", "EGT 2", "EGT 2", "EGT.svg", 1, N,
      0, 1250, 0, 950, 0, Y, Y, Y,
      E::Egt_analog, E::InputSourceEcu, 0, N,
      ecu({ 5, 6, 18 }),
      "EGT2", "EGT2", "C", 5 },
    { "Акселерометр ускорение", "Ускорение", "G Sensor X", "G Sensor X", "axis.svg", 8, Y,
      -800, 800, 0, 0, 0, N, Y, N,
      E::AnalogNone, E::InputSourceNo, 0, N, 0,
      "G Force Lat", "G Lat", "G", 15 },
    { "Акселерометр боковая перегрузка", "Б. перегрузка", "G Sensor Y", "G Sensor Y", "axis.svg", 8, Y,
      -800, 800, 0, 0, 0, N, Y, N,
      E::AnalogNone, E::InputSourceNo, 0, N, 0,
      "G Force Lon", "G Lon", "G", 16 },
    { "G Sensor Z", "G Sensor Z", "G Sensor Z", "G Sensor Z", "axis.svg", 8, Y,
      -800, 800, 0, 0, 0, N, Y, N,
      E::AnalogNone, E::InputSourceNo, 0, N, 0,
      "G Force Vert", "G Vert", "G", 28 },
};

// Indexed by a row's unitsEntry. Entries 0 and 6 are empty strings, so such rows get an empty unit
// text. Some suffixes carry their own leading space.
const QStringList &unitNamesEn()
{
    static const QStringList list = {
        QString(), QStringLiteral("C"), QStringLiteral(" kPa"), QStringLiteral(" Bar"),
        QStringLiteral("%"), QStringLiteral("V"), QString(), QStringLiteral("km.h"),
        QStringLiteral("G"),
    };
    return list;
}

// The same nine positions as the English list, so either list can be passed to
// createBuiltInSensor.
const QStringList &unitNamesRu()
{
    static const QStringList list = {
        QString(), QStringLiteral("C"), QStringLiteral(" кПа"), QStringLiteral(" Бар"),
        QStringLiteral("%"), QStringLiteral("В"), QString(), QStringLiteral("км/ч"),
        QStringLiteral("G"),
    };
    return list;
}

static QString text(const char *utf8)
{
    // A null column in the table becomes an empty string rather than a null pointer passed to
    // fromUtf8.
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// The returned object is parented to owner. The units list decides the unit language: the same id
// gives " Bar" with unitNamesEn and " Бар" with unitNamesRu.
TheSensorConfig *createBuiltInSensor(QObject *owner, int id, const QStringList &units)
{
    auto *s = new TheSensorConfig(owner);
    // An id outside 0..25 gives an object with nothing set, the same as createBlankSensor; the id
    // is not stored either.
    if (id < 0 || id >= BuiltInSensorCount)
        return s;
    const BuiltInSensorRow &row = builtInSensorTable[id];
    // The row position is the sensor id, so id 5 gets row 5's values and sensor id 5.
    s->setSensorID(quint8(id));
    s->setAnalogGroup(row.analogGroup);
    // Only three flags go into the config word. isWarningPermit is set separately below. For
    // example, the oil pressure row (float, warning enabled, not "if more") gets FloatBit |
    // WarningEnableBit.
    quint16 config = 0;
    if (row.isFloat)
        config |= TheSensorConfig::FloatBit;
    if (row.isWarningEnable)
        config |= TheSensorConfig::WarningEnableBit;
    if (row.isWarningIfMore)
        config |= TheSensorConfig::WarningIfMoreBit;
    s->setConfig(config);
    s->setInputDataSource(row.inputDataSource);
    s->setInputSourceIndex(row.inputSourceIndex);
    s->setPreWarningValue(row.preWarningValue);
    s->setWarningValueMax(row.warningValueMax);
    s->setWarningValueMin(row.warningValueMin);
    s->setMaxPossibleValue(row.maxPossibleValue);
    s->setMinPossibleValue(row.minPossibleValue);
    s->setFrequencyCaptureSupport(row.frequencyCaptureSupport);
    s->setIsWarningPermit(row.isWarningPermit);
    // A relative icon path is put after the resource folder prefix. Rows with a null icon, such as
    // row 0, keep whatever icon the constructor gave.
    if (row.icon)
        s->setIcon(QStringLiteral("qrc:/VELMO/images/icons/") + QString::fromUtf8(row.icon));
    // unitsEntry -1 means no setUnits call at all, so the unit stays at its default. An entry past
    // the end of a shorter list is also skipped rather than read out of range.
    if (row.unitsEntry >= 0 && row.unitsEntry < units.size())
        s->setUnits(units.at(row.unitsEntry));
    // Expands the mask back into a list of protocol numbers in ascending order, whatever order
    // ecu() received them in. For example, ecu({ 5, 3 }) = 40 comes back as [3, 5], and a mask of
    // 0 gives an empty list.
    QList<int> protocols;
    for (int p = 0; p < 32; ++p) {
        if (row.ecuProtocols & (quint32(1) << p))
            protocols.append(p);
    }
    s->setEcuProtocolsSupport(protocols);
    s->setNames(text(row.nameRu), text(row.shortNameRu), text(row.nameEn), text(row.shortNameEn));
    // Null data-log columns become empty strings; the channel id is passed as stored, 0 for rows
    // without a channel.
    s->setLdChannel(text(row.ldChannelName), text(row.ldShortName), text(row.ldUnits),
                    row.ldChannelId);
    return s;
}

// A row with no table data, used for list positions that have no built-in sensor.
TheSensorConfig *createBlankSensor(QObject *owner)
{
    return new TheSensorConfig(owner);
}

// Custom sensors have no table row. The caller's id is cut to 8 bits, so the header's range
// 100..131 fits.
TheSensorConfig *createCustomSensor(QObject *owner, int id)
{
    auto *s = new TheSensorConfig(owner);
    s->setConfig(TheSensorConfig::CustomBit);
    s->setSensorID(quint8(id));
    s->setIcon(QStringLiteral("qrc:/VELMO/images/icons/settings/custom.svg"));
    // Custom sensors share one data-log channel id and the unit name "Unit", with empty channel
    // names.
    s->setLdChannel(QString(), QString(), QStringLiteral("Unit"), 9999);
    return s;
}
