#pragma once

#include "fakedevice.h"
#include "outgoingframe.h"
#include "standincontent.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <functional>

class FakeDashBootLoader;
class FakePdmBootLoader;

// A dash or power module worth trying the program with, on top of a
// FakeDevice: it keeps a settings image and applies every settings message
// to it as the device does (each dash part at its offset, the power
// module's whole image), answers the settings checks by comparing CRCs,
// returns its image on GetSettings, lists and serves logs with both log
// protocols, streams the power module's live data, answers the dash's trip,
// raw-input and calibration requests, and restarts into the tests' boot
// loaders for a firmware upload. Every message received or sent becomes one
// line through `trace`.
class StandIn : public QObject
{
    Q_OBJECT
public:
    enum class Role { Dash, PowerModule, DashBoot, PowerModuleBoot };

    struct Options
    {
        Role role = Role::Dash;
        // The dash's keep-alive version, four characters ("S094": a firmware
        // with the older 16588-byte image; up to "S114": the older log protocol).
        QByteArray firmware = StandInContent::DefaultDashFirmware;
        QByteArray image;          // the image to start from; empty: the generated one
        QString stateDir;          // the image is kept in this folder between runs
        QString logsDir;           // the ".vlog" files offered; empty: two generated logs
        int liveIntervalMs = 200;  // the power module's live stream
        int logChunk = 8192;       // bytes of log a LogFileData message carries
        quint8 boardVariant = 2;   // the power module's board variant, told with its keep-alive
    };

    // Plays the device on an existing FakeDevice (takes over its onFrame).
    StandIn(FakeDevice *device, const Options &options, QObject *parent = nullptr);
    // Plays it on a FakeDevice of its own; listen() opens it.
    explicit StandIn(const Options &options, QObject *parent = nullptr);
    ~StandIn() override;

    bool listen(quint16 port = 0) { return dev->listen(port); }   // 127.0.0.1 only
    FakeDevice *device() const { return dev; }
    Role role() const { return opts.role; }

    // The settings image: the dash's (28876 or 16588 bytes) or the power module's.
    QByteArray image() const { return img; }
    // Replaces the image (the size must be the role's; false otherwise).
    bool setImage(const QByteArray &image);
    int imageSize() const { return imageSizeFor(opts.role, opts.firmware); }
    // The image size of a role (and for the dash, of its firmware).
    static int imageSizeFor(Role role, const QByteArray &firmware);
    // The CRC the settings check compares with.
    quint32 imageCrc() const;
    // Problems met while taking the options (image, state, logs); empty if none.
    QStringList problems() const { return issues; }

    const QList<StandInContent::Log> &logs() const { return logFiles; }
    // The firmware the boot loader took in the last finished upload.
    QByteArray firmwareReceived() const { return firmware; }

    bool isStreaming() const { return liveTimer.isActive(); }
    int liveMessagesSent() const { return liveSent; }

    // One line per message received or sent; none when empty.
    std::function<void(const QString &line)> trace;

signals:
    void imageChanged();
    void liveStopped();
    void logComplete(int index);
    void firmwareComplete();

private:
    struct Transfer
    {
        int index = -1;
        quint32 total = 0;
    };

    void setUp();
    void takeImage();
    void saveState() const;
    QString statePath() const;
    static bool isDash(Role role) { return role == Role::Dash || role == Role::DashBoot; }
    bool isDash() const { return isDash(opts.role); }
    quint32 firmwareNumber() const;

    void onFrame(const FakeDevice::Received &r);
    QString onData(const FakeDevice::Received &r);
    QString onDashCommand(const FakeDevice::Received &r);
    QString onModuleCommand(const FakeDevice::Received &r);
    QString storeDashPart(const OutgoingFrame::DashRange &range, const QByteArray &payload);
    QString storeModuleImage(const FakeDevice::Received &r);
    bool passwordAccepted(const Frame::FrameHeader &h) const;
    QString startLog(quint32 index);
    QString sendLogFrom(quint32 offset);
    QString calibration(const FakeDevice::Received &r);
    void startLive();
    void stopLive(const QString &why);
    void sendLive();
    void enterBootLoader();
    void uploadFinished(const QByteArray &received, const QStringList &errors);
    void restartRunning();
    void onClientConnected();

    void sendCommand(quint8 command, quint32 parameter, quint8 extraByte = 0, const QString &what = QString());
    void sendHeader(const Frame::FrameHeader &h, const QString &what);
    void sendData(quint8 type, quint32 parameter, const QByteArray &payload, const QString &what = QString());
    void line(const char *direction, bool isCommand, quint8 code, quint32 parameter, qsizetype size,
              const QString &crc, const QString &what, const QTime &at = QTime());
    static QString clockText(const QTime &at = QTime());

    FakeDevice *dev;
    Options opts;
    QByteArray img;
    QStringList issues;
    QList<StandInContent::Log> logFiles;
    Transfer transfer;
    QByteArray refLap;
    QByteArray firmware;
    quint8 skinMode = 0;
    QTimer liveTimer;
    QElapsedTimer clock;
    int liveSent = 0;
    QPointer<FakeDashBootLoader> dashBoot;
    QPointer<FakePdmBootLoader> moduleBoot;
    bool handling = false;
    QStringList pendingLines;
};
