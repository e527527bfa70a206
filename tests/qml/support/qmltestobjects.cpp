#include "qmltestobjects.h"

#include "fakedashbootloader.h"
#include "fakedevice.h"
#include "fakeresponder.h"
#include "framecodec.h"
#include "pdmimage.h"
#include "pdmrealtimedatastruct.h"
#include "fakewebservice.h"
#include "runguard.h"
#include "scenehit.h"
#include "gpstrack.h"
#include "testsupport.h"
#include "velmoenums.h"
#include "vlogfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QDesktopServices>
#include <QtEndian>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

TestDevice::TestDevice(QObject *parent)
    : QObject(parent)
{
}

TestDevice::~TestDevice() = default;

bool TestDevice::start()
{
    // A second call returns true without opening a second link.
    if (m_device)
        return true;
    // Only the primary instance opens the link.
    if (!runGuard().tryToRun())
        return false;
    // The fake always starts in the dash role; playModule switches it later.
    m_device = new FakeDevice(FakeDevice::Role::Dash, this);
    if (!m_device->listen())
        return false;
    // The responder is built on the device, so a device must exist before any responder-backed
    // setter has an effect.
    m_responder = new FakeResponder(m_device, this);
    connect(m_device, &FakeDevice::frameReceived, this, &TestDevice::framesChanged);
    // Hung up on before anything it sent is read (connected ahead of the rest).
    connect(m_device, &FakeDevice::clientConnected, this, [this] {
        if (m_refusing)
            m_device->closeClient();
    });
    connect(m_device, &FakeDevice::clientConnected, this, &TestDevice::clientChanged);
    // The port comes from the fake's own listen, so it is only known here, after listen succeeded.
    qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
    qputenv("VELMO_DEVICE_PORT", QByteArray::number(m_device->port()));
    return true;
}

int TestDevice::port() const
{
    return m_device ? m_device->port() : 0;
}

int TestDevice::frameCount() const
{
    // Counts every frame held since the last clearFrames, whatever its action.
    return m_device ? int(m_device->received().size()) : 0;
}

bool TestDevice::hasClient() const
{
    return m_device && m_device->hasClient();
}

// Each entry is cut to its low byte: 256 becomes 0, and -1 becomes 255.
static QByteArray bytesOf(const QVariantList &list)
{
    QByteArray bytes;
    bytes.reserve(list.size());
    for (const QVariant &v : list)
        bytes.append(char(quint8(v.toInt())));
    return bytes;
}

static QVariantList byteList(const QByteArray &bytes)
{
    QVariantList out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(int(quint8(c)));
    return out;
}

// Converts one received frame to the map shape the documents read; keys match the TestDevice class
// comment.
static QVariantMap frameMap(const FakeDevice::Received &r)
{
    return {
        { QStringLiteral("action"), int(r.header.action) },
        { QStringLiteral("command"), int(r.header.dataOrCommand) },
        { QStringLiteral("parameter"), double(r.header.parameter) },
        // The header's password block, as lower-case hex.
        { QStringLiteral("passwordHash"),
          QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(r.header.passwordHash),
                                         Frame::PasswordHashSize).toHex()) },
        { QStringLiteral("payload"), byteList(r.payload) },
        // A data message's payload as the dash unpacks it.
        { QStringLiteral("data"), r.isCommand() ? QVariantList() : byteList(gzipUncompress(r.payload)) },
    };
}

QVariantList TestDevice::frames() const
{
    QVariantList out;
    if (m_device) {
        for (const auto &r : m_device->received())
            out.append(frameMap(r));
    }
    return out;
}

QVariantList TestDevice::framesOf(int action, int typeOrCommand) const
{
    QVariantList out;
    if (m_device) {
        for (const auto &r : m_device->received()) {
            // Both the action and the type/command must match; for example, (1, 5) returns only
            // command frames with command 5.
            if (r.header.action == action && r.header.dataOrCommand == typeOrCommand)
                out.append(frameMap(r));
        }
    }
    return out;
}

