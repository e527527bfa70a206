#pragma once

#include "devicelink.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>

class QTimer;

// The application's kernel, known to the UI as "VelmoKernel" (velmoKernel).
// It keeps the face the screens use (properties, signals, slots) and hands
// the work to the parts it owns: the device link with its send queue, and
// (as they join) the settings store, files, log transfer, firmware upload
// and web service.
class Velmo : public QObject
{
    Q_OBJECT

    // Properties, in the order of the UI interface. Entries that belong to
    // the settings model, the logs services and the hardware descriptions
    // join with those parts (lampsInfo after curSkinMode; units; circuit_sensors
    // after deviceId; logsFilesList, localLogsFilesList after velmoClientVersion;
    // pdmBoardInfo after pdmDescription; velmoDescription after pdmSerialNum;
    // refLapData after velmoBoardVer; logic, currentPdmSettings,
    // currentVelmoSettings, pdmRealtimeData at the end).
    Q_PROPERTY(bool IsDEBUG MEMBER IsDEBUG CONSTANT)
    Q_PROPERTY(bool IsMobile READ isMobile WRITE setIsMobile)
    Q_PROPERTY(bool IsPdmEeepromOk READ isPdmEeepromOk WRITE setIsPdmEeepromOk NOTIFY syncCompletedSignal)
    Q_PROPERTY(bool IsLogsSettingsMustBeChanged READ isLogsSettingsMustBeChanged WRITE setIsLogsSettingsMustBeChanged NOTIFY configChangedSignal)
    Q_PROPERTY(int curSkinNum READ getCurSkinNum WRITE setCurSkinNum NOTIFY configChangedSignal)
    Q_PROPERTY(int curSkinMode READ getCurSkinMode WRITE setCurSkinMode NOTIFY configChangedSignal)
    Q_PROPERTY(QVariantList ecuList_Velmo MEMBER ecuList_Velmo CONSTANT)
    Q_PROPERTY(QVariantList ecuList_PDM MEMBER ecuList_PDM CONSTANT)
    Q_PROPERTY(QStringList analogGroupsNames MEMBER analogGroupsNames CONSTANT)
    Q_PROPERTY(int velmoStatus READ getVelmoStatus WRITE writeVelmoStatus NOTIFY velmoStatusChangedSignal)
    Q_PROPERTY(int deviceId READ getDeviceId WRITE writeDeviceId NOTIFY deviceIdChanged)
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
    Q_PROPERTY(QVariantMap pdmDescription READ pdmDescription NOTIFY deviceIdChanged)
    Q_PROPERTY(bool isPdmRealtimeModeOn MEMBER isPdmRealtimeModeOn)
    Q_PROPERTY(uint velmoSerialNum READ velmoSerialNum NOTIFY velmoSerialNumChanged)
    Q_PROPERTY(uint pdmSerialNum READ pdmSerialNum NOTIFY pdmSerialNumChanged)
    Q_PROPERTY(uint velmoBoardVer READ getVelmoBoardVer WRITE setVelmoBoardVer NOTIFY velmoSerialNumChanged)
    Q_PROPERTY(uint dev_conn_type READ getDevConnType CONSTANT)
    Q_PROPERTY(bool isServerOnline READ getIsServerOnline WRITE setIsServerOnline NOTIFY isServerOnline_Changed)

public:
    explicit Velmo(QObject *parent = nullptr);
    ~Velmo() override;

    // Unit suffixes, English and Russian (index = unit id).
    static const QStringList unitNamesEn;
    static const QStringList unitNamesRu;
    // Default CAN baud id per ECU protocol 0..20.
    static constexpr int EcuDefaultCanBaudCount = 21;
    static const qint8 ecuDefaultCanBaud[EcuDefaultCanBaudCount];

    static constexpr int LinkedDevicesImagesSize = 2 * 28876 + 3 * 40960;

    // Name lookups that give "" past the end of their table.
    QString analogGroupName(int index) const;
    QString inputSourceName(int index) const;
    static QString unitName(int index, bool russian);
    const QStringList &inputSourceNameList() const { return inputSourceNames; }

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
    int getVelmoStatus() const { return link->velmoStatus(); }
    void writeVelmoStatus(int v);
    int getDeviceId() const { return deviceId; }
    void writeDeviceId(int v);
    QVariantList getAvailableFirmwares() const { return availableFirmwares; }
    void setAvailableFirmwares(const QVariantList &v);
    QString getUpdatesHistory() const { return updatesHistory; }
    void setUpdatesHistory(const QString &v);
    QString getPdmUpdatesHistory() const { return pdmUpdatesHistory; }
    void setPdmUpdatesHistory(const QString &v);
    QString getCurrFirmwareVersion() const { return currFirmwareVersion; }
    void setCurrFirmwareVersion(const QString &v);
    QString getPdmCurrFirmwareVersion() const { return pdmCurrFirmwareVersion; }
    void setPdmCurrFirmwareVersion(const QString &v);
    QString getDownloadingFileName() const { return downloadingFileName; }
    void setDownloadingFileName(const QString &v);
    QVariantMap pdmDescription() const;
    uint velmoSerialNum();
    uint pdmSerialNum();
    uint getVelmoBoardVer() const { return velmoBoardVer; }
    void setVelmoBoardVer(uint v);
    uint getDevConnType() const { return dev_conn_type; }
    bool getIsServerOnline() const { return isServerOnline; }
    void setIsServerOnline(bool v);

