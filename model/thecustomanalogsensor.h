#pragma once

#include "notifyingproperty.h"
#include "recordfields.h"
#include <QObject>
#include <QString>
#include <QVariantList>
#include <cstdint>

struct CustomAnalogSensorStruct;

// One of the dash's 32 user calibrations that turn a raw analog or CAN input
// into a value: a line (y = a * x + b), a table of points or a table of
// ranges. The table always holds 32 rows of two floats: [0] the resulting
// value, [1] the input.
class TheCustomAnalogSensor : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(QString, name, setName, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, sensorType, setSensorType, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, tableSize, setTableSize, dataChanged)
    NOTIFYING_PROPERTY(uint16_t, rangeTolerance, setRangeTolerance, dataChanged)
    NOTIFYING_PROPERTY(float, linearA, setLinearA, dataChanged)
    NOTIFYING_PROPERTY(float, linearB, setLinearB, dataChanged)
    Q_PROPERTY(QVariantList analogTable READ analogTable WRITE setAnalogTable NOTIFY dataChanged)

public:
    static constexpr int MaxRows = 32;
    static constexpr int MinTableSize = 2;
    // What a screen lets the user enter: 65535 is left out of the tolerance,
    // the line's coefficients keep three decimals.
    static constexpr int MaxRangeTolerance = 0xFFFF - 1;
    static constexpr double LinearLimit = 999999;

    explicit TheCustomAnalogSensor(QObject *parent = nullptr);

    // Rows in use as stored; may exceed 32 when a record says so.
    QVariantList analogTable() const;
    // A table of another shape is repaired: cut to 32 rows of two values,
    // missing rows and values taken as 0.
    void setAnalogTable(const QVariantList &newValue);

    // The rows a reader of the table may use: tableSize, but never more
    // than the 32 rows that exist.
    int rowsInUse() const;
    // Row access for C++ readers; row outside 0..31 gives 0.
    float rowValue(int row) const;
    float rowInput(int row) const;

    // Record reading: a table size of 0 or 1 is read as 2, one above 32 is
    // kept as it is; emits dataChanged() once.
    void fromStruct(const CustomAnalogSensorStruct *record);
    // Record writing: every field and all 32 rows; the dash's own bytes
    // 36..39 are left as they are.
    void toStruct(CustomAnalogSensorStruct *record) const;
    static const RecordLayout &fieldLayout();
    // The member the record reader fills the table into.
    template <typename Self>
    static constexpr auto analogTable_member() { return &Self::m_table; }

signals:
    void dataChanged();

private:
    float m_table[MaxRows][2] = {};
};
