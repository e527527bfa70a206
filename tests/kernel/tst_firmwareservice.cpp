#include "downloader.h"
#include "fakewebservice.h"
#include "firmwareservice.h"
#include "replyabort.h"
#include "testsupport.h"
#include "velmoenums.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>

namespace {

// Plain fields behind the host interface. Tests assign them before or during a request to change
// what the service sees, and init resets them to these defaults.
struct Host : FirmwareServiceHost
{
    QString dash = QStringLiteral("S0.95");
    QString pdm = QStringLiteral("S1.10");
    QString client = QStringLiteral("1.85");
    quint32 pdmSerial = 42;
    int status = VelmoEnums::VelmoOffline;
    QString currFirmwareVersion() const override { return dash; }
    QString pdmCurrFirmwareVersion() const override { return pdm; }
    QString velmoClientVersion() const override { return client; }
    quint32 pdmSerialNum() const override { return pdmSerial; }
    int velmoStatus() const override { return status; }
};

// A reply held in a chosen state: running or finished, with or without an
// error already reported; it counts the aborts it gets.
class HeldReply : public QNetworkReply
{
public:
    // A reply that never touches the network. Opening it makes it a readable device, the error is
    // set only when one is given, and the finished flag is fixed at construction, so
    // abortIfRunning sees exactly the chosen state.
    HeldReply(bool finished, QNetworkReply::NetworkError error)
    {
        open(QIODevice::ReadOnly);
        if (error != QNetworkReply::NoError)
            setError(error, QStringLiteral("held"));
        setFinished(finished);
    }
    // Counts calls instead of aborting, so the test can tell whether abortIfRunning chose to
    // abort.
    void abort() override { ++aborts; }
    int aborts = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

// Upper-case hex MD5 of the bytes, used as the digest field of firmware names so the service's
// check passes. One test lower-cases it to make the check fail.
QString md5Upper(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex().toUpper());
}

// QVERIFY in a void helper only returns from the helper, so a failure here marks the test failed
// while the caller goes on.
void touch(const QString &path, const QByteArray &content = "old")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class TestFirmwareService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::setAppNames(); }
    void init();
    void cleanup();

    void urls();
    void nameFields_data();
    void nameFields();
    void ping();
    void pingFailureGoesOffline();
    void stalledProgramKeepsThePing();
    void listReply();
    void listReplyWithOnlyMarker();
    void historyNeedsMarker();
    void staleListReplyIgnored();
    void localListWhileJoinedToDevice();
    void downloadSavesCheckedFile();
    void downloadWithWrongDigestDeletesOldFile();
    void downloadStallAborts();
    void downloadRefusedEndsWaiting();
    void downloadThatCannotBeStored();
    void downloadNameCannotLeaveDataFolder();
    void notice();
    void noticeNotRepeatedForSameVersion();
    void clientVersion_data();
    void clientVersion();

    void downloaderSavesFile();
    void downloaderNetworkError();
    void downloaderStall();
    void downloaderWriteError();
    void downloaderLateReplyOfEarlierDownload();
    void downloaderRefusesOversizedBody();
    void onlyAQuietRunningReplyIsAborted_data();
    void onlyAQuietRunningReplyIsAborted();

private:
    FakeWebService *web = nullptr;
    Host host;
    QNetworkAccessManager *nam = nullptr;
    QSettings *settings = nullptr;
    QTemporaryDir *dir = nullptr;
    FirmwareService *svc = nullptr;
    // All firmware files live here. The settings file sits one level up, so the escape test can
    // place a file just outside this folder.
    QString folder() const { return dir->path() + "/data/"; }
    // Replies the service has handled (its slot runs before the test's), and
    // whether every reply started so far has been handled.
    QStringList handledUrls;
    // Live replies only: each entry is removed when its reply is destroyed, so a deleted reply
    // never stays in the set.
    QSet<QNetworkReply *> handledReplies;
    bool handled(const QString &part) const
    {
        return std::any_of(handledUrls.begin(), handledUrls.end(), [&](const QString &u) { return u.contains(part); });
    }
    // True when every reply still owned by the manager has finished and been seen. With no replies
    // at all it is true, which is how the escape test shows nothing was started.
    bool networkSettled() const
    {
        const auto replies = nam->findChildren<QNetworkReply *>();
        return std::all_of(replies.begin(), replies.end(), [&](QNetworkReply *r) { return handledReplies.contains(r); });
    }
    void pingUntilAnswered();
    QList<bool> pings;   // every ping the service handled: true when the server's answer arrived
};

