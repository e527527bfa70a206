/*
 * Checks the kernel's outward face with no device linked: sensor lookup by id, language-dependent
 * units, catalogues, descriptions, property change signals, and the client-update path. The update
 * tests run against a local FakeWebService, whose address is put into the environment before any
 * kernel is made. Each download test swaps in an installer launcher made of two callables, one
 * that starts the downloaded file and reports success, one that ends the program. This lets the
 * test see the file, its content and permissions, and whether an end was asked for. Settings are
 * cleared before every test so no stored value carries over.
 */
#include "fakewebservice.h"
#include "firmwareservice.h"
#include "firmwareuploader.h"
#include "runguard.h"
#include "testsupport.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmo.h"
#include "velmoenums.h"
#include "velmotypes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// The kernel as the screens see it: the model trees, catalogues and the
// parts it owns are reachable through its properties and slots.
class TestKernelFace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { QSettings().clear(); }
    void sensorLookup_data();
    void sensorLookup();
    void unitsFollowLanguage();
    void catalogues();
    void descriptions();
    void objectPropertiesNotifyOnlyOnChange();
    void firmwarePropertiesGoThroughTheService();
    void reachableFromQml();
    void clientUpdateMessages_data();
    void clientUpdateMessages();
    void installerDownload_data();
    void installerDownload();
    void installerDownloadTimeout();

private:
    // Made once in initTestCase and reused by every download test; each test sets the answers it
    // needs by path.
    FakeWebService *web = nullptr;
};

void TestKernelFace::initTestCase()
{
    // App names must be set before the first QSettings use, as init clears the store chosen by
    // those names.
    TestSupport::setAppNames();
    // The vendor's site and service are a stand-in on the loopback address.
    web = new FakeWebService(this);
    QVERIFY(web->listen());
    // Both addresses point at the local server; the "cannot start" row later builds its expected
    // text from VELMO_SITE_URL.
    qputenv("VELMO_SITE_URL", web->baseUrl().toString().toUtf8());
    qputenv("VELMO_SERVICE_URL", web->baseUrl().toString().toUtf8());
    registerVelmoTypes();
}

void TestKernelFace::sensorLookup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("found");
    // The rows probe the edges of the id blocks 0–31, 100–131 and 164–168; the misses sit just
    // outside each block or above it, up to 255.
    for (int id : {0, 25, 31, 100, 131, 164, 168})
        QTest::newRow(qPrintable(QString::number(id))) << id << true;
    for (int id : {32, 99, 132, 163, 169, 179, 180, 255})
        QTest::newRow(qPrintable(QString::number(id))) << id << false;
}

void TestKernelFace::sensorLookup()
{
    QFETCH(int, id);
    QFETCH(bool, found);
    Velmo v;
    TheSensorConfig *s = v.getSensor(quint8(id));
    QCOMPARE(s != nullptr, found);
    // sensorById must give the very same pointer as getSensor, including null for a miss.
    QCOMPARE(v.sensorById(quint8(id)), s);
    // For ids from 164 up, the returned object must also report that id as its own.
    if (found && id >= 164)
        QCOMPARE(int(s->sensorID()), id);
}

void TestKernelFace::unitsFollowLanguage()
{
    Velmo v;
    ThePreferenceTransport *common = v.getCurrentVelmoSettings()->commonSettings();
    common->setIsRu(0);
    // Index 7 of the unit list switches text with the language flag; the list stays at 9 entries.
    QCOMPARE(v.units().value(7), QStringLiteral("km.h"));
    common->setIsRu(1);
    QCOMPARE(v.units().value(7), QStringLiteral("км/ч"));
    QCOMPARE(v.units().size(), 9);
}

