/*
 * The application kernel: it builds and wires the device link, the incoming dispatch, the firmware
 * web service, the uploader, the log export jobs and `Logic`, and exposes properties and slots to
 * QML. Most slots forward to `link`, `web` or `uploader`, and their signals are relayed under the
 * kernel's own signal names. Construction ends in `completeStart` unless `deferStarts` is nonzero.
 * `completeStart` runs at most once: it loads both settings images from the store, opens the link
 * only in the primary instance, and starts the timers and the web pings. The byte buffers for the
 * dash image, the power-module image and the linked devices are handed out by pointer to `Logic`
 * and as raw views to outgoing frames.
 */
#include "velmo.h"

#include "analogsensorcatalogue.h"
#include "bootloaderhandler.h"
#include "deviceinfohandler.h"
#include "incomingdispatch.h"
#include "kerneltexts.h"
#include "livedatahandler.h"
#include "logtransferhandler.h"
#include "settingssynchandler.h"
#include "csvexport.h"
#include "ecuprotocols.h"
#include "firmwareservice.h"
#include "firmwareuploader.h"
#include "framecodec.h"
#include "geodesy.h"
#include "gps.h"
#include "hardwaredescription.h"
#include "lampcatalogue.h"
#include "lapfinder.h"
#include "ldexport.h"
#include "logexportjobs.h"
#include "logic.h"
#include "logichost.h"
#include "loglists.h"
#include "logreporter.h"
#include "logtransfer.h"
#include "pdmrealtimedata.h"
#include "pdmsettings.h"
#include "reflap.h"
#include "sensorcatalogue.h"
#include "referencestore.h"
#include "runguard.h"
#include "thepreferencetransport.h"
#include "gpsaccelerationmeasuresettings.h"
#include "thesensorconfig.h"
#include "velmoenums.h"
#include "velmosettings.h"
#include "endpoints.h"

#include <QFileSystemWatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <cstring>

// Both lists are filled once from the global functions during static initialisation; `unitName`
// and `units` only choose between them.
const QStringList Velmo::unitNamesEn = ::unitNamesEn();
const QStringList Velmo::unitNamesRu = ::unitNamesRu();

// What the firmware service, the uploader and the logic describer read of
// the kernel. Kept apart from Velmo so that their accessor names never meet
// the kernel's own member names.
class Velmo::Hosts : public FirmwareServiceHost, public FirmwareUploaderHost, public LogicHost
{
public:
    // Holds a plain kernel pointer: the firmware service, the uploader and `Logic` reach kernel
    // state only through these overrides.
    explicit Hosts(Velmo *kernel) : v(kernel) {}

    // FirmwareServiceHost and FirmwareUploaderHost
    QString currFirmwareVersion() const override { return v->currFirmwareVersion; }
    QString pdmCurrFirmwareVersion() const override { return v->pdmCurrFirmwareVersion; }
    QString velmoClientVersion() const override { return v->velmoClientVersion; }
    quint32 pdmSerialNum() const override { return v->pdmSerialNum(); }
    int velmoStatus() const override { return v->link->velmoStatus(); }
    void setVelmoStatus(int status) override { v->link->setVelmoStatus(quint8(status)); }
    quint8 deviceId() const override { return v->deviceId; }
    void setDeviceId(quint8 id) override { v->setDeviceId(id); }
    void setCurrFirmwareVersion(const QString &version) override { v->setCurrFirmwareVersion(version); }
    // Writes straight onto the socket, past the send queue. The result is -1 when there is no
    // socket or it is not connected; otherwise it is the count `write` returned. The flush pushes
    // the bytes out at once instead of waiting for the event loop.
    qint64 writeRaw(const QByteArray &bytes) override
    {
        QTcpSocket *s = v->link->tcpSocket();
        if (!s || s->state() != QAbstractSocket::ConnectedState)
            return -1;
        const qint64 n = s->write(bytes);
        s->flush();
        return n;
    }
    void queueCommand(quint8 command, quint32 parameter) override
    {
        v->link->sendToVelmoQueue(VelmoEnums::CommandMessage, command, parameter);
    }
    // Restarts the keep-online timer with its current interval; nothing happens when the link has
    // no timer.
    void restartKeepOnline() override
    {
        if (QTimer *t = v->link->keepOnlineTimer())
            t->start();
    }
    bool isKeepOnlineActive() const override
    {
        QTimer *t = v->link->keepOnlineTimer();
        return t && t->isActive();
    }
    void reconnect() override { v->link->reconnect(); }
    void clearReplyWait() override { v->link->queue()->clearReplyWait(); }
    void resetResendCounter() override { v->syncHandler->resetResendCounter(); }
    void refreshLocalFirmwares() override { v->getLocalFirmwaresList(); }
    QString dataFolderPath() const override { return v->dataFolderPath; }

    // LogicHost
    quint8 logicDeviceId() const override { return v->deviceId; }
    quint8 logicLinkedDeviceSlot() const override { return v->linkedDeviceSlot; }
    // No sensor info when there are no settings, the index is outside the sensor list, or the slot
    // at that index is null.
    std::optional<LogicSensorInfo> logicBuiltInSensor(int index) const override
    {
        if (!v->currentVelmoSettings || index < 0 || index >= v->currentVelmoSettings->sensors().size())
            return std::nullopt;
        const TheSensorConfig *s = v->currentVelmoSettings->sensors().at(index);
        if (!s)
            return std::nullopt;
        return LogicSensorInfo{s->shortSensorName(), s->isFloat()};
    }

private:
    Velmo *v;
};

