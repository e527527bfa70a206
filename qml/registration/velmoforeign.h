/*
 * Each struct is an empty Q_GADGET that only carries registration macros. QML_FOREIGN names the
 * C++ class, QML_NAMED_ELEMENT gives its QML name, and QML_UNCREATABLE stops QML from constructing
 * it, while received instances still expose their properties and invokables. The first four
 * structs are creatable; the rest are only handed to the screens. Velmo is the only class exposed
 * under another name, VelmoKernel; every other class keeps its C++ name.
 */
#pragma once

// The C++ types of the QML module "VELMO" 1.0. The classes themselves live in
// the kernel and model libraries (the model library stays free of QML); these
// declarations register them with the module, so that the generated type
// information (qmltypes) describes them for the engine and for qmllint.

#include "customcanitems.h"
#include "customcansettings.h"
#include "gpsaccelerationmeasuresettings.h"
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

#include <QtQml/qqml.h>

// Creatable types.

struct VelmoKernelRegistration
{
    // Q_GADGET gives the struct the meta-object that the QML registration macros need, without
    // making it a QObject. QML code knows this class only as VelmoKernel.
    Q_GADGET
    QML_FOREIGN(Velmo)
    QML_NAMED_ELEMENT(VelmoKernel)
};

struct VelmoEnumsRegistration
{
    // The QML name matches the C++ name here, as for every struct below.
    Q_GADGET
    QML_FOREIGN(VelmoEnums)
    QML_NAMED_ELEMENT(VelmoEnums)
};

struct LogicRegistration
{
    Q_GADGET
    QML_FOREIGN(Logic)
    QML_NAMED_ELEMENT(Logic)
};

struct KeypadTypeModelRegistration
{
    Q_GADGET
    QML_FOREIGN(KeypadTypeModel)
    QML_NAMED_ELEMENT(KeypadTypeModel)
};

// Types the screens receive from the kernel but never create.

struct ObjectWithChildFunctionsRegistration
{
    // The string given to QML_UNCREATABLE is the error the engine reports when QML tries to create
    // the type; each received type here uses the same text.
    Q_GADGET
    QML_FOREIGN(ObjectWithChildFunctions)
    QML_NAMED_ELEMENT(ObjectWithChildFunctions)
    QML_UNCREATABLE("Read-only type")
};

struct PdmCustomCanSettingsRegistration
{
    // The two devices' CAN trees are registered as separate types, here and as
    // VelmoCustomCanSettings; their common base class is not registered in this file.
    Q_GADGET
    QML_FOREIGN(PdmCustomCanSettings)
    QML_NAMED_ELEMENT(PdmCustomCanSettings)
    QML_UNCREATABLE("Read-only type")
};

struct PdmFunctionSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(PdmFunctionSettings)
    QML_NAMED_ELEMENT(PdmFunctionSettings)
    QML_UNCREATABLE("Read-only type")
};

struct PdmKeypadConfigRegistration
{
    Q_GADGET
    QML_FOREIGN(PdmKeypadConfig)
    QML_NAMED_ELEMENT(PdmKeypadConfig)
    QML_UNCREATABLE("Read-only type")
};

struct PdmOtherSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(PdmOtherSettings)
    QML_NAMED_ELEMENT(PdmOtherSettings)
    QML_UNCREATABLE("Read-only type")
};

struct PdmOutputSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(PdmOutputSettings)
    QML_NAMED_ELEMENT(PdmOutputSettings)
    QML_UNCREATABLE("Read-only type")
};

struct PdmTicInputRegistration
{
    Q_GADGET
    QML_FOREIGN(PdmTicInput)
    QML_NAMED_ELEMENT(PdmTicInput)
    QML_UNCREATABLE("Read-only type")
};

struct PdmUserCanAnalogInputRegistration
{
    Q_GADGET
    QML_FOREIGN(PdmUserCanAnalogInput)
    QML_NAMED_ELEMENT(PdmUserCanAnalogInput)
    QML_UNCREATABLE("Read-only type")
};

