// The kernel object's own state, properties and small slots, and its link
// to the fake device.

#include "fakedevice.h"
#include "kernelflow.h"
#include "gps.h"
#include "linkharness.h"
#include "runguard.h"
#include "testsupport.h"
#include "velmo.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Each private slot is a QtTest test. The link harness in `flow` and its fake device are set up
// once and shared by all tests, while each test makes its own Velmo objects.
class TestVelmo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void defaultsWithEmptyStore();
    void deferredStart();
    void storedValues_data();
    void storedValues();
    void nameTables();
    void ecuDefaultCanBaud();
    void unitNames();
    void setVelmoStatusAndDeviceId();
    void propertyWrites();
    void serialNumbers();
    void saveNewWifiData_data();
    void saveNewWifiData();
    void deleteFileWithAbsolutePath_data();
    void deleteFileWithAbsolutePath();
    void gzipPolynomialSlot();
    void interfaceOrder();
    void linkThroughTheKernel();
    void logTransferHooks();
    void exportsUseTheDataFolder();

private:
    KernelFlow flow;
    // Taken from `flow` in `initTestCase`; it stays null until then.
    FakeDevice *fake = nullptr;
};

void TestVelmo::initTestCase()
{
    QVERIFY(flow.setUp(this));           // the primary instance opens the link
    fake = flow.device();
}

void TestVelmo::init()
{
    // Set in `init`, so it covers every test function: any warning printed during a test fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Every test starts with an empty store, and the fake device's record only holds messages sent
    // during that test.
    QSettings().clear();
    fake->clearReceived();
}

void TestVelmo::defaultsWithEmptyStore()
{
    // A fresh kernel with the store just emptied by `init`, so every property shows its built-in
    // default.
    auto v = std::make_unique<Velmo>();
    QCOMPARE(v->property("velmoClientVersion").toString(), QStringLiteral("1.85"));
    QCOMPARE(v->property("currFirmwareVersion").toString(), QStringLiteral("S0.00"));
    QCOMPARE(v->property("pdmCurrFirmwareVersion").toString(), QStringLiteral("S0.00"));
    QCOMPARE(v->property("velmoBoardVer").toUInt(), 4u);
    QCOMPARE(v->property("updatesHistory").toString(), QString());
    QCOMPARE(v->property("pdmUpdatesHistory").toString(), QString());
    QCOMPARE(v->property("velmoStatus").toInt(), 0);
    QCOMPARE(v->property("deviceId").toInt(), 255);
    QCOMPARE(v->property("isServerOnline").toBool(), false);
    QCOMPARE(v->property("IsMobile").toBool(), true);
    QCOMPARE(v->property("IsDEBUG").toBool(), false);
    QCOMPARE(v->property("IsPdmEeepromOk").toBool(), false);
    QCOMPARE(v->property("dev_conn_type").toUInt(), 0u);
    QCOMPARE(v->property("curSkinNum").toInt(), 0);
    QCOMPARE(v->property("isPdmRealtimeModeOn").toBool(), false);
    QVERIFY(v->dataFolder().endsWith(QStringLiteral("/Velmo/")));
    QVERIFY(!v->settingsSynced());
    QVERIFY(!v->logDataTimer()->isActive());
    QCOMPARE(v->logDataTimer()->interval(), 5000);
    // An ordinary kernel opens its device link inside the constructor.
    QVERIFY(v->deviceLink()->isOpen());
    // Construction stores only the two default settings images.
    QStringList keys = QSettings().allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("allSettingsData"), QStringLiteral("pdmCommonSettings")}));
}