Velmo::Velmo(QObject *parent)
    : QObject(parent)
    , velmoClientVersion(QStringLiteral("1.85"))
    , gps(std::make_unique<GPS>())
{
    // Images start zeroed; the linked-device slots stay so until filled.
    std::memset(linkedDevicesImages, 0, sizeof linkedDevicesImages);
    // All three images start zeroed, so anything read before the first load sees zeros.
    std::memset(velmoSettingsImage, 0, sizeof velmoSettingsImage);
    std::memset(pdmSettingsImage, 0, sizeof pdmSettingsImage);

    analogGroupsNames = sensorNames.analogGroupNameList();
    // Both versions are read again from the settings in `completeStart`, where this same text is
    // the default.
    currFirmwareVersion = QStringLiteral("S0.00");
    pdmCurrFirmwareVersion = QStringLiteral("S0.00");
    // The folder path ends with a slash, so the log folder, the GPS data and the firmware service
    // append names to it directly.
    dataFolderPath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Velmo/");

    initEcuLists(ecuList_Velmo, ecuList_PDM, pdmDescriptionVariant1, pdmDescriptionVariant2);
    logsDir = std::make_unique<LocalLogsFolder>();
    logsDir->initLogsDir(dataFolderPath);
    // Made before anyone else hears the signal, so that they read the new list.
    connect(this, &Velmo::localLogsFileListUpdateSignal, this, [this] { localLogsStale = true; });
    // A log the user copies into the folder, or removes from it, is in the
    // list the next time it is read.
    if (logsDir->isReady()) {
        // The watcher is made only when the log folder is usable; as a child of the kernel it is
        // deleted with it.
        auto *watcher = new QFileSystemWatcher(QStringList{logsDir->absolutePath()}, this);
        connect(watcher, &QFileSystemWatcher::directoryChanged, this, [this] { localLogsStale = true; });
    }
    gps->setDataFolder(dataFolderPath);

    // The realtime data and both settings trees are children of the kernel; the module sensors and
    // the log record sizes are derived from the dash settings right after those are made.
    pdmRealtimeData = new PdmRealtimeData(this);
    currentPdmSettings = new PdmSettings(this);
    currentVelmoSettings = new VelmoSettings(this);
    currentVelmoSettings->setSensorNames(&sensorNames);
    createModuleSensors(currentVelmoSettings, moduleSensors, logRecordSizes);

    // The link's own signals reach QML under the kernel's signal names, so screens connect only to
    // the kernel.
    link = new DeviceLink(this);
    connect(link, &DeviceLink::velmoStatusChangedSignal, this, &Velmo::velmoStatusChangedSignal);
    connect(link, &DeviceLink::popUpSignal, this, &Velmo::popUpSignal);
    connect(link, &DeviceLink::showInfoMessage, this, &Velmo::showInfoMessage);
    connect(link, &DeviceLink::showBusy, this, &Velmo::showBusy);
    connect(link, &DeviceLink::hideBusy, this, &Velmo::hideBusy);
    connect(link, &DeviceLink::progressMoving, this, &Velmo::progressMoving);
    connect(link, &DeviceLink::showBusyWithTimeout, this, &Velmo::showBusyWithTimeout);
    connect(link, &DeviceLink::flashingTimeout, this, &Velmo::wifi_flashingTimeout);
    connect(link, &DeviceLink::kostilStariyBootTimeout, this, &Velmo::wifi_kostilStariyBootTimeout);
    // An unanswered upload adds an info message before `settingsUploadEnded` reports the outcome.
    connect(link->queue(), &SendQueue::uploadEnded, this, [this](bool answered) {
        if (!answered)
            emit showInfoMessage(KernelTexts::Sync::uploadUnanswered());
        emit settingsUploadEnded(answered);
    });
    // The dispatch must exist before `attachLink`, because the link's hooks forward every frame to
    // `incoming`.
    buildIncomingDispatch();
    attachLink();

    // `hosts` is made before the uploader, the web service and `Logic`, which all keep its
    // pointer.
    hosts = std::make_unique<Hosts>(this);
    uploader = std::make_unique<FirmwareUploader>(hosts.get());
    connect(uploader.get(), &FirmwareUploader::progressMoving, this, &Velmo::progressMoving);
    connect(uploader.get(), &FirmwareUploader::showInfoMessage, this, &Velmo::showInfoMessage);
    connect(uploader.get(), &FirmwareUploader::popUpSignal, this, &Velmo::popUpSignal);
    connect(uploader.get(), &FirmwareUploader::hideBusy, this, &Velmo::hideBusy);
    connect(link->queue(), &SendQueue::requestsNotSent, this, &Velmo::requestsNotSent);

    createLogTransfer();

    incomingFileTimer = new QTimer(this);
    connect(incomingFileTimer, &QTimer::timeout, this, &Velmo::desktop_incomingFileRoutine);

    networkManager = new QNetworkAccessManager(this);
    const Endpoints &ep = Endpoints::get();
    // The web service gets the address of the kernel's settings store and reads and writes it
    // directly.
    web = std::make_unique<FirmwareService>(hosts.get(), networkManager, &settings, dataFolderPath,
                                            ep.serviceUrl, ep.siteUrl);
    connect(web.get(), &FirmwareService::availableFirmwaresChanged, this, &Velmo::availableFirmwaresChanged);
    connect(web.get(), &FirmwareService::isServerOnline_Changed, this, &Velmo::isServerOnline_Changed);
    connect(web.get(), &FirmwareService::progressMoving, this, &Velmo::progressMoving);
    connect(web.get(), &FirmwareService::showInfoMessage, this, &Velmo::showInfoMessage);
    connect(web.get(), &FirmwareService::newClientVersionFound, this, &Velmo::newClientVersionFound);

    connect(&downloader, &Downloader::dl_error, this, &Velmo::downloading_failed);

    logJobs = std::make_unique<LogExportJobs>();
    connect(logJobs.get(), &LogExportJobs::progressMoving, this, [this](quint32 p) { emit progressMoving(p); });
    connect(logJobs.get(), &LogExportJobs::hideBusy, this, &Velmo::hideBusy);
    connect(logJobs.get(), &LogExportJobs::showInfoMessage, this, &Velmo::showInfoMessage);
    logJobs->setRecordSizes(logRecordSizes);
    logJobs->setNamesProvider([this] { return csvNames(); });
    logJobs->setMobileExportFolder(dataFolderPath);

    // Only Windows starts the downloaded installer; elsewhere `start` returns false, so
    // `update_client_downloaded` falls back to the manual-install text.
    installerLauncher.start = [](const QString &path) {
#ifdef Q_OS_WIN
        return QProcess::startDetached(path, QStringList());
#else
        Q_UNUSED(path)
        return false;   // a Windows installer: elsewhere only the manual download
#endif
    };
    installerLauncher.quit = [] { QCoreApplication::exit(0); };

    // `Logic` keeps the raw address of `linkedDevicesImages`. `CppOwnership` stops the QML engine
    // from deleting it, and the kernel deletes it in its destructor.
    logic = new Logic(hosts.get(), linkedDevicesImages);
    QQmlEngine::setObjectOwnership(logic, QQmlEngine::CppOwnership);

    // When `deferStarts` is nonzero the creator must call `completeStart` itself later.
    if (deferStarts == 0)
        completeStart();
}

