#pragma once

// Objects the Qt Quick test runners hand to their documents: a small web
// server on 127.0.0.1, real settings objects filled from the factory image,
// a fake device with standing answers, and a recorder of opened URLs.
#include "customcanitems.h"
#include "customcanstruct.h"
#include "dashfactory.h"
#include "dashimage.h"
#include "dashrecords.h"
#include "hardwaredescription.h"
#include "recordfields.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoextrasettings.h"
#include "velmo.h"
#include "velmosettings.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QVariantList>
#include <memory>
#include <vector>

class FakeDashBootLoader;
class FakeDevice;
class FakeResponder;
class FakeWebService;
class QEventLoop;
class QQmlEngine;

// Answers every request with one fixed body; counts the requests and keeps
// the last request's head.
class TestHttp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int requests READ requests NOTIFY requestsChanged)
    Q_PROPERTY(QString lastRequest READ lastRequest NOTIFY requestsChanged)
public:
    int requests() const { return m_requests; }
    QString lastRequest() const { return m_lastRequest; }

    // Starts (or restarts) serving body; returns the port on 127.0.0.1.
    // With answer false the server takes the request and never answers.
    Q_INVOKABLE int serve(const QString &body, bool answer = true)
    {
        m_body = body.toUtf8();
        m_answer = answer;
        if (!m_server.isListening()) {
            connect(&m_server, &QTcpServer::newConnection, this, &TestHttp::onConnection,
                    Qt::UniqueConnection);
            m_server.listen(QHostAddress::LocalHost, 0);
        }
        return m_server.serverPort();
    }

signals:
    void requestsChanged();

private:
    void onConnection()
    {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                const QByteArray head = s->readAll();
                if (!head.contains("\r\n\r\n"))
                    return;
                m_lastRequest = QString::fromUtf8(head);
                ++m_requests;
                emit requestsChanged();
                if (!m_answer)
                    return;
                QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                        + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
                s->write(reply);
                s->disconnectFromHost();
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    QByteArray m_body;
    bool m_answer = true;
    int m_requests = 0;
    QString m_lastRequest;
};

// A web server on 127.0.0.1 with a table of answers, for the documents: the
// vendor's web service, or the device's own web page. Targets are the path
// with its query, without the leading "/".
class TestWeb : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList requests READ requests NOTIFY requestsChanged)
    Q_PROPERTY(QStringList rawRequests READ rawRequests NOTIFY requestsChanged)
    Q_PROPERTY(int port READ port CONSTANT)
public:
    explicit TestWeb(QObject *parent = nullptr);
    bool listen();
    // Starts both stand-ins and aims the program's web endpoints (the
    // vendor's service and site, the device's web page) at them; false, with
    // a line on stderr, when either cannot listen.
    static bool serveEndpoints(TestWeb &service, TestWeb &webPage);
    int port() const;
    QString baseUrl() const;
    QStringList requests() const;
    QStringList rawRequests() const;

    // The answer to target (prefix: to every target that starts with it).
    // stall: headers and half the body, then nothing; silent: no answer.
    Q_INVOKABLE void answer(const QString &target, int status, const QString &body, bool prefix = false,
                            bool stall = false, bool silent = false);
    // Forgets the answers (every target gets 404) and the requests seen.
    Q_INVOKABLE void reset();
    // The number of requests whose target starts with prefix.
    Q_INVOKABLE int count(const QString &prefix) const;

signals:
    void requestsChanged();

private:
    FakeWebService *m_web = nullptr;
    int m_cleared = 0;
};

// Real settings objects for the page tests, and the bytes they write.
class TestSettings : public QObject
{
    Q_OBJECT
public:
    // A dash settings tree read from the factory image: the common record's
    // factory content in an otherwise zeroed image; no change flag raised.
    Q_INVOKABLE VelmoSettings *dashFromFactory()
    {
        auto image = std::make_unique<QByteArray>(DashImage::Size, '\0');
        auto *common = reinterpret_cast<CommonSettingsStruct *>(image->data() + DashImage::CommonOffset);
        DashFactory::writeCommonSettings(*common, 0);
        auto *dash = new VelmoSettings(this);
        dash->fromStruct(reinterpret_cast<const quint8 *>(image->constData()));
        m_images.push_back(std::move(image));
        return dash;
    }

