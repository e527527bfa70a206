// The kernel against a fake dash and a fake power module on 127.0.0.1:
// connecting, the settings check, downloading and applying settings images,
// the settings password and the device's other answers.

#include "fakedevice.h"
#include "firmwareuploader.h"
#include "kernelflow.h"
#include "kerneltexts.h"
#include "linkharness.h"
#include "runguard.h"
#include "settingsimages.h"
#include "testsupport.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "pdmothersettings.h"
#include "pdmsettings.h"
#include "pdmsettingsstruct.h"
#include "reflap.h"
#include "velmo.h"
#include "velmosettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

quint32 fourChars(const char *t)
{
    quint32 v;
    std::memcpy(&v, t, 4);
    return v;
}

quint32 commonCrcOf(const QByteArray &image)
{
    quint32 crc;
    std::memcpy(&crc, image.constData() + DashImage::CommonOffset + 976, 4);
    return crc;
}

quint32 commonCrcComputed(const QByteArray &image)
{
    return crc32Mpeg2(image.constData() + DashImage::CommonOffset, 976);
}

// A dash image as the dash keeps it: its common record with its CRC.
void sealCommon(QByteArray &image)
{
    const quint32 crc = commonCrcComputed(image);
    std::memcpy(image.data() + DashImage::CommonOffset + 976, &crc, 4);
}

QStringList texts(const QSignalSpy &spy)
{
    QStringList t;
    for (const auto &args : spy)
        t << args.first().toString();
    return t;
}


// A power module whose settings match the program's: answers the link's
// keep-alive, serial number and sync check; false for anything else.
bool answerAsSyncedPowerModule(FakeDevice &fake, const FakeDevice::Received &r)
{
    if (!r.isCommand())
        return false;
    switch (r.header.dataOrCommand) {
    case VelmoEnums::KeepOnline:
        fake.sendCommand(VelmoEnums::KeepOnline, fourChars("R120"), 1);
        return true;
    case VelmoEnums::DeviceSerialNum:
        fake.sendCommand(VelmoEnums::DeviceSerialNum, 777);
        return true;
    case VelmoEnums::CheckPdmSettingsSync:
        fake.sendCommand(VelmoEnums::CheckPdmSettingsSync, 1, 1);
        return true;
    default:
        return false;
    }
}

} // namespace

class TestVelmoSync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dashConnectsSynchronised();
    void dashDownloadAndApply();
    void dashDataAnswers();
    void resendRequests();
    void powerModuleConnectAndPassword();
    void enteredPasswordIsOnlyACredential();
    void clientSettingsCarryTheirChecksum();
    void settingsOfWrongLengthAskedTwiceThenTold_data();
    void settingsOfWrongLengthAskedTwiceThenTold();
    void serialFloodQueuesOneCheck();
    void droppedRequestIsTold_data();
    void droppedRequestIsTold();
    void powerModuleUploadAnswer_data();
    void powerModuleUploadAnswer();
    void editQueuedBehindAWaitIsNotLost();

private:
    std::unique_ptr<Velmo> startKernel();
    bool appliedUntilSent(Velmo &v, const std::function<bool()> &ready, const std::function<void()> &apply,
                          const std::function<bool()> &sent);
    KernelFlow flow;
    FakeDevice *fake = nullptr;
};

void TestVelmoSync::initTestCase()
{
    QVERIFY(flow.setUp(this));
    fake = flow.device();
}

void TestVelmoSync::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QSettings().clear();
    fake->setRole(FakeDevice::Role::Dash);
    fake->clearReceived();
    fake->onFrame = nullptr;
}

void TestVelmoSync::cleanup()
{
    fake->onFrame = nullptr;
}

std::unique_ptr<Velmo> TestVelmoSync::startKernel()
{
    return KernelFlow::startKernel();
}

// Waits until the fake holds what was applied (the caller has applied once).
// Frames go out through the queue; a test process stalled past the (scaled
// down) silence supervision looks like a silent device, which drops the link
// and the queue with it. The user then applies once more, and so does this,
// once the link is back and `ready` holds.
bool TestVelmoSync::appliedUntilSent(Velmo &v, const std::function<bool()> &ready,
                                     const std::function<void()> &apply, const std::function<bool()> &sent)
{
    auto online = [&] { return v.getVelmoStatus() == int(VelmoEnums::VelmoOnline) && fake->hasClient(); };
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0) {
            if (!QTest::qWaitFor([&] { return online() && ready(); }, 20000))
                return false;
            apply();
        }
        if (!QTest::qWaitFor([&] { return sent() || !online(); }, 20000))
            return false;
        if (sent())
            return true;
    }
    return false;
}