int Velmo::deferStarts = 0;

void Velmo::completeStart()
{
    // Guards against a second run, which would reload both images from the store and open the link
    // again.
    if (started)
        return;
    started = true;

    // Both loads read the store (`refreshOnly` false), and the power-module image is loaded first.
    loadPdmSettingsImage(false);
    loadVelmoSettingsImage(false);

    // Only the primary instance opens the link; a second one has no socket
    // and no link timers.
    if (runGuard().isPrimaryInstance()) {
        // Only here does the uploader get the link's flashing timers; a secondary instance has
        // none to give.
        wifi_init();
        uploader->useTimers(link->flashingTimer(), link->kostilStariyBootTimer());
    }
    incomingFileTimer->start(1000);
    web->startPinging();

    // This runs after the image loads and overwrites the firmware versions and the board version
    // with the stored values.
    readStoredValues();
    web->requestClientVersion();

    if (!logsDir->isReady()) {
        // Tell the user once the screens are listening.
        const QString text = logsDir->errorText();
        // The zero-delay single shot waits for the event loop, so the message is emitted after
        // construction has returned and the screens are connected.
        QTimer::singleShot(0, this, [this, text] { emit showInfoMessage(text); });
    }
}

// The uploader is told once for each unsent `PrepareToFlash` entry in the list; busy then ends,
// progress jumps to 100, and one message is shown for the whole list.
void Velmo::requestsNotSent(const QList<SendQueueEntry> &requests)
{
    // The request is over: whatever waits for it stops waiting.
    for (const SendQueueEntry &e : requests)
        if (uploader && e.dataOrCommand == VelmoEnums::PrepareToFlash)
            uploader->requestNotSent();
    emit hideBusy();
    emit progressMoving(100);
    emit showInfoMessage(LinkTexts::requestNotSent());
}

// Export jobs run on the pool and read the kernel's names and sizes, so they are waited for first.
// The uploader, which holds the `Hosts` pointer, is destroyed explicitly, and `Logic` is deleted
// by hand because it has no parent.
Velmo::~Velmo()
{
    // Export jobs on the pool read the kernel's names and sizes: let them end.
    if (logJobs)
        logJobs->waitForDone();
    uploader.reset();
    delete logic;
}

void Velmo::readStoredValues()
{
    // Missing keys give "S0.00" and board version 4; the board version keeps only its low 8 bits.
    currFirmwareVersion = settings.value(QStringLiteral("currFirmwareVersion"), QStringLiteral("S0.00")).toString();
    pdmCurrFirmwareVersion = settings.value(QStringLiteral("pdmCurrFirmwareVersion"), QStringLiteral("S0.00")).toString();
    velmoBoardVer = quint8(settings.value(QStringLiteral("velmoBoardVer"), 4).toUInt());
}

void Velmo::wifi_init()
{
    link->open();
}

