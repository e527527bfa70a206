#pragma once

#include "notifyingproperty.h"
#include "recordfields.h"

#include <QObject>
#include <cstdint>

struct LogsSettingsStruct;

// How the dash records logs: on or off, rate, file count and size, start
// triggers, and which sensors and modules are logged. Its record lies inside
// the common settings record; ThePreferenceTransport hands it over.
class LogsSettings : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(uint8_t, config, setConfig, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, rateHz, setRateHz, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, maxFilesCount, setMaxFilesCount, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, logFileSizeMB, setLogFileSizeMB, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, logPauseDelay, setLogPauseDelay, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, logTrigger1SourceId, setLogTrigger1SourceId, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, logTrigger2SourceId, setLogTrigger2SourceId, dataChanged)
    NOTIFYING_PROPERTY(uint16_t, modules, setModules, dataChanged)
    NOTIFYING_PROPERTY(uint16_t, trigger1Value, setTrigger1Value, dataChanged)
    NOTIFYING_PROPERTY(uint16_t, trigger2Value, setTrigger2Value, dataChanged)
    NOTIFYING_PROPERTY(uint32_t, stdSensors, setStdSensors, dataChanged)
    NOTIFYING_PROPERTY(uint32_t, customSensors, setCustomSensors, dataChanged)

public:
    explicit LogsSettings(QObject *parent = nullptr);

    // Takes every field of the record and then emits dataChanged() once.
    void fromStruct(const LogsSettingsStruct *record);
    // Writes every field; the record's unused bytes stay as they are.
    void toStruct(LogsSettingsStruct *record) const;
    static const RecordLayout &fieldLayout();
signals:
    void dataChanged();
};
