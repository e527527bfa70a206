/*
 * Holds one user calibration as Qt properties and moves it to and from its dash record. The scalar
 * fields go through a field table with their entry ranges and decimals, while the 32 × 2 float
 * table is held in m_table and exposed as nested lists. fromStruct loads the record, then raises a
 * too-small table size to 2 and emits dataChanged() once.
 */
#include "thecustomanalogsensor.h"

#include "dashrecords.h"

#include <cstring>

namespace {

using S = CustomAnalogSensorStruct;
using Owner = TheCustomAnalogSensor;

// The dash's own bytes 36..39 are neither read nor written.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, name),
    RECORD_MEMBER(S, sensorType),
    RECORD_MEMBER(S, tableSize).range(TheCustomAnalogSensor::MinTableSize, TheCustomAnalogSensor::MaxRows),
    RECORD_MEMBER(S, rangeTolerance).range(0, TheCustomAnalogSensor::MaxRangeTolerance),
    RECORD_MEMBER(S, linearA).range(-TheCustomAnalogSensor::LinearLimit, TheCustomAnalogSensor::LinearLimit).withDecimals(3),
    RECORD_MEMBER(S, linearB).range(-TheCustomAnalogSensor::LinearLimit, TheCustomAnalogSensor::LinearLimit).withDecimals(3),
    RECORD_MEMBER(S, analogTable),
};

// Built at compile time from Fields; fieldLayout hands it to the record code and to the
// RecordFields::layoutFor lookup.
constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

TheCustomAnalogSensor::TheCustomAnalogSensor(QObject *parent)
    : QObject(parent)
{
}

// Always returns all 32 rows as [value, input] pairs, whatever tableSize holds.
QVariantList TheCustomAnalogSensor::analogTable() const
{
    QVariantList rows;
    rows.reserve(MaxRows);
    for (const auto &row : m_table)
        rows.append(QVariant(QVariantList{QVariant(row[0]), QVariant(row[1])}));
    return rows;
}

void TheCustomAnalogSensor::setAnalogTable(const QVariantList &newValue)
{
    // Starts from zeros, so rows or values missing from newValue become 0. For example, [[1.5]]
    // gives row 0 = [1.5, 0] and rows 1..31 = [0, 0].
    float table[MaxRows][2] = {};
    for (int r = 0; r < MaxRows && r < newValue.size(); ++r) {
        const QVariantList row = newValue.at(r).toList();
        for (int c = 0; c < 2 && c < row.size(); ++c)
            table[r][c] = row.at(c).toFloat();
    }
    bool changed = false;
    // Compares row by row and stops at the first difference. Only a real change is copied in and
    // signalled, so writing back an equal table emits nothing.
    for (int r = 0; r < MaxRows && !changed; ++r)
        changed = table[r][0] != m_table[r][0] || table[r][1] != m_table[r][1];
    if (!changed)
        return;
    std::memcpy(m_table, table, sizeof(m_table));
    emit dataChanged();
}

int TheCustomAnalogSensor::rowsInUse() const
{
    // A stored size above 32, say 40, is limited to 32 here.
    return qMin(int(m_tableSize), int(MaxRows));
}

float TheCustomAnalogSensor::rowValue(int row) const
{
    // Column 0 of a row is the resulting value and column 1 is the input.
    return row >= 0 && row < MaxRows ? m_table[row][0] : 0.0f;
}

float TheCustomAnalogSensor::rowInput(int row) const
{
    return row >= 0 && row < MaxRows ? m_table[row][1] : 0.0f;
}

const RecordLayout &TheCustomAnalogSensor::fieldLayout()
{
    return Layout;
}

void TheCustomAnalogSensor::fromStruct(const CustomAnalogSensorStruct *r)
{
    // A null record changes nothing and emits nothing.
    if (!r)
        return;
    RecordFields::load(this, Layout, r);
    // A record size of 0 or 1 is kept at the minimum of 2. A size above 32 is left as it is, and
    // rowsInUse limits it for readers.
    if (m_tableSize < MinTableSize)
        m_tableSize = uint8_t(MinTableSize);
    emit dataChanged();
}

void TheCustomAnalogSensor::toStruct(CustomAnalogSensorStruct *r) const
{
    RecordFields::store(this, Layout, r);
}