void Velmo::attachLink()
{
    DeviceLink::Hooks h;
    h.incomingCommand = [this](const Frame::FrameHeader &header) { incoming->command(header); };
    h.incomingData = [this](const QByteArray &payload, quint8 type, quint32 parameter, quint8 extraByte) {
        incoming->data(payload, type, parameter, extraByte);
    };
    h.bootloaderChunk = [this](const QByteArray &chunk) { wifi_parseBootloaderMessage(chunk); };
    h.connectionEnded = [this] {
        if (uploader)
            uploader->connectionEnded();
    };
    h.isMobile = [this] { return IsMobile; };
    h.deviceId = [this] { return deviceId; };
    h.pdmRealtimeModeOn = [this] { return isPdmRealtimeModeOn; };
    h.logBytesHeld = [this] { return logTransfer ? logTransfer->bytesHeld() : 0u; };
    h.logTimerActive = [this] { return logTransfer && logTransfer->isSupervised(); };
    h.restartLogTimer = [this] { logTransferUnit()->restartTimer(); };
    // The name is the one `sendToVelmoQueue` recorded for this parameter, or the current
    // `logNameToSave` when none was recorded. The entry is removed, so each recorded name is used
    // once.
    h.logTransferRequested = [this](quint32 index) {
        // The name chosen when this log was asked for, even when the screens
        // chose another one for a later request meanwhile.
        const auto bound = logNamesByRequest.constFind(index);
        const QString name = bound != logNamesByRequest.cend() ? *bound : logNameToSave;
        logNamesByRequest.remove(index);
        logTransferUnit()->requested(name);
    };
    h.clearPdmRealtimeData = [this] { clearPdmRealtimeData(); };
    h.outgoingContext = [this](quint8 action, quint8 dataOrCommand) { return outgoingContext(action, dataOrCommand); };
    link->setHooks(h);
}

// The image fields are raw views into the kernel's buffers without a copy, so later writes to the
// buffers show through them. They are set only for the action and command pairs that
// `OutgoingFrame` says need them.
OutgoingFrame::Context Velmo::outgoingContext(quint8 action, quint8 dataOrCommand) const
{
    OutgoingFrame::Context c;
    c.deviceId = deviceId;
    c.curSkinMode = curSkinMode;
    c.currFirmwareVersion = currFirmwareVersion;
    if (OutgoingFrame::needsDashImage(action, dataOrCommand))
        c.dashImage = QByteArray::fromRawData(reinterpret_cast<const char *>(velmoSettingsImage),
                                              sizeof velmoSettingsImage);
    if (OutgoingFrame::needsPdmImage(action, dataOrCommand))
        c.pdmImage = QByteArray::fromRawData(reinterpret_cast<const char *>(pdmSettingsImage),
                                             sizeof pdmSettingsImage);
    // The power-module password credential goes with every context; the sync handler clears it
    // once the module answers.
    c.pdmPasswordCredential = pdmPasswordCredential;
    // The reference lap is read from the settings store only when a `RefLapData` flash is built.
    if (action == VelmoEnums::FlashData && dataOrCommand == VelmoEnums::RefLapData)
        c.refLapBlob = ReferenceStore::refLap(settings);
    if (action == VelmoEnums::FlashData && dataOrCommand == VelmoEnums::UserLogoData)
        c.userLogoData = userLogoData;
    return c;
}

void Velmo::wifi_parseBootloaderMessage(QByteArray chunk)
{
    uploader->parseBootloaderMessage(chunk);
}

void Velmo::clearPdmRealtimeData()
{
    pdmRealtimeData->clear();
}

// ---------------------------------------------------------------------------
// Lookups

QString Velmo::analogGroupName(int index) const
{
    // `value` returns an empty string for an index outside the list.
    return sensorNames.analogGroupNameList().value(index);
}

QString Velmo::inputSourceName(int index) const
{
    return sensorNames.inputSourceNameList().value(index);
}

QString Velmo::unitName(int index, bool russian)
{
    return (russian ? unitNamesRu : unitNamesEn).value(index);
}

// Null when there are no dash settings; otherwise the lookup also covers the module sensors.
TheSensorConfig *Velmo::sensorById(quint8 sensId) const
{
    return currentVelmoSettings ? currentVelmoSettings->sensorById(sensId, moduleSensors) : nullptr;
}

// A sensor handed to QML gets `CppOwnership`, so the engine never deletes an object that the
// settings tree owns.
TheSensorConfig *Velmo::getSensor(uint8_t sensId)
{
    TheSensorConfig *s = sensorById(sensId);
    if (s)
        QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
    return s;
}

StartPoint Velmo::dashStartPoint() const
{
    StartPoint p;
    // Three 4-byte values are copied byte-wise from the common block, so their alignment in the
    // buffer does not matter; they are read in the host's byte order.
    const quint8 *common = velmoSettingsImage + DashImage::CommonOffset;
    std::memcpy(&p.lat, common + 688, 4);
    std::memcpy(&p.lon, common + 692, 4);
    std::memcpy(&p.course, common + 696, 4);
    return p;
}

// ---------------------------------------------------------------------------
// Properties: a write changes the member only on a different value, then
// notifies. Members held in 8 bits compare the whole written number and keep
// its low 8 bits.

void Velmo::setIsPdmEeepromOk(bool v)
{
    // `IsPdmEeepromOk` changes are announced with `syncCompletedSignal`.
    if (IsPdmEeepromOk == v)
        return;
    IsPdmEeepromOk = v;
    emit syncCompletedSignal();
}

void Velmo::setIsLogsSettingsMustBeChanged(bool v)
{
    if (IsLogsSettingsMustBeChanged == v)
        return;
    IsLogsSettingsMustBeChanged = v;
    emit configChangedSignal();
}

void Velmo::setCurSkinNum(int v)
{
    // Example: writing 260 while `curSkinNum` is 4 passes the comparison, stores 260 & 0xFF = 4
    // and emits the signal, although the member did not change.
    if (int(curSkinNum) == v)
        return;
    curSkinNum = quint8(v);
    emit configChangedSignal();
}

void Velmo::setCurSkinMode(int v)
{
    if (int(curSkinMode) == v)
        return;
    curSkinMode = quint8(v);
    emit configChangedSignal();
}

