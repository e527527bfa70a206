/*
 * Finds the record field table of a settings object from its Qt meta-object. A fixed list pairs
 * each settings class's meta-object with the function that returns that class's layout. The lookup
 * walks from the object's own class up through its base classes and returns the first listed
 * match, so a subclass with no entry of its own gets its nearest listed ancestor's table.
 */
#include "recordfields.h"

#include "customcanitems.h"
#include "gpsaccelerationmeasuresettings.h"
#include "logssettings.h"
#include "pdmfunctionsettings.h"
#include "pdmoutputsettings.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "velmokeypad.h"
#include "velmolamp.h"

#include <QMetaObject>

namespace RecordFields {

const RecordLayout *layoutFor(const QMetaObject *metaObject)
{
    struct Entry
    {
        const QMetaObject *meta;
        const RecordLayout &(*layout)();
    };
    // Every settings class with a record table.
    static const Entry entries[] = {
        {&ThePreferenceTransport::staticMetaObject, &ThePreferenceTransport::fieldLayout},
        {&LogsSettings::staticMetaObject, &LogsSettings::fieldLayout},
        {&GpsAccelerationMeasureSettings::staticMetaObject, &GpsAccelerationMeasureSettings::fieldLayout},
        {&TheCustomAnalogSensor::staticMetaObject, &TheCustomAnalogSensor::fieldLayout},
        {&VelmoLamp::staticMetaObject, &VelmoLamp::fieldLayout},
        {&VelmoKeypad::staticMetaObject, &VelmoKeypad::fieldLayout},
        {&UserInCanMessage::staticMetaObject, &UserInCanMessage::fieldLayout},
        {&UserOutCanMessage::staticMetaObject, &UserOutCanMessage::fieldLayout},
        {&UserOutCanMessageData::staticMetaObject, &UserOutCanMessageData::fieldLayout},
        {&UserCanDigitalInput::staticMetaObject, &UserCanDigitalInput::fieldLayout},
        {&PdmUserCanAnalogInput::staticMetaObject, &PdmUserCanAnalogInput::fieldLayout},
        {&VelmoUserCanAnalogInput::staticMetaObject, &VelmoUserCanAnalogInput::fieldLayout},
        {&PdmOutputSettings::staticMetaObject, &PdmOutputSettings::fieldLayout},
        {&PdmFunctionSettings::staticMetaObject, &PdmFunctionSettings::fieldLayout},
    };
    // The outer loop is the class chain, so the most derived class is tried first; if both a class
    // and its base are listed, the class's own layout wins.
    for (const QMetaObject *meta = metaObject; meta; meta = meta->superClass()) {
        for (const Entry &entry : entries) {
            if (entry.meta == meta)
                return &entry.layout();
        }
    }
    // No class in the chain is listed, which includes a null metaObject.
    return nullptr;
}

} // namespace RecordFields