// The program window's kernel: made before the window's first frame, it
// reads the store and opens its link only when the window asks it to, once.
void TestVelmo::deferredStart()
{
    QSettings().setValue(QStringLiteral("currFirmwareVersion"), QStringLiteral("S1.15"));
    std::unique_ptr<Velmo> v;
    {
        // The kernel is made while the DeferredStart guard lives. The guard ends with the block,
        // before any check, so the deferral must outlast the guard's own lifetime.
        const Velmo::DeferredStart deferred;
        v = std::make_unique<Velmo>();
    }
    QVERIFY(!v->deviceLink()->isOpen());
    // The store is not read yet, so the default shows. It holds only the key the test wrote, so no
    // default images were written either.
    QCOMPARE(v->property("currFirmwareVersion").toString(), QStringLiteral("S0.00"));
    QCOMPARE(QSettings().allKeys(), QStringList{QStringLiteral("currFirmwareVersion")});

    // Called by name through the meta-object, as the window would. Afterwards the link is open,
    // the stored version is loaded and the default images exist.
    QVERIFY(QMetaObject::invokeMethod(v.get(), "completeStart"));
    QVERIFY(v->deviceLink()->isOpen());
    QCOMPARE(v->property("currFirmwareVersion").toString(), QStringLiteral("S1.15"));
    QStringList keys = QSettings().allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("allSettingsData"), QStringLiteral("currFirmwareVersion"),
                                QStringLiteral("pdmCommonSettings")}));
    // Asked again, it does nothing more: the user's firmware version stays.
    v->setProperty("currFirmwareVersion", QStringLiteral("S1.16"));
    // A second call must change nothing, so the value set since then survives.
    v->completeStart();
    QCOMPARE(v->property("currFirmwareVersion").toString(), QStringLiteral("S1.16"));

    // Any other kernel starts at once.
    auto other = std::make_unique<Velmo>();
    QVERIFY(other->deviceLink()->isOpen());
}

void TestVelmo::storedValues_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<uint>("boardVer");
    QTest::newRow("plain") << QVariant(7) << 7u;
    // 300 keeps its low 8 bits: 300 − 256 = 44. A text that is not a number reads as 0.
    QTest::newRow("above 255 keeps low 8 bits") << QVariant(300) << 44u;
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0u;
}

void TestVelmo::storedValues()
{
    QFETCH(QVariant, stored);
    QFETCH(uint, boardVer);
    {
        QSettings s;
        s.setValue(QStringLiteral("velmoBoardVer"), stored);
        s.setValue(QStringLiteral("currFirmwareVersion"), QStringLiteral("S1.15"));
        s.setValue(QStringLiteral("pdmCurrFirmwareVersion"), QStringLiteral("S0.42"));
        s.setValue(QStringLiteral("updatesHistory"), QStringLiteral("dash history"));
        s.setValue(QStringLiteral("pdmUpdatesHistory"), QStringLiteral("module history"));
    }
    auto v = std::make_unique<Velmo>();
    // Every value comes from the store written just before construction.
    QCOMPARE(v->property("velmoBoardVer").toUInt(), boardVer);
    QCOMPARE(v->property("currFirmwareVersion").toString(), QStringLiteral("S1.15"));
    QCOMPARE(v->property("pdmCurrFirmwareVersion").toString(), QStringLiteral("S0.42"));
    QCOMPARE(v->property("updatesHistory").toString(), QStringLiteral("dash history"));
    QCOMPARE(v->property("pdmUpdatesHistory").toString(), QStringLiteral("module history"));
}

void TestVelmo::nameTables()
{
    auto v = std::make_unique<Velmo>();
    const QStringList groups = v->property("analogGroupsNames").toStringList();
    // Twelve group names, so index 12 and above yields an empty text.
    QCOMPARE(groups.size(), 12);
    QCOMPARE(groups.first(), QStringLiteral("нет(или другое..)"));
    QCOMPARE(groups.last(), QStringLiteral("Высокое давление 5В"));
    const QStringList sources = v->inputSourceNameList();
    QCOMPARE(sources.size(), 11);
    // Sources 2 and 5 share one name.
    QCOMPARE(sources.at(5), sources.at(2));
    QCOMPARE(sources.at(10), QStringLiteral("CAN"));
    // Past the end (InputSourceDigital_IO_Expander has no entry) and before
    // the start: an empty text, never a read beyond the table.
    QCOMPARE(v->inputSourceName(VelmoEnums::InputSourceDigital_IO_Expander), QString());
    // A negative index takes the same empty-text path as one past the end.
    QCOMPARE(v->inputSourceName(-1), QString());
    QCOMPARE(v->analogGroupName(12), QString());
    QCOMPARE(v->analogGroupName(255), QString());
    QCOMPARE(v->inputSourceName(1), QStringLiteral("ECU"));
}