void TestKernelFace::catalogues()
{
    Velmo v;
    QCOMPARE(v.property("lampsInfo").toList().size(), 43);
    QVERIFY(!v.property("ecuList_Velmo").toList().isEmpty());
    QVERIFY(!v.property("ecuList_PDM").toList().isEmpty());
    QCOMPARE(v.analogCatalogueNames().size(), 12);
    auto circuit = v.circuit_sensors();
    // circuit_sensors is a QQmlListProperty; its count member is a function pointer that takes the
    // property's own address, here giving 5.
    QCOMPARE(circuit.count(&circuit), 5);
    // Index 12 is one past the 12 catalogue names and, like input source 11, yields an empty
    // string.
    QCOMPARE(v.analogGroupName(12), QString());
    QCOMPARE(v.inputSourceName(11), QString());
    // A sensor reads its source name through the kernel.
    TheSensorConfig *oil = v.getSensor(VelmoEnums::OilPressure_index);
    oil->setInputDataSource(VelmoEnums::InputSourceEcu);
    QCOMPARE(oil->dataSourceName(), QStringLiteral("ECU"));
}

void TestKernelFace::descriptions()
{
    Velmo v;
    // Board variant 0: the variant-2 map.
    const QVariantMap pdm = v.pdmDescription();
    QVERIFY(!pdm.isEmpty());
    QVERIFY(!v.getDashDescription().isEmpty());
    QVERIFY(v.property("pdmBoardInfo").toMap().size() > 0);
    QVERIFY(v.getLogic() != nullptr);
    // CppOwnership keeps the QML engine's garbage collector from deleting the logic object that
    // the kernel holds.
    QCOMPARE(QQmlEngine::objectOwnership(v.getLogic()), QQmlEngine::CppOwnership);
}

void TestKernelFace::objectPropertiesNotifyOnlyOnChange()
{
    Velmo v;
    QSignalSpy downloaded(&v, &Velmo::newConfigDownloadedFromVelmo);
    VelmoSettings *dash = v.getCurrentVelmoSettings();
    // Setting the current object again succeeds but emits nothing; newConfigDownloadedFromVelmo
    // fires only on a real change.
    QVERIFY(v.setProperty("currentVelmoSettings", QVariant::fromValue(dash)));
    QCOMPARE(downloaded.count(), 0);
    VelmoSettings other;
    v.setProperty("currentVelmoSettings", QVariant::fromValue(&other));
    QCOMPARE(downloaded.count(), 1);
    // Switching back emits a second time and also leaves the kernel holding dash again before the
    // local object is destroyed.
    v.setProperty("currentVelmoSettings", QVariant::fromValue(dash));
    QCOMPARE(downloaded.count(), 2);
}

void TestKernelFace::firmwarePropertiesGoThroughTheService()
{
    Velmo v;
    QSignalSpy changed(&v, &Velmo::availableFirmwaresChanged);
    QSignalSpy online(&v, &Velmo::isServerOnline_Changed);
    // One firmware entry of nine string fields; the second identical set below must not emit
    // again.
    const QVariantList list{QVariant(QStringList{"firmware", "S0.97", "1", "d", "AA", "x.bin", "n", "false", "false"})};
    v.setProperty("availableFirmwares", list);
    v.setProperty("availableFirmwares", list);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(v.firmwareService()->availableFirmwares(), list);
    v.setProperty("isServerOnline", true);
    v.setProperty("isServerOnline", true);
    QCOMPARE(online.count(), 1);
    QCOMPARE(online.first().first().toBool(), true);
    // updatesHistory shares the availableFirmwaresChanged signal, which is why its change brings
    // the count to 2.
    v.setProperty("updatesHistory", "h");
    QCOMPARE(v.property("updatesHistory").toString(), QStringLiteral("h"));
    QCOMPARE(changed.count(), 2);
}