    // The common record as the dash settings write it now, one number per
    // byte.
    Q_INVOKABLE QVariantList commonRecord(VelmoSettings *dash) const
    {
        CommonSettingsStruct record{};
        dash->commonSettings()->toStruct(&record);
        return bytesOf(record);
    }

    // One sensor's record as the apply writes it, one number per byte.
    Q_INVOKABLE QVariantList sensorRecord(TheSensorConfig *sensor) const
    {
        SensorConfigStruct record{};
        sensor->toStruct(record);
        return bytesOf(record);
    }

    // One custom analog record as the dash settings write it now (its 304
    // bytes, the dash's own bytes 36..39 as zero), one number per byte.
    Q_INVOKABLE QVariantList customAnalogRecord(VelmoSettings *dash, int index) const
    {
        CustomAnalogSensorStruct record{};
        const auto list = dash->customAnalogSensors();
        if (index >= 0 && index < list.size())
            list.at(index)->toStruct(&record);
        const auto *bytes = reinterpret_cast<const quint8 *>(&record);
        QVariantList out;
        for (size_t i = 0; i < sizeof(record); ++i)
            out.append(int(bytes[i]));
        return out;
    }

    // A path in a folder of this run's own, for files a test has written.
    Q_INVOKABLE QString scratchPath(const QString &name) const { return m_scratch.filePath(name); }
    // Writes the bytes (one number each) to path; false when it cannot.
    Q_INVOKABLE bool writeBytes(const QString &path, const QVariantList &bytes) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray data;
        for (const QVariant &v : bytes)
            data.append(char(quint8(v.toInt())));
        return file.write(data) == data.size();
    }

    // The bytes as a compressed block (big-endian length, then zlib), as
    // the dash and the program's files carry them.
    Q_INVOKABLE QVariantList compressed(const QVariantList &bytes) const
    {
        QByteArray data;
        for (const QVariant &v : bytes)
            data.append(char(quint8(v.toInt())));
        const QByteArray packed = qCompress(data);
        QVariantList out;
        for (char c : packed)
            out.append(int(quint8(c)));
        return out;
    }

    // Where the common record keeps a setting (the record table's offset).
    Q_INVOKABLE int commonOffset(VelmoSettings *dash, const QString &property) const
    {
        const FieldDescriptor *d = RecordFields::fieldDescriptor(dash->commonSettings(), property.toUtf8());
        return d ? d->offset : -1;
    }

    // Where the extra settings image keeps CAN analog input `slot` of the
    // dash, and that input's record as the apply writes it.
    Q_INVOKABLE int canAnalogInputOffset(int slot) const
    {
        return int(offsetof(VelmoExtraSettingsStruct, customCan) + offsetof(VelmoCustomCanStruct, canAnalogInputs)
                   + slot * sizeof(VelmoCanAnalogInputStruct));
    }
    Q_INVOKABLE QVariantList canAnalogInputRecord(VelmoUserCanAnalogInput *input) const
    {
        VelmoCanAnalogInputStruct record{};
        if (input)
            input->toStruct(record);
        return bytesOf(record);
    }

    // Bytes offset .. offset + length - 1 of the kernel's power-module
    // settings image (what an apply wrote), one number per byte.
    Q_INVOKABLE QVariantList pdmImageBytes(QObject *kernel, int offset, int length) const
    {
        QVariantList out;
        auto *velmo = qobject_cast<Velmo *>(kernel);
        if (!velmo || offset < 0 || length < 0 || offset + length > int(PdmImage::ImageSize))
            return out;
        const quint8 *image = velmo->pdmImage();
        for (int i = offset; i < offset + length; ++i)
            out.append(int(image[i]));
        return out;
    }

    // The power module's hardware description of board variant 1 or 2, as
    // the kernel hands it to the pages.
    Q_INVOKABLE QVariantMap pdmDescription(int variant) const
    {
        QVariantMap map;
        fillPdmHardwareDescription(map, quint8(variant));
        return map;
    }