void TestVelmo::ecuDefaultCanBaud()
{
    // The table has 21 entries, and the first and last entries hold -1.
    QCOMPARE(Velmo::EcuDefaultCanBaudCount, 21);
    const qint8 expected[] = {-1, 2, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 3, 3, 3, 3, 2, 2, 3, 3, -1};
    for (int i = 0; i < 21; ++i)
        QCOMPARE(Velmo::ecuDefaultCanBaud[i], expected[i]);
    // Whatever its number, the EcuNone entry must equal the value of CanbusBaud_Disable.
    QCOMPARE(int(Velmo::ecuDefaultCanBaud[VelmoEnums::EcuNone]), int(VelmoEnums::CanbusBaud_Disable));
}

void TestVelmo::unitNames()
{
    // Both languages list nine units in the same order, so one index names the same unit in each.
    // Index 7 is the speed unit.
    const QStringList en{"", "C", " kPa", " Bar", "%", "V", "", "km.h", "G"};
    const QStringList ru{"", "C", " кПа", " Бар", "%", "В", "", "км/ч", "G"};
    QCOMPARE(Velmo::unitNamesEn, en);
    QCOMPARE(Velmo::unitNamesRu, ru);
    // The second argument picks the Russian table when true. An index past the nine entries gives
    // an empty text.
    QCOMPARE(Velmo::unitName(7, false), QStringLiteral("km.h"));
    QCOMPARE(Velmo::unitName(7, true), QStringLiteral("км/ч"));
    QCOMPARE(Velmo::unitName(9, true), QString());
}

void TestVelmo::setVelmoStatusAndDeviceId()
{
    auto v = std::make_unique<Velmo>();
    QSignalSpy status(v.get(), &Velmo::velmoStatusChangedSignal);
    QSignalSpy device(v.get(), &Velmo::deviceIdChanged);
    // The status signal fires only on a real change: 0 to 0 emits nothing, and 0 to 2 emits once.
    v->setVelmoStatus(0);
    QCOMPARE(status.size(), 0);
    v->setVelmoStatus(2);
    QCOMPARE(status.size(), 1);
    QCOMPARE(v->property("velmoStatus").toInt(), 2);
    v->setVelmoStatus(0);
    // The default id is 255, so setting 0 is a change and emits. Setting 0 again does not emit.
    v->setDeviceId(0);
    QCOMPARE(device.size(), 1);
    v->setDeviceId(0);
    QCOMPARE(device.size(), 1);
    v->setDeviceId(256);                 // differs as a number, stores 0, still notifies
    QCOMPARE(device.size(), 2);
    QCOMPARE(v->property("deviceId").toInt(), 0);
}

