#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantList>

// What the firmware service reads from its owner (the kernel) at the moment
// it builds a request or judges a reply.
class FirmwareServiceHost
{
public:
    virtual ~FirmwareServiceHost() = default;
    virtual QString currFirmwareVersion() const = 0;      // dash, e.g. "S0.95"
    virtual QString pdmCurrFirmwareVersion() const = 0;   // power module
    virtual QString velmoClientVersion() const = 0;       // this program, e.g. "1.85"
    virtual quint32 pdmSerialNum() const = 0;
    virtual int velmoStatus() const = 0;                  // SocketStatus
};

// The vendor's web service: reachability ping, firmware list and change
// histories, firmware downloads checked against the MD5 digest in the file
// name, the local firmware list, the newer-firmware notice and the check for
// a newer client version. Every request goes through the one network manager
// given at construction, whose finished() lands in webServerReply().
class FirmwareService : public QObject
{
    Q_OBJECT
public:
    static constexpr int FirstPingMs = 500;
    static constexpr int PingIntervalMs = 1200;
    static constexpr int PingTransferTimeoutMs = 900;
    static constexpr int DownloadStallMs = 8000;
    static constexpr int NoticeDelayMs = 2999;

    // One firmware entry: the six name fields, the name, downloaded, installed.
    enum EntryIndex { Kind = 0, Version = 1, SizeKb = 2, Date = 3, Md5 = 4, Rest = 5, FileName = 6,
                      Downloaded = 7, Installed = 8 };

    FirmwareService(FirmwareServiceHost *host, QNetworkAccessManager *manager, QSettings *settings,
                    const QString &dataFolderPath, const QUrl &serviceBase, const QUrl &siteBase,
                    QObject *parent = nullptr);

    void startPinging();               // first ping after 500 ms, then every 1200 ms
    void requestClientVersion();       // sent once at start-up

    bool isServerOnline() const { return serverOnline; }
    QVariantList availableFirmwares() const { return firmwares; }
    QString updatesHistory() const { return dashHistory; }
    QString pdmUpdatesHistory() const { return pdmHistory; }
    QString downloadingFileName() const { return downloading; }
    QString dataFolderPath() const { return dataFolder; }

    // Writes of the kernel's properties: store and notify only on a change.
    void setAvailableFirmwares(const QVariantList &list);
    void setUpdatesHistory(const QString &text);
    void setPdmUpdatesHistory(const QString &text);
    void setDownloadingFileName(const QString &path);
    void setServerOnline(bool online);

    // Request addresses, built from the current values.
    QString pingUrl() const;
    QString firmwareListUrl() const;
    QString updatesHistoryUrl() const;
    QString pdmUpdatesHistoryUrl() const;
    QString clientVersionUrl() const;
    QString folderForLetter(const QString &letter) const;

    // Splits a firmware file name into its six fields; empty when it is none.
    static QStringList firmwareNameFields(const QString &name);
    // The version number of a version text ("S0.95" -> 0.95), 0 when none.
    static float versionNumber(const QString &versionText);
    // A bare file name that cannot reach outside the data folder.
    static bool isPlainFileName(const QString &name);

    // Tests shorten the timers; the program keeps the intervals above.
    void setIntervalScale(double scale);

signals:
    void availableFirmwaresChanged();
    void isServerOnline_Changed(bool online);
    void progressMoving(uint percent);
    void showInfoMessage(QString text);
    void newClientVersionFound(QString verNum);
    // Each ping's outcome: true when the service's answer arrived.
    void pingHandled(bool answered);

public slots:
    void ping_remote_timeout();
    void webServerFileListRequest();
    void webServerReply(QNetworkReply *reply);
    void webServerDownloadFile(const QString &fileName, const QString &firmwareType);
    void webServerUpdateDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void downloadTimeout();
    void getLocalFirmwaresList();
    void deleteLocalFile(const QString &fileName);
    void checkFirmwareVersion();

private:
    QString queryParameters() const;
    QNetworkReply *get(const QString &urlText);
    void pingDeadline();
    void pingOverdue();
    void sendFirmwareListRequest();
    void handleListReply(const QString &body);
    bool handleDownloadCompletion(QNetworkReply *reply, const QByteArray &body);
    static bool sameUrl(const QUrl &url, const QString &text);
    bool noticeFor(const QString &version, const char *storedKey, const char *maxKey, const char *label,
                   QString &message);

    FirmwareServiceHost *host;
    QNetworkAccessManager *manager;
    QSettings *settings;
    QString dataFolder;        // ends with '/'
    QString serviceBase;       // ends with '/'
    QString siteBase;          // ends with '/'

    bool serverOnline = false;
    QVariantList firmwares;
    QString dashHistory;
    QString pdmHistory;
    QString downloading;
    QTimer pingTimer;
    // The ping's own answer time: Qt's transfer timeout aborts a reply whose
    // error is already on its way, so the ping keeps its own timer.
    QTimer pingTimeout;
    QElapsedTimer pingTimeoutArmed;
    QPointer<QNetworkReply> pingReply;
    QTimer downloadTimer;
    QPointer<QNetworkReply> downloadReply;
    bool firmwareCheckPending = false;
    QDateTime firmwareCheckRequestedAt;
    bool noticeGivenWhileConnected = false;
    double scale = 1.0;
};
