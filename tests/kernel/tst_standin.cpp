// The kernel against the stand-in device that keeps settings, offers logs
// and streams live data: what is applied is stored and the next settings
// check answers in step; a different device image is out of step; the
// generated logs download byte for byte and the circuit's laps are found;
// the live stream reaches the live-data object and stops on request.

#include "dashimage.h"
#include "kernelflow.h"
#include "lapfinder.h"
#include "pdmimage.h"
#include "pdmoutputsettings.h"
#include "pdmrealtimedata.h"
#include "pdmsettings.h"
#include "standin.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmo.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"
#include "velmolamp.h"
#include "velmosettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

constexpr int Patience = 60000;   // ms; the suite runs on a loaded machine

enum Edit { CommonRecord, Sensor, SkinCell, ExtraBlock, ModuleOutput };

QByteArray kernelImage(Velmo &v, bool dash, int size)
{
    return QByteArray(reinterpret_cast<const char *>(dash ? v.dashImage() : v.pdmImage()), size);
}

// The first and one past the last byte in which two images differ.
QPair<int, int> differing(const QByteArray &a, const QByteArray &b)
{
    int first = -1, last = -1;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            if (first < 0)
                first = i;
            last = i + 1;
        }
    }
    return {first, last};
}

// Waits until done() holds for as long as a transfer keeps moving: every
// progress report of the kernel renews the patience, so a slow machine only
// makes the wait longer; a transfer that stops moving fails it.
bool waitWhileMoving(Velmo &v, const std::function<bool()> &done)
{
    QSignalSpy progress(&v, &Velmo::progressMoving);
    qsizetype seen = -1;
    while (seen != progress.count()) {
        seen = progress.count();
        if (QTest::qWaitFor([&] { return done() || progress.count() != seen; }, Patience) && done())
            return true;
    }
    return done();
}

void applyEdit(Velmo &v, Edit edit)
{
    VelmoSettings *dash = v.getCurrentVelmoSettings();
    switch (edit) {
    case CommonRecord:
        dash->commonSettings()->setDeviceName(QStringLiteral("Проверка"));
        dash->setCommonSettingsHasChanges(true);
        v.applyNewVelmoSettings(false);
        break;
    case Sensor:
        dash->sensors().at(VelmoEnums::OilTemp_index)->setCustomShortName(QStringLiteral("Масло КПП"));
        dash->setSensorsHasChanges(true);
        v.applyNewVelmoSettings(false);
        break;
    case SkinCell:
        v.saveNewSkinPos(VelmoEnums::OilTemp_index, 3);
        break;
    case ExtraBlock:
        dash->extra()->lamps().at(5)->setInChannel(7);
        dash->extra()->lamps().at(5)->setInChannelType(VelmoEnums::ChannelType_VelmoInputsState);
        dash->setExtraSettingsHasChanges(true);
        v.applyNewVelmoSettings(false);
        break;
    case ModuleOutput: {
        PdmSettings *pdm = v.getCurrentPdmSettings();
        pdm->outputs().at(11)->setOutputName(QStringLiteral("Омыватель"));
        pdm->setOutputsHasChanges(true);
        v.applyNewPdmSettings();
        break;
    }
    }
}

} // namespace

class TestStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void settingsKeptAndChecked_data();
    void settingsKeptAndChecked();
    void logsDownloadAndLaps_data();
    void logsDownloadAndLaps();
    void imageKeptBetweenRuns_data();
    void imageKeptBetweenRuns();
    void liveStreamStartsAndStops();
    void firmwareUpdate_data();
    void firmwareUpdate();
    void dashInItsBootLoader();
    void analogCalibrationReachesTheImage();

private:
    std::unique_ptr<Velmo> connectKernel(int status = VelmoEnums::VelmoOnline);
    KernelFlow flow;
    FakeDevice *fake = nullptr;
};

void TestStandIn::initTestCase()
{
    QVERIFY(flow.setUp(this));
    fake = flow.device();
}

void TestStandIn::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QSettings().clear();
    fake->clearReceived();
}

// A kernel that is online with the stand-in (null when it did not get there).
std::unique_ptr<Velmo> TestStandIn::connectKernel(int status)
{
    auto v = KernelFlow::startKernel();
    if (!QTest::qWaitFor([&] { return v->getVelmoStatus() == status; }, Patience))
        v.reset();
    return v;
}

