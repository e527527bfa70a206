#include "velmotypes.h"

#include "customcanitems.h"
#include "customcansettings.h"
#include "gpsaccelerationmeasuresettings.h"
#include "httprawpost.h"
#include "keypadtypemodel.h"
#include "logic.h"
#include "logssettings.h"
#include "objectwithchildfunctions.h"
#include "pdmfunctionsettings.h"
#include "pdmkeypadconfig.h"
#include "pdmothersettings.h"
#include "pdmoutputsettings.h"
#include "pdmrealtimedata.h"
#include "pdmsettings.h"
#include "pdmticinput.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmo.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"
#include "velmokeypad.h"
#include "velmolamp.h"
#include "velmosettings.h"

#include <QQmlEngine>

void registerVelmoTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    const QString readOnly = QStringLiteral("Read-only type");
    qmlRegisterType<Velmo>("VELMO", 1, 0, "VelmoKernel");
    qmlRegisterType<VelmoEnums>("VELMO", 1, 0, "VelmoEnums");
    qmlRegisterType<HttpRawPost>("NetHelpers", 1, 0, "HttpRawPost");
    qmlRegisterType<RawHttpReply>("NetHelpers", 1, 0, "RawHttpReply");
    qmlRegisterType<Logic>("VELMO", 1, 0, "Logic");

    qmlRegisterUncreatableType<ObjectWithChildFunctions>("VELMO", 1, 0, "ObjectWithChildFunctions", readOnly);
    qmlRegisterUncreatableType<PdmCustomCanSettings>("VELMO", 1, 0, "PdmCustomCanSettings", readOnly);
    qmlRegisterUncreatableType<PdmFunctionSettings>("VELMO", 1, 0, "PdmFunctionSettings", readOnly);
    qmlRegisterUncreatableType<PdmKeypadConfig>("VELMO", 1, 0, "PdmKeypadConfig", readOnly);
    qmlRegisterUncreatableType<PdmOtherSettings>("VELMO", 1, 0, "PdmOtherSettings", readOnly);
    qmlRegisterUncreatableType<PdmOutputSettings>("VELMO", 1, 0, "PdmOutputSettings", readOnly);
    qmlRegisterUncreatableType<PdmTicInput>("VELMO", 1, 0, "PdmTicInput", readOnly);
    qmlRegisterUncreatableType<PdmUserCanAnalogInput>("VELMO", 1, 0, "PdmUserCanAnalogInput", readOnly);
    qmlRegisterUncreatableType<UserCanDigitalInput>("VELMO", 1, 0, "UserCanDigitalInput", readOnly);
    qmlRegisterUncreatableType<UserInCanMessage>("VELMO", 1, 0, "UserInCanMessage", readOnly);
    qmlRegisterUncreatableType<UserOutCanMessage>("VELMO", 1, 0, "UserOutCanMessage", readOnly);
    qmlRegisterUncreatableType<UserOutCanMessageData>("VELMO", 1, 0, "UserOutCanMessageData", readOnly);
    qmlRegisterUncreatableType<PdmSettings>("VELMO", 1, 0, "PdmSettings", readOnly);
    qmlRegisterUncreatableType<PdmRealtimeData>("VELMO", 1, 0, "PdmRealtimeData", readOnly);
    qmlRegisterUncreatableType<VelmoLamp>("VELMO", 1, 0, "VelmoLamp", readOnly);
    qmlRegisterUncreatableType<VelmoAction>("VELMO", 1, 0, "VelmoAction", readOnly);
    qmlRegisterUncreatableType<VelmoExtraSettings>("VELMO", 1, 0, "VelmoExtraSettings", readOnly);
    qmlRegisterUncreatableType<TheCustomAnalogSensor>("VELMO", 1, 0, "TheCustomAnalogSensor", readOnly);
    qmlRegisterUncreatableType<GpsAccelerationMeasureSettings>("VELMO", 1, 0, "GpsAccelerationMeasureSettings", readOnly);
    qmlRegisterUncreatableType<LogsSettings>("VELMO", 1, 0, "LogsSettings", readOnly);
    qmlRegisterUncreatableType<ThePreferenceTransport>("VELMO", 1, 0, "ThePreferenceTransport", readOnly);
    qmlRegisterUncreatableType<TheSensorConfig>("VELMO", 1, 0, "TheSensorConfig", readOnly);
    qmlRegisterUncreatableType<VelmoSettings>("VELMO", 1, 0, "VelmoSettings", readOnly);
    qmlRegisterUncreatableType<VelmoCustomCanSettings>("VELMO", 1, 0, "VelmoCustomCanSettings", readOnly);
    qmlRegisterUncreatableType<VelmoKeypad>("VELMO", 1, 0, "VelmoKeypad", readOnly);

    qRegisterMetaType<QList<PdmTicInput *>>("QList<PdmTicInput*>");
    qRegisterMetaType<QList<PdmOutputSettings *>>("QList<PdmOutputSettings*>");
    qRegisterMetaType<QList<PdmFunctionSettings *>>("QList<PdmFunctionSettings*>");
    qRegisterMetaType<QList<PdmKeypadConfig *>>("QList<PdmKeypadConfig*>");
    qRegisterMetaType<QList<VelmoLamp *>>("QList<VelmoLamp*>");
    qRegisterMetaType<QList<VelmoAction *>>("QList<VelmoAction*>");
    qRegisterMetaType<QList<TheCustomAnalogSensor *>>("QList<TheCustomAnalogSensor*>");
    qRegisterMetaType<QList<TheSensorConfig *>>("QList<TheSensorConfig*>");

    KeypadTypeModel::registerQmlType();
}