void TestDevice::clearFrames()
{
    if (m_device) {
        m_device->clearReceived();
        // Emitted by hand because clearing does not pass through frameReceived.
        emit framesChanged();
    }
}

void TestDevice::sendCommand(int command, int parameter)
{
    if (m_device)
        m_device->sendCommand(quint8(command), quint32(parameter));
}

void TestDevice::sendCommandWith(int command, int parameter, int extraByte, const QVariantList &words)
{
    if (!m_device)
        return;
    // The header is built with the fake's own sender id, so it looks like any other frame from the
    // dash.
    Frame::FrameHeader h = Frame::commandHeader(quint8(command), quint32(parameter), m_device->senderId(),
                                                quint8(extraByte));
    auto *bytes = reinterpret_cast<quint8 *>(&h);
    // Words go at byte 16 and onward, four bytes each, and stop at byte 80. At most 16 words fit:
    // i = 15 ends at 16 + 64 = 80, and i = 16 would need 84. Extra entries are ignored.
    for (int i = 0; i < words.size() && 16 + 4 * (i + 1) <= 80; ++i)
        qToLittleEndian<qint32>(words.at(i).toInt(), bytes + 16 + 4 * i);
    // Sealed after the words go in, so the sealed header includes them.
    Frame::sealHeader(h);
    m_device->sendCommand(h);
}

void TestDevice::sendData(int type, int parameter, const QVariantList &payload)
{
    if (!m_device)
        return;
    QByteArray bytes;
    bytes.reserve(payload.size());
    // Same low-byte cut as bytesOf.
    for (const QVariant &v : payload)
        bytes.append(char(quint8(v.toInt())));
    m_device->sendData(quint8(type), quint32(parameter), bytes);
}

QVariantList TestDevice::unpacked(const QVariantList &payload) const
{
    QByteArray packed;
    packed.reserve(payload.size());
    for (const QVariant &v : payload)
        packed.append(char(quint8(v.toInt())));
    // The input is rebuilt into raw bytes first, because gzipUncompress works on the packed stream
    // as a whole.
    const QByteArray bytes = gzipUncompress(packed);
    QVariantList out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(int(quint8(c)));
    return out;
}

void TestDevice::dropClient()
{
    if (m_device) {
        m_device->closeClient();
        // Emitted even with no client connected, so a binding on hasClient always re-reads.
        emit clientChanged();
    }
}

void TestDevice::setRefusing(bool refusing)
{
    if (refusing == m_refusing)
        return;
    m_refusing = refusing;
    // Turning refusal on also cuts the present connection. Turning it off only lets the next
    // connection attempt through.
    if (refusing)
        dropClient();
    emit refusingChanged();
}

bool TestDevice::settingsInStep() const
{
    // Reports true before start, when no responder exists yet.
    return !m_responder || m_responder->settingsInStep;
}

void TestDevice::setSettingsInStep(bool inStep)
{
    // Silently ignored before start; no change signal is emitted then.
    if (!m_responder || inStep == m_responder->settingsInStep)
        return;
    m_responder->settingsInStep = inStep;
    emit settingsInStepChanged();
}

QVariantList TestDevice::queued(QObject *kernel) const
{
    QVariantList out;
    auto *velmo = qobject_cast<Velmo *>(kernel);
    if (!velmo)
        return out;
    // Reads the kernel's own send queue, oldest first, without draining it.
    for (const SendQueueEntry &e : velmo->deviceLink()->queue()->pending()) {
        // Keep-alive commands are skipped, so a test sees only the traffic it caused.
        if (e.action == VelmoEnums::CommandMessage && e.dataOrCommand == VelmoEnums::KeepOnline)
            continue;
        out.append(QVariant(QVariantList{int(e.action), int(e.dataOrCommand), double(e.parameter)}));
    }
    return out;
}

void TestDevice::setTripTotal(double total)
{
    if (m_responder)
        m_responder->tripTotal = quint32(total);
}

