#pragma once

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
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(uint8_t sensorType READ sensorType WRITE setSensorType NOTIFY dataChanged)
    Q_PROPERTY(uint8_t tableSize READ tableSize WRITE setTableSize NOTIFY dataChanged)
    Q_PROPERTY(uint16_t rangeTolerance READ rangeTolerance WRITE setRangeTolerance NOTIFY dataChanged)
    Q_PROPERTY(float linearA READ linearA WRITE setLinearA NOTIFY dataChanged)
    Q_PROPERTY(float linearB READ linearB WRITE setLinearB NOTIFY dataChanged)
    Q_PROPERTY(QVariantList analogTable READ analogTable WRITE setAnalogTable NOTIFY dataChanged)

public:
    static constexpr int MaxRows = 32;
    static constexpr int MinTableSize = 2;

    explicit TheCustomAnalogSensor(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &newValue);
    uint8_t sensorType() const { return m_sensorType; }
    void setSensorType(uint8_t newValue);
    // Rows in use as stored; may exceed 32 when a record says so.
    uint8_t tableSize() const { return m_tableSize; }
    void setTableSize(uint8_t newValue);
    uint16_t rangeTolerance() const { return m_rangeTolerance; }
    void setRangeTolerance(uint16_t newValue);
    float linearA() const { return m_linearA; }
    void setLinearA(float newValue);
    float linearB() const { return m_linearB; }
    void setLinearB(float newValue);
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

signals:
    void dataChanged();

private:
    QString m_name;
    uint8_t m_sensorType = 0;
    uint8_t m_tableSize = 0;
    uint16_t m_rangeTolerance = 0;
    float m_linearA = 0.0f;
    float m_linearB = 0.0f;
    float m_table[MaxRows][2] = {};
};