private:
    template<typename Record>
    static QVariantList bytesOf(const Record &record)
    {
        const auto *bytes = reinterpret_cast<const quint8 *>(&record);
        QVariantList out;
        for (size_t i = 0; i < sizeof(record); ++i)
            out.append(int(bytes[i]));
        return out;
    }

    std::vector<std::unique_ptr<QByteArray>> m_images;
    QTemporaryDir m_scratch;
};

// A dash on 127.0.0.1 with standing answers (it connects, stays online and
// is in step), for screens that talk to the device. Frames the program sends
// are readable as maps: action, command (or data type), parameter, payload
// (one number per byte, as sent) and data (a data message's payload unpacked).
class TestDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int port READ port CONSTANT)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY framesChanged)
    Q_PROPERTY(bool hasClient READ hasClient NOTIFY clientChanged)
    // While set, the dash hangs up on every connection before it reads a
    // byte: the program stays offline and keeps trying. Setting it drops
    // the present connection; clearing it lets the next attempt in.
    Q_PROPERTY(bool refusing READ refusing WRITE setRefusing NOTIFY refusingChanged)
    // While cleared, the device answers every settings check "differs".
    Q_PROPERTY(bool settingsInStep READ settingsInStep WRITE setSettingsInStep NOTIFY settingsInStepChanged)
public:
    explicit TestDevice(QObject *parent = nullptr);
    ~TestDevice() override;
    // Takes the single-instance guard, listens on 127.0.0.1 and aims the
    // program's device endpoint at it; call before the kernel is created.
    bool start();
    int port() const;
    int frameCount() const;
    bool hasClient() const;
    bool refusing() const { return m_refusing; }
    void setRefusing(bool refusing);
    bool settingsInStep() const;
    void setSettingsInStep(bool inStep);

    // What the kernel has queued for the device and not sent yet, oldest
    // first, as [action, command or data type, parameter]; the link's own
    // keep-alives are left out.
    Q_INVOKABLE QVariantList queued(QObject *kernel) const;

    // Every frame received since the last clear.
    Q_INVOKABLE QVariantList frames() const;
    // The frames with the given action (0 data, 1 command) and type/command.
    Q_INVOKABLE QVariantList framesOf(int action, int typeOrCommand) const;
    Q_INVOKABLE void clearFrames();
    Q_INVOKABLE void sendCommand(int command, int parameter);
    // A command answer with its extra byte (a gear or input number) and,
    // when given, signed 32-bit numbers in the header from byte 16 on.
    Q_INVOKABLE void sendCommandWith(int command, int parameter, int extraByte, const QVariantList &words = {});
    Q_INVOKABLE void sendData(int type, int parameter, const QVariantList &payload);
    // Drops the connection (the program sees the link go down).
    Q_INVOKABLE void dropClient();
    // The total distance the dash answers trip requests with (0.1 km).
    Q_INVOKABLE void setTripTotal(double total);
    // The dash's firmware version as its four characters ("S114" is shown
    // as S1.14); empty for the standing one.
    Q_INVOKABLE void setDashFirmware(const QString &fourCharacters);
    // The log list the dash answers the logs screen with (one number per
    // byte), and the log file it sends when asked for any log.
    Q_INVOKABLE void setLogList(const QVariantList &bytes);
    Q_INVOKABLE void setLogFile(const QVariantList &bytes);
    // A data frame's payload as the program packed it (gzip), unpacked;
    // empty when it is not a sound stream.
    Q_INVOKABLE QVariantList unpacked(const QVariantList &payload) const;
    // The dash's boot loader takes over the link until endBootLoader(),
    // which brings back the standing answers on a new connection.
    Q_INVOKABLE void startBootLoader();
    Q_INVOKABLE void endBootLoader();
    // The image the boot loader has taken so far, as an upper-case MD5, and
    // its length.
    Q_INVOKABLE QString bootLoaderImageMd5() const;
    Q_INVOKABLE int bootLoaderImageSize() const;

    // The fake plays the power module (true) or the dash (false); the link is
    // dropped, so the program reconnects to the new role.
    Q_INVOKABLE void playModule(bool module);
    // The module's live message from a map of PdmRealtimeData field names
    // (lists for the list fields; missing fields 0); sent at once by
    // sendLive(), and streamed every intervalMs after the program's start
    // command by streamLive(intervalMs) (0: no stream).
    Q_INVOKABLE void setLive(const QVariantMap &fields);
    Q_INVOKABLE void sendLive();
    Q_INVOKABLE void streamLive(int intervalMs);
    // A power-module image (one number per byte) of the right size whose
    // CRC holds.
    Q_INVOKABLE bool pdmImageSound(const QVariantList &image) const;