void TestVelmo::propertyWrites()
{
    auto v = std::make_unique<Velmo>();
    QSignalSpy config(v.get(), &Velmo::configChangedSignal);
    QSignalSpy firmwares(v.get(), &Velmo::availableFirmwaresChanged);
    QSignalSpy server(v.get(), &Velmo::isServerOnline_Changed);
    QSignalSpy status(v.get(), &Velmo::velmoStatusChangedSignal);

    // `setProperty` returns true because the property exists and is writable. Writing the value it
    // already has emits no config signal.
    QVERIFY(v->setProperty("curSkinNum", 0));
    QCOMPARE(config.size(), 0);
    // A new skin mode emits `configChangedSignal` once.
    v->setProperty("curSkinMode", 44);
    QCOMPARE(config.size(), 1);
    v->setProperty("curSkinMode", 300);  // 300 != 44: stores 44 (low 8 bits), notifies
    QCOMPARE(config.size(), 2);
    QCOMPARE(v->property("curSkinMode").toInt(), 44);

    // Writing the default version again emits nothing. The download name shares the same notify
    // signal, so it counts toward `firmwares`.
    v->setProperty("currFirmwareVersion", QStringLiteral("S0.00"));
    QCOMPARE(firmwares.size(), 0);
    v->setProperty("downloadingFileName", QStringLiteral("fw.bin"));
    QCOMPARE(firmwares.size(), 1);
    const QVariantList list{QVariantMap{{"name", "a"}}, 2};
    // Lists are compared by value. An equal new list emits nothing, while a change inside a map
    // emits once.
    v->setProperty("availableFirmwares", list);
    QCOMPARE(firmwares.size(), 2);
    v->setProperty("availableFirmwares", QVariantList{QVariantMap{{"name", "a"}}, 2});
    QCOMPARE(firmwares.size(), 2);
    v->setProperty("availableFirmwares", QVariantList{QVariantMap{{"name", "b"}}, 2});
    QCOMPARE(firmwares.size(), 3);

    v->setProperty("isServerOnline", false);
    QCOMPARE(server.size(), 0);
    v->setProperty("isServerOnline", true);
    QCOMPARE(server.size(), 1);
    // The signal carries the new online state.
    QCOMPARE(server.first().first().toBool(), true);

    v->setProperty("velmoStatus", 256);  // 256 != 0: keeps 0, notifies
    QCOMPARE(status.size(), 1);
    QCOMPARE(v->property("velmoStatus").toInt(), 0);

    // Writing never reaches the store or the device.
    v->setProperty("ssidWifi", QStringLiteral("net"));
    QCOMPARE(v->property("ssidWifi").toString(), QStringLiteral("net"));
    QVERIFY(!QSettings().contains(QStringLiteral("ssidWifi")));
    // The count stays at 2: the Wi-Fi write emitted no config signal.
    QCOMPARE(config.size(), 2);
}

void TestVelmo::serialNumbers()
{
    auto v = std::make_unique<Velmo>();
    // The serial numbers are read from the store at each read, so values stored after construction
    // show without a new kernel.
    QCOMPARE(v->property("pdmSerialNum").toUInt(), 0u);
    QSettings().setValue(QStringLiteral("pdmSerialNumber"), 70000);
    QSettings().setValue(QStringLiteral("serialNum"), 4000000000u);
    // The module serial keeps its low 16 bits: 70000 − 65536 = 4464. The dash serial keeps the
    // full 32-bit value.
    QCOMPARE(v->property("pdmSerialNum").toUInt(), 4464u);
    QCOMPARE(v->property("velmoSerialNum").toUInt(), 4000000000u);
}

void TestVelmo::saveNewWifiData_data()
{
    QTest::addColumn<int>("parentDevice");
    QTest::addColumn<bool>("powerModule");
    // Parent device 4 selects the power module's keys; 0, 1 and 255 all select the dash's keys.
    QTest::newRow("power module") << 4 << true;
    QTest::newRow("dash") << 0 << false;
    QTest::newRow("dash boot") << 1 << false;
    QTest::newRow("none chosen") << 255 << false;
}

void TestVelmo::saveNewWifiData()
{
    QFETCH(int, parentDevice);
    QFETCH(bool, powerModule);
    auto v = std::make_unique<Velmo>();
    const QString staleKey = powerModule ? QStringLiteral("pdmPassWifi") : QStringLiteral("passWifi");
    // A password under the target device's key is planted in the store. The check below expects
    // the save to remove it.
    QSettings().setValue(staleKey, QStringLiteral("left by an older version"));
    QSignalSpy config(v.get(), &Velmo::configChangedSignal);
    v->saveNewWifiData(QStringLiteral("Сеть"), QStringLiteral("secret"), parentDevice);
    // One save emits exactly one config signal.
    QCOMPARE(config.size(), 1);
    const QString ssidKey = powerModule ? QStringLiteral("pdmSsidWifi") : QStringLiteral("ssidWifi");
    const QString passKey = powerModule ? QStringLiteral("pdmPassWifi") : QStringLiteral("passWifi");
    const QString otherKey = powerModule ? QStringLiteral("ssidWifi") : QStringLiteral("pdmSsidWifi");
    QCOMPARE(v->property(qPrintable(ssidKey)).toString(), QStringLiteral("Сеть"));
    QCOMPARE(v->property(qPrintable(passKey)).toString(), QStringLiteral("secret"));
    // The other device's network name stays empty in memory and absent from the store.
    QCOMPARE(v->property(qPrintable(otherKey)).toString(), QString());
    QSettings s;
    QCOMPARE(s.value(ssidKey).toString(), QStringLiteral("Сеть"));
    // The password is kept in memory only.
    QVERIFY(!s.contains(passKey));
    QVERIFY(!s.contains(otherKey));
}