struct UserCanDigitalInputRegistration
{
    Q_GADGET
    QML_FOREIGN(UserCanDigitalInput)
    QML_NAMED_ELEMENT(UserCanDigitalInput)
    QML_UNCREATABLE("Read-only type")
};

struct UserInCanMessageRegistration
{
    Q_GADGET
    QML_FOREIGN(UserInCanMessage)
    QML_NAMED_ELEMENT(UserInCanMessage)
    QML_UNCREATABLE("Read-only type")
};

struct UserOutCanMessageRegistration
{
    Q_GADGET
    QML_FOREIGN(UserOutCanMessage)
    QML_NAMED_ELEMENT(UserOutCanMessage)
    QML_UNCREATABLE("Read-only type")
};

struct UserOutCanMessageDataRegistration
{
    Q_GADGET
    QML_FOREIGN(UserOutCanMessageData)
    QML_NAMED_ELEMENT(UserOutCanMessageData)
    QML_UNCREATABLE("Read-only type")
};

struct PdmSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(PdmSettings)
    QML_NAMED_ELEMENT(PdmSettings)
    QML_UNCREATABLE("Read-only type")
};

// Registered as uncreatable like the settings types, so the screens only read instances that the
// kernel hands them.
struct PdmRealtimeDataRegistration
{
    Q_GADGET
    QML_FOREIGN(PdmRealtimeData)
    QML_NAMED_ELEMENT(PdmRealtimeData)
    QML_UNCREATABLE("Read-only type")
};

struct VelmoLampRegistration
{
    Q_GADGET
    QML_FOREIGN(VelmoLamp)
    QML_NAMED_ELEMENT(VelmoLamp)
    QML_UNCREATABLE("Read-only type")
};

struct VelmoActionRegistration
{
    // VelmoAction is registered next to VelmoLamp as its own uncreatable type.
    Q_GADGET
    QML_FOREIGN(VelmoAction)
    QML_NAMED_ELEMENT(VelmoAction)
    QML_UNCREATABLE("Read-only type")
};

struct VelmoExtraSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(VelmoExtraSettings)
    QML_NAMED_ELEMENT(VelmoExtraSettings)
    QML_UNCREATABLE("Read-only type")
};

struct TheCustomAnalogSensorRegistration
{
    Q_GADGET
    QML_FOREIGN(TheCustomAnalogSensor)
    QML_NAMED_ELEMENT(TheCustomAnalogSensor)
    QML_UNCREATABLE("Read-only type")
};

struct GpsAccelerationMeasureSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(GpsAccelerationMeasureSettings)
    QML_NAMED_ELEMENT(GpsAccelerationMeasureSettings)
    QML_UNCREATABLE("Read-only type")
};

struct LogsSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(LogsSettings)
    QML_NAMED_ELEMENT(LogsSettings)
    QML_UNCREATABLE("Read-only type")
};

struct ThePreferenceTransportRegistration
{
    Q_GADGET
    QML_FOREIGN(ThePreferenceTransport)
    QML_NAMED_ELEMENT(ThePreferenceTransport)
    QML_UNCREATABLE("Read-only type")
};

struct TheSensorConfigRegistration
{
    Q_GADGET
    QML_FOREIGN(TheSensorConfig)
    QML_NAMED_ELEMENT(TheSensorConfig)
    QML_UNCREATABLE("Read-only type")
};

struct VelmoSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(VelmoSettings)
    QML_NAMED_ELEMENT(VelmoSettings)
    QML_UNCREATABLE("Read-only type")
};

struct VelmoCustomCanSettingsRegistration
{
    Q_GADGET
    QML_FOREIGN(VelmoCustomCanSettings)
    QML_NAMED_ELEMENT(VelmoCustomCanSettings)
    QML_UNCREATABLE("Read-only type")
};

struct VelmoKeypadRegistration
{
    Q_GADGET
    QML_FOREIGN(VelmoKeypad)
    QML_NAMED_ELEMENT(VelmoKeypad)
    QML_UNCREATABLE("Read-only type")
};