void TestDevice::setDashFirmware(const QString &fourCharacters)
{
    if (!m_responder)
        return;
    const QByteArray text = fourCharacters.toLatin1();
    // Any other length, including empty, restores the responder's standing firmware value.
    if (text.size() != 4) {
        m_responder->dashFirmware = FakeResponder::DashFirmware;
        return;
    }
    // The four characters become one little-endian word, so the first character is the lowest
    // byte.
    m_responder->dashFirmware = qFromLittleEndian<quint32>(text.constData());
}

void TestDevice::setLogList(const QVariantList &bytes)
{
    if (m_responder)
        m_responder->logList = bytesOf(bytes);
}

void TestDevice::setLogFile(const QVariantList &bytes)
{
    if (m_responder)
        m_responder->logFile = bytesOf(bytes);
}

void TestDevice::startBootLoader()
{
    // Does nothing before start or while a boot loader is already running.
    if (!m_device || m_bootLoader)
        return;
    m_bootLoader = new FakeDashBootLoader(m_device, this);
}

void TestDevice::endBootLoader()
{
    if (!m_device || !m_bootLoader)
        return;
    delete m_bootLoader;
    m_bootLoader = nullptr;
    // The boot loader's raw-byte hook is cleared so frames are parsed normally again.
    m_device->onRawBytes = nullptr;
    // A fresh responder replaces the old one. Trip total, firmware, logs, live message and
    // settingsInStep all return to their standing values.
    delete m_responder;
    m_responder = new FakeResponder(m_device, this);
    // Dropping the client forces the program to reconnect and meet the new responder.
    dropClient();
}

QString TestDevice::bootLoaderImageMd5() const
{
    // Returns an empty string when no boot loader is running. The hash covers only the bytes
    // received so far.
    return m_bootLoader ? QString::fromLatin1(QCryptographicHash::hash(m_bootLoader->received(),
                                                                       QCryptographicHash::Md5).toHex().toUpper())
                        : QString();
}

int TestDevice::bootLoaderImageSize() const
{
    return m_bootLoader ? int(m_bootLoader->received().size()) : 0;
}

bool TestDevice::pdmImageSound(const QVariantList &image) const
{
    QByteArray bytes;
    bytes.reserve(image.size());
    for (const QVariant &v : image)
        bytes.append(char(quint8(v.toInt())));
    return PdmImage::isSound(bytes);
}

void TestDevice::playModule(bool module)
{
    if (!m_device)
        return;
    // Changing the role while connected would confuse the program's open session, hence the drop
    // below.
    m_device->setRole(module ? FakeDevice::Role::PowerModule : FakeDevice::Role::Dash);
    if (m_responder)
        m_responder->setLiveInterval(0);
    dropClient();
}

namespace {
// Copies min(N, list size) entries and truncates each to T. Entries it does not reach keep their
// old value, which is zero in setLive. A non-list value gives an empty list and copies nothing.
template<typename T, size_t N>
void putList(T (&out)[N], const QVariant &value)
{
    const QVariantList list = value.toList();
    for (size_t i = 0; i < N && i < size_t(list.size()); ++i)
        out[i] = T(list.at(int(i)).toLongLong());
}
} // namespace

