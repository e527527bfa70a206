/*
 * Registers the pointer-list types of the settings, lamp, action and sensor classes with Qt's
 * meta-type system, each under the spelled-out name given, so that these lists can travel as
 * property and QVariant values.
 */
#include "velmotypes.h"

#include "pdmfunctionsettings.h"
#include "pdmkeypadconfig.h"
#include "pdmoutputsettings.h"
#include "pdmticinput.h"
#include "thecustomanalogsensor.h"
#include "thesensorconfig.h"
#include "velmolamp.h"

#include <QList>
#include <QMetaType>

void registerVelmoTypes()
{
    // A function-local flag makes every call after the first return at once.
    static bool done = false;
    if (done)
        return;
    done = true;

    qRegisterMetaType<QList<PdmTicInput *>>("QList<PdmTicInput*>");
    qRegisterMetaType<QList<PdmOutputSettings *>>("QList<PdmOutputSettings*>");
    qRegisterMetaType<QList<PdmFunctionSettings *>>("QList<PdmFunctionSettings*>");
    qRegisterMetaType<QList<PdmKeypadConfig *>>("QList<PdmKeypadConfig*>");
    qRegisterMetaType<QList<VelmoLamp *>>("QList<VelmoLamp*>");
    qRegisterMetaType<QList<VelmoAction *>>("QList<VelmoAction*>");
    qRegisterMetaType<QList<TheCustomAnalogSensor *>>("QList<TheCustomAnalogSensor*>");
    qRegisterMetaType<QList<TheSensorConfig *>>("QList<TheSensorConfig*>");
}