void TestStandIn::settingsKeptAndChecked_data()
{
    QTest::addColumn<bool>("dash");
    QTest::addColumn<QByteArray>("firmware");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("partStart");
    QTest::addColumn<int>("partEnd");
    using namespace DashImage;
    QTest::newRow("dash common record") << true << QByteArray("S120") << int(CommonRecord) << CommonOffset
                                        << CustomAnalogOffset;
    QTest::newRow("dash sensor") << true << QByteArray("S120") << int(Sensor) << SensorsOffset << CustomSensorsOffset;
    QTest::newRow("dash skin cell") << true << QByteArray("S120") << int(SkinCell) << SkinsPosOffset << SensorsOffset;
    QTest::newRow("dash extra block") << true << QByteArray("S120") << int(ExtraBlock) << ExtraOffset << Size;
    QTest::newRow("older dash image") << true << QByteArray("S094") << int(CommonRecord) << CommonOffset
                                      << CustomAnalogOffset;
    QTest::newRow("power module") << false << QByteArray("S120") << int(ModuleOutput) << 0 << PdmImage::ImageSize;
}

void TestStandIn::settingsKeptAndChecked()
{
    QFETCH(bool, dash);
    QFETCH(QByteArray, firmware);
    QFETCH(int, edit);
    QFETCH(int, partStart);
    QFETCH(int, partEnd);

    StandIn::Options o;
    o.role = dash ? StandIn::Role::Dash : StandIn::Role::PowerModule;
    o.firmware = firmware;
    o.logsDir = QStringLiteral("/nonexistent");   // no logs needed here
    StandIn standIn(fake, o);
    const QByteArray generated = standIn.image();
    const int size = standIn.imageSize();

    auto v = KernelFlow::startKernel();
    QSignalSpy outOfStep(v.get(), &Velmo::showSyncDiaglog);
    QSignalSpy inStep(v.get(), &Velmo::syncCompletedSignal);
    QSignalSpy downloaded(v.get(), &Velmo::newConfigDownloadedFromVelmo);

    // The stand-in's own image is not the program's factory image.
    QTRY_COMPARE_WITH_TIMEOUT(outOfStep.count(), 1, Patience);
    QVERIFY(kernelImage(*v, dash, size) != generated);

    // The program takes the device's image over, byte for byte.
    const int completed = int(inStep.count());
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
    QTRY_VERIFY_WITH_TIMEOUT(downloaded.count() >= 1, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(inStep.count() > completed, Patience);
    QCOMPARE(kernelImage(*v, dash, size), standIn.image());

    // An edit applied is stored at its place, and the device then agrees.
    QSignalSpy stored(&standIn, &StandIn::imageChanged);
    const QByteArray before = standIn.image();
    const int checks = int(inStep.count());
    applyEdit(*v, Edit(edit));
    QTRY_VERIFY_WITH_TIMEOUT(stored.count() >= 1, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(standIn.image(), kernelImage(*v, dash, size), Patience);
    const QPair<int, int> changed = differing(before, standIn.image());
    QVERIFY2(changed.first >= partStart && changed.second <= partEnd && changed.first < changed.second,
             qPrintable(QStringLiteral("changed %1..%2").arg(changed.first).arg(changed.second)));
    if (!dash)   // the dash is asked by the program itself after settings went out
        v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::CheckPdmSettingsSync, 0);
    QTRY_VERIFY_WITH_TIMEOUT(inStep.count() > checks, Patience);
    QCOMPARE(outOfStep.count(), 1);

    // A device holding another image is out of step. (The check's CRC runs
    // over the whole image, but the common record carries a CRC of its own,
    // which cancels that record's content out of the whole-image CRC: the
    // difference lies in a custom analog sensor's name.)
    QByteArray other = standIn.image();
    const int otherByte = dash ? DashImage::customAnalogOffset(7) : PdmImage::CrcStart + 200;
    other[otherByte] = char(other[otherByte] ^ 0x21);
    if (!dash)
        PdmImage::seal(*PdmImage::view(reinterpret_cast<quint8 *>(other.data())));
    QVERIFY(standIn.setImage(other));
    v->sendToVelmoQueue(VelmoEnums::CommandMessage,
                        dash ? VelmoEnums::CheckSettingsSync : VelmoEnums::CheckPdmSettingsSync, 0);
    QTRY_COMPARE_WITH_TIMEOUT(outOfStep.count(), 2, Patience);
}

void TestStandIn::logsDownloadAndLaps_data()
{
    QTest::addColumn<QByteArray>("firmware");
    QTest::addColumn<bool>("fromFolder");
    QTest::newRow("older log protocol") << QByteArray("S114") << false;
    QTest::newRow("newer log protocol") << QByteArray("S120") << false;
    QTest::newRow("logs of a folder") << QByteArray("S120") << true;
}

void TestStandIn::logsDownloadAndLaps()
{
    QFETCH(QByteArray, firmware);
    QFETCH(bool, fromFolder);
    StandIn::Options o;
    o.firmware = firmware;
    o.logChunk = 32768;
    QTemporaryDir folder;
    if (fromFolder) {
        // The generated logs as files, named so that they list in order.
        const QList<StandInContent::Log> generated = StandInContent::generatedLogs();
        for (int i = 0; i < generated.size(); ++i) {
            QFile f(folder.filePath(QStringLiteral("%1.vlog").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(generated.at(i).file), generated.at(i).file.size());
            QVERIFY(f.setFileTime(QDateTime::fromSecsSinceEpoch(generated.at(i).endSecond, Qt::UTC),
                                  QFileDevice::FileModificationTime));
        }
        o.logsDir = folder.path();
    }
    StandIn standIn(fake, o);
    QCOMPARE(standIn.logs().size(), 2);

    auto v = connectKernel();
    QVERIFY(v);
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFilesList, 1);
    QTRY_COMPARE_WITH_TIMEOUT(v->logsFilesList().size(), 2, Patience);
    const QVariantMap first = v->logsFilesList().at(0).toMap();
    QCOMPARE(first.value("percent").toInt(), int(standIn.logs().at(0).percent));
    QVERIFY(first.value("percent").toInt() > 0);
    QCOMPARE(first.value("startDate").toString(), QStringLiteral("12 Dec"));
    QCOMPARE(first.value("startTime").toString(), QStringLiteral("11:00"));
    QCOMPARE(first.value("endTime").toString(), QStringLiteral("11:10"));   // ten minutes

    QSignalSpy saved(v.get(), &Velmo::localLogsFileListUpdateSignal);
    QStringList paths;
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("standin_%1").arg(i);
        v->setProperty("logNameToSave", name);
        // A request goes out only over a live link; the long transfer before
        // may have outlasted it on a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(v->getVelmoStatus(), int(VelmoEnums::VelmoOnline), Patience);
        v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, quint32(i));
        QVERIFY2(waitWhileMoving(*v, [&] { return saved.count() == i + 1; }),
                 qPrintable(QStringLiteral("log %1 stopped moving").arg(i)));
        paths << v->dataFolder() + name + QStringLiteral(".vlog");
        QFile f(paths.last());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), standIn.logs().at(i).file);
    }

    // The circuit's laps: six of them, the fourth the best.
    const QVariantMap laps = v->findLapsInLog(paths.at(0));
    const QVector<double> expected = StandInContent::circuitLapSeconds();
    QCOMPARE(laps.value("lapsCount").toLongLong(), qint64(expected.size()));
    const QVariantList list = laps.value("lapsList").toList();
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(std::abs(list.at(i).toMap().value("lapTimeMsecs").toInt() - expected.at(i) * 1000) < 50,
                 qPrintable(QString::number(i)));
    QVERIFY(std::abs(laps.value("bestLapMsec").toInt() - 87600) < 50);
    // The short log has no GPS.
    QCOMPARE(v->findLapsInLog(paths.at(1)).value("lapsError").toString(), LapFinder::noGpsText());
}

