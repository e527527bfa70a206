#pragma once

#include <QObject>
#include <cstdint>

class ThePreferenceTransport;

// How the dash records logs: on or off, rate, file count and size, start
// triggers, and which sensors and modules are logged. Its record lies inside
// the common settings record; ThePreferenceTransport reads and writes it.
class LogsSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint8_t config READ config WRITE setConfig NOTIFY dataChanged)
    Q_PROPERTY(uint8_t rateHz READ rateHz WRITE setRateHz NOTIFY dataChanged)
    Q_PROPERTY(uint8_t maxFilesCount READ maxFilesCount WRITE setMaxFilesCount NOTIFY dataChanged)
    Q_PROPERTY(uint8_t logFileSizeMB READ logFileSizeMB WRITE setLogFileSizeMB NOTIFY dataChanged)
    Q_PROPERTY(uint8_t logPauseDelay READ logPauseDelay WRITE setLogPauseDelay NOTIFY dataChanged)
    Q_PROPERTY(uint8_t logTrigger1SourceId READ logTrigger1SourceId WRITE setLogTrigger1SourceId NOTIFY dataChanged)
    Q_PROPERTY(uint8_t logTrigger2SourceId READ logTrigger2SourceId WRITE setLogTrigger2SourceId NOTIFY dataChanged)
    Q_PROPERTY(uint16_t modules READ modules WRITE setModules NOTIFY dataChanged)
    Q_PROPERTY(uint16_t trigger1Value READ trigger1Value WRITE setTrigger1Value NOTIFY dataChanged)
    Q_PROPERTY(uint16_t trigger2Value READ trigger2Value WRITE setTrigger2Value NOTIFY dataChanged)
    Q_PROPERTY(uint32_t stdSensors READ stdSensors WRITE setStdSensors NOTIFY dataChanged)
    Q_PROPERTY(uint32_t customSensors READ customSensors WRITE setCustomSensors NOTIFY dataChanged)

public:
    explicit LogsSettings(QObject *parent = nullptr);

    uint8_t config() const { return m_config; }
    void setConfig(uint8_t newValue) { if (m_config != newValue) { m_config = newValue; emit dataChanged(); } }
    uint8_t rateHz() const { return m_rateHz; }
    void setRateHz(uint8_t newValue) { if (m_rateHz != newValue) { m_rateHz = newValue; emit dataChanged(); } }
    uint8_t maxFilesCount() const { return m_maxFilesCount; }
    void setMaxFilesCount(uint8_t newValue) { if (m_maxFilesCount != newValue) { m_maxFilesCount = newValue; emit dataChanged(); } }
    uint8_t logFileSizeMB() const { return m_logFileSizeMB; }
    void setLogFileSizeMB(uint8_t newValue) { if (m_logFileSizeMB != newValue) { m_logFileSizeMB = newValue; emit dataChanged(); } }
    uint8_t logPauseDelay() const { return m_logPauseDelay; }
    void setLogPauseDelay(uint8_t newValue) { if (m_logPauseDelay != newValue) { m_logPauseDelay = newValue; emit dataChanged(); } }
    uint8_t logTrigger1SourceId() const { return m_logTrigger1SourceId; }
    void setLogTrigger1SourceId(uint8_t newValue) { if (m_logTrigger1SourceId != newValue) { m_logTrigger1SourceId = newValue; emit dataChanged(); } }
    uint8_t logTrigger2SourceId() const { return m_logTrigger2SourceId; }
    void setLogTrigger2SourceId(uint8_t newValue) { if (m_logTrigger2SourceId != newValue) { m_logTrigger2SourceId = newValue; emit dataChanged(); } }
    uint16_t modules() const { return m_modules; }
    void setModules(uint16_t newValue) { if (m_modules != newValue) { m_modules = newValue; emit dataChanged(); } }
    uint16_t trigger1Value() const { return m_trigger1Value; }
    void setTrigger1Value(uint16_t newValue) { if (m_trigger1Value != newValue) { m_trigger1Value = newValue; emit dataChanged(); } }
    uint16_t trigger2Value() const { return m_trigger2Value; }
    void setTrigger2Value(uint16_t newValue) { if (m_trigger2Value != newValue) { m_trigger2Value = newValue; emit dataChanged(); } }
    uint32_t stdSensors() const { return m_stdSensors; }
    void setStdSensors(uint32_t newValue) { if (m_stdSensors != newValue) { m_stdSensors = newValue; emit dataChanged(); } }
    uint32_t customSensors() const { return m_customSensors; }
    void setCustomSensors(uint32_t newValue) { if (m_customSensors != newValue) { m_customSensors = newValue; emit dataChanged(); } }

signals:
    void dataChanged();

private:
    friend class ThePreferenceTransport;

    uint8_t m_config = 0;
    uint8_t m_rateHz = 0;
    uint8_t m_maxFilesCount = 0;
    uint8_t m_logFileSizeMB = 0;
    uint8_t m_logPauseDelay = 0;
    uint8_t m_logTrigger1SourceId = 0;
    uint8_t m_logTrigger2SourceId = 0;
    uint16_t m_modules = 0;
    uint16_t m_trigger1Value = 0;
    uint16_t m_trigger2Value = 0;
    uint32_t m_stdSensors = 0;
    uint32_t m_customSensors = 0;
};