void TestVelmo::deleteFileWithAbsolutePath_data()
{
    QTest::addColumn<bool>("inLogsFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asUrl");
    QTest::addColumn<bool>("removed");
    // The extension match ignores case ("b.VLOG"), and a file URL is accepted as well as a plain
    // path.
    QTest::newRow("log of the logs folder") << true << "a.vlog" << false << true;
    QTest::newRow("log of the logs folder as URL") << true << "b.VLOG" << true << true;
    QTest::newRow("other file of the logs folder") << true << "notes.txt" << false << false;
    QTest::newRow("log outside the logs folder") << false << "a.vlog" << false << false;
    QTest::newRow("text file outside") << false << "notes.txt" << true << false;
}

// Only log files of the program's logs folder are removed; the list-update
// signal comes every time.
void TestVelmo::deleteFileWithAbsolutePath()
{
    QFETCH(bool, inLogsFolder);
    QFETCH(QString, name);
    QFETCH(bool, asUrl);
    QFETCH(bool, removed);
    auto v = std::make_unique<Velmo>();
    QSignalSpy spy(v.get(), &Velmo::localLogsFileListUpdateSignal);
    QTemporaryDir outside;
    // `dataFolder()` serves as the program's logs folder. `outside` is a fresh temporary folder
    // anywhere else.
    const QString folder = inLogsFolder ? v->dataFolder() : outside.path();
    QVERIFY(!folder.isEmpty());
    const QString path = QDir(folder).absoluteFilePath(name);
    const QString arg = asUrl ? QUrl::fromLocalFile(path).toString() : path;
    v->deleteFileWithAbsolutePath(arg);         // missing: only the signal
    QCOMPARE(spy.size(), 1);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    v->deleteFileWithAbsolutePath(arg);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(QFile::exists(path), !removed);
    // Cleans up in the rows where the file was kept.
    QFile::remove(path);
}

void TestVelmo::gzipPolynomialSlot()
{
    auto vp = std::make_unique<Velmo>();
    Velmo &v = *vp;
    // The length is passed apart from the text. The expected value for the three-byte input is 0.
    QCOMPARE(v.crc32usingGZIPPolynomial("12345678", 8), 0x9AE0DAAFu);
    QCOMPARE(v.crc32usingGZIPPolynomial("123", 3), 0u);
}

