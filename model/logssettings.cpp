#include "logssettings.h"

#include "dashrecords.h"

namespace {

using S = LogsSettingsStruct;

// Limits of the logging screen; the rest take their field's range.
constexpr FieldDescriptor Fields[] = {
    RECORD_FIELD(S, config),
    RECORD_FIELD(S, rateHz).withUnits("Hz"),
    RECORD_FIELD(S, maxFilesCount).range(2, 20),
    RECORD_FIELD(S, logFileSizeMB).range(1, 24).withUnits("MB"),
    RECORD_FIELD(S, logPauseDelay).range(1, 10).withUnits("s"),
    RECORD_FIELD(S, logTrigger1SourceId),
    RECORD_FIELD(S, logTrigger2SourceId),
    RECORD_FIELD(S, modules),
    RECORD_FIELD(S, trigger1Value),
    RECORD_FIELD(S, trigger2Value),
    RECORD_FIELD(S, stdSensors),
    RECORD_FIELD(S, customSensors),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

LogsSettings::LogsSettings(QObject *parent)
    : QObject(parent)
{
}

const RecordLayout &LogsSettings::fieldLayout()
{
    return Layout;
}

void LogsSettings::fromStruct(const LogsSettingsStruct *record)
{
    RecordFields::loadAndNotify(this, Layout, record, &LogsSettings::dataChanged);
}

void LogsSettings::toStruct(LogsSettingsStruct *record) const
{
    RecordFields::store(this, Layout, record);
}