    // The parts the kernel owns, for the other kernel parts and for tests.
    DeviceLink *deviceLink() const { return link; }
    const Frame::FrameHeader &rxHeader() const { return link->rxHeader(); }
    bool settingsSynced() const { return link->settingsSynced(); }
    QTimer *logDataTimer() const { return logTimer; }
    QString dataFolder() const { return dataFolderPath; }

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

public slots:
    // In the order of the UI interface; the slots of the settings, files,
    // firmware, web-service and logs parts join with those parts.
    void saveNewWifiData(QString ssid, QString pass, int parentDevice);
    void goWifiOffline();
    void setVelmoStatus(uint8_t newStatus);
    void setDeviceId(uint newDeviceId);
    void onWifiConnected();
    void onWifiDisconnected();
    void onWifiDataReady();
    void onWifiError(QAbstractSocket::SocketError socketError);
    void deleteFileWithAbsolutePath(QString filename);
    void wifi_keepOnlineTimeout();
    void wifi_checkOnlineTimeout();
    void wifi_gotHeaderTimeout();
    void wifi_sendToVelmoTimeout();
    void wifi_headerParseTimeout();
    uint32_t crc32usingGZIPPolynomial(const char *inputData, uint32_t len);
    void sendToVelmo(uint action, uint dataOrCommand, uint i_parameter);
    void sendToVelmoQueue(uint action, uint dataOrCommand, uint parameter);

private:
    void wifi_init();
    void attachLink();
    // Handlers of received frames and boot-loader text; their behaviour
    // belongs to the command, data, log-transfer and boot-loader parts.
    void processIncomingCommand();
    void processIncomingData(QByteArray payload, quint8 type, quint32 parameter, quint8 extraByte);
    void wifi_parseBootloaderMessage(QByteArray chunk);
    void clearPdmRealtimeData();
    OutgoingFrame::Context outgoingContext(quint8 action, quint8 dataOrCommand) const;
    void readStoredValues();

    // Members, in the order the kernel holds them.
    QString velmoClientVersion;
    bool IsPdmEeepromOk = false;
    bool IsDEBUG = false;
    bool IsMobile = true;
    bool IsLogsSettingsMustBeChanged = false;
    bool isServerOnline = false;
    quint8 dev_conn_type = 0;
    QString passWifi;
    QString ssidWifi;
    QString pdmPassWifi;
    QString pdmSsidWifi;
    QVariantMap pdmDescriptionVariant2;
    QVariantMap pdmDescriptionVariant1;
    QVariantList ecuList_Velmo;
    QVariantList ecuList_PDM;
    QList<QStringList> sensorCatalogueNames;
    QStringList analogGroupsNames;
    QStringList inputSourceNames;
    bool isPdmRealtimeModeOn = false;
    quint8 curSkinNum = 0;
    quint8 curSkinMode = 0;
    QSettings settings;
    quint8 linkedDevicesImages[LinkedDevicesImagesSize];
    quint8 velmoSettingsImage[OutgoingFrame::DashImageSize];
    quint8 pdmSettingsImage[OutgoingFrame::PdmImageSize];
    QByteArray pdmAdcRawData;
    QByteArray pdmBoardInfoData;
    quint8 deviceId = 255;
    quint8 linkedDeviceSlot = 0;
    quint8 pdmBoardVariant = 0;
    quint8 velmoBoardVer = 4;
    QString currFirmwareVersion;
    quint32 firmwareNumber = 0;
    QString pdmCurrFirmwareVersion;
    QString updatesHistory;
    QString pdmUpdatesHistory;
    QVariantList availableFirmwares;
    QDateTime firmwareCheckRequestedAt;
    bool firmwareCheckPending = false;
    QTimer *logTimer = nullptr;       // logDataTimer
    DeviceLink *link = nullptr;       // socket, link timers, reception, send queue
    QString downloadingFileName;
    QString dataFolderPath;
    QByteArray logsListData;
    QByteArray logBuffer;
    QByteArray userLogoData;
    QString logNameToSave;
    quint32 logTotalSize = 0;
    quint8 logRetryCount = 0;
    quint8 skipSkinModeSync = 0;
};