// Connect -> KeepOnline answer "S114" -> CheckSettingsSync -> synchronised.
void TestVelmoSync::dashConnectsSynchronised()
{
    fake->onFrame = [this](const FakeDevice::Received &r) {
        if (!r.isCommand())
            return;
        if (r.header.dataOrCommand == VelmoEnums::KeepOnline)
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars("S114"));
        else if (r.header.dataOrCommand == VelmoEnums::CheckSettingsSync)
            fake->sendCommand(VelmoEnums::CheckSettingsSync, 1, 255);
    };
    auto v = startKernel();
    QSignalSpy popUps(v.get(), &Velmo::popUpSignal);
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QSignalSpy modes(v.get(), &Velmo::skinModeChanged);
    QTRY_VERIFY_WITH_TIMEOUT(synced.size() >= 1, 30000);
    QCOMPARE(texts(popUps).mid(0, 2),
             (QStringList{QStringLiteral("есть связь"), QStringLiteral("Подключен и синхронизирован")}));
    QCOMPARE(v->property("currFirmwareVersion").toString(), QStringLiteral("S1.14"));
    QCOMPARE(QSettings().value(QStringLiteral("currFirmwareVersion")).toString(), QStringLiteral("S1.14"));
    QCOMPARE(v->property("velmoStatus").toInt(), int(VelmoEnums::VelmoOnline));
    QCOMPARE(v->property("deviceId").toInt(), int(VelmoEnums::Device_Velmo7));
    QVERIFY(v->settingsSynced());
    QVERIFY(modes.isEmpty());    // extra byte 255 keeps the mode
    // The check carried the CRC of the client's whole image.
    bool seen = false;
    for (const auto &r : fake->received())
        if (r.isCommand() && r.header.dataOrCommand == VelmoEnums::CheckSettingsSync) {
            QCOMPARE(r.header.dataCrc, crc32Mpeg2(v->dashImage(), DashImage::Size));
            seen = true;
        }
    QVERIFY(seen);
}

// Not synchronised: the sync dialog; GetSettings brings the dash's image,
// which is stored and read into the objects; an edited cell goes back alone.
void TestVelmoSync::dashDownloadAndApply()
{
    // The dash's image: the factory image with a name, skin 1 and the
    // computer's own UTC offset (so nothing is corrected and sent back).
    QByteArray image;
    {
        auto scratch = startKernel();
        image = QByteArray(reinterpret_cast<const char *>(scratch->dashImage()), DashImage::Size);
    }
    QSettings().clear();
    CommonSettingsStruct *c = reinterpret_cast<CommonSettingsStruct *>(image.data() + DashImage::CommonOffset);
    c->currSkin = 1;
    c->skinsSettings[1][VelmoEnums::ModesCount] = 5;
    c->skinsSettings[1][VelmoEnums::DefaultMode] = 2;
    c->offsetFromUtc_seconds = quint16(QDateTime::currentDateTime().offsetFromUtc());
    std::memcpy(c->deviceName, "Dash-42", 8);
    sealCommon(image);

    fake->onFrame = [this, image](const FakeDevice::Received &r) {
        if (!r.isCommand()) {
            fake->sendCommand(VelmoEnums::VerifiedOk, 0);
            return;
        }
        if (r.header.dataOrCommand == VelmoEnums::KeepOnline)
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars("S115"));
        else if (r.header.dataOrCommand == VelmoEnums::CheckSettingsSync)
            fake->sendCommand(VelmoEnums::CheckSettingsSync, 0, 255);
        else if (r.header.dataOrCommand == VelmoEnums::GetSettings)
            fake->sendData(VelmoEnums::AllData, 0, image);
    };
    auto v = startKernel();
    QSignalSpy dialog(v.get(), &Velmo::showSyncDiaglog);
    QSignalSpy popUps(v.get(), &Velmo::popUpSignal);
    QSignalSpy downloaded(v.get(), &Velmo::newConfigDownloadedFromVelmo);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.size() >= 1, 30000);
    QCOMPARE(dialog.first().first().toBool(), false);
    QVERIFY(!v->settingsSynced());

    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
    QTRY_VERIFY_WITH_TIMEOUT(downloaded.size() == 1, 30000);
    QVERIFY(texts(popUps).contains(QStringLiteral("все настройки загружены из velmo")));
    QVERIFY(v->settingsSynced());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size), image);
    QCOMPARE(QSettings().value(SettingsKeys::allSettingsData).toByteArray(), image);
    QCOMPARE(v->getCurrentVelmoSettings()->commonSettings()->deviceName(), QStringLiteral("Dash-42"));
    QCOMPARE(v->property("curSkinNum").toInt(), 1);
    QCOMPARE(v->property("curSkinMode").toInt(), 2);

    // One cell of skin 1, mode 2: SkinsPosData alone, parameter currSkin.
    fake->clearReceived();
    v->saveNewSkinPos(13, 3);
    QCOMPARE(int(v->dashImage()[204 + 68 + 3]), 13);
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        for (const auto &r : fake->received())
            if (!r.isCommand())
                return true;
        return false;
    }(), 30000);
    QList<FakeDevice::Received> data;
    for (const auto &r : fake->received())
        if (!r.isCommand())
            data << r;
    QCOMPARE(data.size(), 1);
    QCOMPARE(data.at(0).header.dataOrCommand, quint8(VelmoEnums::SkinsPosData));
    QCOMPARE(data.at(0).header.parameter, 255u);   // data frames carry 255 on the wire
    QCOMPARE(gzipUncompress(data.at(0).payload),
             QByteArray(reinterpret_cast<const char *>(v->dashImage()), 2040));
    QCOMPARE(QSettings().value(SettingsKeys::allSettingsData).toByteArray(),
             QByteArray(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size));
    QVERIFY(!v->getCurrentVelmoSettings()->hasChanges());

    // changeSkinMode: 2 -> 3, sent as ChangeScreen.
    QSignalSpy modes(v.get(), &Velmo::skinModeChanged);
    v->changeSkinMode();
    QCOMPARE(modes.size(), 1);
    QCOMPARE(modes.first().first().toInt(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::ChangeScreen) == 1, 30000);

    // A payload of a wrong length changes nothing and asks again.
    const QByteArray before(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size);
    fake->clearReceived();
    fake->onFrame = nullptr;
    fake->sendData(VelmoEnums::AllData, 0, QByteArray(20000, char(0x33)));
    QTRY_VERIFY_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::GetSettings) == 1, 30000);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size), before);
    QCOMPARE(downloaded.size(), 1);
}