void TestDevice::setLive(const QVariantMap &f)
{
    if (!m_responder)
        return;
    // Zero-initialised, so every field missing from the map stays 0.
    PdmRealtimeMessage m{};
    pdmRealtimeDataStruct &d = m.data;
    // A missing key gives an invalid QVariant, whose toLongLong is 0.
    auto u32 = [&](const char *name) { return quint32(f.value(QLatin1String(name)).toLongLong()); };
    d.pdmSerialNumber = u32("pdmSerialNumber");
    // Read through toInt and narrowed to 16 bits, so negative temperatures keep their sign.
    d.boardTemperature = qint16(f.value(QStringLiteral("boardTemperature")).toInt());
    d.stmTemperature = qint16(f.value(QStringLiteral("stmTemperature")).toInt());
    d.totalCurrent = quint16(u32("totalCurrent"));
    d.battVoltage = quint16(u32("battVoltage"));
    d.inputsState = u32("inputsState");
    d.outputsState = u32("outputsState");
    d.outputsOvercurrentFlags = u32("outputsOvercurrentFlags");
    d.outputsFaultFlags = u32("outputsFaultFlags");
    d.pdmFlags = u32("pdmFlags");
    d.pdmCAN_DI = u32("pdmCAN_DI");
    putList(d.doz124AdcValues, f.value(QStringLiteral("doz124AdcValues")));
    putList(d.outputsRetriesDone, f.value(QStringLiteral("outputsRetriesDone")));
    putList(d.outputsCurrent, f.value(QStringLiteral("outputsCurrent")));
    putList(d.pwmDuties, f.value(QStringLiteral("pwmDuties")));
    putList(d.functionsState, f.value(QStringLiteral("functionsState")));
    putList(d.countersValue, f.value(QStringLiteral("countersValue")));
    putList(d.pdmCAN_AI, f.value(QStringLiteral("pdmCAN_AI")));
    putList(m.ecuSensors, f.value(QStringLiteral("ecuSensors")));
    // The responder keeps the raw struct bytes; its field layout is exactly what goes out on the
    // wire.
    m_responder->liveMessage = QByteArray(reinterpret_cast<const char *>(&m), int(sizeof m));
}

void TestDevice::sendLive()
{
    if (!m_responder)
        return;
    // If no live message was ever set, one with every field 0 is built first.
    if (m_responder->liveMessage.isEmpty())
        setLive({});
    m_responder->sendLive();
}

void TestDevice::streamLive(int intervalMs)
{
    if (!m_responder)
        return;
    if (m_responder->liveMessage.isEmpty())
        setLive({});
    // An interval of 0 stops the stream.
    m_responder->setLiveInterval(intervalMs);
}

TestWeb::TestWeb(QObject *parent)
    : QObject(parent)
    , m_web(new FakeWebService(this))
{
    // Each request the fake records is forwarded as requestsChanged, so QML bindings on requests
    // refresh.
    connect(m_web, &FakeWebService::requested, this, &TestWeb::requestsChanged);
}

bool TestWeb::listen()
{
    return m_web->listen();
}

bool TestWeb::serveEndpoints(TestWeb &service, TestWeb &webPage)
{
    // The short-circuit means webPage is not started when service fails.
    if (!service.listen() || !webPage.listen()) {
        std::fprintf(stderr, "the web stand-ins cannot listen on 127.0.0.1\n");
        return false;
    }
    qputenv("VELMO_SERVICE_URL", service.baseUrl().toUtf8());
    qputenv("VELMO_SITE_URL", service.baseUrl().toUtf8());
    qputenv("VELMO_DEVICE_WEB_PORT", QByteArray::number(webPage.port()));
    return true;
}

int TestWeb::port() const
{
    return m_web->baseUrl().port();
}

QString TestWeb::baseUrl() const
{
    return m_web->baseUrl().toString();
}

QStringList TestWeb::requests() const
{
    // Skips the requests the fake held when reset last ran.
    return m_web->requests().mid(m_cleared);
}

QStringList TestWeb::rawRequests() const
{
    QStringList out;
    const QList<QByteArray> raw = m_web->rawRequests();
    // Starts at the same offset as requests(), so both lists stay aligned entry for entry.
    for (qsizetype i = m_cleared; i < raw.size(); ++i)
        out << QString::fromUtf8(raw.at(i));
    return out;
}

void TestWeb::answer(const QString &target, int status, const QString &body, bool prefix, bool stall, bool silent)
{
    FakeWebService::Answer a;
    a.body = body.toUtf8();
    a.status = status;
    a.stall = stall;
    a.silent = silent;
    // Prefix answers go into a separate table from exact targets.
    if (prefix)
        m_web->setPrefixAnswer(target, a);
    else
        m_web->setAnswer(target, a);
}

void TestWeb::reset()
{
    m_web->clear();
    // Stores how many requests the fake still holds, so later reads start after them.
    m_cleared = int(m_web->requests().size());
    emit requestsChanged();
}