void TestFirmwareService::init()
{
    host = Host();
    web = new FakeWebService;
    QVERIFY(web->listen());
    nam = new QNetworkAccessManager;
    dir = new QTemporaryDir;
    settings = new QSettings(dir->path() + "/settings.ini", QSettings::IniFormat);
    QDir().mkpath(folder());
    // The second URL is the site area under the same server, so client-update requests go to site/
    // paths on the fake.
    svc = new FirmwareService(&host, nam, settings, folder(), web->baseUrl(), web->baseUrl().resolved(QUrl("site/")));
    // Intervals run at 5 percent, so timer-driven paths such as the stall abort fire quickly. Ping
    // tests that need real timing set 1.0 again.
    svc->setIntervalScale(0.05);
    handledUrls.clear();
    handledReplies.clear();
    // Connected after the service: it has handled each reply when this runs.
    pings.clear();
    connect(nam, &QNetworkAccessManager::finished, this, [this](QNetworkReply *r) {
        handledUrls << r->url().toString();
        handledReplies.insert(r);
        connect(r, &QObject::destroyed, this, [this, r] { handledReplies.remove(r); });
    });
    // pingHandled carries whether the server's answer arrived, not whether it counted as online,
    // so pings and the online signal can differ.
    connect(svc, &FirmwareService::pingHandled, this, [this](bool answered) { pings << answered; });
}

void TestFirmwareService::cleanup()
{
    // The service goes before the settings, manager and host it uses, and the temporary folder
    // goes last, after the settings file inside it is closed.
    delete svc;
    delete settings;
    delete nam;
    delete web;
    delete dir;
}

void TestFirmwareService::urls()
{
    settings->setValue("serialNum", 1234);
    settings->setValue("pdmCurrFirmwareVersion", "S1.10");
    const QString base = web->baseUrl().toString();
    QCOMPARE(svc->pingUrl(), base + "app.php?ping");
    QCOMPARE(svc->firmwareListUrl(), base + "app.php?listFirmwares=ALL&currVer=S0.95&client=1.85&serialNum=1234"
                                            "&pdmSerialNum=42&pdmCurrFirmwareVer=S1.10");
    // With the keys gone, the serial number falls back to 0 and the module version to an empty
    // value, while the host's values still fill the rest.
    settings->remove("serialNum");
    settings->remove("pdmCurrFirmwareVersion");
    QCOMPARE(svc->updatesHistoryUrl(), base + "app.php?updatesHistory&currVer=S0.95&client=1.85&serialNum=0"
                                              "&pdmSerialNum=42&pdmCurrFirmwareVer=");
    QCOMPARE(svc->clientVersionUrl(), base + "site/downloads/getUpdate.php?win");
    // A version text from a device cannot add parameters of its own.
    host.dash = "S0.95&serialNum=7";
    // The ampersand and equals sign arrive percent-encoded inside the currVer value, so they
    // cannot start a new parameter.
    QVERIFY(svc->firmwareListUrl().contains("currVer=S0.95%26serialNum%3D7&client="));
    QCOMPARE(svc->folderForLetter("S"), QStringLiteral("stable/"));
    QCOMPARE(svc->folderForLetter("B"), QStringLiteral("beta/"));
    QCOMPARE(svc->folderForLetter("P"), QStringLiteral("personal/"));
    // Only the upper-case letters S, B and P map to a folder; any other letter, including lower
    // case, gives an empty result.
    QCOMPARE(svc->folderForLetter("T"), QString());
    QCOMPARE(svc->folderForLetter("s"), QString());
}

void TestFirmwareService::nameFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fields");
    QTest::addColumn<double>("version");
    QTest::newRow("dash") << "firmware_S0.96_512_2026-10-01_ABCDEF_velmo.bin" << 6 << 0.96;
    // A name must split on underscores into exactly six fields; five or seven give an empty list
    // rather than a partial one.
    QTest::newRow("five fields") << "firmware_S0.96_512_ABCDEF_velmo.bin" << 0 << 0.0;
    QTest::newRow("seven fields") << "firmware_S0.96_512_x_ABCDEF_velmo_x.bin" << 0 << 0.0;
}

void TestFirmwareService::nameFields()
{
    QFETCH(QString, name);
    QFETCH(int, fields);
    QFETCH(double, version);
    const QStringList f = FirmwareService::firmwareNameFields(name);
    QCOMPARE(f.size(), fields);
    if (fields)
        QCOMPARE(double(FirmwareService::versionNumber(f.at(1))), double(float(version)));
    QCOMPARE(double(FirmwareService::versionNumber("S0.00")), 0.0);
    QCOMPARE(double(FirmwareService::versionNumber("Sx.yz")), 0.0);
    // The leading letter is dropped and the version reads as 1.23; a version text that is not a
    // number gives 0.
    QCOMPARE(double(FirmwareService::versionNumber("B1.234")), double(1.23f));
}

