/*
 * Talks to the vendor's web service through the shared network manager, whose finished replies all
 * land in webServerReply. That slot tells replies apart by comparing each URL with the address the
 * service would build now. A repeating ping with its own answer timer keeps serverOnline up to
 * date. A list reply is merged with the *.bin files of the data folder into firmware entries, and
 * history replies are stored in settings. A downloaded firmware is checked against the MD5 field
 * of its file name before it is written. The client-version answer can lead to a list request that
 * ends with the newer-firmware notice.
 */
#include "firmwareservice.h"

#include "kernellogging.h"
#include "kerneltexts.h"
#include "replyabort.h"
#include "stalledtimer.h"
#include "velmoenums.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>

namespace {

// A list reply whose body lacks this text is ignored.
const QString ListMarker = QStringLiteral("firmwareFileList");
// A history reply is kept only when its body contains this text.
const QString HistoryMarker = QStringLiteral("История изменений");
// Lets folders and addresses be joined to a name by plain concatenation: "dir" becomes "dir/", and
// "dir/" stays as it is.
QString withSlash(QString s)
{
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}


} // namespace

FirmwareService::FirmwareService(FirmwareServiceHost *host_, QNetworkAccessManager *manager_,
                                 QSettings *settings_, const QString &dataFolderPath,
                                 const QUrl &serviceBaseUrl, const QUrl &siteBaseUrl, QObject *parent)
    : QObject(parent)
    , host(host_)
    , manager(manager_)
    , settings(settings_)
    , dataFolder(withSlash(dataFolderPath))
    , serviceBase(withSlash(serviceBaseUrl.toString()))
    , siteBase(withSlash(siteBaseUrl.toString()))
{
    // The histories last stored in settings are shown until the service answers again.
    dashHistory = settings->value(QStringLiteral("updatesHistory")).toString();
    pdmHistory = settings->value(QStringLiteral("pdmUpdatesHistory")).toString();
    connect(manager, &QNetworkAccessManager::finished, this, &FirmwareService::webServerReply);
    connect(&pingTimer, &QTimer::timeout, this, &FirmwareService::ping_remote_timeout);
    // Armed once for each ping sent; only pingDeadline re-arms it.
    pingTimeout.setSingleShot(true);
    connect(&pingTimeout, &QTimer::timeout, this, &FirmwareService::pingDeadline);
    downloadTimer.setInterval(DownloadStallMs);
    connect(&downloadTimer, &QTimer::timeout, this, &FirmwareService::downloadTimeout);
}

// Pings and the notice delay read scale each time they are started; the download stall interval is
// set here.
void FirmwareService::setIntervalScale(double s)
{
    scale = s;
    downloadTimer.setInterval(int(DownloadStallMs * scale));
}

void FirmwareService::startPinging()
{
    // After this first, shorter interval, ping_remote_timeout switches the timer to
    // PingIntervalMs.
    pingTimer.start(int(FirstPingMs * scale));
}

void FirmwareService::requestClientVersion()
{
    get(clientVersionUrl());
}

// ---- addresses --------------------------------------------------------------