QVariantList Velmo::getLampsInfo() const
{
    return ::lampsInfo;
}

QStringList Velmo::units() const
{
    // The Russian names are used only when the common settings exist and `isRu` is nonzero; the
    // English names are used otherwise.
    const bool russian = currentVelmoSettings && currentVelmoSettings->commonSettings()
        && currentVelmoSettings->commonSettings()->isRu() != 0;
    return russian ? unitNamesRu : unitNamesEn;
}

void Velmo::writeVelmoStatus(int v)
{
    // Example: with status 0, writing 256 differs as a number but truncates to 0, so only the
    // signal is emitted and the link's status is left as it is.
    const quint8 current = link->velmoStatus();
    if (int(current) == v)
        return;
    if (quint8(v) == current)
        emit velmoStatusChangedSignal();   // different number, same low 8 bits
    else
        link->setVelmoStatus(quint8(v));
}

void Velmo::writeDeviceId(int v)
{
    if (int(deviceId) == v)
        return;
    deviceId = quint8(v);
    emit deviceIdChanged();
}

QQmlListProperty<TheSensorConfig> Velmo::circuit_sensors()
{
    // The list property holds the address of `moduleSensors`, which must outlive the QML side that
    // reads it.
    return QQmlListProperty<TheSensorConfig>(this, &moduleSensors);
}

QVariantList Velmo::getAvailableFirmwares() const
{
    return web->availableFirmwares();
}

void Velmo::setAvailableFirmwares(const QVariantList &v)
{
    web->setAvailableFirmwares(v);
}

QString Velmo::getUpdatesHistory() const
{
    return web->updatesHistory();
}

void Velmo::setUpdatesHistory(const QString &v)
{
    web->setUpdatesHistory(v);
}

QString Velmo::getPdmUpdatesHistory() const
{
    return web->pdmUpdatesHistory();
}

void Velmo::setPdmUpdatesHistory(const QString &v)
{
    web->setPdmUpdatesHistory(v);
}

void Velmo::setCurrFirmwareVersion(const QString &v)
{
    if (currFirmwareVersion == v)
        return;
    currFirmwareVersion = v;
    emit availableFirmwaresChanged();
}

void Velmo::setPdmCurrFirmwareVersion(const QString &v)
{
    if (pdmCurrFirmwareVersion == v)
        return;
    pdmCurrFirmwareVersion = v;
    emit availableFirmwaresChanged();
}

QString Velmo::getDownloadingFileName() const
{
    return web->downloadingFileName();
}

void Velmo::setDownloadingFileName(const QString &v)
{
    web->setDownloadingFileName(v);
}

QVariantList Velmo::logsFilesList() const
{
    return LogLists::logsFilesList(logsListData);
}

QVariantList Velmo::localLogsFilesList()
{
    // The list is read from disk only after the change signal or the folder watcher has marked it
    // stale; otherwise the last read is returned.
    if (localLogsStale) {
        localLogsRead = logsDir->localLogsFilesList();
        localLogsStale = false;
    }
    return localLogsRead;
}

QVariantMap Velmo::pdmDescription() const
{
    return selectPdmDescription(pdmDescriptionVariant1, pdmDescriptionVariant2, pdmBoardVariant);
}

QVariantMap Velmo::pdmBoardInfo() const
{
    return pdmBoardInfoMap(pdmBoardInfoData);
}

uint Velmo::velmoSerialNum()
{
    return settings.value(QStringLiteral("serialNum"), 0).toUInt();
}

uint Velmo::pdmSerialNum()
{
    // Only the low 16 bits of the stored serial are used, for example 0x12345 gives 0x2345.
    return settings.value(QStringLiteral("pdmSerialNumber"), 0).toUInt() & 0xFFFFu;
}

void Velmo::setVelmoBoardVer(uint v)
{
    if (uint(velmoBoardVer) == v)
        return;
    velmoBoardVer = quint8(v);
    // A board-version change is announced with `velmoSerialNumChanged`.
    emit velmoSerialNumChanged();
}

bool Velmo::getIsServerOnline() const
{
    return web->isServerOnline();
}

void Velmo::setIsServerOnline(bool v)
{
    web->setServerOnline(v);
}

void Velmo::setCurrentPdmSettings(PdmSettings *v)
{
    if (currentPdmSettings == v)
        return;
    currentPdmSettings = v;
    emit newConfigDownloadedFromVelmo();
}

void Velmo::setCurrentVelmoSettings(VelmoSettings *v)
{
    if (currentVelmoSettings == v)
        return;
    currentVelmoSettings = v;
    emit newConfigDownloadedFromVelmo();
}

void Velmo::setPdmRealtimeData(PdmRealtimeData *v)
{
    if (pdmRealtimeData == v)
        return;
    pdmRealtimeData = v;
    emit newPdmRealtimeDataRecieved();
}

// ---------------------------------------------------------------------------
// Small slots

QVariantMap Velmo::getDashDescription()
{
    return dashBoardDescription(velmoBoardVer);
}

// The access point's name is stored; its password stays in memory only (a
// password left in the store by an older version is removed).
void Velmo::saveNewWifiData(QString ssid, QString pass, int parentDevice)
{
    // `Device_Rokta` sets the power module's access point; any other device value sets the dash's.
    if (parentDevice == VelmoEnums::Device_Rokta) {
        pdmSsidWifi = ssid;
        pdmPassWifi = pass;
        settings.setValue(QStringLiteral("pdmSsidWifi"), pdmSsidWifi);
        settings.remove(QStringLiteral("pdmPassWifi"));
    } else {
        ssidWifi = ssid;
        passWifi = pass;
        settings.setValue(QStringLiteral("ssidWifi"), ssidWifi);
        settings.remove(QStringLiteral("passWifi"));
    }
    emit configChangedSignal();
}