// The face the UI relies on: names and relative order of the interface.
void TestVelmo::interfaceOrder()
{
    const QMetaObject &mo = Velmo::staticMetaObject;
    QStringList signalNames;
    QStringList slotNames;
    // Starting at `methodOffset` walks only the methods Velmo itself declares, in declaration
    // order, skipping QObject's.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        // Signals are compared by full signature. Slots are compared by name only, so an
        // overloaded slot appears once per overload, as `applyNewVelmoSettings` does below.
        if (m.methodType() == QMetaMethod::Signal)
            signalNames << QString::fromLatin1(m.methodSignature());
        else if (m.methodType() == QMetaMethod::Slot)
            slotNames << QString::fromLatin1(m.name());
    }
    const QStringList expectedSignals{
        "syncCompletedSignal()", "newConfigDownloadedFromVelmo()", "configChangedSignal()",
        "availableFirmwaresChanged()", "progressMoving(uint)", "showInfoMessage(QString)", "showBusy()",
        "showBusyWithTimeout(int)", "hideBusy()", "popUpSignal(QString)", "showSyncDiaglog(bool)",
        "skinModeChanged(int)", "newGearCalibrationValueRecieved(int,int,bool)",
        "newSpeedInputCorrectionRecieved(int,int)", "logsFileListUpdateSignal()",
        "localLogsFileListUpdateSignal()", "velmoStatusChangedSignal()", "tripValueRecieved(uint)",
        "accelerometerCalibrationDataRecieved()", "deviceIdChanged()", "velmoSerialNumChanged()",
        "pdmSerialNumChanged()", "newRawAdcDataRecievedFromVelmo(QVariantList)", "newPdmRealtimeDataRecieved()",
        "newPdmAdcRawDataRecieved()", "newPdmBoardInfoRecieved()", "showPdmSettingsPasswordDialog(bool)",
        "newPdmSettingsPasswordSignal()", "newClientVersionFound(QString)", "incomingFileSignal(QVariantMap)",
        "logExportDone(QUrl)", "ldExportDone(QUrl)", "refLapDataRecieved()", "incomingEvent_focusWindow_signal()",
        "incomingVlog_signal(QString)", "isServerOnline_Changed(bool)", "killAllInfoMessageDialogs()",
        "settingsUploadEnded(bool)"};
    // The counts check the expected lists themselves before they are compared.
    QCOMPARE(expectedSignals.size(), 38);
    QCOMPARE(signalNames, expectedSignals);

    const QStringList expectedSlots{
        "getDashDescription", "saveNewWifiData", "saveNewSkinPos", "saveNewSkinSettings", "setPwmDuty",
        "loadDefaultExtraSettings", "transferOldExtraSettings", "loadDefaultSkinsSettings", "loadDefaultAllSettings",
        "resetVelmoSettings", "setPdmPasswordSettings", "loadDefaultPdmSettings", "loadDataFromFile", "exportFile",
        "changeSkinMode", "goWifiOffline", "setVelmoStatus", "setDeviceId", "onWifiConnected", "onWifiDisconnected",
        "onWifiDataReady", "onWifiError", "flashFirmware", "deleteLocalFile", "deleteFileWithAbsolutePath",
        "webServerFileListRequest", "webServerReply", "webServerDownloadFile", "webServerUpdateDownloadProgress",
        "getLocalFirmwaresList", "logDataTimeout", "downloadTimeout", "wifi_keepOnlineTimeout",
        "wifi_checkOnlineTimeout", "wifi_flashingTimeout", "wifi_gotHeaderTimeout", "wifi_sendToVelmoTimeout",
        "wifi_kostilStariyBootTimeout", "wifi_headerParseTimeout", "crc32usingGZIPPolynomial",
        "wifi_preparePacketToSend", "sendToVelmo", "sendToVelmoQueue", "importVlog", "exportVlog", "convertVlogToCSV",
        "exportLog_x64", "exportLog_mobile", "exportLog_iCloud", "findLapsInLog", "convertVlogToLD", "finishLogExport",
        "getGpsDistance", "downloadClientUpdate", "checkFirmwareVersion", "parseIncomingFile", "getRefLapInfo",
        "setStartLineLogFileData", "setRefLapLogFileData", "applyStartLineFromRefLap", "desktop_incomingFileRoutine",
        "ping_remote_timeout", "update_client_downloaded", "downloading_failed", "ios_stop_securityScope",
        "applyNewPdmSettings", "applyNewVelmoSettings", "applyNewVelmoSettings", "getSensor",
        "isSettingsUploadPending"};
    QCOMPARE(expectedSlots.size(), 70);
    QCOMPARE(slotNames, expectedSlots);

    QStringList props;
    // `propertyOffset` skips QObject's `objectName`, leaving only Velmo's 43 properties.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
        props << QString::fromLatin1(mo.property(i).name());
    const QStringList expectedProps{
        "IsDEBUG", "IsMobile", "IsPdmEeepromOk", "IsLogsSettingsMustBeChanged", "curSkinNum", "curSkinMode",
        "lampsInfo", "units", "ecuList_Velmo", "ecuList_PDM", "analogGroupsNames", "velmoStatus", "deviceId",
        "circuit_sensors", "availableFirmwares", "updatesHistory", "pdmUpdatesHistory", "currFirmwareVersion",
        "pdmCurrFirmwareVersion", "downloadingFileName", "logNameToSave", "ssidWifi", "passWifi", "pdmSsidWifi",
        "pdmPassWifi", "velmoClientVersion", "logsFilesList", "localLogsFilesList", "pdmDescription", "pdmBoardInfo",
        "isPdmRealtimeModeOn", "velmoSerialNum", "pdmSerialNum", "velmoDescription", "velmoBoardVer", "refLapData",
        "dev_conn_type", "isServerOnline", "logic", "currentPdmSettings", "currentVelmoSettings", "pdmRealtimeData",
        "offlineNoticeText"};
    QCOMPARE(expectedProps.size(), 43);
    QCOMPARE(props, expectedProps);
    // The client version and the dash serial must stay read-only to the UI.
    QVERIFY(!mo.property(mo.indexOfProperty("velmoClientVersion")).isWritable());
    QVERIFY(!mo.property(mo.indexOfProperty("velmoSerialNum")).isWritable());
}