// Pings until one gets the server's answer; a loaded machine may let a ping
// run into its transfer time-out, which the service counts as a failure.
void TestFirmwareService::pingUntilAnswered()
{
    const int before = int(pings.count(true));
    // At most 20 pings, each waited for until it is handled; the loop stops at the first ping
    // whose answer arrived.
    for (int attempt = 0; attempt < 20 && pings.count(true) == before; ++attempt) {
        const qsizetype handled = pings.size();
        svc->ping_remote_timeout();
        QTRY_VERIFY_WITH_TIMEOUT(pings.size() > handled, 30000);
    }
    QVERIFY(pings.count(true) > before);
}

void TestFirmwareService::ping()
{
    QSignalSpy online(svc, &FirmwareService::isServerOnline_Changed);
    web->setAnswer("app.php?ping", {"pong\n"});
    pingUntilAnswered();
    // The answer arrived, so pings records it, yet a body with a line end after the word does not
    // turn the server online.
    QCOMPARE(online.count(), 0);   // "pong" with a line end does not count
    web->setAnswer("app.php?ping", {"pong"});
    const qsizetype first = pings.size();
    svc->startPinging();
    // Keeps pinging until some pings have been answered.
    QTRY_VERIFY_WITH_TIMEOUT(pings.size() - first >= 4 && pings.mid(first).count(true) >= 1, 30000);
    // Each change of the outcome is signalled once, and only a change.
    QList<bool> changes;
    bool state = false;
    // The reference starts from false because the server was not online before pinging began, so
    // the first answered ping counts as a change.
    for (const bool answered : pings.mid(first)) {
        if (answered != state)
            changes << answered;
        state = answered;
    }
    QList<bool> signalled;
    for (const QList<QVariant> &args : online)
        signalled << args.first().toBool();
    QCOMPARE(signalled, changes);
    QCOMPARE(svc->isServerOnline(), state);
}

void TestFirmwareService::pingFailureGoesOffline()
{
    // The real 900 ms transfer time-out: scaled down, a busy machine misses
    // even the prompt answer.
    svc->setIntervalScale(1.0);
    web->setAnswer("app.php?ping", {"pong"});
    pingUntilAnswered();
    QVERIFY(svc->isServerOnline());
    QSignalSpy online(svc, &FirmwareService::isServerOnline_Changed);
    QSignalSpy handled(svc, &FirmwareService::pingHandled);
    // An answer later than the transfer time-out is a failure; the overdue
    // request is dropped and counted once.
    web->setAnswer("app.php?ping", {"pong", 200, 2000});
    svc->ping_remote_timeout();
    QTRY_COMPARE_WITH_TIMEOUT(online.count(), 1, 30000);
    QCOMPARE(online.first().first().toBool(), false);
    QCOMPARE(handled.count(), 1);
    QCOMPARE(handled.first().first().toBool(), false);
}

// A program stalled past the ping's answer time (a busy machine) has not
// heard the service meanwhile: the ping gets one more answer time instead of
// counting as a failure.
void TestFirmwareService::stalledProgramKeepsThePing()
{
    svc->setIntervalScale(1.0);
    web->setAnswer("app.php?ping", {"pong"});
    pingUntilAnswered();
    QSignalSpy online(svc, &FirmwareService::isServerOnline_Changed);
    // A loaded machine may also miss the second answer time; one answered
    // ping in a few stalls is what counts, and no stall may fail the ping
    // before the answer had a chance to arrive.
    bool answered = false;
    for (int attempt = 0; attempt < 5 && !answered; ++attempt) {
        const qsizetype handled = pings.size();
        svc->ping_remote_timeout();
        // Stalled for 1.7 answer times: the deadline is overrun by more than half.
        QThread::msleep(FirmwareService::PingTransferTimeoutMs * 17 / 10);
        QTRY_VERIFY_WITH_TIMEOUT(pings.size() > handled, 30000);
        answered = pings.last();
    }
    QVERIFY(answered);
    // Either no change was signalled or the only change leaves the server online, so no stall
    // produced an offline step.
    QVERIFY(online.isEmpty() || svc->isServerOnline());
}