void Velmo::goWifiOffline()
{
    link->goWifiOffline();
}

void Velmo::setVelmoStatus(uint8_t newStatus)
{
    link->setVelmoStatus(newStatus);
}

void Velmo::setDeviceId(uint newDeviceId)
{
    // Same comparison and truncation as `writeDeviceId`: the whole number is compared and its low
    // 8 bits are kept.
    if (uint(deviceId) == newDeviceId)
        return;
    deviceId = quint8(newDeviceId);
    emit deviceIdChanged();
}

void Velmo::onWifiConnected()
{
    link->onWifiConnected();
}

void Velmo::onWifiDisconnected()
{
    link->onWifiDisconnected();
}

void Velmo::onWifiDataReady()
{
    link->onWifiDataReady();
}

void Velmo::onWifiError(QAbstractSocket::SocketError socketError)
{
    link->onWifiError(socketError);
}

void Velmo::deleteFileWithAbsolutePath(QString filename)
{
    // Only a log file of the logs folder; any other path is left alone.
    logsDir->deleteFileWithAbsolutePath(filename);
    emit localLogsFileListUpdateSignal();
}

void Velmo::wifi_keepOnlineTimeout()
{
    link->wifi_keepOnlineTimeout();
}

void Velmo::wifi_checkOnlineTimeout()
{
    link->wifi_checkOnlineTimeout();
}

void Velmo::wifi_gotHeaderTimeout()
{
    link->wifi_gotHeaderTimeout();
}

// On a send-timer timeout the link's queue sends whatever is due.
void Velmo::wifi_sendToVelmoTimeout()
{
    link->queue()->pump();
}

void Velmo::wifi_headerParseTimeout()
{
    link->wifi_headerParseTimeout();
}

// A null input gives 0 without computing anything.
uint32_t Velmo::crc32usingGZIPPolynomial(const char *inputData, uint32_t len)
{
    if (!inputData)
        return 0;
    return crc32usingGzipPolynomial(inputData, len);
}

void Velmo::sendToVelmo(uint action, uint dataOrCommand, uint i_parameter)
{
    link->sendToVelmo(action, dataOrCommand, i_parameter);
}

void Velmo::sendToVelmoQueue(uint action, uint dataOrCommand, uint parameter)
{
    // A `GetLogFile` request records the current save name under its parameter for
    // `logTransferRequested`. A second request with the same parameter replaces the recorded name,
    // and a refused name stops the request before it is queued.
    if (action == VelmoEnums::CommandMessage && dataOrCommand == VelmoEnums::GetLogFile) {
        // A log that could not be stored under its name is not fetched.
        const QString refusal = logNameRefusal(logNameToSave);
        if (!refusal.isEmpty()) {
            emit showInfoMessage(refusal);
            emit progressMoving(100);
            return;
        }
        logNamesByRequest.insert(parameter, logNameToSave);
    }
    link->sendToVelmoQueue(action, dataOrCommand, parameter);
}

QString Velmo::logNameRefusal(const QString &name) const
{
    return LogTransfer::isUsableName(name) ? QString() : LogTransfer::badNameText();
}

// ---------------------------------------------------------------------------
// Firmware: web service, upload and the client installer

void Velmo::flashFirmware(QString fileName)
{
    uploader->flashFirmware(fileName);
}

void Velmo::wifi_flashingTimeout()
{
    uploader->wifi_flashingTimeout();
}

void Velmo::wifi_kostilStariyBootTimeout()
{
    uploader->wifi_kostilStariyBootTimeout();
}

void Velmo::wifi_preparePacketToSend(uint32_t packetNum, QByteArray *nextPacketWithCrc)
{
    // A null output pointer is ignored, and no packet is built for it.
    if (nextPacketWithCrc)
        *nextPacketWithCrc = uploader->buildPacket(packetNum);
}

void Velmo::deleteLocalFile(QString fileName)
{
    web->deleteLocalFile(fileName);
}

void Velmo::webServerFileListRequest()
{
    web->webServerFileListRequest();
}

void Velmo::webServerReply(QNetworkReply *reply)
{
    web->webServerReply(reply);
}

void Velmo::webServerDownloadFile(QString fileName, QString firmwareType)
{
    web->webServerDownloadFile(fileName, firmwareType);
}

void Velmo::webServerUpdateDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    web->webServerUpdateDownloadProgress(bytesReceived, bytesTotal);
}

void Velmo::getLocalFirmwaresList()
{
    web->getLocalFirmwaresList();
}

void Velmo::downloadTimeout()
{
    web->downloadTimeout();
}

void Velmo::checkFirmwareVersion()
{
    web->checkFirmwareVersion();
}

void Velmo::ping_remote_timeout()
{
    web->ping_remote_timeout();
}

namespace {
QString manualDownloadText()
{
    return KernelTexts::Firmware::manualDownload(Endpoints::get().siteUrl.toString());
}

// After a good download where the installer cannot be started here: no
// error, only where to get the update by hand (the address on its own line).
QString manualInstallText()
{
    return KernelTexts::Firmware::manualInstall(Endpoints::get().siteUrl.toString());
}

// A private file of our own for the installer, unique per download.
QString reserveInstallerFile()
{
    // `QTemporaryFile` replaces the six X's to make the name unique. With auto-remove off, the
    // file survives `f` for the downloader to fill, and it is made owner-only and executable.
    QTemporaryFile f(QStandardPaths::writableLocation(QStandardPaths::TempLocation)
                     + QStringLiteral("/Velmo_latest-XXXXXX.exe"));
    f.setAutoRemove(false);
    if (!f.open())
        return QString();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return f.fileName();
}
} // namespace