void TestVelmoSync::dashDataAnswers()
{
    fake->onFrame = [this](const FakeDevice::Received &r) {
        if (r.isCommand() && r.header.dataOrCommand == VelmoEnums::KeepOnline)
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars("S114"));
    };
    auto v = startKernel();
    QTRY_COMPARE_WITH_TIMEOUT(v->property("velmoStatus").toInt(), 1, 30000);
    QSignalSpy infos(v.get(), &Velmo::showInfoMessage);
    QSignalSpy lap(v.get(), &Velmo::refLapDataRecieved);
    QSignalSpy adc(v.get(), &Velmo::newRawAdcDataRecievedFromVelmo);

    QSettings().setValue(QStringLiteral("refLapData"), QByteArray("old lap"));
    fake->sendData(VelmoEnums::RefLapData, 0, QByteArray(1, char(0x81)));
    QTRY_COMPARE_WITH_TIMEOUT(lap.size(), 1, 30000);
    QCOMPARE(texts(infos), QStringList{QStringLiteral("Ошибка #178, не могу скачать лучший круг")});
    QVERIFY(!QSettings().contains(QStringLiteral("refLapData")));

    fake->sendData(VelmoEnums::RefLapData, 0, qCompress(QByteArray("best lap")));
    QTRY_COMPARE_WITH_TIMEOUT(lap.size(), 2, 30000);
    QCOMPARE(QSettings().value(QStringLiteral("refLapData")).toByteArray(), QByteArray("best lap"));

    // A 13-byte message declaring 4 GiB, and a stream really longer than any
    // reference lap: neither is inflated, and no lap is kept.
    QByteArray lying = qCompress(QByteArray("x"));
    QCOMPARE(lying.size(), 13);
    lying[0] = lying[1] = lying[2] = lying[3] = char(0xFF);
    fake->sendData(VelmoEnums::RefLapData, 0, lying);
    QTRY_COMPARE_WITH_TIMEOUT(lap.size(), 3, 30000);
    QVERIFY(!QSettings().contains(QStringLiteral("refLapData")));
    QSettings().setValue(QStringLiteral("refLapData"), QByteArray("old lap"));
    const qint64 over = RefLap::MaxBlobSize + RefLap::BytesPerSample;
    fake->sendData(VelmoEnums::RefLapData, 0, TestSupport::compressedZeros(over, quint32(over)));
    QTRY_COMPARE_WITH_TIMEOUT(lap.size(), 4, 30000);
    QVERIFY(!QSettings().contains(QStringLiteral("refLapData")));

    fake->sendData(VelmoEnums::VelmoAdcRawData_MessageType, 0, QByteArray(31, '\1'));
    QTRY_COMPARE_WITH_TIMEOUT(infos.size(), 2, 30000);
    QCOMPARE(infos.last().first().toString(), QStringLiteral("Ошибка #179"));

    QByteArray raw(32, '\0');
    for (int i = 0; i < 6; ++i)
        raw[2 * i] = char(i + 1);
    for (int i = 0; i < 5; ++i)
        raw[12 + 4 * i + 3] = char(0x80 + i);
    fake->sendData(VelmoEnums::VelmoAdcRawData_MessageType, 0, raw);
    QTRY_COMPARE_WITH_TIMEOUT(adc.size(), 1, 30000);
    const QVariantList values = adc.first().first().toList();
    QCOMPARE(values.size(), 11);
    QCOMPARE(values.at(5).toInt(), 6);
    QCOMPARE(values.at(10).toUInt(), 0x84000000u);

    // A serial-number message: stored, board version taken, check queued.
    QSignalSpy serial(v.get(), &Velmo::velmoSerialNumChanged);
    fake->clearReceived();
    fake->sendData(VelmoEnums::VelmoSerialNumData, 1234, QByteArray(4, '\0'), 5);
    QTRY_COMPARE_WITH_TIMEOUT(serial.size(), 1, 30000);
    QCOMPARE(v->property("velmoSerialNum").toUInt(), 1234u);
    QCOMPARE(v->property("velmoBoardVer").toUInt(), 5u);
    QTRY_VERIFY_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::CheckSettingsSync) >= 1, 30000);

    // Calibration answers.
    QSignalSpy gear(v.get(), &Velmo::newGearCalibrationValueRecieved);
    fake->sendCommand(VelmoEnums::GearCalibration, 0, 2);
    QTRY_COMPARE_WITH_TIMEOUT(infos.size(), 3, 30000);
    QVERIFY(infos.last().first().toString().startsWith(QStringLiteral("для калибровки, вы должны находиться в движении на выбранной передаче\n")));
    fake->sendCommand(VelmoEnums::AllGearsCalibration, 777, 2);
    QTRY_COMPARE_WITH_TIMEOUT(gear.size(), 1, 30000);
    QCOMPARE(gear.first(), (QList<QVariant>{2, 777, false}));

    fake->sendCommand(VelmoEnums::AnalogCalibrationCommandMax, 4321, 3);
    QTRY_VERIFY_WITH_TIMEOUT(v->getCurrentVelmoSettings()->customAnalogSensors().at(3)
                                 ->property("analogTable").toList().value(1).toList().value(1).toFloat() == 4321.0f,
                             30000);
    // The calibration was applied and stored at once.
    QVERIFY(!v->getCurrentVelmoSettings()->hasChanges());
    const auto *rec = reinterpret_cast<const CustomAnalogSensorStruct *>(
        v->dashImage() + DashImage::CustomAnalogOffset + 3 * DashImage::CustomAnalogRecordSize);
    QCOMPARE(rec->analogTable[1][0], 100.0f);
    QCOMPARE(rec->analogTable[1][1], 4321.0f);
}