void TestKernelFace::reachableFromQml()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent c(&engine);
    c.setData("import QtQml\nimport VELMO 1.0\nQtObject {\n"
              "  property VelmoKernel k: VelmoKernel { id: velmoKernel }\n"
              "  property int sensors: velmoKernel.currentVelmoSettings.sensors.length\n"
              "  property string oil: velmoKernel.getSensor(VelmoEnums.OilPressure_index).shortSensorName\n"
              "  property int circuit: velmoKernel.circuit_sensors.length\n"
              "  property int outputs: velmoKernel.currentPdmSettings.outputs.length\n}",
              QUrl());
    QScopedPointer<QObject> o(c.create());
    QVERIFY2(o, qPrintable(c.errorString()));
    // 32 sensors on the dash settings and 32 outputs on the power-module settings, all read
    // through QML list lengths.
    QCOMPARE(o->property("sensors").toInt(), 32);
    QVERIFY(!o->property("oil").toString().isEmpty());
    QCOMPARE(o->property("circuit").toInt(), 5);
    QCOMPARE(o->property("outputs").toInt(), 32);
}

void TestKernelFace::clientUpdateMessages_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("write") << int(Downloader::DL_FileWriteError)
                           << "Ошибка загрузки обновления\n\nкажется нет прав на запись";
    QTest::newRow("timeout") << int(Downloader::DL_Timeout)
                             << "Ошибка загрузки обновления\n\nпроверьте подключение к сети интернет!";
    QTest::newRow("network") << int(Downloader::DL_NetworkError)
                             << "Ошибка загрузки обновления\n\nпроверьте подключение к сети интернет!";
    // An error code without its own text falls back to the general message with the code appended,
    // "#7" here.
    QTest::newRow("other") << 7 << "Ошибка загрузки обновления #7";
}

void TestKernelFace::clientUpdateMessages()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    Velmo v;
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    QSignalSpy kill(&v, &Velmo::killAllInfoMessageDialogs);
    // A failure both closes every open info dialog (one kill signal) and shows its own message.
    v.downloading_failed(Downloader::DL_Errors(error));
    QCOMPARE(kill.count(), 1);
    QCOMPARE(info.last().first().toString(), text);
    // An empty installer address, or one outside the vendor's download
    // folder, is refused with the manual-download hint; nothing is fetched.
    for (const QString &url : {QString(), QStringLiteral("http://127.0.0.2/evil.exe"),
                               QStringLiteral("file:///tmp/x.exe")}) {
        const int before = info.count();
        v.downloadClientUpdate(url);
        QCOMPARE(info.count(), before + 1);
        QVERIFY(info.last().first().toString().startsWith(
            QStringLiteral("Упс, что то пошло не так!\nПопробуйте загрузить обновление вручную с сайта ")));
    }
}

void TestKernelFace::installerDownload_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<QString>("message");
    // Columns: the body and HTTP status served, what the launcher returns, whether an end of the
    // program is expected, and the expected last message.
    QTest::newRow("started") << QByteArray(50000, 'I') << 200 << true << true << QString();
    // Not an error: the download went well, only the installer cannot run here.
    QTest::newRow("cannot start") << QByteArray(50000, 'I') << 200 << false << false
        << QStringLiteral("Загрузите обновление вручную с сайта\n") + qEnvironmentVariable("VELMO_SITE_URL");
    QTest::newRow("empty body") << QByteArray() << 200 << true << false
        << QStringLiteral("Ошибка загрузки обновления\n\nпроверьте подключение к сети интернет!");
    QTest::newRow("not found") << QByteArray("no such file") << 404 << true << false
        << QStringLiteral("Ошибка загрузки обновления\n\nпроверьте подключение к сети интернет!");
}