void TestStandIn::liveStreamStartsAndStops()
{
    StandIn::Options o;
    o.role = StandIn::Role::PowerModule;
    o.liveIntervalMs = 20;
    StandIn standIn(fake, o);
    auto v = connectKernel();
    QVERIFY(v);

    QSignalSpy live(v.get(), &Velmo::newPdmRealtimeDataRecieved);
    QSet<quint32> currents;
    connect(v.get(), &Velmo::newPdmRealtimeDataRecieved, this,
            [&] { currents.insert(v->getPdmRealtimeData()->totalCurrent()); });
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::PdmStartRealTimeDataLoop, 1);
    QTRY_VERIFY_WITH_TIMEOUT(currents.size() >= 3, Patience);
    PdmRealtimeData *d = v->getPdmRealtimeData();
    QCOMPARE(d->pdmSerialNumber(), StandInContent::ModuleSerial);
    QVERIFY(d->outputsState() & 0x1u);   // the fuel pump runs
    QVERIFY(d->battVoltage() > 13000 && d->battVoltage() < 14000);

    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::PdmStartRealTimeDataLoop, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!standIn.isStreaming(), Patience);
    // Everything sent before the stop arrives, and nothing follows it.
    QTRY_COMPARE_WITH_TIMEOUT(int(live.count()), standIn.liveMessagesSent(), Patience);
    QVERIFY(!standIn.isStreaming());
}

void TestStandIn::imageKeptBetweenRuns_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("dash") << int(StandIn::Role::Dash);
    QTest::newRow("power module") << int(StandIn::Role::PowerModule);
}