void TestVelmo::linkThroughTheKernel()
{
    auto v = std::make_unique<Velmo>();
    v->setProperty("IsMobile", false);   // as the main window does on a desktop
    // The link's intervals are scaled by 0.05. A keep-online interval of 50 ms therefore means
    // 1000 ms unscaled.
    v->deviceLink()->setIntervalScale(IntervalScale(0.05));
    QCOMPARE(v->deviceLink()->keepOnlineTimer()->interval(), 50);
    // The test waits until the fake device has accepted the link's connection, giving up after 30
    // s.
    QTRY_VERIFY_WITH_TIMEOUT(fake->hasClient(), 30000);
    // Keep-alives carry the selected skin mode while the link is not online.
    v->setProperty("curSkinMode", 5);
    // The newest keep-alive must carry skin mode 5 in its extra byte.
    QTRY_VERIFY_WITH_TIMEOUT(!fake->received().isEmpty() && fake->received().last().header.extraByte == 5, 30000);
    QCOMPARE(fake->received().last().header.dataOrCommand, quint8(VelmoEnums::KeepOnline));

    // Offline: a command sent directly is dropped, a data message goes out.
    fake->clearReceived();
    v->sendToVelmo(VelmoEnums::CommandMessage, VelmoEnums::GetTrip, 0);
    v->sendToVelmo(VelmoEnums::FlashData, VelmoEnums::SkinsPosData, 0);
    // The test waits until something other than a keep-alive has arrived. By then the data message
    // is through and the dropped command would have shown if it had gone out.
    QTRY_VERIFY_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::KeepOnline) < fake->received().size(), 30000);
    QCOMPARE(countCommands(*fake, VelmoEnums::GetTrip), 0);
    for (const auto &r : fake->received()) {
        if (!r.isCommand()) {
            QCOMPARE(r.header.dataOrCommand, quint8(VelmoEnums::SkinsPosData));
            // A data message's payload is the gzip-compressed 2040-byte dash image.
            QCOMPARE(gzipUncompress(r.payload), QByteArray(reinterpret_cast<const char *>(v->dashImage()), 2040));
        }
    }

    // The link's notices reach the UI through the kernel's own signals.
    QSignalSpy popUps(v.get(), &Velmo::popUpSignal);
    QSignalSpy status(v.get(), &Velmo::velmoStatusChangedSignal);
    // Setting the online status emits once. The device's close must then bring the status back to
    // 0.
    v->setVelmoStatus(VelmoEnums::VelmoOnline);
    QCOMPARE(status.size(), 1);
    fake->closeClient();
    // The peer's close reports a socket error, then the disconnection.
    auto texts = [&] {
        QStringList t;
        for (const auto &args : popUps)
            t << args.first().toString();
        return t;
    };
    QTRY_VERIFY_WITH_TIMEOUT(texts().contains(QStringLiteral("отключен")), 30000);
    // The first pop-up is the no-connection notice from the socket error; "отключен" follows on
    // the disconnection.
    QCOMPARE(texts().first(), QStringLiteral("нет связи c\nустройством"));
    QCOMPARE(v->property("velmoStatus").toInt(), 0);
    // After the close, the link must connect to the fake device again.
    QTRY_VERIFY_WITH_TIMEOUT(fake->hasClient(), 30000);   // reconnects
}