void TestKernelFace::installerDownload()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, starts);
    QFETCH(bool, quits);
    QFETCH(QString, message);
    // The path matches the URL given to downloadClientUpdate below, relative to the server's base
    // URL.
    web->setAnswer("downloads/win/Velmo_v1.90.exe", {body, status});
    Velmo v;
    QString started;
    QByteArray startedContent;
    QFileDevice::Permissions startedPermissions;
    bool quit = false;
    // What the installer would find when it starts.
    v.setInstallerLauncher({[&](const QString &path) {
                                started = path;
                                QFile f(path);
                                if (f.open(QIODevice::ReadOnly))
                                    startedContent = f.readAll();
                                // Permissions are read even if the file did not open, so a missing
                                // file shows up as a mismatch below.
                                startedPermissions = f.permissions();
                                return starts;
                            },
                            [&] { quit = true; }});
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    QSignalSpy progress(&v, &Velmo::progressMoving);
    v.downloadClientUpdate(web->baseUrl().toString() + "downloads/win/Velmo_v1.90.exe");
    // The installer file is reserved as soon as the download starts, before any reply, so it
    // already exists here.
    const QString reserved = v.installerFilePath();
    QVERIFY(QFile::exists(reserved));
    if (body.isEmpty() || status != 200) {
        QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty(), 30000);
        QCOMPARE(info.last().first().toString(), message);
        QVERIFY(started.isEmpty());
        // A failed download leaves no empty installer behind.
        QVERIFY(!QFile::exists(reserved));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 30000);
    QCOMPARE(started, v.installerFilePath());
    QVERIFY(QFileInfo(started).fileName().startsWith("Velmo_latest-"));
    QCOMPARE(startedContent, body);
    // Neither read nor write for others may be set on the file handed to the launcher.
    QCOMPARE(startedPermissions & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
    QCOMPARE(quit, quits);
    if (!starts) {
        QCOMPARE(info.last().first().toString(), message);
        // When the launcher reports failure, the kernel deletes the file and shows the
        // manual-download hint instead of ending the program.
        QVERIFY(!QFile::exists(started));   // nothing left behind that cannot run
    }
    // On success the kernel leaves the file for the installer, so the test removes it itself.
    QFile::remove(started);
}

// A download given up on after a stall reports once; its late reply neither
// reports again nor lands anywhere, and the next download goes through.
void TestKernelFace::installerDownloadTimeout()
{
    const QByteArray installer(40000, 'N');
    // The third value delays the answer; the first URL's 1000 is far beyond the 50 stall interval
    // set below, while the second's 3000 comes after it.
    web->setAnswer("downloads/win/Velmo_v1.80.exe", {QByteArray(30000, 'S'), 200, 1000});
    web->setAnswer("downloads/win/Velmo_v1.90.exe", {installer, 200, 3000});
    Velmo v;
    QString started;
    QByteArray startedContent;
    v.setInstallerLauncher({[&](const QString &path) {
                                started = path;
                                QFile f(path);
                                if (f.open(QIODevice::ReadOnly))
                                    startedContent = f.readAll();
                                return false;
                            },
                            [] {}});
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    // A 50 stall interval makes the first download give up long before its delayed answer arrives.
    v.installerDownloader()->setStallInterval(50);
    v.downloadClientUpdate(web->baseUrl().toString() + "downloads/win/Velmo_v1.80.exe");
    const QString first = v.installerFilePath();
    QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 30000);
    QCOMPARE(info.first().first().toString(),
             QStringLiteral("Ошибка загрузки обновления\n\nпроверьте подключение к сети интернет!"));
    // The given-up download's reserved file is gone, and the late reply must not bring it back.
    QVERIFY(!QFile::exists(first));

    // The second answer comes after the first one's late reply would have.
    v.installerDownloader()->setStallInterval(60000);
    v.downloadClientUpdate(web->baseUrl().toString() + "downloads/win/Velmo_v1.90.exe");
    QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 30000);
    QCOMPARE(startedContent, installer);
    // Exactly two messages: the stall error and, as the launcher returns false, the
    // manual-download hint; the first download's late reply adds none.
    QCOMPARE(info.count(), 2);   // the first error and the manual-install hint, nothing else
    QVERIFY(info.last().first().toString().startsWith(QStringLiteral("Загрузите обновление вручную")));
    QVERIFY(!QFile::exists(first));
}

QTEST_MAIN(TestKernelFace)
#include "tst_kernelface.moc"
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