QString FirmwareService::queryParameters() const
{
    // Values come from devices and the store: encoded, they can never add
    // parameters of their own.
    auto item = [](const char *key, const QString &value) {
        // Each parameter starts with '&' because every base address it is appended to already
        // holds a query after '?'.
        return QLatin1Char('&') + QLatin1String(key) + QLatin1Char('=')
            + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    // A serial number that was never stored is sent as "0".
    return item("currVer", host->currFirmwareVersion())
        + item("client", host->velmoClientVersion())
        + item("serialNum", settings->value(QStringLiteral("serialNum"), QStringLiteral("0")).toString())
        + item("pdmSerialNum", QString::number(host->pdmSerialNum()))
        + item("pdmCurrFirmwareVer", settings->value(QStringLiteral("pdmCurrFirmwareVersion")).toString());
}

QString FirmwareService::pingUrl() const
{
    return serviceBase + QStringLiteral("app.php?ping");
}

QString FirmwareService::firmwareListUrl() const
{
    return serviceBase + QStringLiteral("app.php?listFirmwares=ALL") + queryParameters();
}

QString FirmwareService::updatesHistoryUrl() const
{
    return serviceBase + QStringLiteral("app.php?updatesHistory") + queryParameters();
}

QString FirmwareService::pdmUpdatesHistoryUrl() const
{
    return serviceBase + QStringLiteral("app.php?pdmUpdatesHistory") + queryParameters();
}

QString FirmwareService::clientVersionUrl() const
{
    // The client version is asked of the site, not of the service base.
    return siteBase + QStringLiteral("downloads/getUpdate.php?win");
}

QString FirmwareService::folderForLetter(const QString &letter) const
{
    if (letter == QLatin1String("S"))
        return QStringLiteral("stable/");
    if (letter == QLatin1String("B"))
        return QStringLiteral("beta/");
    if (letter == QLatin1String("P"))
        return QStringLiteral("personal/");
    // Any other letter gives no folder, so the file is asked for directly under the service base.
    return QString();
}

QStringList FirmwareService::firmwareNameFields(const QString &name)
{
    const QStringList fields = name.split(QLatin1Char('_'));
    // A name with more or fewer than six '_'-separated fields is no firmware name; any extension
    // stays on the sixth field.
    return fields.size() == 6 ? fields : QStringList();
}

float FirmwareService::versionNumber(const QString &versionText)
{
    bool ok = false;
    // Skips the leading letter and reads at most four characters: "S0.95" gives 0.95, "S1" gives
    // 1, and text that is no number gives 0.
    const float v = versionText.mid(1, 4).toFloat(&ok);
    return ok ? v : 0.0f;
}

bool FirmwareService::isPlainFileName(const QString &name)
{
    // Rejects ".", "..", any path separator and NUL, so dataFolder + name names a file directly in
    // the data folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

bool FirmwareService::sameUrl(const QUrl &url, const QString &text)
{
    // Both sides are parsed in the tolerant mode get() uses, so a reply's URL compares equal to
    // the text it was requested with.
    return url == QUrl(text, QUrl::TolerantMode);
}

QNetworkReply *FirmwareService::get(const QString &urlText)
{
    qCDebug(lcFirmware) << "request" << urlText;
    return manager->get(QNetworkRequest(QUrl(urlText, QUrl::TolerantMode)));
}

// ---- property writes --------------------------------------------------------

void FirmwareService::setAvailableFirmwares(const QVariantList &list)
{
    // An equal list, compared element by element, neither replaces the stored one nor notifies.
    if (firmwares.size() == list.size()) {
        bool same = true;
        for (qsizetype i = 0; i < list.size() && same; ++i)
            same = firmwares.at(i) == list.at(i);
        if (same)
            return;
    }
    firmwares = list;
    emit availableFirmwaresChanged();
}

void FirmwareService::setUpdatesHistory(const QString &text)
{
    if (dashHistory == text)
        return;
    dashHistory = text;
    // Every property write here notifies through availableFirmwaresChanged, the one change signal
    // for lists, histories and the download name.
    emit availableFirmwaresChanged();
}

void FirmwareService::setPdmUpdatesHistory(const QString &text)
{
    if (pdmHistory == text)
        return;
    pdmHistory = text;
    emit availableFirmwaresChanged();
}

void FirmwareService::setDownloadingFileName(const QString &path)
{
    if (downloading == path)
        return;
    downloading = path;
    emit availableFirmwaresChanged();
}

// ---- reachability and lists -------------------------------------------------

void FirmwareService::setServerOnline(bool online)
{
    if (serverOnline == online)
        return;
    serverOnline = online;
    emit isServerOnline_Changed(online);
}

void FirmwareService::ping_remote_timeout()
{
    // The first timeout after startPinging changes the first interval to the repeat interval;
    // later ones find it already set.
    const int interval = int(PingIntervalMs * scale);
    if (pingTimer.interval() != interval)
        pingTimer.setInterval(interval);
    // A ping still within its (lengthened) answer time stays the one ping
    // out; one still unanswered past it is overdue.
    if (pingReply && pingReply->isRunning() && pingTimeout.isActive())
        return;
    // Any earlier ping still running past its answer time is dropped and counted as a failure
    // before the new one goes out.
    pingOverdue();
    pingReply = get(pingUrl());
    // At scale 1, a ping sent every 1200 ms has 900 ms to be answered.
    pingTimeout.start(int(PingTransferTimeoutMs * scale));
    // Marks when the answer time began, so pingDeadline can tell how long it truly waited.
    pingTimeoutArmed.start();
}

void FirmwareService::pingDeadline()
{
    // An elapsed timer that was never started counts as no wait.
    const qint64 waited = pingTimeoutArmed.isValid() ? pingTimeoutArmed.elapsed() : 0;
    // After a stall of this thread the answer may still wait to be read: the
    // ping gets one more answer time.
    if (firedAfterStall(waited, pingTimeout.interval())) {
        pingTimeout.start();
        pingTimeoutArmed.start();
        return;
    }
    pingOverdue();
}

namespace {
// Marks a request the service gave up on; its result, should it still
// arrive, is not looked at.
constexpr char DroppedProperty[] = "velmoDropped";
} // namespace

void FirmwareService::pingOverdue()
{
    pingTimeout.stop();
    // Cleared first, so a later call finds no ping left to drop.
    QNetworkReply *reply = pingReply.data();
    pingReply.clear();
    // A finished ping, or one already deleted, is left to webServerReply.
    if (!reply || !reply->isRunning())
        return;
    // An unanswered ping is a failure. The request is dropped, not aborted:
    // an abort that crosses an error already on its way from the network
    // thread reports a second error (Qt warns about that); deleting the
    // reply cancels the transfer without reporting anything.
    reply->setProperty(DroppedProperty, true);
    reply->deleteLater();
    setServerOnline(false);
    emit pingHandled(false);
}

void FirmwareService::webServerFileListRequest()
{
    // While the device is connected, in its boot loader or being flashed and the service cannot be
    // reached, the list comes from the data folder instead.
    const int status = host->velmoStatus();
    if ((status == VelmoEnums::VelmoOnline || status == VelmoEnums::VelmoBootOnline
         || status == VelmoEnums::VelmoReflash)
        && !serverOnline) {
        getLocalFirmwaresList();
        return;
    }
    // Three requests go out together; webServerReply tells their replies apart by URL.
    sendFirmwareListRequest();
    get(updatesHistoryUrl());
    get(pdmUpdatesHistoryUrl());
}

void FirmwareService::sendFirmwareListRequest()
{
    get(firmwareListUrl());
}

void FirmwareService::webServerReply(QNetworkReply *reply)
{
    // Scheduled first, so every return below still frees the reply.
    reply->deleteLater();
    if (reply->property(DroppedProperty).toBool())
        return;
    const QUrl url = reply->url();
    const bool isPing = sameUrl(url, pingUrl());
    if (isPing)
        emit pingHandled(reply->error() == QNetworkReply::NoError);

    if (reply->error() != QNetworkReply::NoError) {
        if (isPing) {
            setServerOnline(false);
            return;
        }
        // A failed or stalled download ends here: the waiting state ends
        // with a message.
        if (reply == downloadReply && !downloading.isEmpty()) {
            downloadTimer.stop();
            downloading.clear();
            emit showInfoMessage(KernelTexts::Firmware::downloadFailed());
        }
        // Any other failed request only refreshes the views.
        emit availableFirmwaresChanged();
        return;
    }

    const QByteArray raw = reply->readAll();
    const QString body = QString::fromUtf8(raw);

    if (isPing) {
        // Only the exact answer "pong" marks the service as online; any other successful answer
        // leaves the state as it was.
        if (body == QLatin1String("pong"))
            setServerOnline(true);
        return;
    }
    // The address is rebuilt from the current values, so a reply matches only while the versions
    // and serials used in queryParameters are unchanged.
    if (sameUrl(url, firmwareListUrl()) && body.contains(ListMarker))
        handleListReply(body);
    if (sameUrl(url, updatesHistoryUrl()) && body.contains(HistoryMarker)) {
        dashHistory = body;
        emit availableFirmwaresChanged();
        settings->setValue(QStringLiteral("updatesHistory"), body);
    }
    if (sameUrl(url, pdmUpdatesHistoryUrl()) && body.contains(HistoryMarker)) {
        pdmHistory = body;
        emit availableFirmwaresChanged();
        settings->setValue(QStringLiteral("pdmUpdatesHistory"), body);
    }
    // While a file is awaited, a successful reply that handleDownloadCompletion does not take as
    // that file ends here.
    if (!downloading.isEmpty() && !handleDownloadCompletion(reply, raw))
        return;
    if (sameUrl(url, clientVersionUrl())) {
        // Only a four-character answer is compared; "0.00" is skipped.
        if (body == QLatin1String("0.00") || body.size() != 4)
            return;
        bool okNew = false, okCur = false;
        float newest = body.toFloat(&okNew);
        // Only the first four characters of the running version count, and unreadable text counts
        // as 0.
        float current = host->velmoClientVersion().left(4).toFloat(&okCur);
        if (!okNew)
            newest = 0;
        if (!okCur)
            current = 0;
        // Example: an answer of "1.90" against a running "1.85" reports the newer client and
        // stops; an equal or older version goes on to the firmware check.
        if (newest > current) {
            emit newClientVersionFound(body);
            return;
        }
        // handleListReply clears this flag and runs the check itself; while the flag is set, any
        // other call of checkFirmwareVersion within NoticeDelayMs of this moment does nothing.
        firmwareCheckPending = true;
        firmwareCheckRequestedAt = QDateTime::currentDateTime();
        sendFirmwareListRequest();
    }
}

void FirmwareService::handleListReply(const QString &body)
{
    // Local files are only ever looked for (and removed) in the data folder.
    QDir().mkpath(dataFolder);
    QDir dir(dataFolder);
    // Lists names in reverse order and leaves symbolic links out, so links are neither listed nor
    // removed.
    QStringList localFiles = dir.entryList({QStringLiteral("*.bin")},
                                           QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                           QDir::Name | QDir::Reversed);

    QStringList tokens = body.split(QLatin1Char(' '));
    // The first space-separated word is dropped; only the words after it are taken as file names.
    if (!tokens.isEmpty())
        tokens.removeFirst();
    firmwares.clear();

    QStringList remaining;
    // A local file the service lists is kept. A file whose name contains "firmware_T" or
    // "pdmFirmware_T" is kept and added to the tokens even when the service leaves it out. Any
    // other *.bin file is deleted.
    for (const QString &file : qAsConst(localFiles)) {
        if (tokens.contains(file)) {
            remaining << file;
        } else if (file.contains(QLatin1String("pdmFirmware_T")) || file.contains(QLatin1String("firmware_T"))) {
            tokens << file;
            remaining << file;
        } else {
            const QString path = dir.filePath(file);
            if (QFile::exists(path))
                QFile::remove(path);
        }
    }

    // Tracks the highest dash and power-module versions in this list and stores each new maximum
    // in settings, where noticeFor reads it.
    float maxDash = 0, maxPdm = 0;
    for (const QString &token : qAsConst(tokens)) {
        if (token.isEmpty())
            continue;
        const QStringList fields = firmwareNameFields(token);
        // Only six-field plain names become entries, so each entry holds nine strings indexed by
        // EntryIndex.
        if (fields.isEmpty() || !isPlainFileName(token))
            continue;
        QStringList entry = fields;
        // Downloaded and Installed start as "false".
        entry << token << QStringLiteral("false") << QStringLiteral("false");
        const float v = versionNumber(fields.at(Version));
        if (fields.at(Kind) == QLatin1String("firmware") && v > maxDash) {
            settings->setValue(QStringLiteral("max_Velmo_firmwareVer_available"), v);
            settings->sync();
            maxDash = v;
        } else if (fields.at(Kind) == QLatin1String("pdmFirmware") && v > maxPdm) {
            settings->setValue(QStringLiteral("max_Rokta_firmwareVer_available"), v);
            settings->sync();
            maxPdm = v;
        }
        if (remaining.contains(token))
            entry[Downloaded] = QStringLiteral("true");
        // Marked installed when its version field equals the version the device reports for its
        // kind.
        if ((fields.at(Kind) == QLatin1String("firmware") && fields.at(Version) == host->currFirmwareVersion())
            || (fields.at(Kind) == QLatin1String("pdmFirmware")
                && fields.at(Version) == host->pdmCurrFirmwareVersion()))
            entry[Installed] = QStringLiteral("true");
        firmwares.append(QVariant(entry));
    }
    if (firmwareCheckPending) {
        firmwareCheckPending = false;
        checkFirmwareVersion();
    }
    emit availableFirmwaresChanged();
}

// ---- downloads --------------------------------------------------------------

void FirmwareService::webServerDownloadFile(const QString &fileName, const QString &firmwareType)
{
    if (!isPlainFileName(fileName))
        return;   // a name from the service never leaves the data folder
    QNetworkReply *reply = manager->get(QNetworkRequest(
        QUrl(serviceBase + folderForLetter(firmwareType) + fileName, QUrl::TolerantMode)));
    // Only this request is awaited for stall timing; a later download replaces it.
    downloadReply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &FirmwareService::webServerUpdateDownloadProgress);
    // The full target path; a non-empty value marks that a file is awaited.
    downloading = dataFolder + fileName;
    downloadTimer.start();
}

void FirmwareService::webServerUpdateDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // Any progress restarts the stall timer.
    downloadTimer.start();
    // Example: 300 of 1200 bytes gives 25; an unknown total gives no progress at all.
    if (bytesTotal > 0)
        emit progressMoving(uint(bytesReceived * 100 / bytesTotal));
}

