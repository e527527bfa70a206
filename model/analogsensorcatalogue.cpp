/*
 * Keeps the names of the ready analog sensor calibrations as static UTF-8 arrays, one per analog
 * group, and copies them into QStringLists on request. The group helper takes each array's length
 * from the array itself, so no count is kept by hand. A name's index within its array is the
 * analogTableID that selects it. Appending names at the end keeps existing IDs, while reordering
 * or inserting changes which calibration a stored ID picks.
 */
#include "analogsensorcatalogue.h"

namespace {

const char *const liquidPressure[] = {
    "AEM 30-2131-15G - 15  PSIg Brass Sensor 0-5 вольт",
    "AEM 30-2131-100 - 100 PSIg Brass Sensor 0-5 вольт",
    "AEM 30-2131-150 - 150 PSIg Brass Sensor 0-5 вольт",
    "AEM 30-2130-100 - 100 PSIg Stainless Sensor 0-5 вольт",
    "AEM 30-2130-150 - 150 PSIg Stainless Sensor 0-5 вольт",
    "AEM 30-2130-500 - 500 PSIg Stainless Sensor 0-5 вольт",
    "AEM 30-2130-1000 - 1000 PSIg Stainless Sensor 0-5 вольт",
    "AEM 30-2130-2000 - 2000 PSIg Stainless Sensor 0-5 вольт",
    "30 psi 0.5в - 4.5в",
    "60 psi 0.5в - 4.5в",
    "100 psi 0.5в - 4.5в",
    "150 psi 0.5в - 4.5в",
    "0-2 Бар 0.5в - 4.5в",
    "0-6 Бар 0.5в - 4.5в",
    "0-10 Бар 0.5в - 4.5в",
    "0-10 Бар 4.5в - 0.5в Defi",
};

const char *const mapPressure[] = {
    "AEM 30-2131-30 - 30 PSIa or 2 Bar Brass Sensor 0-5 вольт",
    "AEM 30-2131-50 - 50 PSIa or 3.5 Bar Brass Senso 0-5 вольт",
    "AEM 30-2131-75 - 75 PSIa or 5 Bar Brass Sensor 0-5 вольт",
    "AEM 30-2130-15 - 15 PSIa or 1 Bar Stainless Sensor 0-5 вольт",
    "AEM 30-2130-30 - 30 PSIa or 2 Bar Stainless Sensor 0-5 вольт",
    "AEM 30-2130-50 - 50 PSIa or 3.5 Bar Stainless Sensor 0-5 вольт",
    "AEM 30-2130-75 - 75 PSIa or 5 Bar Stainless Sensor Sensor 0-5 вольт",
    "-1 до 2 бар 0.05-5 вольт",
    "-14.5 до 30 PSI 0.5-4.5 вольт",
    "-1 до 2 бар 0.5-4.5 вольт",
    "-1 до 3 бар 0.5-4.5 вольт",
    "-1 до 4 бар 0.5-4.5 вольт",
    "-1 до 5 бар 0.5-4.5 вольт",
    "Defi PDF00603S",
};

const char *const liquidTemperature[] = {
    "AEM 30-2012 - 1/8 Temperature Sensor",
    "TK_CGQ06 (Made in China) +/- 10 ºC",
    "GM 12146312",
    "BOSCH NTC 280130026",
    "Defi PDF00903S",
    "PT100",
    "PT1000",
};

const char *const wideband[] = {
    "Innovate Lm-1 - Digital Wideband 5 вольт (Gasoline)",
    "AEM 30-41x0 - Digital Wideband 5 вольт (Gasoline)",
    "AEM 30-0300 - X-SERIES UEGO GAUGE 5 вольт (Gasoline)",
    "Innovate LC-1 Wideband (Gasoline) 0V - 7.35, 5V - 22.35",
};

const char *const egt[] = {
    "AEM 30-0305, 30-5131 - EGT 5 вольт",
    "PLX iMFD Sensor Module SM-EGT 5V output",
    "AD597 with divider 4K7/3K +/- 10C",
};

const char *const airTemperature[] = {
    "AEM 30-2010 - Air Temp Sensor термистор",
};

const char *const level5V[] = {
    "SAMSONAS секвентальная кпп, 5 передач(5В подключение)",
};

const char *const levelVaristor[] = {
    "SAMSONAS секвентальная кпп, 5 передач(белый и черный провода)",
};

// Repeats three liquid-pressure names, but at indexes 0 to 2 of its own group, so the same sensor
// has different analogTableIDs in the two groups.
const char *const highPressure[] = {
    "AEM 30-2130-500 - 500 PSIg Stainless Sensor 0-5 вольт",
    "AEM 30-2130-1000 - 1000 PSIg Stainless Sensor 0-5 вольт",
    "AEM 30-2130-2000 - 2000 PSIg Stainless Sensor 0-5 вольт",
};

// N is deduced from the array, so the count always matches the names given.
template <size_t N>
constexpr AnalogCatalogueGroup group(const char *const (&names)[N])
{
    return { int(N), names };
}

} // namespace

// Entries follow the AnalogGroups order noted on each line. AnalogNone and the two 5V temperature
// groups have no ready calibrations and hold a count of 0 with no names. With fewer initialisers
// than AnalogGroupCount the rest would be zero-filled, and with more the compiler rejects the
// table.
const AnalogCatalogueGroup analogSensorCatalogue[AnalogGroupCount] = {
    { 0, nullptr },            // AnalogNone
    group(liquidPressure),     // Liquid_pressure_analog
    group(mapPressure),        // Map_analog
    { 0, nullptr },            // Liquid_temperature_5V_analog
    group(liquidTemperature),  // Liquid_temperature_thermistor_analog
    group(wideband),           // Wideband_analog
    group(egt),                // Egt_analog
    { 0, nullptr },            // Air_temperature_5V_analog
    group(airTemperature),     // Air_temperature_thermistor_analog
    group(level5V),            // Level_5V_analog
    group(levelVaristor),      // Level_varistor_analog
    group(highPressure),       // HighPressureSensors_5V
};

void createSensorCatalogue(QList<QStringList> &catalogue)
{
    // Cleared first, so a second call replaces the lists instead of adding 12 more.
    catalogue.clear();
    for (const AnalogCatalogueGroup &g : analogSensorCatalogue) {
        QStringList names;
        // A group with a count of 0 gives an empty list, which keeps the list positions equal to
        // the group indexes.
        for (int i = 0; i < g.count; ++i)
            names.append(QString::fromUtf8(g.names[i]));
        catalogue.append(names);
    }
}