void TestFirmwareService::listReply()
{
    host.dash = "S0.95";
    host.pdm = "B1.20";
    const QString dashOld = "firmware_S0.95_500_2026-01-01_AAAA_v.bin";
    const QString dashNew = "firmware_B0.97_501_2026-02-01_BBBB_v.bin";
    const QString pdmNew = "pdmFirmware_S1.30_300_2026-02-01_CCCC_p.bin";
    const QString pdmInst = "pdmFirmware_B1.20_300_2026-01-01_DDDD_p.bin";
    const QString crossKind = "pdmFirmware_S0.95_300_2026-01-01_EEEE_p.bin";   // dash version, other kind
    touch(folder() + dashOld);
    touch(folder() + "firmware_S0.80_1_2025_FFFF_gone.bin");         // no longer listed
    touch(folder() + "firmware_T0.99_1_2026_1111_test.bin");         // local test build stays
    touch(folder() + "notes.txt");                                    // not a firmware file
    // The double space and "bad_name" are malformed entries and must be skipped without spoiling
    // the rest of the list.
    const QString body = "firmwareFileList " + dashOld + " " + dashNew + "  bad_name " + pdmNew + " " + pdmInst
        + " " + crossKind;
    web->setPrefixAnswer("app.php?listFirmwares=ALL", {body.toUtf8()});
    QSignalSpy changed(svc, &FirmwareService::availableFirmwaresChanged);
    svc->webServerFileListRequest();
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 1, 30000);

    // A firmware file no longer listed is deleted, while a T build and a file that is not firmware
    // are kept.
    QVERIFY(!QFile::exists(folder() + "firmware_S0.80_1_2025_FFFF_gone.bin"));
    QVERIFY(QFile::exists(folder() + "firmware_T0.99_1_2026_1111_test.bin"));
    QVERIFY(QFile::exists(folder() + "notes.txt"));

    QMap<QString, QStringList> byName;
    for (const QVariant &v : svc->availableFirmwares()) {
        const QStringList e = v.toStringList();
        // Each entry holds the six name fields, the full name, then two flags. The first flag is
        // true when the file is in the folder. The second is true when its version equals the one
        // the host reports for that kind of firmware.
        QCOMPARE(e.size(), 9);
        byName.insert(e.at(6), e);
    }
    QCOMPARE(byName.size(), 6);
    QCOMPARE(byName.value(dashOld).mid(7), QStringList({"true", "true"}));
    QCOMPARE(byName.value(dashNew).mid(7), QStringList({"false", "false"}));
    // B1.20 is the module's current version, so the second flag is true even though the file is
    // not downloaded.
    QCOMPARE(byName.value(pdmInst).mid(7), QStringList({"false", "true"}));
    // S0.95 is the dash's version, but this is module firmware, so versions are only compared
    // within one kind.
    QCOMPARE(byName.value(crossKind).mid(7), QStringList({"false", "false"}));
    QCOMPARE(byName.value("firmware_T0.99_1_2026_1111_test.bin").at(7), QStringLiteral("true"));
    QCOMPARE(byName.value(dashNew).mid(0, 6), dashNew.split('_'));
    // The test build counts towards the maximum like any other.
    QCOMPARE(settings->value("max_Velmo_firmwareVer_available").toFloat(), 0.99f);
    QCOMPARE(settings->value("max_Rokta_firmwareVer_available").toFloat(), 1.30f);
}

void TestFirmwareService::listReplyWithOnlyMarker()
{
    touch(folder() + "firmware_S0.95_500_2026-01-01_AAAA_v.bin");
    touch(folder() + "pdmFirmware_T1.00_1_2026_2222_t.bin");
    web->setPrefixAnswer("app.php?listFirmwares=ALL", {"firmwareFileList"});
    QSignalSpy changed(svc, &FirmwareService::availableFirmwaresChanged);
    svc->webServerFileListRequest();
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 1, 30000);
    // A list with no names leaves only the local T build. The S file is removed because the server
    // no longer lists it.
    QCOMPARE(svc->availableFirmwares().size(), 1);
    QCOMPARE(svc->availableFirmwares().first().toStringList().at(6), QStringLiteral("pdmFirmware_T1.00_1_2026_2222_t.bin"));
    QCOMPARE(svc->availableFirmwares().first().toStringList().at(7), QStringLiteral("true"));
    QVERIFY(!QFile::exists(folder() + "firmware_S0.95_500_2026-01-01_AAAA_v.bin"));
}