void FirmwareService::downloadTimeout()
{
    downloadTimer.stop();
    // A reply that then ends with an error reaches the failure branch of webServerReply, which
    // ends the waiting state with a message.
    abortIfRunning(downloadReply.data());
}

bool FirmwareService::handleDownloadCompletion(QNetworkReply *reply, const QByteArray &body)
{
    downloadTimer.stop();
    const QStringList fields = firmwareNameFields(QFileInfo(downloading).fileName());
    // The expected digest is the Md5 field of the awaited file's name, which is also part of the
    // request URL.
    const QString expected = fields.isEmpty() ? QString() : fields.at(Md5);
    if (!reply->url().toString().contains(expected))
        return false;   // an earlier download's late reply

    // Upper-case hex, so only an upper-case Md5 field in the name can match.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex().toUpper());
    if (digest == expected) {
        if (QFile::exists(downloading))
            QFile::remove(downloading);
        QFile file(downloading);
        if (file.open(QIODevice::WriteOnly)) {
            // Written only when every byte went out and the flush succeeded.
            const bool written = file.write(body) == body.size() && file.flush();
            file.close();
            if (written) {
                emit showInfoMessage(host->velmoStatus() == VelmoEnums::VelmoOffline
                    ? KernelTexts::Firmware::savedConnectToInstall()
                    : KernelTexts::Firmware::savedReadyToInstall());
            } else {
                file.remove();   // never leave a cut firmware file behind
                emit showInfoMessage(KernelTexts::Firmware::downloadNotStored());
            }
        } else {
            emit showInfoMessage(KernelTexts::Firmware::downloadNotStored());
        }
    } else {
        if (QFile::exists(downloading))
            QFile::remove(downloading);
        emit showInfoMessage(KernelTexts::Firmware::downloadDamaged());
    }
    downloading.clear();
    // Requests the list again so the new file shows as downloaded.
    webServerFileListRequest();
    return true;
}

