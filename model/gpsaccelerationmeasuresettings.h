#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariantList>
#include <cstdint>

class ThePreferenceTransport;

// The GPS module's settings (switches, accelerometer orientation and
// calibration, acceleration-run ranges, braking speed) and the lap start
// line. The record lies inside the common settings record and is read and
// written by ThePreferenceTransport; the start line's name is kept only on
// this computer, in the persistent settings.
class GpsAccelerationMeasureSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList userSpeedRanges READ userSpeedRanges WRITE setUserSpeedRanges NOTIFY dataChanged)
    Q_PROPERTY(QVariantList userDistanceRanges READ userDistanceRanges WRITE setUserDistanceRanges NOTIFY dataChanged)
    Q_PROPERTY(uint16_t userBreakingSpeed READ userBreakingSpeed WRITE setUserBreakingSpeed NOTIFY dataChanged)
    Q_PROPERTY(uint16_t configBits READ configBits WRITE setConfigBits NOTIFY dataChanged)
    Q_PROPERTY(int16_t accXCalibrationValue READ accXCalibrationValue WRITE setAccXCalibrationValue NOTIFY dataChanged)
    Q_PROPERTY(int16_t accYCalibrationValue READ accYCalibrationValue WRITE setAccYCalibrationValue NOTIFY dataChanged)
    Q_PROPERTY(int16_t accZCalibrationValue READ accZCalibrationValue WRITE setAccZCalibrationValue NOTIFY dataChanged)
    Q_PROPERTY(float startPointLat READ startPointLat WRITE setStartPointLat NOTIFY dataChanged)
    Q_PROPERTY(float startPointLon READ startPointLon WRITE setStartPointLon NOTIFY dataChanged)
    Q_PROPERTY(float startPointCourse READ startPointCourse WRITE setStartPointCourse NOTIFY dataChanged)
    Q_PROPERTY(QString startPointName READ startPointName WRITE setStartPointName NOTIFY dataChanged)

public:
    static constexpr int SpeedRangesCount = 4;
    static constexpr int DistanceRangesCount = 3;
    static const char StartPointNameKey[];      // "startPointName"
    static const QString DefaultStartPointName; // "без имени"

    explicit GpsAccelerationMeasureSettings(QObject *parent = nullptr);

    // Lists of [from, to] pairs of 16-bit values.
    QVariantList userSpeedRanges() const { return m_userSpeedRanges; }
    void setUserSpeedRanges(const QVariantList &newValue);
    QVariantList userDistanceRanges() const { return m_userDistanceRanges; }
    void setUserDistanceRanges(const QVariantList &newValue);

    uint16_t userBreakingSpeed() const { return m_userBreakingSpeed; }
    void setUserBreakingSpeed(uint16_t newValue) { if (m_userBreakingSpeed != newValue) { m_userBreakingSpeed = newValue; emit dataChanged(); } }
    uint16_t configBits() const { return m_configBits; }
    void setConfigBits(uint16_t newValue) { if (m_configBits != newValue) { m_configBits = newValue; emit dataChanged(); } }
    int16_t accXCalibrationValue() const { return m_accXCalibrationValue; }
    void setAccXCalibrationValue(int16_t newValue) { if (m_accXCalibrationValue != newValue) { m_accXCalibrationValue = newValue; emit dataChanged(); } }
    int16_t accYCalibrationValue() const { return m_accYCalibrationValue; }
    void setAccYCalibrationValue(int16_t newValue) { if (m_accYCalibrationValue != newValue) { m_accYCalibrationValue = newValue; emit dataChanged(); } }
    int16_t accZCalibrationValue() const { return m_accZCalibrationValue; }
    void setAccZCalibrationValue(int16_t newValue) { if (m_accZCalibrationValue != newValue) { m_accZCalibrationValue = newValue; emit dataChanged(); } }
    float startPointLat() const { return m_startPointLat; }
    void setStartPointLat(float newValue) { if (m_startPointLat != newValue) { m_startPointLat = newValue; emit dataChanged(); } }
    float startPointLon() const { return m_startPointLon; }
    void setStartPointLon(float newValue) { if (m_startPointLon != newValue) { m_startPointLon = newValue; emit dataChanged(); } }
    float startPointCourse() const { return m_startPointCourse; }
    void setStartPointCourse(float newValue) { if (m_startPointCourse != newValue) { m_startPointCourse = newValue; emit dataChanged(); } }

    // The persistent name; "без имени" while none is stored.
    QString startPointName() const;
    // Stores the name and flushes the store at once; emits nothing.
    void setStartPointName(const QString &newValue);

signals:
    void dataChanged();

private:
    friend class ThePreferenceTransport;

    QVariantList m_userSpeedRanges;
    QVariantList m_userDistanceRanges;
    uint16_t m_userBreakingSpeed = 0;
    uint16_t m_configBits = 0;
    int16_t m_accXCalibrationValue = 0;
    int16_t m_accYCalibrationValue = 0;
    int16_t m_accZCalibrationValue = 0;
    float m_startPointLat = 0.0f;
    float m_startPointLon = 0.0f;
    float m_startPointCourse = 0.0f;
    QSettings m_store;
};