void TestVelmoSync::resendRequests()
{
    fake->onFrame = [this](const FakeDevice::Received &r) {
        if (!r.isCommand())
            return;
        if (r.header.dataOrCommand == VelmoEnums::KeepOnline)
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars("S114"));
        else if (r.header.dataOrCommand == VelmoEnums::CheckSettingsSync)
            fake->sendCommand(VelmoEnums::CheckSettingsSync, 1, 255);
        else if (r.header.dataOrCommand == VelmoEnums::GetTrip && countCommands(*fake, VelmoEnums::GetTrip) == 1)
            fake->sendCommand(VelmoEnums::GetTrip, 5000);
    };
    auto v = startKernel();
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QSignalSpy trip(v.get(), &Velmo::tripValueRecieved);
    QTRY_VERIFY_WITH_TIMEOUT(synced.size() >= 1, 30000);
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetTrip, 0);
    QTRY_COMPARE_WITH_TIMEOUT(trip.size(), 1, 30000);
    QCOMPARE(trip.first().first().toUInt(), 5000u);
    // The last data message is what a resend repeats.
    auto allData = [this] { return int(dataFrames(*fake, VelmoEnums::AllData).size()); };
    v->applyNewVelmoSettings(true);
    QTRY_COMPARE_WITH_TIMEOUT(allData(), 1, 30000);

    // Three requests in a row: two resends of the last entry, then the
    // user is told.
    QSignalSpy infos(v.get(), &Velmo::showInfoMessage);
    const QByteArray ask = deviceCommandFrame(VelmoEnums::Device_Velmo7, VelmoEnums::AskResendPrevPacket, 1);
    fake->sendRaw(ask + ask + ask);
    QTRY_COMPARE_WITH_TIMEOUT(infos.size(), 1, 30000);
    QCOMPARE(infos.first().first().toString(),
             QStringLiteral("Упс #302\nчто-то идет не так\nпроверьте соответсвие версий \nвозможно требуется обновление"));
    QTRY_VERIFY_WITH_TIMEOUT(allData() >= 2, 30000);
}

void TestVelmoSync::powerModuleConnectAndPassword()
{
    fake->setRole(FakeDevice::Role::PowerModule);
    fake->onFrame = [this](const FakeDevice::Received &r) {
        answerAsSyncedPowerModule(*fake, r);
    };
    auto v = startKernel();
    QSignalSpy popUps(v.get(), &Velmo::popUpSignal);
    QSignalSpy serial(v.get(), &Velmo::pdmSerialNumChanged);
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QTRY_VERIFY_WITH_TIMEOUT(synced.size() >= 1, 30000);
    QCOMPARE(texts(popUps).mid(0, 2),
             (QStringList{QStringLiteral("есть связь с PDM"), QStringLiteral("Подключен и синхронизирован")}));
    QCOMPARE(serial.size(), 1);
    QCOMPARE(v->property("pdmSerialNum").toUInt(), 777u);
    QCOMPARE(v->property("pdmCurrFirmwareVersion").toString(), QStringLiteral("R1.20"));
    QCOMPARE(v->property("IsPdmEeepromOk").toBool(), true);
    QCOMPARE(v->property("deviceId").toInt(), int(VelmoEnums::Device_Rokta));
    // Board variant 1 selects the variant-1 description.
    QCOMPARE(v->property("pdmDescription").toMap().value(QStringLiteral("outputsMaxCurrent")).toList().value(29).toInt(), 20);

    QSignalSpy infos(v.get(), &Velmo::showInfoMessage);
    v->setPdmPasswordSettings(QStringLiteral("ab"), true);
    QCOMPARE(texts(infos), QStringList{QStringLiteral("Ошибка, Пароль НЕ установлен")});
    QCOMPARE(int(v->pdmImage()[19] & 0x80), 0);

    fake->clearReceived();
    QSignalSpy password(v.get(), &Velmo::newPdmSettingsPasswordSignal);
    v->setPdmPasswordSettings(QStringLiteral("abc"), true);
    QCOMPARE(password.size(), 1);
    const QByteArray digest = QCryptographicHash::hash("abc", QCryptographicHash::Sha512);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->pdmImage()) + 20, 64), digest);
    // The settings frame goes out through the queue (keep-alives may follow it).
    auto settingsFrames = [this] { return dataFrames(*fake, VelmoEnums::PdmCommonSettings); };
    QVERIFY(appliedUntilSent(
        *v, [&] { return v->settingsSynced(); }, [&] { v->applyNewPdmSettings(); },
        [&] { return !settingsFrames().isEmpty(); }));
    fake->onFrame = nullptr;
    QVERIFY(!settingsFrames().isEmpty());
    const FakeDevice::Received sent = settingsFrames().first();
    const QByteArray payload = gzipUncompress(sent.payload);
    QCOMPARE(payload, QByteArray(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize));
    QVERIFY(PdmImage::isSound(payload));
    QCOMPARE(int(quint8(payload.at(19)) & 0x80), 0x80);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sent.header.passwordHash), 64), digest);
    QCOMPARE(QSettings().value(SettingsKeys::pdmCommonSettings).toByteArray(), payload);
    QVERIFY(!v->getCurrentPdmSettings()->hasChanges());
}