void FirmwareService::getLocalFirmwaresList()
{
    // Listing offline ends any awaited download.
    downloading.clear();
    QDir dir;
    dir.mkpath(dataFolder);
    dir.setPath(dataFolder);
    // Unlike the online list, every file is considered, not only *.bin, and nothing is removed;
    // names without six fields are skipped below.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                            QDir::Name | QDir::Reversed);
    firmwares.clear();
    if (files.isEmpty()) {
        // With no local files, the dash history shows a notice in its place.
        dashHistory = KernelTexts::Firmware::noLocalFiles();
        emit availableFirmwaresChanged();
        return;
    }
    // Walks the reversed listing backwards, so entries come in ascending name order.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        const QStringList fields = firmwareNameFields(*it);
        if (fields.isEmpty())
            continue;
        QStringList entry = fields;
        // A local file counts as downloaded; Installed starts empty rather than "false".
        entry << *it << QStringLiteral("true") << QString();
        if ((fields.at(Kind) == QLatin1String("firmware") && fields.at(Version) == host->currFirmwareVersion())
            || (fields.at(Kind) == QLatin1String("pdmFirmware")
                && fields.at(Version) == host->pdmCurrFirmwareVersion()))
            entry[Installed] = QStringLiteral("true");
        firmwares.append(QVariant(entry));
    }
    emit availableFirmwaresChanged();
}