// What a stand-in stored is what the next one started on the same state
// folder holds; a fresh folder starts from the generated image.
void TestStandIn::imageKeptBetweenRuns()
{
    QFETCH(int, role);
    QTemporaryDir state;
    StandIn::Options o;
    o.role = StandIn::Role(role);
    o.stateDir = state.path();
    QByteArray stored;
    {
        StandIn first(o);
        stored = first.image();
        stored[stored.size() - 1] = char(stored[stored.size() - 1] ^ 0x01);
        QVERIFY(first.setImage(stored));
    }
    StandIn second(o);
    QCOMPARE(second.image(), stored);
    QVERIFY(second.problems().isEmpty());
    QTemporaryDir fresh;
    o.stateDir = fresh.path();
    QVERIFY(StandIn(o).image() != stored);
}

void TestStandIn::firmwareUpdate_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("connected");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");
    const QString dashFile = QStringLiteral("firmware_S1.30_80_d_X_test.bin");
    const QString moduleFile = QStringLiteral("pdmFirmware_S1.20_44_d_X_test.bin");
    QTest::newRow("dash") << int(StandIn::Role::Dash) << int(VelmoEnums::VelmoOnline) << dashFile
                          << 164 + 40960 * 2 + 1234;
    QTest::newRow("power module") << int(StandIn::Role::PowerModule) << int(VelmoEnums::VelmoOnline) << moduleFile
                                  << 112 + 22528 * 2 + 777;
    QTest::newRow("power module in its boot loader") << int(StandIn::Role::PowerModuleBoot)
                                                     << int(VelmoEnums::VelmoBootOnline) << moduleFile << 112 + 22528 + 5;
}

// The program's own update command: the stand-in restarts into its boot
// loader (or is in it from the start), takes the file byte for byte, and
// after the restart that follows is the running device again.
void TestStandIn::firmwareUpdate()
{
    QFETCH(int, role);
    QFETCH(int, connected);
    QFETCH(QString, fileName);
    QFETCH(int, size);
    QByteArray file(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        file[i] = char((i * 29 + i / 511) & 0xFF);

    StandIn::Options o;
    o.role = StandIn::Role(role);
    o.logsDir = QStringLiteral("/nonexistent");
    const bool dash = o.role == StandIn::Role::Dash;
    StandIn standIn(fake, o);
    QSignalSpy complete(&standIn, &StandIn::firmwareComplete);
    auto v = connectKernel(connected);
    QVERIFY(v);
    QDir().mkpath(v->dataFolder());
    QFile f(v->dataFolder() + fileName);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(file), qint64(size));
    f.close();

    QSignalSpy info(v.get(), &Velmo::showInfoMessage);
    v->flashFirmware(fileName);
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, Patience);
    QCOMPARE(standIn.firmwareReceived(), file);
    QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty() && info.last().first().toString()
                                 == QStringLiteral("Обновление успешно установлено!"), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(v->getVelmoStatus(), int(VelmoEnums::VelmoOnline), Patience);
    QCOMPARE(v->getDeviceId(), dash ? int(VelmoEnums::Device_Velmo7) : int(VelmoEnums::Device_Rokta));
}

// A dash started in its boot loader greets the program with the boot
// loader's dialogue: the program sees a dash waiting for firmware.
void TestStandIn::dashInItsBootLoader()
{
    StandIn::Options o;
    o.role = StandIn::Role::DashBoot;
    o.logsDir = QStringLiteral("/nonexistent");
    StandIn standIn(fake, o);
    auto v = connectKernel(VelmoEnums::VelmoBootOnline);
    QVERIFY(v);
    QCOMPARE(v->getDeviceId(), int(VelmoEnums::Device_Velmo7Boot));
}

// A manual calibration point measured by the dash ends up in the dash's
// own image, through the program's apply.
void TestStandIn::analogCalibrationReachesTheImage()
{
    StandIn::Options o;
    o.logsDir = QStringLiteral("/nonexistent");
    StandIn standIn(fake, o);
    auto v = connectKernel();
    QVERIFY(v);
    QSignalSpy stored(&standIn, &StandIn::imageChanged);
    const quint32 sensor = 2, input = 3;
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::AnalogCalibrationCommandMax, (sensor << 4) | input);
    const auto upperInput = [&] {
        const QByteArray image = standIn.image();
        return DashImage::customAnalog(reinterpret_cast<const quint8 *>(image.constData()), int(sensor))->analogTable[1][1];
    };
    QTRY_COMPARE_WITH_TIMEOUT(upperInput(), 3688.0f + 7 * input, Patience);
    QVERIFY(stored.count() >= 1);
}

QTEST_MAIN(TestStandIn)
#include "tst_standin.moc"