// A password entered to unlock the module goes out as the settings
// request's credential and nowhere else: the image, the settings objects and
// their flags stay as they were. A refusal forgets it; so does the module's
// answer with its settings, whose own flag and digest then count.
void TestVelmoSync::enteredPasswordIsOnlyACredential()
{
    fake->setRole(FakeDevice::Role::PowerModule);
    bool refuse = true;
    QByteArray answerImage;
    fake->onFrame = [&](const FakeDevice::Received &r) {
        if (answerAsSyncedPowerModule(*fake, r) || !r.isCommand())
            return;
        switch (r.header.dataOrCommand) {
        case VelmoEnums::GetSettings:
            if (refuse)
                fake->sendCommand(VelmoEnums::SettingsPasswordBad, 0);
            else
                fake->sendData(VelmoEnums::PdmCommonSettings, 0, answerImage);
            break;
        default:
            break;
        }
    };
    auto v = startKernel();
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QTRY_VERIFY_WITH_TIMEOUT(synced.size() >= 1, 30000);
    const QByteArray before(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize);
    PdmSettings *pdm = v->getCurrentPdmSettings();
    QVERIFY(!pdm->hasChanges());

    auto getSettings = [this] {
        QList<FakeDevice::Received> out;
        for (const auto &r : fake->received())
            if (r.isCommand() && r.header.dataOrCommand == VelmoEnums::GetSettings)
                out.append(r);
        return out;
    };
    auto hashOf = [](const FakeDevice::Received &r) {
        return QByteArray(reinterpret_cast<const char *>(r.header.passwordHash), 64);
    };
    fake->clearReceived();
    QSignalSpy stored(v.get(), &Velmo::newPdmSettingsPasswordSignal);
    QSignalSpy asked(v.get(), &Velmo::showPdmSettingsPasswordDialog);
    v->setPdmPasswordSettings(QStringLiteral("secret_1"), false);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize), before);
    QVERIFY(!pdm->other()->isPasswordProtectionSet());
    QCOMPARE(pdm->other()->passwordHash(), QByteArray(64, '\0'));
    QVERIFY(!pdm->hasChanges());
    QVERIFY(!pdm->otherHasChanges());
    QCOMPARE(stored.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(asked.size() >= 1, 30000);
    QCOMPARE(asked.first().first().toBool(), false);
    const QByteArray digest = QCryptographicHash::hash("secret_1", QCryptographicHash::Sha512);
    QCOMPARE(getSettings().size(), 1);
    QCOMPARE(hashOf(getSettings().first()), digest);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize), before);

    // Refused: the next request goes without it.
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
    QTRY_VERIFY_WITH_TIMEOUT(getSettings().size() >= 2, 30000);
    QCOMPARE(hashOf(getSettings().at(1)), QByteArray(64, '\0'));

    // Accepted: the module's settings arrive and are taken as a download.
    PdmSettingsStruct image;
    std::memcpy(&image, before.constData(), sizeof image);
    image.otherSettings.flags |= PdmImage::PasswordProtectionFlag;
    std::memcpy(image.otherSettings.passwordHash, digest.constData(), 64);
    image.otherSettings.pwmFreq = 4321;
    PdmImage::seal(image);
    answerImage = QByteArray(reinterpret_cast<const char *>(&image), int(sizeof image));
    refuse = false;
    QSignalSpy downloaded(v.get(), &Velmo::newConfigDownloadedFromVelmo);
    v->setPdmPasswordSettings(QStringLiteral("secret_1"), false);
    QTRY_VERIFY_WITH_TIMEOUT(downloaded.size() >= 1, 30000);
    fake->onFrame = nullptr;
    QCOMPARE(hashOf(getSettings().last()), digest);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize), answerImage);
    QVERIFY(pdm->other()->isPasswordProtectionSet());
    QCOMPARE(int(pdm->other()->pwmFreq()), 4321);
    QVERIFY(!pdm->hasChanges());
}

