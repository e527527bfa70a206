#pragma once

#include <QtGlobal>

struct CommonSettingsStruct;
struct CustomAnalogSensorStruct;

// Factory content of the dash's common settings record and of its custom
// analog calibrations, as the default settings load writes them into a
// zeroed dash image.
namespace DashFactory {

// One numeric field of the common record's factory content.
struct CommonField
{
    int offset;      // in the record
    int size;        // 1, 2 or 4 bytes
    quint32 value;
};
extern const CommonField commonFields[];
extern const int commonFieldsCount;

// Writes the factory values into the record (the other bytes untouched) and
// the computer's offset from UTC (seconds, low 16 bits) at offset 276. The
// CRC is left to the record's writer.
void writeCommonSettings(CommonSettingsStruct &record, quint16 offsetFromUtcSeconds);

// Record 0 of the custom analog calibrations: "Бак", resistance table of
// two rows, 0 at 90 ohms and 100 at 0 ohms. The other 31 records stay zero.
void writeCustomAnalogSensor0(CustomAnalogSensorStruct &record);

} // namespace DashFactory
