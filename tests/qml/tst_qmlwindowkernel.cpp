#include "kernelflow.h"
#include "testsupport.h"
#include "velmoapp.h"
#include "velmoenums.h"
#include "velmotypes.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)

// The main window against the real kernel, linked to a fake power module on
// 127.0.0.1: start-up fills the settings singletons, the link shows in the
// title, and a power module answering while the dash is selected switches
// the interface to it. Started as the program starts it, the window's first
// frame holds only its splash image and the rest follows that frame.
class TestQmlWindowKernel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void powerModuleAnswers();
    void programStartBuildsAfterFirstFrame();

private:
    QObject *evaluate(QQuickWindow *w, const QString &expr)
    {
        return evaluateValue(w, expr).value<QObject *>();
    }
    QVariant evaluateValue(QQuickWindow *w, const QString &expr)
    {
        QQmlExpression e(QQmlEngine::contextForObject(w), w, expr);
        const QVariant v = e.evaluate();
        if (e.hasError())
            qWarning() << expr << e.error().toString();
        return v;
    }
    KernelFlow flow;
};

void TestQmlWindowKernel::initTestCase()
{
    // The primary instance, with its endpoints at the fake power module
    // (the kernel reads them once, on first use).
    QVERIFY(flow.setUp(this, FakeDevice::Role::PowerModule));
    registerVelmoTypes();
    QQmlEngine probeEngine;
    probeEngine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent probe(&probeEngine);
    // Compiled only: a kernel is created by the window below.
    probe.setData("import VELMO\nVelmoKernel {}", QUrl());
    if (probe.status() != QQmlComponent::Ready)
        QSKIP("the kernel is not registered for the UI in this build");
}

void TestQmlWindowKernel::powerModuleAnswers()
{
    QSettings().clear();
    QSettings().setValue("deviceSelectorStartupShowCount", 50);
    QTest::failOnWarning(QRegularExpression(".*"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/VELMO/qml/main.qml")));
    QVERIFY(!engine.rootObjects().isEmpty());
    auto *w = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QVERIFY(w);

    QObject *kernel = evaluate(w, "kernel");
    QVERIFY(kernel);
    QCOMPARE(evaluate(w, "DevSettings.dash"), kernel->property("currentVelmoSettings").value<QObject *>());
    QCOMPARE(evaluate(w, "DevSettings.pdm"), kernel->property("currentPdmSettings").value<QObject *>());
    QVERIFY(evaluate(w, "DevSettings.dash") != nullptr);
    QCOMPARE(kernel->property("deviceId").toInt(), int(VelmoEnums::Device_Velmo7));
    QCOMPARE(w->title(), QStringLiteral("Оффлайн "));

    QTRY_VERIFY_WITH_TIMEOUT(flow.device()->hasClient(), 30000);
    // The power module answering from its boot loader: the kernel's device
    // changes and the selector switches the interface to the power module.
    QVERIFY(QMetaObject::invokeMethod(kernel, "setDeviceId", Q_ARG(uint, uint(VelmoEnums::Device_RoktaBoot))));
    // The kernel keeps serving the boot loader: the window's switch does not
    // take it for the running module.
    QCOMPARE(kernel->property("deviceId").toInt(), int(VelmoEnums::Device_RoktaBoot));
    QTRY_COMPARE_WITH_TIMEOUT(QSettings().value("lastDeviceIdSelected").toInt(), int(VelmoEnums::Device_Rokta), 30000);
    auto *area = qobject_cast<QQuickItem *>(evaluate(w, "mainScreenLoader"));
    QVERIFY(area);
    QObject *screen = area->property("item").value<QObject *>();
    QVERIFY(screen);
    QObject *state = screen->findChild<QObject *>("linkStateLabel");
    QVERIFY(state);
    QCOMPARE(state->property("text").toString(), QStringLiteral("Нет связи"));

    // The link state shows in the title and on the home screen.
    QVERIFY(kernel->setProperty("velmoStatus", 1));
    QTRY_VERIFY_WITH_TIMEOUT(w->title().startsWith(QStringLiteral("Подключен ")), 30000);
    QCOMPARE(state->property("text").toString(), QStringLiteral("Подключен"));
}

// The power module selected, as the fake device behind the link is one: no
// answer of the link switches the interface meanwhile.
void TestQmlWindowKernel::programStartBuildsAfterFirstFrame()
{
    const int device = VelmoEnums::Device_Rokta;
    QSettings().clear();
    QSettings().setValue("deviceSelectorStartupShowCount", 50);
    QSettings().setValue("lastDeviceIdSelected", device);
    QTest::failOnWarning(QRegularExpression(".*"));
    QQmlApplicationEngine engine;
    VelmoApp::prepareEngine(&engine);
    QVERIFY(VelmoApp::loadMainWindow(&engine));
    auto *w = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QVERIFY(w);
    const QString shownDocument = QStringLiteral("mainScreenLoader.sourceComponent ? "
                                                 "String(mainScreenLoader.sourceComponent.url) : \"\"");

    // The kernel and the settings singletons are there before any frame, the
    // menu and the main screen are not.
    QVERIFY(evaluate(w, "kernel"));
    QCOMPARE(evaluate(w, "DevSettings.dash"), evaluate(w, "kernel.currentVelmoSettings"));
    QCOMPARE(evaluateValue(w, "startUpComplete").toBool(), false);
    QVERIFY(!evaluate(w, "mainMenu.menu"));
    QVERIFY(evaluateValue(w, shownDocument).toString().endsWith(QStringLiteral("/splashScreen.qml")));
    QCOMPARE(evaluateValue(w, "disabledModeMask.visible").toBool(), false);

    // The first frame shows that state; the rest of the window follows it.
    struct Seen
    {
        int frames = 0;
        bool completeAtFirstFrame = true;
        QString documentAtFirstFrame;
    } seen;
    connect(w, &QQuickWindow::frameSwapped, this, [&] {
        if (seen.frames++ == 0) {
            seen.completeAtFirstFrame = evaluateValue(w, "startUpComplete").toBool();
            seen.documentAtFirstFrame = evaluateValue(w, shownDocument).toString();
        }
    });
    QSignalSpy completed(w, SIGNAL(startUpCompleted()));
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 60000);
    QCOMPARE(seen.frames > 0, true);
    QCOMPARE(seen.completeAtFirstFrame, false);
    QVERIFY(seen.documentAtFirstFrame.endsWith(QStringLiteral("/splashScreen.qml")));

    // Complete: the menu, the selected device's main screen and the pop-up
    // strip, drawn in a later frame.
    QCOMPARE(evaluateValue(w, "startUpComplete").toBool(), true);
    QVERIFY(evaluate(w, "mainMenu.menu"));
    QVERIFY(evaluate(w, "popUpMessage.strip"));
    QVERIFY(evaluate(w, "mainScreenLoader.item"));
    QVERIFY(evaluateValue(w, shownDocument).toString().endsWith(QStringLiteral("/rokta_logo.qml")));
    QCOMPARE(evaluate(w, "kernel")->property("deviceId").toInt(), device);
    const int framesAtCompletion = seen.frames;
    QTRY_VERIFY_WITH_TIMEOUT(seen.frames > framesAtCompletion, 30000);
}

int main(int argc, char **argv)
{
    TestSupport::failOnCriticalMessages();
    QApplication app(argc, argv);
    TestQmlWindowKernel t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_qmlwindowkernel.moc"