int TestWeb::count(const QString &prefix) const
{
    int n = 0;
    // Goes through requests(), so only requests since the last reset are counted.
    for (const QString &t : requests())
        n += t.startsWith(prefix) ? 1 : 0;
    return n;
}

TestUrls::TestUrls(QObject *parent)
    : QObject(parent)
{
    // Every desktop open for these schemes is routed to openUrl on this object instead of a real
    // handler.
    for (const char *scheme : { "http", "https", "file", "mailto" })
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
}

TestUrls::~TestUrls()
{
    // The handlers are removed before the object dies, so QDesktopServices never calls a deleted
    // receiver.
    for (const char *scheme : { "http", "https", "file", "mailto" })
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestUrls::clear()
{
    m_opened.clear();
    emit openedChanged();
}

void TestUrls::openUrl(const QUrl &url)
{
    m_opened.append(url.toString());
    emit openedChanged();
}

// The folder of path, made when missing.
static bool folderFor(const QString &path)
{
    // mkpath also returns true when the folder already exists.
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

bool TestLogs::writeLapLog(const QString &path, const QVariantList &lapSeconds, int rate, int version,
                           bool withStartLine) const
{
    TrackGen::Circle c;
    c.rateHz = rate;
    QVector<double> laps;
    for (const QVariant &v : lapSeconds)
        laps.append(v.toDouble());
    QVector<VlogGpsFix> fixes;
    // Generates fixes for the given lap times at rateHz samples per second around a circle.
    for (const TrackGen::Fix &f : c.drive(laps))
        fixes.append(TrackGen::toRecord(f));
    VlogFixture fx;
    fx.version = quint8(version);
    fx.logRate = quint8(rate);
    // The record count matches the GPS fix count, so the sensor wave and the GPS channel have
    // equal length.
    fx.recordsCount = quint32(fixes.size());
    fx.addSensor(2, VlogFixture::wave(fx.recordsCount, 100, 0, 30));
    fx.addGps(fixes);
    // Without a start line, the header's start fields keep the fixture's defaults.
    if (withStartLine) {
        double lat, lon, course;
        c.startPoint(lat, lon, course);
        fx.startPointLat = float(lat);
        fx.startPointLon = float(lon);
        fx.startPointCourse = float(course);
    }
    return folderFor(path) && fx.write(path);
}

bool TestLogs::writeNoGpsLog(const QString &path) const
{
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 25;
    // 200 records at 25 Hz make an 8-second log.
    fx.recordsCount = 200;
    fx.addSensor(1, VlogFixture::wave(fx.recordsCount, 100, 0, 30));
    fx.addSensor(2, VlogFixture::wave(fx.recordsCount, 50, 10, 20));
    return folderFor(path) && fx.write(path);
}

QVariantList TestLogs::fileBytes(const QString &path) const
{
    QFile f(path);
    // Returns an empty list when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? byteList(f.readAll()) : QVariantList();
}

bool TestLogs::writeBytes(const QString &path, const QVariantList &bytes) const
{
    return folderFor(path) && VlogFixture::writeBytes(path, bytesOf(bytes));
}

bool TestLogs::exists(const QString &path) const
{
    return QFile::exists(path);
}

bool TestLogs::remove(const QString &path) const
{
    return QFile::remove(path);
}

QString TestLogs::logsFolder() const
{
    // The logs folder is built from the platform's generic data location plus "/Velmo".
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velmo");
}

QString TestLogs::scratchFolder() const
{
    // Each call makes a new folder; none is reused.
    auto *dir = new QTemporaryDir;
    dir->setAutoRemove(true);
    // Kept until the runner ends.
    static std::vector<std::unique_ptr<QTemporaryDir>> kept;
    kept.emplace_back(dir);
    return dir->path();
}

QString TestLogs::fileUrl(const QString &path) const
{
    return QUrl::fromLocalFile(path).toString();
}

TestLoopGap::TestLoopGap(QObject *parent)
    : QObject(parent)
{
}

double TestLoopGap::runUntil(QObject *sender, const QString &signal, int count, int timeoutMs)
{
    const QMetaObject *meta = sender ? sender->metaObject() : nullptr;
    // Appends "()" to the name, so only signals without parameters can be found.
    const int index = meta ? meta->indexOfSignal(QMetaObject::normalizedSignature(qPrintable(signal + "()"))) : -1;
    // A null sender, an unknown signal or a count below 1 returns -1 at once without running the
    // loop.
    if (index < 0 || count < 1)
        return -1;
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("signalled()"));
    // Connects through QMetaMethod, because the signal is only known by its name at run time.
    const QMetaObject::Connection c = connect(sender, meta->method(index), this, slot);
    QEventLoop loop;
    m_loop = &loop;
    m_left = count;
    QElapsedTimer since;
    qint64 longestNs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    // Each tick measures the time since the previous tick; a long value means the loop was busy.
    // For example, ticks at 0, 1 and 2 ms followed by a stall until 9 ms record 7 ms.
    connect(&ticker, &QTimer::timeout, this, [&] {
        longestNs = qMax(longestNs, since.nsecsElapsed());
        // If the signal came during this interval, the gap is also counted against the signal's
        // own work.
        if (m_signalled)
            m_signalGapNs = qMax(m_signalGapNs, since.nsecsElapsed());
        m_signalled = false;
        since.restart();
    });
    // Exit code 1 marks a timeout, and runUntil returns -1 for it.
    QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.exit(1); });
    // Reset only now, just before the loop runs, so values from a previous run cannot leak into
    // this one.
    m_signalGapNs = 0;
    m_signalled = false;
    since.start();
    ticker.start();
    const int stuck = loop.exec();
    ticker.stop();
    // The stretch after the last tick is counted too, since the loop may have ended inside it.
    if (m_signalled)
        m_signalGapNs = qMax(m_signalGapNs, since.nsecsElapsed());
    // Disconnected before m_loop is cleared, so a late signal cannot reach a dangling loop
    // pointer.
    disconnect(c);
    m_loop = nullptr;
    return stuck ? -1 : qMax(longestNs, since.nsecsElapsed()) / 1e6;
}