void TestFirmwareService::historyNeedsMarker()
{
    web->setPrefixAnswer("app.php?updatesHistory", {"<h1>без пометки</h1>"});
    web->setPrefixAnswer("app.php?pdmUpdatesHistory", {QString("<h1>История изменений</h1>").toUtf8()});
    svc->webServerFileListRequest();
    QTRY_COMPARE_WITH_TIMEOUT(svc->pdmUpdatesHistory(), QStringLiteral("<h1>История изменений</h1>"), 30000);
    // Waits for the dash history request to be served and handled before checking it stored
    // nothing; checking earlier would pass even if the reply were accepted.
    QTRY_COMPARE_WITH_TIMEOUT(web->count("app.php?updatesHistory"), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(handled("app.php?updatesHistory") && networkSettled(), 30000);
    QCOMPARE(svc->updatesHistory(), QString());
    QCOMPARE(settings->value("pdmUpdatesHistory").toString(), QStringLiteral("<h1>История изменений</h1>"));
    QVERIFY(!settings->contains("updatesHistory"));
}

void TestFirmwareService::staleListReplyIgnored()
{
    web->setPrefixAnswer("app.php?listFirmwares=ALL",
                         {"firmwareFileList firmware_S0.96_1_d_AAAA_x.bin", 200, 300});
    svc->webServerFileListRequest();
    QTRY_COMPARE_WITH_TIMEOUT(web->count("app.php?listFirmwares"), 1, 30000);
    host.dash = "S0.96";   // the version changed while the request ran
    QTRY_VERIFY_WITH_TIMEOUT(handled("app.php?listFirmwares") && networkSettled(), 30000);
    // The reply was asked for with the old version and is dropped, leaving the list empty.
    QCOMPARE(svc->availableFirmwares().size(), 0);
}

void TestFirmwareService::localListWhileJoinedToDevice()
{
    host.status = VelmoEnums::VelmoOnline;
    QSignalSpy changed(svc, &FirmwareService::availableFirmwaresChanged);
    svc->webServerFileListRequest();
    // While online the service sends no requests and builds the list from the folder at once, so
    // the signal has already fired when the call returns.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(web->requests().size(), 0);
    QVERIFY(svc->updatesHistory().startsWith("<h2>Нет локальных файлов</h2>"));

    touch(folder() + "firmware_S0.95_5_d_AAAA_b.bin");
    touch(folder() + "firmware_S0.90_5_d_BBBB_a.bin");
    touch(folder() + "readme");
    svc->webServerFileListRequest();
    const QVariantList list = svc->availableFirmwares();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).toStringList().at(6), QStringLiteral("firmware_S0.90_5_d_BBBB_a.bin"));   // by name
    // In the local list an entry whose version does not match carries an empty second flag rather
    // than "false".
    QCOMPARE(list.at(0).toStringList().mid(7), QStringList({"true", ""}));
    QCOMPARE(list.at(1).toStringList().mid(7), QStringList({"true", "true"}));

    // In the real-time or log-transfer states the requests still go out.
    host.status = VelmoEnums::VelmoLogTransfer;
    svc->webServerFileListRequest();
    // Three requests go out this time, where the online call made none.
    QTRY_COMPARE_WITH_TIMEOUT(web->requests().size(), 3, 30000);
}

void TestFirmwareService::downloadSavesCheckedFile()
{
    const QByteArray image(70000, 'F');
    const QString name = "firmware_S0.97_69_2026-03-01_" + md5Upper(image) + "_v.bin";
    web->setAnswer("stable/" + name, {image});
    web->setPrefixAnswer("app.php?listFirmwares=ALL", {("firmwareFileList " + name).toUtf8()});
    QSignalSpy info(svc, &FirmwareService::showInfoMessage);
    QSignalSpy progress(svc, &FirmwareService::progressMoving);
    svc->webServerDownloadFile(name, "S");
    // The full target path is set as soon as the download starts and cleared when it ends,
    // whatever the outcome.
    QCOMPARE(svc->downloadingFileName(), folder() + name);
    QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 30000);
    QCOMPARE(info.first().first().toString(),
             QStringLiteral("Файл успешно сохранен, подключитесь к устройству с помощью WiFi, чтобы установить обновление"));
    QCOMPARE(svc->downloadingFileName(), QString());
    QFile f(folder() + name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), image);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().first().toUInt(), 100u);
    // The list is refreshed and marks the file downloaded.
    QTRY_COMPARE_WITH_TIMEOUT(svc->availableFirmwares().size(), 1, 30000);
    QCOMPARE(svc->availableFirmwares().first().toStringList().at(7), QStringLiteral("true"));
}

void TestFirmwareService::downloadWithWrongDigestDeletesOldFile()
{
    const QByteArray image("firmware bytes");
    // The lower-case digest fails the check; the damaged download and the older copy under that
    // name both end up deleted.
    const QString name = "firmware_S0.97_1_d_" + md5Upper(image).toLower() + "_v.bin";   // lower-case digest
    touch(folder() + name, "older copy");
    web->setAnswer("stable/" + name, {image});
    QSignalSpy info(svc, &FirmwareService::showInfoMessage);
    // Online, the refresh after the download builds the list locally, so no list request is
    // answered by the fake.
    host.status = VelmoEnums::VelmoOnline;   // and the service is not known online: local list afterwards
    svc->webServerDownloadFile(name, "S");
    QTRY_COMPARE_WITH_TIMEOUT(svc->downloadingFileName(), QString(), 30000);
    QVERIFY(!QFile::exists(folder() + name));
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().first().toString(), QStringLiteral("Файл обновления поврежден, попробуйте загрузить его снова"));
}

