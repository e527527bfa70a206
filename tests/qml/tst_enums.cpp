/*
 * Pins down the VelmoEnums meta-object: the order and kind of its enumerations, chosen key values
 * and key counts, their use from QML, and the name that Tools::enumValueName gives for a value.
 * Each test reads the enumerations through Qt's meta-object system rather than the C++ constants.
 * A renamed, reordered, added or renumbered key therefore fails here.
 */
#include "tools.h"
#include "velmoenums.h"
#include "velmotypes.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

class TestEnums : public QObject
{
    Q_OBJECT
private slots:
    // The full list of enumerations, compared as a whole, so any insertion, removal or move shows
    // up as one mismatch.
    void declarationOrder();
    // Each row also carries the key count, so a key added anywhere in that enumeration fails even
    // when the checked key keeps its value.
    void values_data();
    void values();
    // Loads a small QML object through the VELMO import and reads enum keys, including one in a
    // shift expression.
    void reachableFromQml();
    // Rows include a gap value, an unknown enumeration and a value with no key, all expected to
    // give an empty string.
    void enumValueName_data();
    void enumValueName();
};

void TestEnums::declarationOrder()
{
    const QMetaObject &mo = VelmoEnums::staticMetaObject;
    const QStringList expected = {
        "VelmoFileTypes", "DeviceConnectionType", "GpsModuleConfigBits", "AnalogGroups", "MainSettingsList",
        "LogsConfig", "VelmoModules", "CustomAnalogSensorTypes", "InputSources", "SensorsIndexes",
        "ButtonsActionIndexes", "OutputActionIndexes", "OutputConfigIndexes", "CommandsEnum", "MessageDataTypes",
        "ActionTypes", "SkinSettingsIndexes", "SkinModeConfigBits", "SocketStatus", "DeviceModelId", "ErrorCodes",
        "AnimationsList", "EcuProtocols", "BoardOptions", "PdmConditionsOperators", "PdmFunctionsInChannelTypes",
        "PdmOutputConfigBitsEnum", "PdmFunctionConfigBitsEnum", "KeypadWakeUpIntsBits", "PdmDataIndexes",
        "Doz124ModesBits", "CanbusBauds", "PdmOtherSettingsConfigBits", "PdmFunctionParentTypes",
        "PdmSettingsMenuItems", "PdmFlagsEnum", "Velmo7_test_can_commands", "PacketParseStatus", "VelmoActions"};
    QStringList actual;
    // Starting at enumeratorOffset takes only the enumerations declared in VelmoEnums itself, in
    // declaration order, and none from a base class.
    for (int i = mo.enumeratorOffset(); i < mo.enumeratorCount(); ++i) {
        // Every enumeration must be a plain, unscoped, non-flag enum; one declared as a flag or
        // enum class stops the test at its first such entry.
        QVERIFY(!mo.enumerator(i).isFlag());
        QVERIFY(!mo.enumerator(i).isScoped());
        actual << QString::fromLatin1(mo.enumerator(i).name());
    }
    QCOMPARE(actual, expected);
}