// The factory image, chosen over the dash's in the sync dialog, goes out
// with the CRC of its common record; so does every stored image, an old one
// stored without it included.
void TestVelmoSync::clientSettingsCarryTheirChecksum()
{
    // An image stored by an earlier run without the CRC is sealed at load.
    {
        QByteArray old;
        {
            auto scratch = startKernel();
            old = QByteArray(reinterpret_cast<const char *>(scratch->dashImage()), DashImage::Size);
        }
        QCOMPARE(commonCrcOf(old), commonCrcComputed(old));
        std::memset(old.data() + DashImage::CommonOffset + 976, 0, 4);
        QSettings().setValue(SettingsKeys::allSettingsData, old);
        auto reloaded = startKernel();
        const QByteArray stored = QSettings().value(SettingsKeys::allSettingsData).toByteArray();
        QCOMPARE(commonCrcOf(stored), commonCrcComputed(stored));
        QCOMPARE(stored.left(DashImage::CommonOffset + 976), old.left(DashImage::CommonOffset + 976));
    }
    QSettings().clear();

    fake->onFrame = [this](const FakeDevice::Received &r) {
        if (!r.isCommand()) {
            fake->sendCommand(VelmoEnums::VerifiedOk, 0);
            return;
        }
        if (r.header.dataOrCommand == VelmoEnums::KeepOnline)
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars("S115"));
        else if (r.header.dataOrCommand == VelmoEnums::CheckSettingsSync)
            fake->sendCommand(VelmoEnums::CheckSettingsSync, 0, 255);
    };
    auto v = startKernel();
    const QByteArray factory(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size);
    QCOMPARE(commonCrcOf(factory), commonCrcComputed(factory));
    QCOMPARE(QSettings().value(SettingsKeys::allSettingsData).toByteArray(), factory);
    QSignalSpy dialog(v.get(), &Velmo::showSyncDiaglog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.size() >= 1, 30000);

    // The client's settings: the whole image to the dash (sent only while
    // the link is up, so the link's state is awaited first).
    QTRY_COMPARE_WITH_TIMEOUT(v->property("velmoStatus").toInt(), 1, 30000);
    v->applyNewVelmoSettings(true);
    auto sent = [this] {
        for (const auto &r : fake->received())
            if (!r.isCommand() && r.header.dataOrCommand == VelmoEnums::AllData)
                return gzipUncompress(r.payload);
        return QByteArray();
    };
    QVERIFY(appliedUntilSent(
        *v, [] { return true; }, [&] { v->applyNewVelmoSettings(true); }, [&] { return !sent().isEmpty(); }));
    const QByteArray image = sent();
    QCOMPARE(image.size(), DashImage::Size);
    QCOMPARE(commonCrcOf(image), commonCrcComputed(image));
    QCOMPARE(image, factory);
}

void TestVelmoSync::settingsOfWrongLengthAskedTwiceThenTold_data()
{
    QTest::addColumn<bool>("powerModule");
    QTest::addColumn<int>("length");
    QTest::newRow("dash, between the two forms") << false << 20000;
    QTest::newRow("dash, one byte more") << false << DashImage::Size + 1;
    QTest::newRow("power module, one byte short") << true << PdmImage::ImageSize - 1;
}

// An answer of the wrong length is asked for again twice; the third ends
// with a message, and nothing more is asked.
void TestVelmoSync::settingsOfWrongLengthAskedTwiceThenTold()
{
    QFETCH(bool, powerModule);
    QFETCH(int, length);
    if (powerModule)
        fake->setRole(FakeDevice::Role::PowerModule);
    const quint8 type = powerModule ? quint8(VelmoEnums::PdmCommonSettings) : quint8(VelmoEnums::AllData);
    fake->onFrame = [this, type, length, powerModule](const FakeDevice::Received &r) {
        if (!r.isCommand())
            return;
        switch (r.header.dataOrCommand) {
        case VelmoEnums::KeepOnline:
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars(powerModule ? "R120" : "S115"), 1);
            break;
        case VelmoEnums::DeviceSerialNum:
            fake->sendCommand(VelmoEnums::DeviceSerialNum, 77);
            break;
        case VelmoEnums::CheckSettingsSync:
        case VelmoEnums::CheckPdmSettingsSync:
            fake->sendCommand(r.header.dataOrCommand, 1, 255);
            break;
        case VelmoEnums::GetSettings:
            fake->sendData(type, 0, QByteArray(length, char(0x5A)));
            break;
        case VelmoEnums::GetTrip:
            fake->sendCommand(VelmoEnums::GetTrip, 9);
            break;
        default:
            break;
        }
    };
    auto v = startKernel();
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QTRY_VERIFY_WITH_TIMEOUT(synced.size() >= 1, 30000);
    const QByteArray before(reinterpret_cast<const char *>(powerModule ? v->pdmImage() : v->dashImage()),
                            powerModule ? PdmImage::ImageSize : DashImage::Size);
    QSignalSpy infos(v.get(), &Velmo::showInfoMessage);
    QSignalSpy downloaded(v.get(), &Velmo::newConfigDownloadedFromVelmo);
    fake->clearReceived();
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
    QTRY_COMPARE_WITH_TIMEOUT(infos.size(), 1, 30000);
    QCOMPARE(infos.first().first().toString(),
             QStringLiteral("Не удалось прочитать настройки устройства, версии клиента и прошивки несовместимы!"));
    // A request queued after the message gets through, and no further
    // settings request went before it.
    QSignalSpy trip(v.get(), &Velmo::tripValueRecieved);
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetTrip, 0);
    QTRY_COMPARE_WITH_TIMEOUT(trip.size(), 1, 30000);
    QCOMPARE(countCommands(*fake, VelmoEnums::GetSettings), 3);
    QCOMPARE(infos.size(), 1);
    QCOMPARE(downloaded.size(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(powerModule ? v->pdmImage() : v->dashImage()),
                        before.size()),
             before);

    // The count starts again with the next request from the user.
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
    QTRY_COMPARE_WITH_TIMEOUT(infos.size(), 2, 30000);
    QCOMPARE(countCommands(*fake, VelmoEnums::GetSettings), 6);
}

