// The program's window renders no frame while nothing it shows changes: offline
// with the reconnection ticking, connected to a fake dash with the preview,
// on the power module's home screen and with a settings page open, every time
// with the link's keep-alive timer running. The window is qml/main.qml as the
// program loads it, with the real kernel.

#include "fakedevice.h"
#include "fakeresponder.h"
#include "linkharness.h"
#include "linktiming.h"
#include "returninguser.h"
#include "runguard.h"
#include "testsupport.h"
#include "velmo.h"
#include "velmoenums.h"
#include "velmotypes.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
Q_IMPORT_QML_PLUGIN(NetHelpersPlugin)

namespace {
// How long the window is watched once it has settled. Nothing is timed: the
// window must render no frame at all in this span.
constexpr int IdleWatchMs = 5000;
constexpr int SettleTimeoutMs = 30000;
// What follows a change without a state of its own to wait on (a scroll
// bar fading, the last frame of a fade) is over once the window has drawn
// nothing for this long. A repaint every second never leaves such a gap.
constexpr int QuietGapMs = 1500;
} // namespace

class TestQmlIdle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // In this order: each step starts from the state the one before left.
    void offline();
    void connectedWithPreview();
    void settingsPageOpen();
    void powerModuleHome();

private:
    QVariant evaluate(const QString &expr)
    {
        QQmlExpression e(QQmlEngine::contextForObject(window), window, expr);
        const QVariant v = e.evaluate();
        if (e.hasError())
            qWarning() << e.error();
        return v;
    }
    // The pop-up strip at rest out of sight, its animations and its delay
    // stopped, and the veil over the main screen at its end value.
    bool settled();
    // Waits, by the window's frames, for a gap of QuietGapMs without one.
    bool quiet();
    // Frames the window rendered while watched for IdleWatchMs.
    int framesWhileIdle();

    FakeDevice *fake = nullptr;
    FakeResponder *responder = nullptr;
    DevicePort *port = nullptr;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    Velmo *kernel = nullptr;
    int frames = 0;
};

void TestQmlIdle::initTestCase()
{
    TestSupport::setAppNames();
    QVERIFY(runGuard().tryToRun());
    fake = new FakeDevice(FakeDevice::Role::Dash, this);
    QVERIFY(fake->listen());
    responder = new FakeResponder(fake, this);
    // The one address the program knows, refusing connections until the
    // device is meant to be there.
    port = new DevicePort(fake, this);
    QVERIFY(port->listen());
    port->setUp(false);
    qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
    qputenv("VELMO_DEVICE_PORT", QByteArray::number(port->port()));
    registerVelmoTypes();

    QSettings().clear();
    // No first-run demonstrations or notices: the user has seen them.
    ReturningUser::store(VelmoEnums::Device_Velmo7);
    QTest::failOnWarning(QRegularExpression(".*"));

    engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->load(QUrl(QStringLiteral("qrc:/VELMO/qml/main.qml")));
    QVERIFY(!engine->rootObjects().isEmpty());
    window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    QVERIFY(window);
    kernel = qobject_cast<Velmo *>(evaluate("kernel").value<QObject *>());
    QVERIFY(kernel);
    connect(window, &QQuickWindow::frameSwapped, this, [this] { ++frames; });
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestQmlIdle::cleanupTestCase()
{
    engine.reset();
}

bool TestQmlIdle::settled()
{
    return evaluate("popUpMessage.strip !== null"
                    " && !popUpMessage.strip.popUpAnimationOnShow.running"
                    " && !popUpMessage.strip.popUpAnimationOnHide.running"
                    " && !popUpMessage.strip.popUpDelay.running"
                    " && (disabledModeMask.opacity === 0 || disabledModeMask.opacity === 1)")
        .toBool();
}

bool TestQmlIdle::quiet()
{
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < SettleTimeoutMs) {
        drawn.clear();
        if (!drawn.wait(QuietGapMs))
            return true;
    }
    return false;
}