void Velmo::downloadClientUpdate(QString url)
{
    // The installer is started once downloaded: take it only from the
    // vendor's own download folder.
    const QString downloads = Endpoints::get().siteUrl.toString() + QStringLiteral("downloads/");
    // The URL must begin with the site address followed by "downloads/". An empty URL, any other
    // address, or a busy downloader gives only the manual-download text.
    if (url.isEmpty() || !url.startsWith(downloads) || downloader.isBusy()) {
        emit showInfoMessage(manualDownloadText());
        return;
    }
    installerPath = reserveInstallerFile();
    if (installerPath.isEmpty()) {
        emit showInfoMessage(manualDownloadText());
        return;
    }
    downloader.setSavePath(installerPath);
    downloader.setUrl(url);
    // Earlier connections are dropped first, so one finished download reaches one handler once.
    disconnectClientDownload();
    clientDownloadConnections << connect(&downloader, &Downloader::done, this, &Velmo::update_client_downloaded)
                              << connect(&downloader, &Downloader::dl_progress, this, &Velmo::progressMoving);
    // When the download does not start, the reserved empty file is removed.
    if (!downloader.download()) {
        dropInstallerFile();
        emit showInfoMessage(manualDownloadText());
    }
}

void Velmo::dropInstallerFile()
{
    // The reserved file holds no installer after a failure: nothing is left.
    if (!installerPath.isEmpty())
        QFile::remove(installerPath);
}

void Velmo::disconnectClientDownload()
{
    for (const QMetaObject::Connection &c : qAsConst(clientDownloadConnections))
        disconnect(c);
    clientDownloadConnections.clear();
}

void Velmo::update_client_downloaded()
{
    emit killAllInfoMessageDialogs();
    disconnectClientDownload();
    // The program ends for the installer only once the installer runs.
    if (installerLauncher.start && installerLauncher.start(installerPath)) {
        if (installerLauncher.quit)
            installerLauncher.quit();
        return;
    }
    dropInstallerFile();
    emit showInfoMessage(manualInstallText());
}

void Velmo::downloading_failed(Downloader::DL_Errors error)
{
    emit killAllInfoMessageDialogs();
    disconnectClientDownload();
    dropInstallerFile();
    // A write error and a network failure or timeout each get their own text; any other error
    // shows its number.
    switch (error) {
    case Downloader::DL_FileWriteError:
        emit showInfoMessage(KernelTexts::Firmware::clientDownloadNoRights());
        break;
    case Downloader::DL_Timeout:
    case Downloader::DL_NetworkError:
        emit showInfoMessage(KernelTexts::Firmware::clientDownloadNoNetwork());
        break;
    default:
        emit showInfoMessage(KernelTexts::Firmware::clientDownloadError(int(error)));
    }
}

// ---------------------------------------------------------------------------
// Logs, laps and exports

LogReporter Velmo::reporter()
{
    LogReporter r;
    r.progressMoving = [this](quint32 p) { emit progressMoving(p); };
    r.hideBusy = [this] { emit hideBusy(); };
    r.showInfoMessage = [this](const QString &text) { emit showInfoMessage(text); };
    return r;
}

CsvExportNames Velmo::csvNames() const
{
    CsvExportNames names;
    // The CSV names cover sensor ids 1 to 199; the LD export below looks up ids 1 to 255.
    for (int id = 1; id < 200; ++id) {
        if (const TheSensorConfig *s = sensorById(quint8(id)))
            names.setSensor(quint8(id), CsvSensorInfo{s->shortSensorNameEn(), s->shortSensorName(), s->isFloat()});
    }
    names.readPdmNames(reinterpret_cast<const char *>(pdmSettingsImage), PdmImage::ImageSize);
    // The output PWM flags of hardware variant 2 are read as bytes, one per output slot.
    names.setOutputPwm(reinterpret_cast<const quint8 *>(pdmHardwareVariant2().isOutputPwm),
                       PdmHardwareDescription::OutputSlots);
    return names;
}

QString Velmo::importVlog(QString inputPath)
{
    const LocalLogsFolder::ImportResult r = logsDir->importVlog(inputPath);
    if (r.copied)
        emit localLogsFileListUpdateSignal();
    if (!r.errorText.isEmpty())
        emit showInfoMessage(r.errorText);
    return r.text;
}

void Velmo::exportVlog(QString inputPath, QString outputPath)
{
    logJobs->exportVlog(inputPath, outputPath);
}

int Velmo::convertVlogToCSV(QString inputPath, QString outputPath, bool isNeedToCompress)
{
    return convertVlogToCsv(inputPath, outputPath, isNeedToCompress, csvNames(), logRecordSizes, reporter());
}