// A dash flooding serial-number frames: each queues a settings check, but
// only one waits at a time, so the user's next request is not stuck behind
// a full queue.
void TestVelmoSync::serialFloodQueuesOneCheck()
{
    fake->onFrame = [this](const FakeDevice::Received &r) {
        if (!r.isCommand())
            return;
        if (r.header.dataOrCommand == VelmoEnums::KeepOnline)
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars("S115"));
        else if (r.header.dataOrCommand == VelmoEnums::CheckSettingsSync)
            fake->sendCommand(VelmoEnums::CheckSettingsSync, 1, 255);
        else if (r.header.dataOrCommand == VelmoEnums::GetTrip)
            fake->sendCommand(VelmoEnums::GetTrip, 11);
    };
    auto v = startKernel();
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QTRY_VERIFY_WITH_TIMEOUT(synced.size() >= 1, 30000);

    QSignalSpy serial(v.get(), &Velmo::velmoSerialNumChanged);
    int mostChecksWaiting = 0;
    connect(v.get(), &Velmo::velmoSerialNumChanged, this, [&] {
        int n = 0;
        for (const SendQueueEntry &e : v->deviceLink()->queue()->pending())
            if (e.action == VelmoEnums::CommandMessage && e.dataOrCommand == VelmoEnums::CheckSettingsSync)
                ++n;
        mostChecksWaiting = qMax(mostChecksWaiting, n);
    });
    QByteArray flood;
    for (int i = 0; i < 300; ++i)
        flood += deviceDataFrame(VelmoEnums::Device_Velmo7, VelmoEnums::VelmoSerialNumData, quint32(1000 + i),
                                 QByteArray(4, '\0'));
    fake->sendRaw(flood);
    QTRY_COMPARE_WITH_TIMEOUT(serial.size(), 300, 30000);
    QVERIFY(mostChecksWaiting <= 1);

    QSignalSpy trip(v.get(), &Velmo::tripValueRecieved);
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetTrip, 0);
    QTRY_COMPARE_WITH_TIMEOUT(trip.size(), 1, 30000);
}


void TestVelmoSync::droppedRequestIsTold_data()
{
    QTest::addColumn<bool>("firmware");
    QTest::newRow("log request while the link is down") << false;
    QTest::newRow("firmware request just before a drop") << true;
}

// A request of the user's that the link drops unsent is never dropped without
// a word; whatever waited for it stops waiting.
void TestVelmoSync::droppedRequestIsTold()
{
    QFETCH(bool, firmware);
    fake->onFrame = [this](const FakeDevice::Received &r) {
        if (r.isCommand() && r.header.dataOrCommand == VelmoEnums::KeepOnline)
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars("S114"));
    };
    auto v = startKernel();
    QTRY_COMPARE_WITH_TIMEOUT(v->getVelmoStatus(), int(VelmoEnums::VelmoOnline), 30000);
    QSignalSpy info(v.get(), &Velmo::showInfoMessage);
    QSignalSpy progress(v.get(), &Velmo::progressMoving);
    const quint8 request = firmware ? VelmoEnums::PrepareToFlash : VelmoEnums::GetLogFile;
    if (firmware) {
        const QString name = QStringLiteral("firmware_S0.99_dropped_d_X_test.bin");
        QDir().mkpath(v->dataFolder());
        QFile f(v->dataFolder() + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(164 + 1000, 'F'));
        f.close();
        v->flashFirmware(name);
        const auto &pending = v->deviceLink()->queue()->pending();
        QVERIFY(std::any_of(pending.cbegin(), pending.cend(),
                            [&](const SendQueueEntry &e) { return e.dataOrCommand == request; }));
        // The link drops before the request's turn comes.
        v->deviceLink()->sendTimer()->stop();
        fake->onFrame = nullptr;
        fake->closeClient();
    } else {
        fake->onFrame = nullptr;
        fake->closeClient();
        QTRY_COMPARE_WITH_TIMEOUT(v->getVelmoStatus(), int(VelmoEnums::VelmoOffline), 30000);
        v->setProperty("logNameToSave", QStringLiteral("dropped"));
        v->sendToVelmoQueue(VelmoEnums::CommandMessage, request, 0);
    }
    const QString notSent = QStringLiteral("Запрос не отправлен, нет связи с устройством.\nПовторите его после подключения");
    QTRY_VERIFY_WITH_TIMEOUT(texts(info).contains(notSent), 30000);
    QCOMPARE(texts(info).count(notSent), 1);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().first().toUInt(), 100u);   // a waiting page lowers its veil
    for (const auto &r : fake->received())
        QVERIFY(!(r.isCommand() && r.header.dataOrCommand == request));
    if (firmware) {
        QVERIFY(!v->firmwareUploader()->flashingTimer()->isActive());
        QCOMPARE(v->firmwareUploader()->firmwareSize(), 0u);
    }
}