void TestLoopGap::signalled()
{
    m_signalled = true;
    // Only the call that brings the remaining count to 0 ends the loop.
    if (m_loop && --m_left == 0)
        m_loop->exit(0);
}

QQuickItem *TestScene::topmostAt(QQuickItem *item, qreal x, qreal y) const
{
    if (!item || !item->window())
        return nullptr;
    // The point is mapped from the item's own coordinates to the scene. The search then starts
    // from the window's content item, so items above the given one are found too.
    return SceneHit::topmostAt(item->window()->contentItem(), item->mapToScene(QPointF(x, y)));
}

bool TestScene::uncovered(QQuickItem *item) const
{
    // A null item counts as covered.
    return item && SceneHit::uncovered(item);
}

namespace QmlTestObjects {

void install(QQmlEngine *engine, TestDevice *device)
{
    // Created with the engine as parent, so it lives as long as the engine.
    engine->rootContext()->setContextProperty(QStringLiteral("testLogs"), new TestLogs(engine));
    engine->addImportPath(QStringLiteral("qrc:/"));
    QQmlContext *root = engine->rootContext();
    auto *http = new TestHttp;
    // These classes lack a parent-taking constructor, so the parent is set afterwards to tie them
    // to the engine's lifetime.
    http->setParent(engine);
    root->setContextProperty(QStringLiteral("testHttp"), http);
    auto *settings = new TestSettings;
    settings->setParent(engine);
    root->setContextProperty(QStringLiteral("testSettings"), settings);
    root->setContextProperty(QStringLiteral("testUrls"), new TestUrls(engine));
    root->setContextProperty(QStringLiteral("testLoopGap"), new TestLoopGap(engine));
    root->setContextProperty(QStringLiteral("testScene"), new TestScene(engine));
    if (device)
        root->setContextProperty(QStringLiteral("testDevice"), device);
    TestSupport::collectQmlFailures(engine);
}

} // namespace QmlTestObjects