// The link's log-transfer calls land on the kernel's log state: a log request
// starts the transfer supervision (which holds the pump), a damaged chunk is
// answered at once with the bytes held.
void TestVelmo::logTransferHooks()
{
    auto v = std::make_unique<Velmo>();
    v->setProperty("IsMobile", false);
    const IntervalScale scale(0.05);
    v->deviceLink()->setIntervalScale(scale);
    // A first keep-alive shows the link is connected before the status is set online.
    QTRY_VERIFY_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::KeepOnline) >= 1, 30000);
    v->setVelmoStatus(VelmoEnums::VelmoOnline);
    QSignalSpy progress(v.get(), &Velmo::progressMoving);

    v->setProperty("logNameToSave", QStringLiteral("hooks"));
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, 2);
    QTRY_COMPARE_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::GetLogFile), 1, 30000);
    // The transfer's first progress report is 1.
    QCOMPARE(progress.first().first().toUInt(), 1u);
    QVERIFY(v->logDataTimer()->isActive());
    // The log timer starts with the scaled first-chunk interval, and the check-online timer
    // switches to its log-transfer interval.
    QCOMPARE(v->logDataTimer()->interval(), scale(LinkTiming::LogDataFirstMs));
    QCOMPARE(v->deviceLink()->checkOnlineTimer()->interval(), scale(LinkTiming::CheckOnlineLogMs));

    // While the transfer runs the pump holds queued entries back.
    QSignalSpy pumpTicks(v->deviceLink()->sendTimer(), &QTimer::timeout);
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetTrip, 0);
    // Five pump ticks give the queue time to send. The trip request must still be held, with one
    // entry pending.
    QTRY_VERIFY_WITH_TIMEOUT(pumpTicks.size() >= 5, 30000);
    QCOMPARE(countCommands(*fake, VelmoEnums::GetTrip), 0);
    QCOMPARE(v->deviceLink()->queue()->pending().size(), 1);

    // A damaged chunk: LogPacketCrcBAD with the bytes held (none yet), sent
    // directly, and the supervision restarted with the chunk interval.
    QByteArray frame = deviceDataFrame(VelmoEnums::Device_Velmo7, VelmoEnums::LogFileData, 512, patternBytes(512, 3));
    // Flips one bit near the end of the frame so its check fails on arrival.
    frame[frame.size() - 8] = char(frame[frame.size() - 8] ^ 0x01);
    fake->sendRaw(frame);
    QTRY_COMPARE_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::LogPacketCrcBAD), 1, 30000);
    // Parameter 0 reports that no log bytes are held yet. No resend request is sent for the
    // damaged chunk.
    QCOMPARE(fake->received().last().header.parameter, 0u);
    QCOMPARE(v->logDataTimer()->interval(), scale(LinkTiming::LogDataMs));
    QCOMPARE(countCommands(*fake, VelmoEnums::AskResendPrevPacket), 0);

    // The transfer ends: the held entry goes out.
    v->logDataTimer()->stop();
    QTRY_COMPARE_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::GetTrip), 1, 30000);
}

// The mobile export and the reference-lap file live in the program's data
// folder, never in the file system's root.
void TestVelmo::exportsUseTheDataFolder()
{
    auto v = std::make_unique<Velmo>();
    const QDir data(v->dataFolder());
    // The reference-lap file sits directly in the data folder.
    QCOMPARE(v->lapTimer()->refLapFilePath(), data.filePath(QStringLiteral("refLap.vrl")));

    QTemporaryDir elsewhere;
    const QString log = elsewhere.filePath(QStringLiteral("trip.vlog"));
    QFile f(log);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("log bytes");
    f.close();
    QSignalSpy info(v.get(), &Velmo::showInfoMessage);
    // The log lives outside the data folder, so the export has to copy it into the data folder
    // under the same file name.
    v->exportLog_mobile(log, 2);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    const QString copy = data.filePath(QStringLiteral("trip.vlog"));
    // The info message names the copy's full path, and the copy must hold the original bytes. It
    // is removed so later tests start clean.
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Успешно экспортирован лог\n") + copy);
    QFile c(copy);
    QVERIFY(c.open(QIODevice::ReadOnly));
    QCOMPARE(c.readAll(), QByteArray("log bytes"));
    c.close();
    QVERIFY(QFile::remove(copy));
}

// QTEST_MAIN picks the application type from the Qt modules linked in, not the GUI-less core
// object of the other test.
QTEST_MAIN(TestVelmo)
#include "tst_velmo.moc"
