#pragma once

#include "dashimage.h"
#include "devicelink.h"
#include "downloader.h"
#include "linkeddevicesimages.h"
#include "logic.h"
#include "modulesensors.h"
#include "pdmimage.h"
#include "pdmrealtimedata.h"
#include "pdmsettings.h"
#include "velmosettings.h"
#include "reflap.h"
#include "sensornames.h"
#include "startpoint.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QQmlListProperty>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>

class QDir;
class QNetworkAccessManager;
class QTimer;
class SettingsImages;
class FirmwareService;
class FirmwareUploader;
class GPS;
class LocalLogsFolder;
class LogExportJobs;
class LogTransfer;
class TheSensorConfig;
class IncomingDispatch;
class SettingsSyncHandler;
class DeviceInfoHandler;
class LiveDataHandler;
class LogTransferHandler;
class BootLoaderHandler;
struct LogReporter;
struct CsvExportNames;
struct LdExportContext;

// The application's kernel, known to the UI as "VelmoKernel" (velmoKernel).
// It keeps the face the screens use (properties, signals, slots) and hands
// the work to the parts it owns: the device link with its send queue, the
// settings trees and images, the firmware web service and uploader, the
// client downloader, the log files and the lap detector.
class Velmo : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool IsDEBUG MEMBER IsDEBUG CONSTANT)
    Q_PROPERTY(bool IsMobile READ isMobile WRITE setIsMobile)
    Q_PROPERTY(bool IsPdmEeepromOk READ isPdmEeepromOk WRITE setIsPdmEeepromOk NOTIFY syncCompletedSignal)
    Q_PROPERTY(bool IsLogsSettingsMustBeChanged READ isLogsSettingsMustBeChanged WRITE setIsLogsSettingsMustBeChanged NOTIFY configChangedSignal)
    Q_PROPERTY(int curSkinNum READ getCurSkinNum WRITE setCurSkinNum NOTIFY configChangedSignal)
    Q_PROPERTY(int curSkinMode READ getCurSkinMode WRITE setCurSkinMode NOTIFY configChangedSignal)
    Q_PROPERTY(QVariantList lampsInfo READ getLampsInfo CONSTANT)
    Q_PROPERTY(QStringList units READ units NOTIFY configChangedSignal)
    Q_PROPERTY(QVariantList ecuList_Velmo MEMBER ecuList_Velmo CONSTANT)
    Q_PROPERTY(QVariantList ecuList_PDM MEMBER ecuList_PDM CONSTANT)
    Q_PROPERTY(QStringList analogGroupsNames MEMBER analogGroupsNames CONSTANT)
    Q_PROPERTY(int velmoStatus READ getVelmoStatus WRITE writeVelmoStatus NOTIFY velmoStatusChangedSignal)
    Q_PROPERTY(int deviceId READ getDeviceId WRITE writeDeviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(QQmlListProperty<TheSensorConfig> circuit_sensors READ circuit_sensors NOTIFY configChangedSignal)
    Q_PROPERTY(QVariantList availableFirmwares READ getAvailableFirmwares WRITE setAvailableFirmwares NOTIFY availableFirmwaresChanged)
    Q_PROPERTY(QString updatesHistory READ getUpdatesHistory WRITE setUpdatesHistory NOTIFY availableFirmwaresChanged)
    Q_PROPERTY(QString pdmUpdatesHistory READ getPdmUpdatesHistory WRITE setPdmUpdatesHistory NOTIFY availableFirmwaresChanged)
    Q_PROPERTY(QString currFirmwareVersion READ getCurrFirmwareVersion WRITE setCurrFirmwareVersion NOTIFY availableFirmwaresChanged)
    Q_PROPERTY(QString pdmCurrFirmwareVersion READ getPdmCurrFirmwareVersion WRITE setPdmCurrFirmwareVersion NOTIFY availableFirmwaresChanged)
    Q_PROPERTY(QString downloadingFileName READ getDownloadingFileName WRITE setDownloadingFileName NOTIFY availableFirmwaresChanged)
    Q_PROPERTY(QString logNameToSave MEMBER logNameToSave)
    Q_PROPERTY(QString ssidWifi MEMBER ssidWifi)
    Q_PROPERTY(QString passWifi MEMBER passWifi)
    Q_PROPERTY(QString pdmSsidWifi MEMBER pdmSsidWifi)
    Q_PROPERTY(QString pdmPassWifi MEMBER pdmPassWifi)
    Q_PROPERTY(QString velmoClientVersion MEMBER velmoClientVersion CONSTANT)
    Q_PROPERTY(QVariantList logsFilesList READ logsFilesList NOTIFY logsFileListUpdateSignal)
    Q_PROPERTY(QVariantList localLogsFilesList READ localLogsFilesList NOTIFY localLogsFileListUpdateSignal)
    Q_PROPERTY(QVariantMap pdmDescription READ pdmDescription NOTIFY deviceIdChanged)
    Q_PROPERTY(QVariantMap pdmBoardInfo READ pdmBoardInfo NOTIFY newPdmBoardInfoRecieved)
    Q_PROPERTY(bool isPdmRealtimeModeOn MEMBER isPdmRealtimeModeOn)
    Q_PROPERTY(double velmoSerialNum READ velmoSerialNum NOTIFY velmoSerialNumChanged)
    Q_PROPERTY(int pdmSerialNum READ pdmSerialNum NOTIFY pdmSerialNumChanged)
    Q_PROPERTY(QVariantMap velmoDescription READ getDashDescription NOTIFY deviceIdChanged)
    Q_PROPERTY(int velmoBoardVer READ getVelmoBoardVer WRITE setVelmoBoardVer NOTIFY velmoSerialNumChanged)
    Q_PROPERTY(QVariantMap refLapData READ getRefLapInfo NOTIFY refLapDataRecieved)
    Q_PROPERTY(uint dev_conn_type READ getDevConnType CONSTANT)
    Q_PROPERTY(bool isServerOnline READ getIsServerOnline WRITE setIsServerOnline NOTIFY isServerOnline_Changed)
    Q_PROPERTY(Logic *logic READ getLogic CONSTANT)
    Q_PROPERTY(PdmSettings *currentPdmSettings READ getCurrentPdmSettings WRITE setCurrentPdmSettings NOTIFY newConfigDownloadedFromVelmo)
    Q_PROPERTY(VelmoSettings *currentVelmoSettings READ getCurrentVelmoSettings WRITE setCurrentVelmoSettings NOTIFY newConfigDownloadedFromVelmo)
    Q_PROPERTY(PdmRealtimeData *pdmRealtimeData READ getPdmRealtimeData WRITE setPdmRealtimeData NOTIFY newPdmRealtimeDataRecieved)
    // The notice "no link yet" (it no longer applies once the link is back).
    Q_PROPERTY(QString offlineNoticeText READ offlineNoticeText CONSTANT)

public:
    explicit Velmo(QObject *parent = nullptr);
    ~Velmo() override;

    // The program's window shows its first frame before the kernel reads
    // the settings store and opens its link and web connections: a kernel
    // made while a DeferredStart lives does that work only in completeStart().
    // Any other kernel does it in its constructor.
    class DeferredStart
    {
    public:
        DeferredStart() { ++Velmo::deferStarts; }
        ~DeferredStart() { --Velmo::deferStarts; }
        DeferredStart(const DeferredStart &) = delete;
        DeferredStart &operator=(const DeferredStart &) = delete;
    };
    // Reads the stored settings images and opens the link and the web
    // connections if this kernel has not yet; nothing otherwise.
    Q_INVOKABLE void completeStart();

    // What a device sends goes through this table to the handler of its area.
    IncomingDispatch *incomingDispatch() const { return incoming.get(); }
    SettingsSyncHandler *settingsSyncHandler() const { return syncHandler.get(); }
    LiveDataHandler *liveDataIncoming() const { return liveDataHandler.get(); }

    // Unit suffixes, English and Russian (index = unit id).
    static const QStringList unitNamesEn;
    static const QStringList unitNamesRu;
    // Default CAN baud id per ECU protocol 0..20.
    static constexpr int EcuDefaultCanBaudCount = DashImage::EcuDefaultCanBaudCount;
    static constexpr const qint8 (&ecuDefaultCanBaud)[EcuDefaultCanBaudCount] = DashImage::ecuDefaultCanBaud;


    // Name lookups that give "" past the end of their table.
    QString analogGroupName(int index) const;
    QString inputSourceName(int index) const;
    static QString unitName(int index, bool russian);
    // The name lists handed to the sensors.
    const SensorNames &sensorNameLists() const { return sensorNames; }
    const QStringList &inputSourceNameList() const { return sensorNames.inputSourceNameList(); }
    const QList<QStringList> &analogCatalogueNames() const { return sensorNames.analogCatalogueNames(); }

    // Property accessors.
    bool isMobile() const { return IsMobile; }
    void setIsMobile(bool v) { IsMobile = v; }
    bool isPdmEeepromOk() const { return IsPdmEeepromOk; }
    void setIsPdmEeepromOk(bool v);
    bool isLogsSettingsMustBeChanged() const { return IsLogsSettingsMustBeChanged; }
    void setIsLogsSettingsMustBeChanged(bool v);
    int getCurSkinNum() const { return curSkinNum; }
    void setCurSkinNum(int v);
    int getCurSkinMode() const { return curSkinMode; }
    void setCurSkinMode(int v);
    QVariantList getLampsInfo() const;
    QStringList units() const;
    int getVelmoStatus() const { return link->velmoStatus(); }
    void writeVelmoStatus(int v);
    int getDeviceId() const { return deviceId; }
    void writeDeviceId(int v);
    QQmlListProperty<TheSensorConfig> circuit_sensors();
    QVariantList getAvailableFirmwares() const;
    void setAvailableFirmwares(const QVariantList &v);
    QString getUpdatesHistory() const;
    void setUpdatesHistory(const QString &v);
    QString getPdmUpdatesHistory() const;
    void setPdmUpdatesHistory(const QString &v);
    QString getCurrFirmwareVersion() const { return currFirmwareVersion; }
    void setCurrFirmwareVersion(const QString &v);
    QString getPdmCurrFirmwareVersion() const { return pdmCurrFirmwareVersion; }
    void setPdmCurrFirmwareVersion(const QString &v);
    QString getDownloadingFileName() const;
    void setDownloadingFileName(const QString &v);
    QVariantList logsFilesList() const;
    QVariantList localLogsFilesList();
    QVariantMap pdmDescription() const;
    QVariantMap pdmBoardInfo() const;
    uint velmoSerialNum();
    uint pdmSerialNum();
    uint getVelmoBoardVer() const { return velmoBoardVer; }
    void setVelmoBoardVer(uint v);
    uint getDevConnType() const { return dev_conn_type; }
    bool getIsServerOnline() const;
    void setIsServerOnline(bool v);
    Logic *getLogic() const { return logic; }
    PdmSettings *getCurrentPdmSettings() const { return currentPdmSettings; }
    void setCurrentPdmSettings(PdmSettings *v);
    VelmoSettings *getCurrentVelmoSettings() const { return currentVelmoSettings; }
    void setCurrentVelmoSettings(VelmoSettings *v);
    PdmRealtimeData *getPdmRealtimeData() const { return pdmRealtimeData; }
    void setPdmRealtimeData(PdmRealtimeData *v);

    // The parts the kernel owns, for the other kernel parts and for tests.
    DeviceLink *deviceLink() const { return link; }
    const Frame::FrameHeader &rxHeader() const { return link->rxHeader(); }
    bool settingsSynced() const { return link->settingsSynced(); }
    static QString offlineNoticeText() { return LinkTexts::offlineExplanation(); }
    QTimer *logDataTimer() const;
    QString dataFolder() const { return dataFolderPath; }
    FirmwareService *firmwareService() const { return web.get(); }
    FirmwareUploader *firmwareUploader() const { return uploader.get(); }
    LogExportJobs *logExportJobs() const { return logJobs.get(); }
    GPS *lapTimer() const { return gps.get(); }
    QNetworkAccessManager *network() const { return networkManager; }
    // The settings images held by the kernel.
    quint8 *dashImage() { return velmoSettingsImage; }
    quint8 *pdmImage() { return pdmSettingsImage; }
    quint8 *linkedImages() { return linkedDevicesImages; }
    QSettings &store() { return settings; }
    // The start point kept in the dash image's common settings.
    StartPoint dashStartPoint() const;
    // Lookup of a sensor by id (0..31 built-in, 100..163 custom, 164..179 lap
    // timer); also named sensorById.
    TheSensorConfig *sensorById(quint8 sensId) const;

    // How a downloaded client installer is started and the program ended for
    // it; tests replace both. start returns whether the installer runs.
    struct InstallerLauncher
    {
        std::function<bool(const QString &path)> start;
        std::function<void()> quit;
    };
    void setInstallerLauncher(InstallerLauncher l) { installerLauncher = std::move(l); }
    QString installerFilePath() const { return installerPath; }
    Downloader *installerDownloader() { return &downloader; }

signals:
    void syncCompletedSignal();
    void newConfigDownloadedFromVelmo();
    void configChangedSignal();
    void availableFirmwaresChanged();
    void progressMoving(uint progress);
    void showInfoMessage(QString infoMessageText);
    void showBusy();
    void showBusyWithTimeout(int timeoutValue);
    void hideBusy();
    void popUpSignal(QString popUpText);
    void showSyncDiaglog(bool extra);
    void skinModeChanged(int modeIndex);
    void newGearCalibrationValueRecieved(int num, int value, bool isGear);
    void newSpeedInputCorrectionRecieved(int num, int value);
    void logsFileListUpdateSignal();
    void localLogsFileListUpdateSignal();
    void velmoStatusChangedSignal();
    void tripValueRecieved(uint trip);
    void accelerometerCalibrationDataRecieved();
    void deviceIdChanged();
    void velmoSerialNumChanged();
    void pdmSerialNumChanged();
    void newRawAdcDataRecievedFromVelmo(QVariantList rawAdcData);
    void newPdmRealtimeDataRecieved();
    void newPdmAdcRawDataRecieved();
    void newPdmBoardInfoRecieved();
    void showPdmSettingsPasswordDialog(bool isSetPassword);
    void newPdmSettingsPasswordSignal();
    void newClientVersionFound(QString verNum);
    void incomingFileSignal(QVariantMap fileInfo);
    void logExportDone(QUrl csvFileUrl);
    void ldExportDone(QUrl ldFileUrl);
    void refLapDataRecieved();
    void incomingEvent_focusWindow_signal();
    void incomingVlog_signal(QString vlog_path);
    void isServerOnline_Changed(bool);
    void killAllInfoMessageDialogs();
    // Settings sent to the device were acknowledged by it (true), or were
    // not within the link's answer time or were lost with the link (false;
    // the user is told).
    void settingsUploadEnded(bool answered);

public:
    // Empty when name can be the file name of a downloaded log (the rule the
    // kernel applies when it stores the log), else the refusal's text.
    Q_INVOKABLE QString logNameRefusal(const QString &name) const;

public slots:
    QVariantMap getDashDescription();
    void saveNewWifiData(QString ssid, QString pass, int parentDevice);
    void saveNewSkinPos(int s_index, int p_index);
    void saveNewSkinSettings(int settingsIndex, int settingsValue);
    void setPwmDuty(int duty, int lcdOrLeds, int needSend);
    void loadDefaultExtraSettings();
    bool transferOldExtraSettings();
    void loadDefaultSkinsSettings();
    void loadDefaultAllSettings();
    void resetVelmoSettings();
    void setPdmPasswordSettings(QString password, bool upload);
    void loadDefaultPdmSettings(bool isForceReset);
    void loadDataFromFile(QString filePath, int deviceId_settings, int fileType);
    void exportFile(QString filePath, int deviceId_settings, int fileType);
    void changeSkinMode();
    void goWifiOffline();
    void setVelmoStatus(uint8_t newStatus);
    void setDeviceId(uint newDeviceId);
    void onWifiConnected();
    void onWifiDisconnected();
    void onWifiDataReady();
    void onWifiError(QAbstractSocket::SocketError socketError);
    void flashFirmware(QString fileName);
    void deleteLocalFile(QString fileName);
    void deleteFileWithAbsolutePath(QString filename);
    void webServerFileListRequest();
    void webServerReply(QNetworkReply *reply);
    void webServerDownloadFile(QString fileName, QString firmwareType);
    void webServerUpdateDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void getLocalFirmwaresList();
    void logDataTimeout();
    void downloadTimeout();
    void wifi_keepOnlineTimeout();
    void wifi_checkOnlineTimeout();
    void wifi_flashingTimeout();
    void wifi_gotHeaderTimeout();
    void wifi_sendToVelmoTimeout();
    void wifi_kostilStariyBootTimeout();
    void wifi_headerParseTimeout();
    uint32_t crc32usingGZIPPolynomial(const char *inputData, uint32_t len);
    void wifi_preparePacketToSend(uint32_t packetNum, QByteArray *nextPacketWithCrc);
    void sendToVelmo(uint action, uint dataOrCommand, uint i_parameter);
    void sendToVelmoQueue(uint action, uint dataOrCommand, uint parameter);
    QString importVlog(QString inputPath);
    void exportVlog(QString inputPath, QString outputPath);
    int convertVlogToCSV(QString inputPath, QString outputPath, bool isNeedToCompress);
    void exportLog_x64(QString inputPath, QString outputPath, int format);
    void exportLog_mobile(QString inputPath, int format);
    void exportLog_iCloud(QString inputPath, int format);
    QVariantMap findLapsInLog(QString inputPath);
    int convertVlogToLD(QString inputPath, QString outputPath);
    void finishLogExport(QString outputPath);
    double getGpsDistance(double lat1, double lon1, double lat2, double lon2);
    void downloadClientUpdate(QString url);
    void checkFirmwareVersion();
    void parseIncomingFile(QString url);
    QVariantMap getRefLapInfo();
    void setStartLineLogFileData(QString name, float lat, float lon, float course, bool isApply);
    void setRefLapLogFileData();
    void applyStartLineFromRefLap();
    void desktop_incomingFileRoutine();
    void ping_remote_timeout();
    void update_client_downloaded();
    void downloading_failed(Downloader::DL_Errors error);
    void ios_stop_securityScope(QString inFilePath);
    void applyNewPdmSettings();
    void applyNewVelmoSettings(bool isFull);
    void applyNewVelmoSettings();
    TheSensorConfig *getSensor(uint8_t sensId);
    // Settings queued or sent to the device whose acknowledgement has not
    // come yet (settingsUploadEnded follows).
    bool isSettingsUploadPending() { return link->queue()->isUploadPending(); }

private:
    class Hosts;
    friend class Hosts;

    static int deferStarts;
    bool started = false;
    void wifi_init();
    void attachLink();
    // Boot-loader text.
    void wifi_parseBootloaderMessage(QByteArray chunk);
    void clearPdmRealtimeData();
    OutgoingFrame::Context outgoingContext(quint8 action, quint8 dataOrCommand) const;
    void readStoredValues();
    LogReporter reporter();
    CsvExportNames csvNames() const;
    // What an LD export reads of the kernel, taken on this thread; and the
    // export jobs' LD exporter bound to it.
    LdExportContext ldExportContext();
    void prepareLdExporter();
    void disconnectClientDownload();
    void dropInstallerFile();
    // User requests the link dropped unsent: the user is told.
    void requestsNotSent(const QList<SendQueueEntry> &requests);

    // ---- log transfer (velmo_logtransfer.cpp) ----
public:
    // The LogFileData branch of processIncomingData (payload checksum right).
    void onLogFileData(const QByteArray &chunk, quint32 parameter);
    // Ends a log transfer: state cleared, logDataTimer stopped, progress 100.
    void resetLogTransfer();
private:
    // The transfer with the link's current interval scale.
    LogTransfer *logTransferUnit();
    void createLogTransfer();
    LogTransfer *logTransfer = nullptr;   // its state and its timer (logDataTimer)
    // ---- end of log transfer ----

    // ---- settings images, synchronisation and apply (their own source files:
    // velmo_apply.cpp, velmo_incoming.cpp)
    // False when the stored power-module block was missing or damaged.
    bool loadPdmSettingsImage(bool refreshOnly);
    void loadVelmoSettingsImage(bool refreshOnly);
    void commitPdmSettingsImage(bool isDefault);
    // The store working on this kernel's images, trees and signals.
    SettingsImages imageStore();
    // deviceId with its notification, only on a change.
    void updateDeviceId(quint8 id);
    // The power module's firmware version from a keep-online parameter,
    // stored and the local firmware list refreshed on a change.
    void updatePdmFirmwareVersion(quint32 parameter);
    // Brightness values held back by the 100 ms rule go when the gap has
    // passed, so that the dash ends at the value stored.
    void scheduleHeldPwm();
    void sendHeldPwm();
    QTimer *pwmHeldTimer = nullptr;
    // ---- end of settings images

    // Members, in the order the kernel holds them.
    QString velmoClientVersion;
    bool IsPdmEeepromOk = false;
    bool IsDEBUG = false;
    bool IsMobile = true;
    bool IsLogsSettingsMustBeChanged = false;
    quint8 dev_conn_type = 0;
    QString passWifi;
    QString ssidWifi;
    QString pdmPassWifi;
    QString pdmSsidWifi;
    std::unique_ptr<GPS> gps;
    Logic *logic = nullptr;
    QVariantMap pdmDescriptionVariant2;
    QVariantMap pdmDescriptionVariant1;
    QVariantList ecuList_Velmo;
    QVariantList ecuList_PDM;
    SensorNames sensorNames;
    QStringList analogGroupsNames;         // the property's copy of sensorNames' groups
    bool isPdmRealtimeModeOn = false;
    quint8 curSkinNum = 0;
    quint8 curSkinMode = 0;
    PdmSettings *currentPdmSettings = nullptr;
    VelmoSettings *currentVelmoSettings = nullptr;
    QSettings settings;
    PdmRealtimeData *pdmRealtimeData = nullptr;
    quint8 linkedDevicesImages[LinkedImages::BlockSize];
    quint8 velmoSettingsImage[DashImage::Size];
    quint8 pdmSettingsImage[PdmImage::ImageSize];
    QByteArray pdmAdcRawData;
    QByteArray pdmBoardInfoData;
    QList<TheSensorConfig *> moduleSensors;
    quint8 deviceId = 255;
    quint8 linkedDeviceSlot = 0;
    quint8 pdmBoardVariant = 0;
    quint8 velmoBoardVer = 4;
    QString currFirmwareVersion;
    quint32 firmwareNumber = 0;
    QString pdmCurrFirmwareVersion;
    QTimer *incomingFileTimer = nullptr;
    DeviceLink *link = nullptr;            // socket, link timers, reception, send queue
    QNetworkAccessManager *networkManager = nullptr;
    Downloader downloader;
    QString dataFolderPath;
    QByteArray logsListData;
    QByteArray userLogoData;
    // A settings password the user entered to unlock the power module: its
    // SHA-512 digest, kept in memory only and sent as the credential of the
    // next settings requests until the module answers (settings or refusal).
    QByteArray pdmPasswordCredential;
    std::unique_ptr<LocalLogsFolder> logsDir;
    // The logs folder as last read: read again on the first use after
    // localLogsFileListUpdateSignal, which every change of the folder emits.
    QVariantList localLogsRead;
    bool localLogsStale = true;
    QString logNameToSave;
    QHash<quint32, QString> logNamesByRequest;   // log index -> name chosen when it was queued
    LogRecordSizes logRecordSizes{};
    quint8 skipSkinModeSync = 0;
    StartLineStruct startLine{};           // start line being edited or exported

    // The handlers of what a device sends (velmo_incoming.cpp).
    friend class SettingsSyncHandler;
    friend class DeviceInfoHandler;
    friend class LiveDataHandler;
    friend class LogTransferHandler;
    friend class BootLoaderHandler;
    void buildIncomingDispatch();
    std::unique_ptr<IncomingDispatch> incoming;
    std::unique_ptr<SettingsSyncHandler> syncHandler;
    std::unique_ptr<DeviceInfoHandler> deviceInfoHandler;
    std::unique_ptr<LiveDataHandler> liveDataHandler;
    std::unique_ptr<LogTransferHandler> logListHandler;
    std::unique_ptr<BootLoaderHandler> bootHandler;

    std::unique_ptr<Hosts> hosts;          // what the firmware parts and the describer read of the kernel
    std::unique_ptr<FirmwareService> web;  // ping, lists, histories, firmware downloads
    std::unique_ptr<FirmwareUploader> uploader;
    std::unique_ptr<LogExportJobs> logJobs;
    QList<QMetaObject::Connection> clientDownloadConnections;
    InstallerLauncher installerLauncher;
    QString installerPath;                 // private, unique file of the running installer download
};