void TestFirmwareService::downloadStallAborts()
{
    const QByteArray image(50000, 'S');
    const QString name = "firmware_B0.97_49_d_" + md5Upper(image) + "_v.bin";
    // The fourth field makes the fake stall partway through the body. The scaled stall timer then
    // aborts the download, which refreshes the list once.
    web->setAnswer("beta/" + name, {image, 200, 0, true});
    QSignalSpy changed(svc, &FirmwareService::availableFirmwaresChanged);
    QSignalSpy info(svc, &FirmwareService::showInfoMessage);
    svc->webServerDownloadFile(name, "B");
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() == 1, 30000);   // stall timer (scaled) aborted it
    // The waiting state ends with a message; nothing is stored.
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().first().toString(),
             QStringLiteral("Ошибка загрузки файла обновления\n\nпроверьте подключение к сети интернет!"));
    QVERIFY(!QFile::exists(folder() + name));
    QCOMPARE(svc->downloadingFileName(), QString());
}

void TestFirmwareService::downloadRefusedEndsWaiting()
{
    // No answer is set for this path, so the fake refuses it.
    const QString name = "firmware_S0.97_1_d_" + md5Upper("x") + "_v.bin";
    // The service answers 404: the download fails at once.
    QSignalSpy info(svc, &FirmwareService::showInfoMessage);
    svc->webServerDownloadFile(name, "S");
    QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 30000);
    QCOMPARE(info.first().first().toString(),
             QStringLiteral("Ошибка загрузки файла обновления\n\nпроверьте подключение к сети интернет!"));
    QCOMPARE(svc->downloadingFileName(), QString());
    QVERIFY(!QFile::exists(folder() + name));
}

void TestFirmwareService::downloadThatCannotBeStored()
{
    const QByteArray image("firmware bytes");
    const QString name = "firmware_S0.97_1_d_" + md5Upper(image) + "_v.bin";
    web->setAnswer("stable/" + name, {image});
    // A folder of that name stands where the file should go.
    QVERIFY(QDir().mkpath(folder() + name));
    QSignalSpy info(svc, &FirmwareService::showInfoMessage);
    svc->webServerDownloadFile(name, "S");
    QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 30000);
    QCOMPARE(info.first().first().toString(),
             QStringLiteral("Ошибка сохранения файла обновления, пожалуйста проверьте привелегии приложения"));
    QCOMPARE(svc->downloadingFileName(), QString());
}

void TestFirmwareService::downloadNameCannotLeaveDataFolder()
{
    const QByteArray image("x");
    const QString name = "../../escape_S0.97_1_d_" + md5Upper(image) + "_v.bin";
    // A name with parent-folder parts is refused before any request is made.
    svc->webServerDownloadFile(name, "S");
    QCOMPARE(svc->downloadingFileName(), QString());
    QVERIFY(networkSettled());   // nothing was started
    QCOMPARE(nam->findChildren<QNetworkReply *>().size(), 0);
    QCOMPARE(web->requests().size(), 0);

    touch(dir->path() + "/keep_S0.97_1_d_X_v.bin");
    // Deleting by such a name does nothing; the file just outside the data folder survives.
    svc->deleteLocalFile("../keep_S0.97_1_d_X_v.bin");
    QVERIFY(QFile::exists(dir->path() + "/keep_S0.97_1_d_X_v.bin"));
}

void TestFirmwareService::notice()
{
    // Both stored maxima are above the current versions, so one message names both devices.
    settings->setValue("max_Velmo_firmwareVer_available", 0.97f);
    settings->setValue("max_Rokta_firmwareVer_available", 1.5f);
    host.dash = "S0.95";
    host.pdm = "S1.10";
    QSignalSpy info(svc, &FirmwareService::showInfoMessage);
    svc->checkFirmwareVersion();
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().first().toString(),
             QStringLiteral("Доступны обновления прошивки для:\nVelmo новая версия - B0.97, текущая - S0.95\n"
                            "Rokta новая версия - B1.50, текущая - S1.10\n\n рекомендуется выполнить обновление устройст"));
    // The versions in use when the notice was given are stored under these keys, so the same
    // version is not announced again.
    QCOMPARE(settings->value("velmoFirmaweUpdate").toString(), QStringLiteral("S0.95"));
    QCOMPARE(settings->value("roktaFirmaweUpdate").toString(), QStringLiteral("S1.10"));
}

void TestFirmwareService::noticeNotRepeatedForSameVersion()
{
    settings->setValue("max_Velmo_firmwareVer_available", 9.0f);
    settings->setValue("velmoFirmaweUpdate", "S0.95");
    host.dash = "S0.95";
    // With the module at the start-up default and the dash version already announced, no notice is
    // given although both maxima are higher.
    host.pdm = "S0.00";   // the start-up default never gives a notice
    settings->setValue("max_Rokta_firmwareVer_available", 9.0f);
    QSignalSpy info(svc, &FirmwareService::showInfoMessage);
    svc->checkFirmwareVersion();
    QCOMPARE(info.count(), 0);
}