signals:
    void framesChanged();
    void clientChanged();
    void refusingChanged();
    void settingsInStepChanged();

private:
    bool m_refusing = false;
    FakeDevice *m_device = nullptr;
    FakeResponder *m_responder = nullptr;
    FakeDashBootLoader *m_bootLoader = nullptr;
};

// Records the URLs the documents ask the desktop to open (web pages, files)
// instead of opening them.
class TestUrls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)
public:
    explicit TestUrls(QObject *parent = nullptr);
    ~TestUrls() override;
    QStringList opened() const { return m_opened; }
    Q_INVOKABLE void clear();
public slots:
    void openUrl(const QUrl &url);
signals:
    void openedChanged();
private:
    QStringList m_opened;
};

// Runs the real event loop until a signal has come a number of times and
// notes the longest time the loop went without a turn meanwhile (a precise
// 1 ms timer measures the time between its ticks). The test runner's own
// waits cannot measure this: they sleep 10 ms between their turns.
class TestLoopGap : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double signalGap READ signalGap)
public:
    explicit TestLoopGap(QObject *parent = nullptr);
    // Returns the longest gap in ms, or -1 when the signal did not come
    // `count` times within timeoutMs (a bound for a stuck test only).
    Q_INVOKABLE double runUntil(QObject *sender, const QString &signal, int count, int timeoutMs);
    // Of the last run: the longest gap that ended the turn in which the
    // signal came (the work done for it).
    double signalGap() const { return m_signalGapNs / 1e6; }
private slots:
    void signalled();
private:
    QEventLoop *m_loop = nullptr;
    int m_left = 0;
    bool m_signalled = false;
    qint64 m_signalGapNs = 0;
};

// Log files for the logs screens: logs with laps or without GPS written
// where a test wants them, and file bytes to compare.
class TestLogs : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // A log of lapSeconds.size() laps driven on a circle, rate Hz, with the
    // start line in its header when withStartLine; returns success.
    Q_INVOKABLE bool writeLapLog(const QString &path, const QVariantList &lapSeconds, int rate, int version,
                                 bool withStartLine) const;
    // A log of two sensors and no GPS channel.
    Q_INVOKABLE bool writeNoGpsLog(const QString &path) const;
    // The bytes of a file, one number per byte (empty when unreadable).
    Q_INVOKABLE QVariantList fileBytes(const QString &path) const;
    Q_INVOKABLE bool writeBytes(const QString &path, const QVariantList &bytes) const;
    Q_INVOKABLE bool exists(const QString &path) const;
    Q_INVOKABLE bool remove(const QString &path) const;
    // The folder the program keeps its log files in.
    Q_INVOKABLE QString logsFolder() const;
    // A fresh folder for a test's own files, removed with the runner.
    Q_INVOKABLE QString scratchFolder() const;
    Q_INVOKABLE QString fileUrl(const QString &path) const;
};

class QQuickItem;

// What a user sees at a point of the window, for the documents (the hit
// test of scenehit.h, which knows which items draw).
class TestScene : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The item seen at (x, y) of item, searched from the top of its window.
    Q_INVOKABLE QQuickItem *topmostAt(QQuickItem *item, qreal x, qreal y) const;
    // Whether nothing covers the centre of item.
    Q_INVOKABLE bool uncovered(QQuickItem *item) const;
};

namespace QmlTestObjects {
// Gives the engine testHttp, testSettings, testUrls and testScene (and
// testDevice when given), and collects its QML warnings as failures.
void install(QQmlEngine *engine, TestDevice *device = nullptr);
}
