#include "thecustomanalogsensor.h"

#include "dashrecords.h"
#include "fixedtext.h"

#include <cstring>

TheCustomAnalogSensor::TheCustomAnalogSensor(QObject *parent)
    : QObject(parent)
{
}

void TheCustomAnalogSensor::setName(const QString &newValue)
{
    if (m_name == newValue)
        return;
    m_name = newValue;
    emit dataChanged();
}

void TheCustomAnalogSensor::setSensorType(uint8_t newValue)
{
    if (m_sensorType == newValue)
        return;
    m_sensorType = newValue;
    emit dataChanged();
}

void TheCustomAnalogSensor::setTableSize(uint8_t newValue)
{
    if (m_tableSize == newValue)
        return;
    m_tableSize = newValue;
    emit dataChanged();
}

void TheCustomAnalogSensor::setRangeTolerance(uint16_t newValue)
{
    if (m_rangeTolerance == newValue)
        return;
    m_rangeTolerance = newValue;
    emit dataChanged();
}

void TheCustomAnalogSensor::setLinearA(float newValue)
{
    if (m_linearA == newValue)
        return;
    m_linearA = newValue;
    emit dataChanged();
}

void TheCustomAnalogSensor::setLinearB(float newValue)
{
    if (m_linearB == newValue)
        return;
    m_linearB = newValue;
    emit dataChanged();
}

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
    float table[MaxRows][2] = {};
    for (int r = 0; r < MaxRows && r < newValue.size(); ++r) {
        const QVariantList row = newValue.at(r).toList();
        for (int c = 0; c < 2 && c < row.size(); ++c)
            table[r][c] = row.at(c).toFloat();
    }
    bool changed = false;
    for (int r = 0; r < MaxRows && !changed; ++r)
        changed = table[r][0] != m_table[r][0] || table[r][1] != m_table[r][1];
    if (!changed)
        return;
    std::memcpy(m_table, table, sizeof(m_table));
    emit dataChanged();
}

int TheCustomAnalogSensor::rowsInUse() const
{
    return qMin(int(m_tableSize), int(MaxRows));
}

float TheCustomAnalogSensor::rowValue(int row) const
{
    return row >= 0 && row < MaxRows ? m_table[row][0] : 0.0f;
}

float TheCustomAnalogSensor::rowInput(int row) const
{
    return row >= 0 && row < MaxRows ? m_table[row][1] : 0.0f;
}

void TheCustomAnalogSensor::fromStruct(const CustomAnalogSensorStruct *r)
{
    if (!r)
        return;
    m_name = FixedText::read(r->name);
    m_sensorType = r->sensorType;
    m_tableSize = r->tableSize < MinTableSize ? uint8_t(MinTableSize) : r->tableSize;
    m_rangeTolerance = r->rangeTolerance;
    m_linearA = r->linearA;
    m_linearB = r->linearB;
    std::memcpy(m_table, r->analogTable, sizeof(m_table));
    emit dataChanged();
}

void TheCustomAnalogSensor::toStruct(CustomAnalogSensorStruct *r) const
{
    if (!r)
        return;
    FixedText::write(r->name, m_name);
    r->sensorType = m_sensorType;
    r->tableSize = m_tableSize;
    r->rangeTolerance = m_rangeTolerance;
    r->linearA = m_linearA;
    r->linearB = m_linearB;
    std::memcpy(r->analogTable, m_table, sizeof(m_table));
}