void TestFirmwareService::clientVersion_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("offer");
    QTest::addColumn<bool>("listRequested");
    // Only a four-character number above the client's 1.85 offers an update and skips the list. An
    // equal version or a non-number asks for the list, while "0.00" and other lengths do neither.
    QTest::newRow("newer") << QByteArray("1.90") << true << false;
    QTest::newRow("same") << QByteArray("1.85") << false << true;
    QTest::newRow("not a number") << QByteArray("abcd") << false << true;
    QTest::newRow("no answer") << QByteArray("0.00") << false << false;
    QTest::newRow("three chars") << QByteArray("1.9") << false << false;
    QTest::newRow("five chars") << QByteArray("1.900") << false << false;
}

void TestFirmwareService::clientVersion()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, offer);
    QFETCH(bool, listRequested);
    // 0.99 is above the host's S0.95, so a list request armed by the version check ends in one
    // notice.
    settings->setValue("max_Velmo_firmwareVer_available", 0.99f);
    web->setAnswer("site/downloads/getUpdate.php?win", {reply});
    web->setPrefixAnswer("app.php?listFirmwares=ALL", {"firmwareFileList"});
    QSignalSpy found(svc, &FirmwareService::newClientVersionFound);
    QSignalSpy info(svc, &FirmwareService::showInfoMessage);
    svc->requestClientVersion();
    QTRY_COMPARE_WITH_TIMEOUT(web->count("site/"), 1, 30000);
    // The version reply and whatever it started have been handled.
    QTRY_VERIFY_WITH_TIMEOUT(handled("site/") && networkSettled(), 30000);
    QCOMPARE(found.count(), offer ? 1 : 0);
    if (offer)
        QCOMPARE(found.first().first().toString(), QString::fromUtf8(reply));
    QCOMPARE(web->count("app.php?listFirmwares"), listRequested ? 1 : 0);
    QCOMPARE(web->count("app.php?updatesHistory"), 0);
    // The list reply of an armed check runs the notice.
    QCOMPARE(info.count(), listRequested ? 1 : 0);
}

void TestFirmwareService::downloaderSavesFile()
{
    const QByteArray installer(120000, 'I');
    web->setAnswer("site/downloads/win/Velmo_v1.90.exe", {installer});
    Downloader d;
    QSignalSpy done(&d, &Downloader::done);
    QSignalSpy progress(&d, &Downloader::dl_progress);
    const QString target = dir->path() + "/Velmo_latest.exe";
    touch(target, "previous");
    d.setUrl(web->baseUrl().toString() + "site/downloads/win/Velmo_v1.90.exe");
    d.setSavePath(target);
    QVERIFY(d.download());
    // A second start while the first is running is refused and does not disturb the first.
    QVERIFY(!d.download());   // one at a time
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
    // The last progress report is 0 when the download ends, not 100.
    QCOMPARE(progress.last().first().toUInt(), 0u);   // the end reports 0
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), installer);
    QVERIFY(!d.isBusy());
}

void TestFirmwareService::downloaderNetworkError()
{
    web->setAnswer("site/missing.exe", {"", 404});
    Downloader d;
    QSignalSpy error(&d, &Downloader::dl_error);
    QSignalSpy done(&d, &Downloader::done);
    d.setUrl(web->baseUrl().toString() + "site/missing.exe");
    d.setSavePath(dir->path() + "/x.exe");
    QVERIFY(d.download());
    QTRY_COMPARE_WITH_TIMEOUT(error.count(), 1, 30000);
    // A 404 ends in a network error, and no file is left at the target path.
    QCOMPARE(error.first().first().value<Downloader::DL_Errors>(), Downloader::DL_NetworkError);
    // The reply's end has been handled once its time-out timer stops.
    QTRY_VERIFY_WITH_TIMEOUT(!d.findChild<QTimer *>()->isActive(), 30000);
    QCOMPARE(done.count(), 0);
    QCOMPARE(error.count(), 1);
    QVERIFY(!QFile::exists(dir->path() + "/x.exe"));
}

void TestFirmwareService::downloaderStall()
{
    // The fourth field stalls the body partway. The 200 ms stall interval then ends the download
    // with a time-out and leaves the downloader idle.
    web->setAnswer("site/slow.exe", {QByteArray(10000, 'x'), 200, 0, true, false});
    Downloader d;
    d.setStallInterval(200);
    QSignalSpy error(&d, &Downloader::dl_error);
    d.setUrl(web->baseUrl().toString() + "site/slow.exe");
    d.setSavePath(dir->path() + "/slow.exe");
    QVERIFY(d.download());
    QTRY_COMPARE_WITH_TIMEOUT(error.count(), 1, 30000);
    QCOMPARE(error.first().first().value<Downloader::DL_Errors>(), Downloader::DL_Timeout);
    QVERIFY(!d.isBusy());
}