// Keys at the gaps and ends of the enumerations: values travel on the wire.
void TestEnums::values_data()
{
    QTest::addColumn<QString>("enumName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("keyCount");
    QTest::newRow("baud disable") << "CanbusBauds" << "CanbusBaud_Disable" << -1 << 5;
    QTest::newRow("sensor 25") << "SensorsIndexes" << "GSensorZ_index" << 25 << 61;
    QTest::newRow("sensor custom0") << "SensorsIndexes" << "custom0" << 100 << 61;
    QTest::newRow("sensor custom29") << "SensorsIndexes" << "custom29" << 129 << 61;
    QTest::newRow("sensor last lap") << "SensorsIndexes" << "LastLapSensor_index" << 164 << 61;
    QTest::newRow("sensor gain loss") << "SensorsIndexes" << "GainLossSensor_index" << 168 << 61;
    QTest::newRow("data forward") << "MessageDataTypes" << "ForwardData" << 34 << 42;
    QTest::newRow("data test results") << "MessageDataTypes" << "Test_velmo7_tests_result" << 200 << 42;
    QTest::newRow("data dfu") << "MessageDataTypes" << "Test_velmo7_DfuUpgrade" << 206 << 42;
    QTest::newRow("module time") << "VelmoModules" << "Module_Time" << 200 << 5;
    QTest::newRow("test screen") << "Velmo7_test_can_commands" << "Test_Velmo_Screen" << 15 << 21;
    QTest::newRow("test meter pin") << "Velmo7_test_can_commands" << "Test_Meter_OtherPin_set" << 50 << 21;
    QTest::newRow("cmd keep online") << "CommandsEnum" << "KeepOnline" << 0 << 76;
    QTest::newRow("cmd set lcd") << "CommandsEnum" << "SetLcdPwm" << 2 << 76;
    QTest::newRow("cmd enable outputs") << "CommandsEnum" << "PdmEnableAllOutputs" << 57 << 76;
    QTest::newRow("cmd calibrate output") << "CommandsEnum" << "PdmSetCalibrateOutput" << 60 << 76;
    QTest::newRow("cmd load defaults") << "CommandsEnum" << "LoadDefaultSettingsFromFlash" << 78 << 76;
    QTest::newRow("error bad crc") << "ErrorCodes" << "Error_BadCrc" << 2 << 6;
    QTest::newRow("client id") << "DeviceModelId" << "Device_VelmoClient" << 6 << 28;
    QTest::newRow("analog mode bit") << "Doz124ModesBits" << "Doz124AnalogModeBit" << 1 << 3;
    QTest::newRow("flag state") << "PdmFunctionsInChannelTypes" << "ChannelType_Flag_State" << 32 << 33;
    QTest::newRow("ecu gems") << "EcuProtocols" << "CanGems" << 21 << 22;
    QTest::newRow("lamp gear 8") << "ButtonsActionIndexes" << "Lamp_Gear_8" << 44 << 45;
    QTest::newRow("pdm password") << "PdmSettingsMenuItems" << "PdmSettings_Password" << 18 << 19;
    QTest::newRow("settings keypad") << "MainSettingsList" << "Settings_Keypad" << 24 << 25;
    QTest::newRow("store in eeprom") << "PdmFunctionConfigBitsEnum" << "FunctionIsStoreInEeprom" << 13 << 14;
}

void TestEnums::values()
{
    QFETCH(QString, enumName);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(int, keyCount);
    const QMetaObject &mo = VelmoEnums::staticMetaObject;
    // indexOfEnumerator gives -1 for an unknown name, and enumerator(-1) returns an invalid
    // QMetaEnum, so a misspelt row fails on the next check instead of reading garbage.
    const QMetaEnum e = mo.enumerator(mo.indexOfEnumerator(enumName.toLatin1().constData()));
    QVERIFY(e.isValid());
    bool ok = false;
    // keyToValue also returns -1 for an unknown key, which is a real value here
    // (CanbusBaud_Disable is -1), so only the ok flag below tells a found key from a missing one.
    QCOMPARE(e.keyToValue(key.toLatin1().constData(), &ok), value);
    QVERIFY(ok);
    QCOMPARE(e.keyCount(), keyCount);
}

void TestEnums::reachableFromQml()
{
    // Registration must come before the engine resolves "import VELMO"; otherwise VelmoEnums is
    // not known to the component.
    registerVelmoTypes();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent c(&engine);
    // An empty URL is enough because the source carries its own imports; the import path set above
    // lets the engine find the VELMO module.
    c.setData("import QtQml\nimport VELMO 1.0\nQtObject {\n"
              "  property int analog: VelmoEnums.Doz124AnalogModeBit\n"
              "  property int mask: 1 << VelmoEnums.Doz124AnalogModeBit\n"
              "  property int baud: VelmoEnums.CanbusBaud_Disable\n"
              "  property int lap: VelmoEnums.LastLapSensor_index\n}",
              QUrl());
    QScopedPointer<QObject> o(c.create());
    QVERIFY2(o, qPrintable(c.errorString()));
    QCOMPARE(o->property("analog").toInt(), 1);
    // With Doz124AnalogModeBit equal to 1, the shift gives 1 << 1 = 2, showing the key is usable
    // as a bit position in QML arithmetic.
    QCOMPARE(o->property("mask").toInt(), 2);
    QCOMPARE(o->property("baud").toInt(), -1);
    QCOMPARE(o->property("lap").toInt(), 164);
}

void TestEnums::enumValueName_data()
{
    QTest::addColumn<QString>("enumName");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("command 27") << "CommandsEnum" << 27 << "GetLogFile";
    QTest::newRow("command gap 58") << "CommandsEnum" << 58 << "";
    QTest::newRow("unknown enum") << "NoSuchEnum" << 0 << "";
    QTest::newRow("action 7") << "ActionTypes" << 7 << "";
    QTest::newRow("data 200") << "MessageDataTypes" << 200 << "Test_velmo7_tests_result";
    QTest::newRow("link state") << "SocketStatus" << 2 << "VelmoBootOnline";
}

void TestEnums::enumValueName()
{
    QFETCH(QString, enumName);
    QFETCH(int, value);
    QFETCH(QString, expected);
    // The value is narrowed to quint8, so rows must stay within 0..255; 200 fits, and a negative
    // value would arrive as a different number.
    QCOMPARE(Tools::enumValueName(enumName, quint8(value)), expected);
}

// QTEST_MAIN supplies main; the static VELMO plugin import after the moc include is what makes the
// QML module available to reachableFromQml.
QTEST_MAIN(TestEnums)
#include "tst_enums.moc"
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
