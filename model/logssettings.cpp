/*
 * Binds each field of the logging record to its property through one constant table, which
 * fromStruct and toStruct both hand to RecordFields. The table sets the limits of the logging
 * screen; a field with no range takes the range of its own type.
 */
#include "logssettings.h"

#include "dashrecords.h"

namespace {

using S = LogsSettingsStruct;
using Owner = LogsSettings;

// Limits of the logging screen; the rest take their field's range.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, config),
    RECORD_MEMBER(S, rateHz).withUnits("Hz"),
    RECORD_MEMBER(S, maxFilesCount).range(2, 20),
    RECORD_MEMBER(S, logFileSizeMB).range(1, 24).withUnits("MB"),
    RECORD_MEMBER(S, logPauseDelay).range(1, 10).withUnits("s"),
    RECORD_MEMBER(S, logTrigger1SourceId),
    RECORD_MEMBER(S, logTrigger2SourceId),
    RECORD_MEMBER(S, modules),
    RECORD_MEMBER(S, trigger1Value),
    RECORD_MEMBER(S, trigger2Value),
    RECORD_MEMBER(S, stdSensors),
    RECORD_MEMBER(S, customSensors),
};

// Built once at compile time from the table; fieldLayout() returns this same object, so other code
// reads exactly the limits used here.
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