void TestFirmwareService::downloaderWriteError()
{
    web->setAnswer("site/a.exe", {"abc"});
    Downloader d;
    QSignalSpy error(&d, &Downloader::dl_error);
    QSignalSpy done(&d, &Downloader::done);
    d.setUrl(web->baseUrl().toString() + "site/a.exe");
    // The target folder does not exist, so saving fails with a write error even though the body
    // arrived whole.
    d.setSavePath(dir->path() + "/no/such/folder/a.exe");
    QVERIFY(d.download());
    QTRY_COMPARE_WITH_TIMEOUT(error.count(), 1, 30000);
    QCOMPARE(error.first().first().value<Downloader::DL_Errors>(), Downloader::DL_FileWriteError);
    QCOMPARE(done.count(), 0);
}

// A stalled download followed by a new one: the first request's late body
// never lands in the second download's file, and only the second one ends.
void TestFirmwareService::downloaderLateReplyOfEarlierDownload()
{
    const QByteArray first(3000, 'A');
    const QByteArray second(5000, 'B');
    web->setAnswer("site/first.exe", {first, 200, 1000});
    web->setAnswer("site/second.exe", {second, 200, 3000});
    Downloader d;
    QSignalSpy error(&d, &Downloader::dl_error);
    QSignalSpy done(&d, &Downloader::done);
    // A 50 ms stall interval ends the first request, delayed 1000 ms, with a time-out long before
    // its body comes.
    d.setStallInterval(50);
    d.setUrl(web->baseUrl().toString() + "site/first.exe");
    d.setSavePath(dir->path() + "/first.exe");
    QVERIFY(d.download());
    QTRY_COMPARE_WITH_TIMEOUT(error.count(), 1, 30000);   // the first one stalls
    QCOMPARE(error.first().first().value<Downloader::DL_Errors>(), Downloader::DL_Timeout);
    // A long interval lets the second download, delayed 3000 ms, run to its end. The first body
    // arrives meanwhile and must be ignored.
    d.setStallInterval(60000);
    const QString target = dir->path() + "/second.exe";
    d.setUrl(web->baseUrl().toString() + "site/second.exe");
    d.setSavePath(target);
    QVERIFY(d.download());
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), second);
    QCOMPARE(error.count(), 1);
    QVERIFY(!QFile::exists(dir->path() + "/first.exe"));
    QVERIFY(!d.isBusy());
}

// A body over the bound is given up on as it arrives: one error, nothing
// written, the previous file left as it was.
void TestFirmwareService::downloaderRefusesOversizedBody()
{
    web->setAnswer("site/big.exe", {QByteArray(50000, 'I')});
    Downloader d;
    // The 20000-byte limit is well under the 50000-byte body, so the download stops while data is
    // still coming in.
    d.setSizeLimit(20000);
    QSignalSpy error(&d, &Downloader::dl_error);
    QSignalSpy done(&d, &Downloader::done);
    const QString target = dir->path() + "/big.exe";
    touch(target, "previous");
    d.setUrl(web->baseUrl().toString() + "site/big.exe");
    d.setSavePath(target);
    QVERIFY(d.download());
    QTRY_COMPARE_WITH_TIMEOUT(error.count(), 1, 30000);
    QCOMPARE(error.first().first().value<Downloader::DL_Errors>(), Downloader::DL_NetworkError);
    QVERIFY(!d.isBusy());
    // Waits until the server has served the request and checks again that no second error or done
    // followed.
    QTRY_COMPARE_WITH_TIMEOUT(web->count("site/big.exe"), 1, 30000);
    QCOMPARE(error.count(), 1);
    QCOMPARE(done.count(), 0);
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("previous"));
}

// A timeout that comes after the reply has reported its error (its finish
// still on the way) leaves it alone: a second error is never reported.
void TestFirmwareService::onlyAQuietRunningReplyIsAborted_data()
{
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("aborts");
    // Only a running reply with no error is aborted. A reported error, a cancellation or a
    // finished reply each leave the reply untouched.
    QTest::newRow("running, no error") << false << int(QNetworkReply::NoError) << 1;
    QTest::newRow("running, error reported") << false << int(QNetworkReply::RemoteHostClosedError) << 0;
    QTest::newRow("running, canceled") << false << int(QNetworkReply::OperationCanceledError) << 0;
    QTest::newRow("finished") << true << int(QNetworkReply::NoError) << 0;
    QTest::newRow("finished with error") << true << int(QNetworkReply::TimeoutError) << 0;
}

void TestFirmwareService::onlyAQuietRunningReplyIsAborted()
{
    QFETCH(bool, finished);
    QFETCH(int, error);
    QFETCH(int, aborts);
    HeldReply reply(finished, QNetworkReply::NetworkError(error));
    abortIfRunning(&reply);
    QCOMPARE(reply.aborts, aborts);
    // Called with a null pointer to show it returns without touching anything.
    abortIfRunning(nullptr);
}

QTEST_MAIN(TestFirmwareService)
#include "tst_firmwareservice.moc"