int TestQmlIdle::framesWhileIdle()
{
    if (!quiet())
        return -1;
    frames = 0;
    QTest::qWait(IdleWatchMs);
    return frames;
}

void TestQmlIdle::offline()
{
    auto *link = kernel->deviceLink();
    QSignalSpy ticks(link->keepOnlineTimer(), &QTimer::timeout);
    // Past the search notices: from here on each tick is one more failed
    // attempt like the one before.
    QTRY_VERIFY_WITH_TIMEOUT(link->connectAttempts() > LinkTiming::SearchNoticeTicks, SettleTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), SettleTimeoutMs);
    QCOMPARE(kernel->property("velmoStatus").toInt(), int(VelmoEnums::VelmoOffline));
    ticks.clear();
    QCOMPARE(framesWhileIdle(), 0);
    // The reconnection went on all the while (a loaded machine may stretch
    // the ticks: the watch goes on until they came, still without a frame).
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, SettleTimeoutMs);
    QCOMPARE(frames, 0);
    QVERIFY(link->keepOnlineTimer()->isActive());
}

void TestQmlIdle::connectedWithPreview()
{
    QSignalSpy synced(kernel, SIGNAL(syncCompletedSignal()));
    port->setUp(true);
    QVERIFY(synced.wait(SettleTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(settled(), SettleTimeoutMs);
    QCOMPARE(kernel->property("velmoStatus").toInt(), int(VelmoEnums::VelmoOnline));
    QVERIFY(evaluate("mainScreenLoader.item !== null").toBool());
    const int answered = responder->answered();
    QCOMPARE(framesWhileIdle(), 0);
    // The keep-alive went on all the while (the watch goes on until it came).
    QTRY_VERIFY_WITH_TIMEOUT(responder->answered() > answered, SettleTimeoutMs);
    QCOMPARE(frames, 0);
    QCOMPARE(kernel->property("velmoStatus").toInt(), int(VelmoEnums::VelmoOnline));
}

void TestQmlIdle::settingsPageOpen()
{
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    QVariant page = evaluate("openOverlay(\"Settings\")");
    auto *stack = qobject_cast<QQuickItem *>(page.value<QObject *>());
    QVERIFY(stack);
    QVERIFY(stack->property("currentItem").value<QObject *>());
    // The page is drawn and its entrance is over.
    QVERIFY(drawn.wait(SettleTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool()
                                 && stack->property("currentItem").value<QObject *>()->property("opacity").toReal() == 1.0,
                             SettleTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), SettleTimeoutMs);
    const int answered = responder->answered();
    QCOMPARE(framesWhileIdle(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(responder->answered() > answered, SettleTimeoutMs);
    QCOMPARE(frames, 0);
    QSignalSpy gone(stack, &QObject::destroyed);
    QMetaObject::invokeMethod(stack, "deleteLater");
    QVERIFY(gone.wait(SettleTimeoutMs));
}

void TestQmlIdle::powerModuleHome()
{
    // The device answers as a power module, and the user picks it.
    fake->setRole(FakeDevice::Role::PowerModule);
    QVERIFY(evaluate(QStringLiteral("changeCurrentDeviceInterface(%1), true").arg(int(VelmoEnums::Device_Rokta)))
                .toBool());
    // The power module's home screen, with its link state.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate("mainScreenLoader.item").value<QObject *>()
                                 && evaluate("mainScreenLoader.item").value<QObject *>()->findChild<QObject *>(
                                     "linkStateLabel"),
                             SettleTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(kernel->property("deviceId").toInt() == int(VelmoEnums::Device_Rokta), SettleTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), SettleTimeoutMs);
    const int answered = responder->answered();
    QCOMPARE(framesWhileIdle(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(responder->answered() > answered, SettleTimeoutMs);
    QCOMPARE(frames, 0);
}

int main(int argc, char **argv)
{
    TestSupport::failOnCriticalMessages();
    QApplication app(argc, argv);
    TestQmlIdle t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_qmlidle.moc"