// The power module acknowledges an uploaded image with VerifiedOk or with a
// keep-alive; either ends the upload as answered. A module that stays silent
// is dropped by the silence supervision: the upload ends unanswered and the
// user is told.
void TestVelmoSync::powerModuleUploadAnswer_data()
{
    QTest::addColumn<QString>("ack");
    QTest::newRow("VerifiedOk") << "VerifiedOk";
    QTest::newRow("keep-alive") << "KeepOnline";
    QTest::newRow("none") << "none";
}

void TestVelmoSync::powerModuleUploadAnswer()
{
    QFETCH(QString, ack);
    fake->setRole(FakeDevice::Role::PowerModule);
    fake->onFrame = [this, ack](const FakeDevice::Received &r) {
        if (answerAsSyncedPowerModule(*fake, r) || r.isCommand() || r.header.dataOrCommand != VelmoEnums::PdmCommonSettings)
            return;
        if (ack == "VerifiedOk")
            fake->sendCommand(VelmoEnums::VerifiedOk, 0);
        else if (ack == "KeepOnline")
            fake->sendCommand(VelmoEnums::KeepOnline, fourChars("R120"), 1);
    };
    auto v = startKernel();
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QTRY_VERIFY_WITH_TIMEOUT(synced.size() >= 1, 30000);
    QSignalSpy ended(v.get(), &Velmo::settingsUploadEnded);
    QSignalSpy infos(v.get(), &Velmo::showInfoMessage);
    const bool acknowledging = ack != "none";
    // A stall of this process can drop the link under an acknowledging
    // module too; the user then applies again, and so does this.
    for (int attempt = 0; attempt < 10; ++attempt) {
        QTRY_VERIFY_WITH_TIMEOUT(v->settingsSynced() && fake->hasClient(), 30000);
        ended.clear();
        infos.clear();
        v->applyNewPdmSettings();
        QVERIFY(v->isSettingsUploadPending());
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        if (!acknowledging || ended.first().first().toBool())
            break;
    }
    QCOMPARE(ended.first().first().toBool(), acknowledging);
    QVERIFY(!v->isSettingsUploadPending());
    QVERIFY(!dataFrames(*fake, VelmoEnums::PdmCommonSettings).isEmpty());
    if (acknowledging)
        QVERIFY(infos.isEmpty());
    else
        QCOMPARE(texts(infos), QStringList{KernelTexts::Sync::uploadUnanswered()});
    fake->onFrame = nullptr;
}

// An edit applied while a command waits for its answer waits in the queue;
// the link drops before it is sent. The user is told at once, and when the
// link is back the settings check finds the module's settings differ and
// brings the synchronisation choice.
void TestVelmoSync::editQueuedBehindAWaitIsNotLost()
{
    fake->setRole(FakeDevice::Role::PowerModule);
    // The module keeps the settings checked first as its own and compares
    // every later check with them; it never answers a trip request.
    quint32 keptCrc = 0;
    bool keeps = false;
    fake->onFrame = [&](const FakeDevice::Received &r) {
        if (r.isCommand() && r.header.dataOrCommand == VelmoEnums::CheckPdmSettingsSync) {
            if (!keeps) {
                keptCrc = r.header.dataCrc;
                keeps = true;
            }
            fake->sendCommand(VelmoEnums::CheckPdmSettingsSync, r.header.dataCrc == keptCrc ? 1 : 0, 1);
            return;
        }
        if (!r.isCommand() || r.header.dataOrCommand == VelmoEnums::GetTrip)
            return;
        answerAsSyncedPowerModule(*fake, r);
    };
    // Unscaled: the unanswered request must not let the silence supervision
    // drop the link before the edit is applied.
    auto v = KernelFlow::startKernel(1.0);
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QTRY_VERIFY_WITH_TIMEOUT(synced.size() >= 1, 30000);
    QSignalSpy ended(v.get(), &Velmo::settingsUploadEnded);
    QSignalSpy infos(v.get(), &Velmo::showInfoMessage);
    QSignalSpy choice(v.get(), &Velmo::showSyncDiaglog);
    fake->clearReceived();

    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetTrip, 0);
    QTRY_COMPARE_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::GetTrip), 1, 30000);
    PdmOtherSettings *other = v->getCurrentPdmSettings()->other();
    other->setPwmFreq(quint16(other->pwmFreq() + 100));
    v->getCurrentPdmSettings()->setOtherHasChanges(true);
    v->applyNewPdmSettings();
    QVERIFY(!v->getCurrentPdmSettings()->hasChanges());
    QVERIFY(v->isSettingsUploadPending());
    fake->closeClient();

    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
    QCOMPARE(ended.first().first().toBool(), false);
    QCOMPARE(texts(infos), QStringList{KernelTexts::Sync::uploadUnanswered()});
    QTRY_VERIFY_WITH_TIMEOUT(!choice.isEmpty(), 30000);
    QCOMPARE(choice.first().first().toBool(), false);
    QVERIFY(dataFrames(*fake, VelmoEnums::PdmCommonSettings).isEmpty());
    fake->onFrame = nullptr;
}

QTEST_GUILESS_MAIN(TestVelmoSync)
#include "tst_velmosync.moc"