void FirmwareService::deleteLocalFile(const QString &fileName)
{
    // Only a plain name is removed; the list is requested again in every case.
    if (isPlainFileName(fileName) && QFile::exists(dataFolder + fileName))
        QFile::remove(dataFolder + fileName);
    webServerFileListRequest();
}

// ---- newer-firmware notice --------------------------------------------------

bool FirmwareService::noticeFor(const QString &version, const char *storedKey, const char *maxKey,
                                const char *label, QString &message)
{
    // A version already noticed, as stored under storedKey, gives no second notice; the stored
    // default is three characters and so matches no five-character version.
    if (version == settings->value(QLatin1String(storedKey), QStringLiteral("123")).toString())
        return false;
    const float max = settings->value(QLatin1String(maxKey), 0.0f).toFloat();
    // Needs a known maximum and a five-character version such as "S0.95".
    if (max == 0.0f || version.size() != 5)
        return false;
    const float cur = version.mid(1, 4).toFloat();
    // Example: a maximum of 1.02 against "S0.95" (0.95) adds a line and stores "S0.95", so that
    // version is not noticed again.
    if (cur == 0.0f || !(max > cur))
        return false;
    message += QString::fromUtf8(label) + QString::number(double(max), 'f', 2) + KernelTexts::Firmware::currentVersionSeparator()
        + version + QLatin1Char('\n');
    settings->setValue(QLatin1String(storedKey), version);
    return true;
}