namespace {
LdExportContext ldContext(const Velmo *v, const StartPoint &dashStart, quint32 serial, const LogRecordSizes &sizes,
                          int utcOffset)
{
    // The context is built on the GUI thread, and the lookup captures the finished table by value,
    // so an export on the pool never touches the kernel's sensors.
    LdExportContext ctx;
    ctx.gps = nullptr;   // the export runs its own detector
    ctx.utcOffset = utcOffset;
    ctx.dashStart = dashStart;
    ctx.serialNumber = serial;
    ctx.sizes = sizes;
    // A snapshot of the sensors taken on the GUI thread.
    QHash<quint8, LdSensorInfo> table;
    for (int id = 1; id < 256; ++id) {
        const TheSensorConfig *s = v->sensorById(quint8(id));
        if (!s)
            continue;
        LdSensorInfo info;
        info.found = true;
        // Ids 100 to 163 are flagged as custom sensors.
        info.custom = id >= 100 && id < 164;
        info.isFloat = s->isFloat();
        info.ldChannelName = s->ldChannelName();
        info.ldShortName = s->ldShortName();
        info.ldUnits = s->ldUnits();
        info.ldChannelId = quint32(s->ldChannelId());
        table.insert(quint8(id), info);
    }
    ctx.lookup = [table](quint8 id) { return table.value(id); };
    return ctx;
}
} // namespace

LdExportContext Velmo::ldExportContext()
{
    // The GPS UTC offset is truncated to `int`.
    return ldContext(this, dashStartPoint(), velmoSerialNum(), logRecordSizes, int(gps->utcOffset()));
}

void Velmo::prepareLdExporter()
{
    const LdExportContext ctx = ldExportContext();
    // The exporter captures a fresh copy of the context before each export, so it carries the
    // sensors and start point of that moment.
    logJobs->setLdExporter([ctx](const QString &in, const QString &out, const LogReporter &rep) {
        return LdExport::convertVlogToLD(in, out, ctx, rep);
    });
}

void Velmo::exportLog_x64(QString inputPath, QString outputPath, int format)
{
    prepareLdExporter();
    logJobs->exportLog_x64(inputPath, outputPath, format);
}

void Velmo::exportLog_mobile(QString inputPath, int format)
{
    prepareLdExporter();
    logJobs->exportLog_mobile(inputPath, format);
}

void Velmo::exportLog_iCloud(QString, int)
{
    // Phone platforms only.
}

QVariantMap Velmo::findLapsInLog(QString inputPath)
{
    return LapFinder::findLapsInLog(inputPath, *gps, dashStartPoint(), logRecordSizes, reporter());
}

int Velmo::convertVlogToLD(QString inputPath, QString outputPath)
{
    return LdExport::convertVlogToLD(inputPath, outputPath, ldExportContext(), reporter());
}

void Velmo::finishLogExport(QString outputPath)
{
    emit showInfoMessage(LogReporter::logExportSuccessText(outputPath));
}

double Velmo::getGpsDistance(double lat1, double lon1, double lat2, double lon2)
{
    return Geodesy::distancePiOver180(lat1, lon1, lat2, lon2);
}

QVariantMap Velmo::getRefLapInfo()
{
    return ReferenceStore::refLapInfo(settings, dashStartPoint());
}

void Velmo::setStartLineLogFileData(QString name, float lat, float lon, float course, bool isApply)
{
    // The start line for the log is always replaced; the stored name and the dash settings change
    // only when `isApply` is true.
    startLine = StartLine::make(name, lat, lon, course);
    if (!isApply)
        return;
    ReferenceStore::storeStartPointName(settings, name);
    if (currentVelmoSettings && currentVelmoSettings->commonSettings()) {
        GpsAccelerationMeasureSettings *g = currentVelmoSettings->commonSettings()->gpsAccelerationMeasureSettings();
        g->setStartPointLat(lat);
        g->setStartPointLon(lon);
        g->setStartPointCourse(course);
        emit g->dataChanged();
        // The common section is marked changed so that the apply that follows writes it into the
        // image.
        currentVelmoSettings->setCommonSettingsHasChanges(true);
    }
    emit showInfoMessage(StartLine::appliedText());
    applyNewVelmoSettings(false);
}

void Velmo::setRefLapLogFileData()
{
    ReferenceStore::storeBestLap(settings, *gps);
    emit refLapDataRecieved();
    emit showInfoMessage(RefLap::loadedText());
    // The reference lap is stored and announced in every case, but sent to the dash only while it
    // is online.
    if (link->velmoStatus() == VelmoEnums::VelmoOnline)
        sendToVelmoQueue(VelmoEnums::FlashData, VelmoEnums::RefLapData, 0);
}

void Velmo::applyStartLineFromRefLap()
{
    const QVariantMap info = getRefLapInfo();
    // Reference-lap info without `startPointLat` changes nothing.
    if (!info.contains(QStringLiteral("startPointLat")))
        return;
    // The stored start-point name is set to an empty text, since this start line comes from the
    // reference lap.
    ReferenceStore::storeStartPointName(settings, QString());
    if (currentVelmoSettings && currentVelmoSettings->commonSettings()) {
        GpsAccelerationMeasureSettings *g = currentVelmoSettings->commonSettings()->gpsAccelerationMeasureSettings();
        g->setStartPointLat(info.value(QStringLiteral("startPointLat")).toFloat());
        g->setStartPointLon(info.value(QStringLiteral("startPointLon")).toFloat());
        g->setStartPointCourse(info.value(QStringLiteral("startPointCourse")).toFloat());
        emit g->dataChanged();
        // The flag is set only when it is not already set, so no change notification repeats.
        if (!currentVelmoSettings->commonSettingsHasChanges())
            currentVelmoSettings->setCommonSettingsHasChanges(true);
    }
    applyNewVelmoSettings(false);
    emit showInfoMessage(StartLine::appliedText());
}

void Velmo::ios_stop_securityScope(QString)
{
    // Phone platforms only.
}
