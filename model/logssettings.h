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
    // Numbers are published as int, the 32-bit sensor masks as double: types
    // the QML tools know; each is kept in its record field's width.
    NARROWED_PROPERTY(int, uint8_t, config, setConfig, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, rateHz, setRateHz, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, maxFilesCount, setMaxFilesCount, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, logFileSizeMB, setLogFileSizeMB, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, logPauseDelay, setLogPauseDelay, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, logTrigger1SourceId, setLogTrigger1SourceId, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, logTrigger2SourceId, setLogTrigger2SourceId, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, modules, setModules, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, trigger1Value, setTrigger1Value, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, trigger2Value, setTrigger2Value, dataChanged)
    NARROWED_PROPERTY(double, uint32_t, stdSensors, setStdSensors, dataChanged)
    NARROWED_PROPERTY(double, uint32_t, customSensors, setCustomSensors, dataChanged)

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