void FirmwareService::checkFirmwareVersion()
{
    // While a client-version check is pending, a call within the scaled NoticeDelayMs of its
    // request does nothing.
    if (firmwareCheckPending
        && firmwareCheckRequestedAt.msecsTo(QDateTime::currentDateTime()) <= qint64(NoticeDelayMs * scale))
        return;
    // While connected, the notice is given once; a call made while offline re-arms it.
    if (host->velmoStatus() != VelmoEnums::VelmoOffline) {
        if (noticeGivenWhileConnected)
            return;
        noticeGivenWhileConnected = true;
    } else {
        noticeGivenWhileConnected = false;
    }
    QString message = KernelTexts::Firmware::updatesAvailable();
    bool found = noticeFor(host->currFirmwareVersion(), "velmoFirmaweUpdate", "max_Velmo_firmwareVer_available",
                           "Velmo новая версия - B", message);
    // The second lookup runs even when the first found something, so both lines can share one
    // message.
    found = noticeFor(host->pdmCurrFirmwareVersion(), "roktaFirmaweUpdate", "max_Rokta_firmwareVer_available",
                      "Rokta новая версия - B", message)
        || found;
    if (found) {
        message += KernelTexts::Firmware::updateRecommended();
        emit showInfoMessage(message);
    }
}
