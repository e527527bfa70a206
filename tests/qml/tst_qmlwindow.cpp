/*
 * Loads the program's main window document into a fresh QQmlApplicationEngine for each test, its
 * kernel element rewritten to StandInKernel, a Velmo subclass whose properties the tests drive
 * directly and whose slots record each call the window makes. Every test seeds QSettings first,
 * since init and cleanup clear it, then calls load(), which fails the test on any warning and
 * points the window's message dialogs at a bare property object written to a temporary folder.
 * Helpers find objects by id in the window's context, evaluate singletons by name and invoke the
 * window's functions with QVariant arguments. Results are read back from window properties, the
 * AppSettings singleton and the kernel's call log and queue. main can pin the offscreen platform
 * to one screen of a chosen size, because the geometry expectations are computed from the screen.
 */
#include "pdmsettings.h"
#include "returninguser.h"
#include "scenehit.h"
#include "testsupport.h"
#include "thepreferencetransport.h"
#include "velmo.h"
#include "velmoenums.h"
#include "velmosettings.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <functional>

// Imports the statically linked VELMO module; StandInKernel's own module is registered at run time
// in initTestCase.
Q_IMPORT_QML_PLUGIN(VELMOPlugin)

// Stands in for the kernel in the window's tests: a kernel (the window's
// kernel properties take nothing else) without a link, as this process takes
// no instance guard, whose names that the window, the device selector and the
// home screen use answer from the test's controls, with every call recorded.
class StandInKernel : public Velmo
{
    Q_OBJECT
    Q_PROPERTY(int velmoStatus READ velmoStatus NOTIFY velmoStatusChangedSignal)
    Q_PROPERTY(int deviceId READ deviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(uint dev_conn_type READ devConnType CONSTANT)
    Q_PROPERTY(int curSkinNum MEMBER m_curSkinNum NOTIFY configChangedSignal)
    Q_PROPERTY(int curSkinMode MEMBER m_curSkinMode NOTIFY configChangedSignal)
    Q_PROPERTY(VelmoSettings *currentVelmoSettings READ currentVelmoSettings CONSTANT)
    Q_PROPERTY(PdmSettings *currentPdmSettings READ currentPdmSettings CONSTANT)
    Q_PROPERTY(QVariantMap pdmDescription READ pdmDescription NOTIFY deviceIdChanged)
    Q_PROPERTY(uint pdmSerialNum MEMBER m_pdmSerialNum NOTIFY pdmSerialNumChanged)
    Q_PROPERTY(QString velmoClientVersion MEMBER m_version CONSTANT)
    Q_PROPERTY(uint velmoSerialNum MEMBER m_velmoSerialNum NOTIFY configChangedSignal)
    Q_PROPERTY(bool IsDEBUG MEMBER m_isDebug CONSTANT)
    Q_PROPERTY(bool IsMobile MEMBER m_isMobile)
    Q_PROPERTY(bool IsLogsSettingsMustBeChanged MEMBER m_logsMustChange NOTIFY configChangedSignal)

public:
    // Each new kernel becomes s_instance, so a test reaches the one its own load() created; the
    // window creates one per load.
    explicit StandInKernel(QObject *parent = nullptr) : Velmo(parent) { s_instance = this; }
    ~StandInKernel() override
    {
        // Cleared only if no newer kernel has replaced it, so destroying an older engine cannot
        // null the pointer to the live kernel.
        if (s_instance == this)
            s_instance = nullptr;
    }
    // The kernel of the latest load; null once cleanup has reset the engine that owned it.
    static StandInKernel *s_instance;

    int velmoStatus() const { return m_status; }
    int deviceId() const { return m_deviceId; }
    // Always 0, declared CONSTANT, so the window's bindings on it never change during a test.
    uint devConnType() const { return 0; }
    // Returns members, so tests compare the objects DevSettings holds with these addresses, and
    // edit them as the window would see them.
    VelmoSettings *currentVelmoSettings() { return &dash; }
    PdmSettings *currentPdmSettings() { return &pdm; }
    // A fixed description: the window always sees 30 outputs.
    QVariantMap pdmDescription() const { return {{"outputsCount", 30}}; }

    // Test controls.
    void setStatus(int s)
    {
        // Emits only on a real change, so setting the status the window already has runs none of
        // its handlers.
        if (s != m_status) {
            m_status = s;
            emit velmoStatusChangedSignal();
        }
    }
    void reportDevice(int id)
    {
        // Same rule for the device id: a setDeviceId with the current id is recorded but emits
        // nothing.
        if (id != m_deviceId) {
            m_deviceId = id;
            emit deviceIdChanged();
        }
    }

    // The settings objects the window edits; their hasChanges flags decide whether closing asks a
    // question.
    VelmoSettings dash;
    PdmSettings pdm;
    // Every id the window asked for, in order, before the masking in setDeviceId.
    QList<uint> setDeviceIdCalls;
    // Each queued triple exactly as given; tests compare against literal triples.
    QList<QList<uint>> queued;
    // Text log of the other calls; tests compare whole lists, so wording and order both matter.
    QStringList calls;
    // Writable by the window; startUpFillsSettingsAndMainScreen expects it to have written false.
    bool m_isMobile = true;
    bool uploadPending = false;   // what an apply leaves on its way to the device
    uint m_pdmSerialNum = 0;
    uint m_velmoSerialNum = 0;

public slots:
    // Records the request, then reports only its low byte as the device, for example 0x104 & 0xFF
    // gives 4.
    void setDeviceId(uint newDeviceId)
    {
        setDeviceIdCalls << newDeviceId;
        reportDevice(int(newDeviceId & 0xFF));
    }
    void changeSkinMode() { calls << "changeSkinMode"; }
    // The dash preview's sensors: the built-in ones of the stand-in settings.
    TheSensorConfig *getSensor(int sensId) const { return dash.sensors().value(sensId, nullptr); }
    void saveNewSkinSettings(int settingsIndex, int settingsValue)
    {
        calls << QStringLiteral("saveNewSkinSettings %1 %2").arg(settingsIndex).arg(settingsValue);
    }
    void sendToVelmoQueue(uint action, uint dataOrCommand, uint parameter)
    {
        queued << QList<uint>{action, dataOrCommand, parameter};
    }
    // isFull is ignored; the dash's change flag is cleared, so a later close finds nothing left to
    // ask about.
    void applyNewVelmoSettings(bool isFull = false)
    {
        Q_UNUSED(isFull)
        calls << "applyNewVelmoSettings";
        dash.setHasChanges(false);
    }
    void applyNewPdmSettings()
    {
        calls << "applyNewPdmSettings";
        pdm.setHasChanges(false);
    }
    // Returns the test's flag; after an apply the window either waits for settingsUploadEnded or
    // quits at once (see closeQuestionWaitsForTheDevice).
    bool isSettingsUploadPending() const { return uploadPending; }
    // Drops the status to 0 at once, so the title and the home screen follow within the same call.
    void goWifiOffline()
    {
        calls << "goWifiOffline";
        setStatus(0);
    }
    void loadDataFromFile(QString filePath, uint deviceId, uint fileType)
    {
        calls << QStringLiteral("load %1 %2 %3").arg(filePath).arg(deviceId).arg(fileType);
    }
    void exportFile(QString filePath, uint deviceId, uint fileType)
    {
        calls << QStringLiteral("export %1 %2 %3").arg(filePath).arg(deviceId).arg(fileType);
    }
    // Recorded with the path, like the other call-log entries.
    void ios_stop_securityScope(QString inFilePath) { calls << "stopScope " + inFilePath; }

signals:
    // Signals the window's handlers listen to; tests emit them by hand to drive those handlers.
    void settingsUploadEnded(bool answered);
    void killAllInfoMessageDialogs();
    void velmoStatusChangedSignal();
    void deviceIdChanged();
    void skinModeChanged(int modeIndex);
    void configChangedSignal();
    void pdmSerialNumChanged();
    void popUpSignal(QString popUpText);
    void progressMoving(uint progress);
    void hideBusy();
    void showBusy();
    void showBusyWithTimeout(int timeoutValue);
    void showInfoMessage(QString infoMessageText);
    void newConfigDownloadedFromVelmo();
    void syncCompletedSignal();

private:
    int m_status = 0;
    // Starts at 255, so the first setDeviceId of any other id emits deviceIdChanged.
    int m_deviceId = 255;
    int m_curSkinNum = 0;
    int m_curSkinMode = 0;
    // Shown on the home screen with a leading "v".
    QString m_version = QStringLiteral("1.2.3");
    bool m_isDebug = false;
    bool m_logsMustChange = false;
};

StandInKernel *StandInKernel::s_instance = nullptr;

// A plain object carrying the message dialog's property names and two signals named onAccepted and
// onCanceled; load() makes the window create it in place of its own dialog, so tests read the
// texts and invoke an answer with nothing shown.
static const char *const kFakeMessageDialog = R"(import QtQml
QtObject {
    property string dialogTitle: ""
    property string dialogText: ""
    property string acceptBtnText: "Ок"
    property string cancelBtnText: "Отмена"
    property string cancelBtnColor: "#67AA43"
    property bool isCancelBtnVisible: false
    property bool isExitBtnVisible: false
    property bool isTextInput: false
    signal onAccepted()
    signal onCanceled()
}
)";

// Each private slot is a test run in declaration order, between init and cleanup; the _data slots
// supply rows for the slot of the same name.
class TestQmlWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sizeRules();
    void startUpFillsSettingsAndMainScreen_data();
    void startUpFillsSettingsAndMainScreen();
    void heightDemo_data();
    void heightDemo();
    void titleFollowsLink();
    void changeCurrentDeviceInterface();
    void selectorFollowsLinkedDevice_data();
    void selectorFollowsLinkedDevice();
    void selectorStartupCount_data();
    void selectorStartupCount();
    void selectorTab();
    void modeCover();
    void closeQuestion_data();
    void closeQuestion();
    void closeQuestionWaitsForTheDevice_data();
    void closeQuestionWaitsForTheDevice();
    void geometryRestore_data();
    void geometryRestore();
    void geometrySaveIsDelayed();
    void applicationStates_data();
    void applicationStates();
    void pdmRealtimeRestart();
    void warningTimerStartsOnce();
    void homeScreenTexts();
    void fileDialogFolderAndFilter_data();
    void fileDialogFolderAndFilter();
    void fileDialogClosedWithoutChoice();
    void settingsExportProposesDeviceName_data();
    void settingsExportProposesDeviceName();
    void fileDialogRemembersFolder_data();
    void fileDialogRemembersFolder();
    void simpleOverlayCloses();
    void bannerCoversNoCloseButton_data();
    void bannerCoversNoCloseButton();
    void bannerClearsPreviewLamps_data();
    void bannerClearsPreviewLamps();
    void menuButtonDefaults();
    void screenshot_data();
    void screenshot();

private:
    // Returns null when the window document cannot be read, patched, created or exposed; callers
    // wrap it in QVERIFY.
    QQuickWindow *load();
    QObject *prop(const char *name) { return m_window->property(name).value<QObject *>(); }
    QQuickItem *child(const char *name);
    QVariant call(const char *fn, const QVariantList &args = {});
    QObject *singleton(const char *name);

    // Recreated in each load() and reset in cleanup, which destroys the window and its kernel with
    // it.
    QScopedPointer<QQmlApplicationEngine> m_engine;
    // Not owned: the first root object of m_engine.
    QQuickWindow *m_window = nullptr;
    // Holds the fake dialog and the overlay documents written by single tests; it lives for the
    // whole run.
    QTemporaryDir m_dir;
    QString m_fakeDialogUrl;
    // How often the engine emitted quit in the current test; init sets it back to 0.
    int m_quits = 0;
};

void TestQmlWindow::initTestCase()
{
    TestSupport::setAppNames();
    // The window is loaded with the stand-in in the kernel's place (see load()).
    qmlRegisterType<StandInKernel>("VelmoWindowTest", 1, 0, "StandInKernel");
    QVERIFY(m_dir.isValid());
    // Written once; every window created later uses this file's URL.
    QFile f(m_dir.filePath("FakeMessageDialog.qml"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kFakeMessageDialog);
    f.close();
    m_fakeDialogUrl = QUrl::fromLocalFile(f.fileName()).toString();
}

void TestQmlWindow::init()
{
    // Clears, then syncs, so the QSettings objects created by the window read no value left by an
    // earlier test.
    QSettings().clear();
    QSettings().sync();
    m_quits = 0;
}

void TestQmlWindow::cleanup()
{
    // Destroys the window and its StandInKernel, whose destructor clears s_instance.
    m_engine.reset();
    m_window = nullptr;
    // Clears what the window wrote during the test as well; init clears again before the next one.
    QSettings().clear();
}

QQuickWindow *TestQmlWindow::load()
{
    // Any warning logged for the rest of the test function fails it, except those announced
    // beforehand with QTest::ignoreMessage, as the file dialog tests do.
    QTest::failOnWarning(QRegularExpression(".*"));
    m_engine.reset(new QQmlApplicationEngine);
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // QML errors come through this signal as well as through the message log; each one is turned
    // into a failure.
    QObject::connect(m_engine.data(), &QQmlEngine::warnings, [](const QList<QQmlError> &errors) {
        for (const QQmlError &e : errors)
            QFAIL(qPrintable(e.toString()));
    });
    // quit is counted, so the close tests can tell whether the window asked the program to end.
    QObject::connect(m_engine.data(), &QQmlEngine::quit, this, [this] { ++m_quits; });
    // The main window's own document, with the stand-in kernel where it
    // creates the kernel; loaded under its own address so that everything it
    // reaches resolves as in the program (main.qml is just this window).
    QFile main(QStringLiteral(":/VELMO/qml/MainWindow.qml"));
    if (!main.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray source = main.readAll();
    // Each marker must occur exactly once; otherwise the replacement would miss the kernel or
    // change two places, so load gives up and the test fails on its null result.
    if (source.count("\n    VelmoKernel {\n") != 1 || source.count("\nimport VELMO\n") != 1)
        return nullptr;
    // Only the element's first line changes, so its id and body stay as in the program.
    source.replace("\n    VelmoKernel {\n", "\n    StandInKernel {\n");
    // Adds the test module's import right after VELMO, so the name StandInKernel resolves.
    source.replace("\nimport VELMO\n", "\nimport VELMO\nimport VelmoWindowTest\n");
    // Loaded under the resource URL, so relative references in the document resolve as they do for
    // the real file.
    m_engine->loadData(source, QUrl(QStringLiteral("qrc:/VELMO/qml/MainWindow.qml")));
    if (m_engine->rootObjects().isEmpty())
        return nullptr;
    // m_window stays null, and load returns null, if the root object is not a QQuickWindow.
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    if (m_window) {
        // Set after creation; the window reads it each time it opens a message dialog.
        m_window->setProperty("messageDialogDocument", m_fakeDialogUrl);
        // Waits until the window is shown, so geometry, hit tests and mouse input act on a window
        // that is really there.
        if (!QTest::qWaitForWindowExposed(m_window))
            return nullptr;
    }
    return m_window;
}

QQuickItem *TestQmlWindow::child(const char *name)
{
    // objectForName looks up an id of the window's document, not an objectName; null when there is
    // no such id or the object is not an item.
    return qobject_cast<QQuickItem *>(QQmlEngine::contextForObject(m_window)->objectForName(QString::fromLatin1(name)));
}

// No picture under the item still loading and no animation running.
static bool settled(QObject *root)
{
    // findChildren searches recursively, so every descendant of root is checked.
    for (QObject *o : root->findChildren<QObject *>()) {
        if (o->inherits("QQuickImageBase") && o->property("status").toInt() == 2)   // Image.Loading
            return false;
        // Any animation still running counts as unsettled, whatever it animates.
        if (o->inherits("QQuickAbstractAnimation") && o->property("running").toBool())
            return false;
    }
    return true;
}

QObject *TestQmlWindow::singleton(const char *name)
{
    // The name is evaluated as an expression in the window's context, so singletons imported by
    // the window resolve; a value that is not an object gives null.
    QQmlExpression e(QQmlEngine::contextForObject(m_window), m_window, QString::fromLatin1(name));
    return e.evaluate().value<QObject *>();
}

QVariant TestQmlWindow::call(const char *fn, const QVariantList &args)
{
    QVariant ret;
    // invokeMethod takes a fixed argument list, so each count the tests use has its own branch;
    // every argument and the result travel as QVariant, matching the untyped parameters of the
    // window's functions.
    switch (args.size()) {
    case 0:
        QMetaObject::invokeMethod(m_window, fn, Q_RETURN_ARG(QVariant, ret));
        break;
    case 1:
        QMetaObject::invokeMethod(m_window, fn, Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, args[0]));
        break;
    case 4:
        QMetaObject::invokeMethod(m_window, fn, Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, args[0]),
                                  Q_ARG(QVariant, args[1]), Q_ARG(QVariant, args[2]), Q_ARG(QVariant, args[3]));
        break;
    default:
        qFatal("unsupported argument count");
    }
    // ret stays invalid if the window has no such function or the call fails.
    return ret;
}

// Width, height limits, menu width, dialog height and scale follow the
// screen by the desktop rules.
void TestQmlWindow::sizeRules()
{
    // A counter of 3 keeps the height demo from running and changing the height while the rules
    // are checked.
    QSettings().setValue("variableHeightDemoCnt", 3);
    QVERIFY(load());
    const QSize screen = m_window->screen()->size();
    // On a 1920-wide screen 1920 - 75 > 900 gives 900; on a 960-wide one 885 is not, giving
    // int(960 × 0.7) = 672. The minimum height for 900 is int(825 / 1.6) = 515.
    const int width = screen.width() - 75 > 900 ? 900 : int(screen.width() * 0.7);
    const int minHeight = int((width - 75) / 1.6);
    QCOMPARE(m_window->width(), width);
    QCOMPARE(m_window->minimumWidth(), width);
    QCOMPARE(m_window->maximumWidth(), width);
    QCOMPARE(m_window->minimumHeight(), minHeight);
    QCOMPARE(m_window->maximumHeight(), screen.height());
    QCOMPARE(m_window->property("menuWidth").toInt(), 75);
    QCOMPARE(m_window->property("dialogsHeight").toInt(), minHeight);
    // With a width of 900 this is 900 / 1280 = 0.703125.
    QCOMPARE(m_window->property("scaleX").toReal(), width / 1280.0);
    QCOMPARE(m_window->property("isMobile").toBool(), false);
    QCOMPARE(m_window->color(), QColor("black"));
    QCOMPARE(m_window->objectName(), QStringLiteral("velmo"));

    // The main-screen area: 1.6 aspect, right of the menu, centred.
    m_window->setHeight(minHeight);
    QQuickItem *area = child("mainScreenLoader");
    QVERIFY(area);
    // At 515 high the area would be 515 × 1.6 = 824 wide; 900 - 824 = 76 > 74 leaves room for the
    // menu, so the area is 824 × 515.
    const qreal w = m_window->width() - minHeight * 1.6 > 74 ? minHeight * 1.6 : m_window->width() - 75;
    QTRY_COMPARE_WITH_TIMEOUT(area->width(), w, 30000);
    QCOMPARE(area->height(), w / 1.6);
    // At 715 high, 715 × 1.6 = 1144 no longer fits, so the area takes the full 900 - 75 = 825
    // width and is centred vertically.
    m_window->setHeight(minHeight + 200);
    QTRY_COMPARE_WITH_TIMEOUT(area->width(), qreal(m_window->width() - 75), 30000);
    QCOMPARE(area->x(), qreal(75));
    QCOMPARE(area->y(), (m_window->height() - area->height()) / 2);
    QCOMPARE(m_window->property("dialogsHeight").toInt(), minHeight);

    // Taller than width / 1.4 counts as a tablet-shaped window.
    m_window->setHeight(int(m_window->width() / 1.4) + 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->property("isTablet").toBool(), 30000);
}

void TestQmlWindow::startUpFillsSettingsAndMainScreen_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<uint>("kernelDevice");
    QTest::addColumn<bool>("homeScreen");
    // -1 writes no stored choice; the empty store and the id 9 both end at the dash, and only the
    // power module opens the home screen.
    QTest::newRow("fresh store: dash") << -1 << uint(VelmoEnums::Device_Velmo7) << false;
    QTest::newRow("power module") << int(VelmoEnums::Device_Rokta) << uint(VelmoEnums::Device_Rokta) << true;
    QTest::newRow("unknown id: dash") << 9 << uint(VelmoEnums::Device_Velmo7) << false;
}

void TestQmlWindow::startUpFillsSettingsAndMainScreen()
{
    QFETCH(int, stored);
    QFETCH(uint, kernelDevice);
    QFETCH(bool, homeScreen);
    if (stored >= 0)
        QSettings().setValue("lastDeviceIdSelected", stored);
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    QVERIFY(k);
    // The window asks the kernel for a device exactly once while starting.
    QCOMPARE(k->setDeviceIdCalls, QList<uint>{kernelDevice});
    // The window writes false into the kernel's IsMobile while starting.
    QCOMPARE(k->m_isMobile, false);

    QObject *dev = singleton("DevSettings");
    QVERIFY(dev);
    // DevSettings must hold the kernel's own settings objects, compared by address, not copies.
    QCOMPARE(dev->property("dash").value<QObject *>(), &k->dash);
    QCOMPARE(dev->property("pdm").value<QObject *>(), &k->pdm);

    // The splash screen gave way: the home screen, or the dash's empty area
    // while the program has no face preview.
    QQuickItem *area = child("mainScreenLoader");
    QObject *screen = area->property("item").value<QObject *>();
    if (homeScreen) {
        QVERIFY(screen);
        // The linkStateLabel object name marks the home screen; the dash's area must lack it.
        QVERIFY(screen->findChild<QObject *>("linkStateLabel"));
    } else if (screen) {
        QVERIFY(!screen->findChild<QObject *>("linkStateLabel"));
    }
    // The stored choice itself is not rewritten.
    if (stored >= 0)
        QCOMPARE(QSettings().value("lastDeviceIdSelected").toInt(), stored);
}

void TestQmlWindow::heightDemo_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("runs");
    QTest::newRow("first start") << 0 << true;
    QTest::newRow("third") << 2 << true;
    QTest::newRow("after three") << 3 << false;
}

// The height demo runs on a start at minimum height while its counter is
// below 3, and ends at the minimum height again.
void TestQmlWindow::heightDemo()
{
    QFETCH(int, count);
    QFETCH(bool, runs);
    QSettings s;
    // Read by the window while starting: below 3 the demo runs.
    s.setValue("variableHeightDemoCnt", count);
    // Stored at the minimum height (a fresh start restores width / 1.6).
    const int screenW = QGuiApplication::primaryScreen()->size().width();
    const int width = screenW - 75 > 900 ? 900 : int(screenW * 0.7);
    s.setValue("app_x", 20);
    s.setValue("app_y", 30);
    // With a width of 900 this stores int(825 / 1.6) = 515, the minimum height.
    s.setValue("app_height", int((width - 75) / 1.6));
    QVERIFY(load());
    QObject *app = singleton("AppSettings");
    QObject *anim = QQmlEngine::contextForObject(m_window)->objectForName("variableHeightDemoAnim");
    QVERIFY(anim);
    // The demo's animation is found by id; it runs at start only for rows with a count below 3.
    QCOMPARE(anim->property("running").toBool(), runs);
    if (runs) {
        QTRY_VERIFY_WITH_TIMEOUT(m_window->height() > m_window->minimumHeight(), 30000);
        // One run raises the counter by exactly one.
        QTRY_COMPARE_WITH_TIMEOUT(app->property("variableHeightDemoCnt").toInt(), count + 1, 30000);
        // The demo ends where it began, at the window's minimum height.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->height(), m_window->minimumHeight(), 30000);
    } else {
        QCOMPARE(app->property("variableHeightDemoCnt").toInt(), count);
    }
}

void TestQmlWindow::titleFollowsLink()
{
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    // The title is the link state, a space and the device name, which is empty at first.
    QCOMPARE(m_window->title(), QStringLiteral("Оффлайн "));
    k->setStatus(1);
    QCOMPARE(m_window->title(), QStringLiteral("Подключен "));
    m_window->setProperty("wifi_device_name", "My Car");
    QCOMPARE(m_window->title(), QStringLiteral("Подключен My Car"));
    // Status 2 gives the same title as 0; only status 1 counts as connected.
    k->setStatus(2);
    QCOMPARE(m_window->title(), QStringLiteral("Оффлайн "));
}

void TestQmlWindow::changeCurrentDeviceInterface()
{
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    k->setDeviceIdCalls.clear();
    // Picking the device already shown (the dash, from an empty store) asks the kernel for
    // nothing.
    call("changeCurrentDeviceInterface", {int(VelmoEnums::Device_Velmo7)});
    QVERIFY(k->setDeviceIdCalls.isEmpty());

    // Another device: one setDeviceId call, the stored choice updated and the home screen loaded.
    call("changeCurrentDeviceInterface", {int(VelmoEnums::Device_Rokta)});
    QCOMPARE(k->setDeviceIdCalls, QList<uint>{uint(VelmoEnums::Device_Rokta)});
    QObject *app = singleton("AppSettings");
    QCOMPARE(app->property("lastDeviceIdSelected").toInt(), int(VelmoEnums::Device_Rokta));
    QObject *screen = child("mainScreenLoader")->property("item").value<QObject *>();
    QVERIFY(screen && screen->findChild<QObject *>("linkStateLabel"));

    // The menu shows the power module's buttons through the window's bindings
    // only when the menu document exists; the settings icon of the cover
    // belongs to the dash.
    QObject *cover = child("disabledModeMask");
    // Read through the cover's settings_button property, which must be hidden for the power
    // module.
    QCOMPARE(cover->property("settings_button").value<QQuickItem *>()->isVisible(), false);
}

void TestQmlWindow::selectorFollowsLinkedDevice_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("linked");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("kernelAfter");   // the kernel's device once the window followed
    // A boot loader's id stays in the kernel: the window follows it to the
    // device's pages, the kernel goes on serving the boot loader.
    QTest::newRow("power module boot loader while dash") << 0 << 5 << 4 << true << 5;
    QTest::newRow("power module while dash") << 0 << 4 << 4 << true << 4;
    QTest::newRow("dash boot loader while power module") << 4 << 1 << 0 << true << 1;
    QTest::newRow("unknown peer while power module") << 4 << 6 << 0 << true << 0;
    QTest::newRow("same device") << 4 << 4 << 4 << false << 4;
}

void TestQmlWindow::selectorFollowsLinkedDevice()
{
    QFETCH(int, selected);
    QFETCH(int, linked);
    QFETCH(int, expected);
    QFETCH(bool, moves);
    QFETCH(int, kernelAfter);
    QSettings().setValue("lastDeviceIdSelected", selected);
    QSettings().setValue("deviceSelectorStartupShowCount", 50);   // no drop at start
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    QObject *selector = child("deviceSelector");
    QVERIFY(selector);
    QCOMPARE(selector->property("isActive").toBool(), false);
    k->setDeviceIdCalls.clear();
    // The signal is declared in QML, so it is named by the SIGNAL string form.
    QSignalSpy changed(selector, SIGNAL(deviceSelectorChanged()));

    k->reportDevice(linked);
    QObject *app = singleton("AppSettings");
    QCOMPARE(app->property("lastDeviceIdSelected").toInt(), expected);
    if (!moves) {
        QCOMPARE(changed.count(), 0);
        QVERIFY(k->setDeviceIdCalls.isEmpty());
        return;
    }
    QCOMPARE(selector->property("isActive").toBool(), true);
    // When the followed page equals the kernel's final id the window made exactly one setDeviceId
    // call for it; otherwise it made none.
    QCOMPARE(k->setDeviceIdCalls, kernelAfter == expected ? QList<uint>{uint(expected)} : QList<uint>{});
    QCOMPARE(k->property("deviceId").toInt(), kernelAfter);
    // The strip lifts 1.2 s later.
    QTRY_COMPARE_WITH_TIMEOUT(selector->property("isActive").toBool(), false, 30000);
    // One change for opening the strip and one for closing it.
    QCOMPARE(changed.count(), 2);
}

void TestQmlWindow::selectorStartupCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("drops");
    QTest::newRow("first start") << 0 << true;
    QTest::newRow("49th") << 49 << true;
    // The strip drops at start while the stored count is below 50, and each drop adds one: 49 is
    // stored back as 50, while 50 stays 50 without a drop.
    QTest::newRow("50th") << 50 << false;
}

void TestQmlWindow::selectorStartupCount()
{
    QFETCH(int, count);
    QFETCH(bool, drops);
    QSettings().setValue("deviceSelectorStartupShowCount", count);
    QVERIFY(load());
    QObject *selector = child("deviceSelector");
    QCOMPARE(selector->property("isActive").toBool(), drops);
    QObject *app = singleton("AppSettings");
    QCOMPARE(app->property("deviceSelectorStartupShowCount").toInt(), drops ? count + 1 : count);
    if (drops)
        QTRY_COMPARE_WITH_TIMEOUT(selector->property("isActive").toBool(), false, 30000);
}

// A tap on the tab toggles the strip on release; a drag out of the tab
// toggles it once, when it leaves.
void TestQmlWindow::selectorTab()
{
    QSettings().setValue("deviceSelectorStartupShowCount", 50);
    QVERIFY(load());
    QObject *selector = child("deviceSelector");
    QCOMPARE(selector->property("isAlwaysOnDisplay").toBool(), false);
    auto *tab = selector->findChild<QQuickItem *>("dropDownDevice");
    QVERIFY(tab && tab->isVisible());
    // Mapped to scene coordinates, which are the window coordinates the QTest mouse functions
    // take.
    const QPoint centre = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint();

    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(selector->property("isActive").toBool(), false);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(selector->property("isActive").toBool(), true);

    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(m_window, centre + QPoint(0, 5));
    QCOMPARE(selector->property("isActive").toBool(), true);
    // A tab width to the right and three tab heights down lies outside the tab; leaving it while
    // pressed closes the strip.
    QTest::mouseMove(m_window, centre + QPoint(int(tab->width()), int(3 * tab->height())));
    QCOMPARE(selector->property("isActive").toBool(), false);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centre + QPoint(int(tab->width()), int(3 * tab->height())));
    // Releasing outside the tab does not toggle a second time.
    QCOMPARE(selector->property("isActive").toBool(), false);

    // A window taller than its minimum by more than 100 keeps the strip in view.
    m_window->setHeight(m_window->minimumHeight() + 101);
    QTRY_COMPARE_WITH_TIMEOUT(selector->property("isAlwaysOnDisplay").toBool(), true, 30000);
    // Kept in view means resting at the very top of the window.
    QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<QQuickItem *>(selector)->y(), 0.0, 30000);
    QVERIFY(!tab->isVisible());
}

// The cover lies over the dash preview while the shown mode is switched off
// or the selector is open; over the home screen only while the selector is.
void TestQmlWindow::modeCover()
{
    QSettings().setValue("deviceSelectorStartupShowCount", 50);
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    QObject *cover = child("disabledModeMask");
    QObject *selector = child("deviceSelector");
    QCOMPARE(cover->property("isThisModeActive").toBool(), false);   // no mode enabled yet

    // The list is changed in a local copy and set back whole; configChangedSignal then makes the
    // window read it again.
    QVariantList skins = k->dash.commonSettings()->skinsSettings();
    QVariantList row = skins[0].toList();
    row[VelmoEnums::ModesEnabled] = 0x05;   // modes 0 and 2
    skins[0] = row;
    k->dash.commonSettings()->setSkinsSettings(skins);
    emit k->configChangedSignal();
    QCOMPARE(cover->property("isThisModeActive").toBool(), true);
    // Bit 1 is clear in 0x05, so mode 1 counts as switched off and the cover lies over the
    // preview.
    k->setProperty("curSkinMode", 1);
    emit k->skinModeChanged(1);
    QCOMPARE(cover->property("isThisModeActive").toBool(), false);
    k->setProperty("curSkinMode", 2);
    emit k->skinModeChanged(2);
    QCOMPARE(cover->property("isThisModeActive").toBool(), true);
    // An open selector turns the flag off whatever the mode.
    selector->setProperty("isActive", true);
    QCOMPARE(cover->property("isThisModeActive").toBool(), false);
    selector->setProperty("isActive", false);
    QCOMPARE(cover->property("isThisModeActive").toBool(), true);

    call("changeCurrentDeviceInterface", {int(VelmoEnums::Device_Rokta)});
    // On the power module the dash's modes no longer matter; only the selector does.
    QCOMPARE(cover->property("isThisModeActive").toBool(), true);
    selector->setProperty("isActive", true);
    QCOMPARE(cover->property("isThisModeActive").toBool(), false);
    // A click on the cover closes the selector.
    QQuickItem *coverItem = qobject_cast<QQuickItem *>(cover);
    const QPointF centre = coverItem->mapToScene(QPointF(coverItem->width() / 2, coverItem->height() / 2));
    // A click at the cover's centre, in window coordinates.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCOMPARE(selector->property("isActive").toBool(), false);
    QCOMPARE(cover->property("isThisModeActive").toBool(), true);
}

void TestQmlWindow::closeQuestion_data()
{
    QTest::addColumn<bool>("dashChanged");
    QTest::addColumn<bool>("pdmChanged");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("applied");
    QTest::addColumn<int>("quits");
    // quits: an offline apply and a discard end the program at once; an online apply waits, as an
    // upload is pending; "none" leaves the question open.
    QTest::newRow("no changes") << false << false << 0 << "" << QStringList() << 0;
    QTest::newRow("dash, offline, apply") << true << false << 0 << "accept"
                                          << QStringList{"applyNewVelmoSettings"} << 1;
    QTest::newRow("both, online, apply") << true << true << 1 << "accept"
                                         << QStringList{"applyNewVelmoSettings", "applyNewPdmSettings"} << 0;
    QTest::newRow("pdm, discard") << false << true << 0 << "cancel" << QStringList() << 1;
    QTest::newRow("dismissed") << true << false << 0 << "none" << QStringList() << 0;
}

void TestQmlWindow::closeQuestion()
{
    QFETCH(bool, dashChanged);
    QFETCH(bool, pdmChanged);
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(QStringList, applied);
    QFETCH(int, quits);
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    k->setStatus(status);
    k->dash.setHasChanges(dashChanged);
    k->pdm.setHasChanges(pdmChanged);
    // Online rows have an upload on its way, so the window waits for the device instead of
    // quitting.
    k->uploadPending = status == 1;
    k->calls.clear();
    // Counted first, to prove that closing created a new child object.
    const int before = m_window->children().size();
    // close returns false when the window refuses to close, which it does while there are unsaved
    // changes.
    const bool closed = m_window->close();
    QCOMPARE(closed, !dashChanged && !pdmChanged);
    if (closed)
        return;

    // The question is the newest child of the window.
    QObject *question = nullptr;
    // Children are listed in creation order, so the last one carrying dialogTitle is the newest
    // question.
    for (QObject *c : m_window->children())
        if (c->property("dialogTitle").isValid())
            question = c;
    QVERIFY(question);
    QVERIFY(m_window->children().size() > before);
    QCOMPARE(question->property("dialogTitle").toString(), QStringLiteral("Внимание"));
    QCOMPARE(question->property("dialogText").toString(),
             QStringLiteral("У вас есть не сохраненные изменения\nПрименить?"));
    QCOMPARE(question->property("acceptBtnText").toString(), QStringLiteral("Применить"));
    QCOMPARE(question->property("cancelBtnText").toString(), QStringLiteral("Нет, Удалить"));
    QCOMPARE(question->property("cancelBtnColor").toString(), QStringLiteral("#975a5a"));
    QCOMPARE(question->property("isCancelBtnVisible").toBool(), true);
    QCOMPARE(question->property("isExitBtnVisible").toBool(), true);
    // For "none" nothing is invoked: the question stays open and nothing is applied.
    if (answer == "accept")
        QMetaObject::invokeMethod(question, "onAccepted");
    else if (answer == "cancel")
        QMetaObject::invokeMethod(question, "onCanceled");
    // Lets queued handlers of the answer run before the results are read.
    QCoreApplication::processEvents();
    // Only the settings with changes are applied, dash before power module.
    QCOMPARE(k->calls, applied);
    QCOMPARE(m_quits, quits);
    if (answer == "accept" && status == 1) {
        // Online: the window stayed; the next close finds no changes.
        QVERIFY(m_window->close());
    }
}

// "Применить" online: the window closes once the device acknowledged the
// changes; not acknowledged, once the kernel's message about it is closed;
// with nothing on its way (nothing was sent) at once.
void TestQmlWindow::closeQuestionWaitsForTheDevice_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("end");
    QTest::newRow("acknowledged") << true << "answered";
    QTest::newRow("not acknowledged") << true << "unanswered";
    QTest::newRow("nothing sent") << false << "";
}

void TestQmlWindow::closeQuestionWaitsForTheDevice()
{
    QFETCH(bool, pending);
    QFETCH(QString, end);
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    k->setStatus(1);
    k->pdm.setHasChanges(true);
    k->uploadPending = pending;
    // The power module's changes make the window refuse to close and ask instead.
    QVERIFY(!m_window->close());
    QObject *question = nullptr;
    for (QObject *c : m_window->children())
        if (c->property("dialogTitle").isValid())
            question = c;
    QVERIFY(question);
    QMetaObject::invokeMethod(question, "onAccepted");
    QCoreApplication::processEvents();
    QCOMPARE(k->calls, QStringList{"applyNewPdmSettings"});
    if (!pending) {
        QCOMPARE(m_quits, 1);
        return;
    }
    QCOMPARE(m_quits, 0);
    if (end == "answered") {
        // An acknowledged upload ends the wait at once.
        emit k->settingsUploadEnded(true);
        QCOMPARE(m_quits, 1);
        return;
    }
    const QString text = QStringLiteral("не подтвердило");
    // The kernel's message comes first, then the unanswered end; the window must wait for that
    // message to be closed.
    emit k->showInfoMessage(text);
    emit k->settingsUploadEnded(false);
    QCoreApplication::processEvents();
    QCOMPARE(m_quits, 0);
    QObject *notice = nullptr;
    // The info dialog is found among the window's children by its text.
    for (QObject *c : m_window->children())
        if (c->property("infoMessageText").toString() == text)
            notice = c;
    QVERIFY(notice);
    // Closing the notice leads to the quit later, hence the polling check.
    QMetaObject::invokeMethod(notice, "destroyBasicDialog");
    QTRY_COMPARE_WITH_TIMEOUT(m_quits, 1, 30000);
}

void TestQmlWindow::geometryRestore_data()
{
    QTest::addColumn<QVariantList>("stored");   // x, y, height or empty
    QTest::addColumn<QString>("expectX");       // formulas over screen w/h and window width W
    QTest::newRow("nothing stored") << QVariantList() << "centre";
    // An x of -1 is treated as nothing stored, even with y and height present.
    QTest::newRow("x -1 counts as nothing") << QVariantList{-1, 50, 400} << "centre";
    QTest::newRow("off every screen") << QVariantList{3000, 50, 310} << "right";
    QTest::newRow("too high") << QVariantList{20, 30, 2000} << "left";
    QTest::newRow("inside") << QVariantList{20, 30, 320} << "left";
    QTest::newRow("below the minimum") << QVariantList{20, 30, 100} << "left";
    QTest::newRow("small stored height") << QVariantList{20, 30, 310} << "left";
}

void TestQmlWindow::geometryRestore()
{
    QFETCH(QVariantList, stored);
    QFETCH(QString, expectX);
    QSettings s;
    // The height demo (its own test) would move a window restored at its
    // minimum height while the rules are checked.
    s.setValue("variableHeightDemoCnt", 3);
    if (!stored.isEmpty()) {
        s.setValue("app_x", stored[0]);
        s.setValue("app_y", stored[1]);
        s.setValue("app_height", stored[2]);
    }
    // Synced, so the QSettings of the new engine read these values.
    s.sync();
    QVERIFY(load());
    const QRect r = m_window->screen()->geometry();
    const int W = m_window->width();
    const int minH = m_window->minimumHeight();
    if (expectX == "centre") {
        // With W = 900, 900 / 1.6 gives 562; the height is at least the minimum and at most the
        // screen height less 20; x is centred, kept 10 px from both edges, for example 960 - 450 =
        // 510 on a 1920-wide screen.
        const int h = qMax(minH, int(W / 1.6));
        QCOMPARE(m_window->height(), qMin(h, r.height() - 20));
        QCOMPARE(m_window->x(), r.x() + qBound(10, r.width() / 2 - W / 2, r.width() - W - 10));
        QVERIFY(m_window->y() >= r.y() + 10);
        QVERIFY(m_window->y() <= r.y() + r.height() - m_window->height() - 10);
    } else if (expectX == "right") {
        // An x of 3000 off every screen is moved to 10 px from the right edge; y 50 is kept.
        QCOMPARE(m_window->x(), r.x() + r.width() - W - 10);
        QCOMPARE(m_window->y(), 50);
        QVERIFY2(m_window->height() >= qMax(minH, 310) && m_window->height() <= qMax(minH + 1, 310),
                 qPrintable(QString::number(m_window->height())));
    } else {
        QCOMPARE(m_window->x(), 20);
        const int h = qMax(minH, stored[2].toInt());
        // A height of 2000 is cut to the screen height less 20, and y moves up to 10 px below the
        // top.
        if (h > r.height() - 20) {
            QCOMPARE(m_window->height(), r.height() - 20);
            QCOMPARE(m_window->y(), r.y() + 10);
        } else if (stored[2].toInt() < minH) {
            // Raised to the window's minimum; the window system may round a
            // fractional minimum up by one pixel.
            QTRY_VERIFY2(m_window->height() >= minH && m_window->height() <= minH + 1,
                         qPrintable(QString::number(m_window->height())));
            QCOMPARE(m_window->y(), 30);
        } else {
            QCOMPARE(m_window->height(), h);
            QCOMPARE(m_window->y(), 30);
        }
    }
}

// Many moves within 500 ms end in one write of the store.
void TestQmlWindow::geometrySaveIsDelayed()
{
    QVERIFY(load());
    QObject *app = singleton("AppSettings");
    QSignalSpy xWrites(app, SIGNAL(app_xChanged()));
    // Five moves, x 40 to 44, within the delay.
    for (int i = 0; i < 5; ++i)
        m_window->setX(40 + i);
    QCOMPARE(xWrites.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(xWrites.count(), 1, 30000);
    // The single write stores the last position, 44.
    QCOMPARE(app->property("app_x").toInt(), 44);
    // The delay timer has run out and nothing is pending that could write again.
    QObject *utils = QQmlEngine::contextForObject(m_window)->objectForName("windowUtils");
    QVERIFY(utils);
    QObject *saveTimer = nullptr;
    // The save delay is a QML Timer, whose class is QQmlTimer, under windowUtils.
    for (QObject *o : utils->findChildren<QObject *>())
        if (o->inherits("QQmlTimer"))
            saveTimer = o;
    QVERIFY(saveTimer);
    QTRY_VERIFY_WITH_TIMEOUT(!saveTimer->property("running").toBool(), 30000);
    QCOMPARE(xWrites.count(), 1);
}

void TestQmlWindow::applicationStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("logsOpen");
    QTest::addColumn<QString>("signalName");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("logStop");
    // Suspended and hidden drop the link; inactive also emits applicationHidden but keeps it; the
    // logs subscription stops only when the logs are open and the link drops.
    QTest::newRow("suspended, logs open") << int(Qt::ApplicationSuspended) << true << "applicationSuspended" << true << true;
    QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << false << "applicationSuspended" << true << false;
    QTest::newRow("hidden, logs open") << int(Qt::ApplicationHidden) << true << "applicationHidden" << true << true;
    QTest::newRow("inactive, logs open") << int(Qt::ApplicationInactive) << true << "applicationHidden" << false << false;
    QTest::newRow("active") << int(Qt::ApplicationActive) << true << "applicationActive" << false << false;
}

void TestQmlWindow::applicationStates()
{
    QFETCH(int, state);
    QFETCH(bool, logsOpen);
    QFETCH(QString, signalName);
    QFETCH(bool, offline);
    QFETCH(bool, logStop);
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    k->setStatus(1);
    m_window->setProperty("isLogDialogOn", logsOpen);
    k->calls.clear();
    k->queued.clear();
    // "2" is the prefix that the SIGNAL macro puts before a signature, built here from the row's
    // signal name.
    QSignalSpy spy(m_window, QByteArray("2" + signalName.toLatin1() + "()").constData());
    QObject *watcher = QQmlEngine::contextForObject(m_window)->objectForName("appStateWatcher");
    QVERIFY(watcher);
    // The watcher is driven directly with the state value instead of changing the application's
    // real state.
    QVERIFY(QMetaObject::invokeMethod(watcher, "act", Q_ARG(QVariant, state)));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(k->calls.contains("goWifiOffline"), offline);
    QCOMPARE(k->velmoStatus(), offline ? 0 : 1);
    // The logs screen's list subscription ends before the link drops.
    const QList<QList<uint>> expected = logStop ? QList<QList<uint>>{{1, 26, 0}} : QList<QList<uint>>();
    QCOMPARE(k->queued, expected);
}

void TestQmlWindow::pdmRealtimeRestart()
{
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    QObject *timer = QQmlEngine::contextForObject(m_window)->objectForName("pdmStartRealtimeTimer");
    QVERIFY(timer);
    k->setStatus(1);
    k->queued.clear();
    // Started by hand; the window itself would start it.
    timer->setProperty("running", true);
    // First tick only counts.
    QTRY_COMPARE_WITH_TIMEOUT(timer->property("errors").toInt(), 1, 30000);
    QVERIFY(k->queued.isEmpty());
    // Polls every 1500 ms.
    QCOMPARE(timer->property("interval").toInt(), 1500);
    // The next asks the module again.
    QTRY_COMPARE_WITH_TIMEOUT(k->queued.size(), 1, 30000);
    // One request, queued as this triple, on the second tick.
    QCOMPARE(k->queued.first(), (QList<uint>{1, 44, 1}));
    // Offline ticks change nothing.
    k->setStatus(0);
    const int errors = timer->property("errors").toInt();
    // Counts ticks while offline, which must leave errors and the queue as they were.
    QSignalSpy offlineTicks(timer, SIGNAL(triggered()));
    QTRY_VERIFY_WITH_TIMEOUT(offlineTicks.count() >= 1, 30000);
    QCOMPARE(timer->property("errors").toInt(), errors);
    QCOMPARE(k->queued.size(), 1);
    timer->setProperty("running", false);
    // Stopping the timer resets its error count to 0.
    QCOMPARE(timer->property("errors").toInt(), 0);
}

void TestQmlWindow::warningTimerStartsOnce()
{
    QVERIFY(load());
    QSignalSpy spy(m_window, SIGNAL(disableAllWarnings()));
    QObject *timer = QQmlEngine::contextForObject(m_window)->objectForName("timerDisableAllWarnings");
    QVERIFY(timer);
    // Counts starts and stops of the timer.
    QSignalSpy running(timer, SIGNAL(runningChanged()));
    call("warningDialogClosed");
    QVERIFY(timer->property("running").toBool());
    QCOMPARE(running.count(), 1);
    // A second close while it runs neither restarts nor stops it: it still
    // counts from the first call.
    call("warningDialogClosed");
    QVERIFY(timer->property("running").toBool());
    QCOMPARE(running.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!timer->property("running").toBool(), 30000);
    // Two changes: the one start and the stop at the end.
    QCOMPARE(running.count(), 2);
    // The warnings are switched off only once.
    QCOMPARE(spy.count(), 1);
}

void TestQmlWindow::homeScreenTexts()
{
    // The power module stored, so the home screen is what loads.
    QSettings().setValue("lastDeviceIdSelected", int(VelmoEnums::Device_Rokta));
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    QObject *screen = child("mainScreenLoader")->property("item").value<QObject *>();
    QVERIFY(screen);
    auto *state = qobject_cast<QQuickItem *>(screen->findChild<QObject *>("linkStateLabel"));
    auto *serial = screen->findChild<QObject *>("serialLabel");
    auto *version = screen->findChild<QObject *>("versionLabel");
    auto *wifi = qobject_cast<QQuickItem *>(screen->findChild<QObject *>("wifiLabel"));
    QVERIFY(state && serial && version && wifi);
    QCOMPARE(state->property("text").toString(), QStringLiteral("Нет связи"));
    QCOMPARE(state->property("color").value<QColor>(), QColor("#ff8c90"));
    QVERIFY(state->isVisible());
    // The serial shows a placeholder while the kernel reports 0.
    QCOMPARE(serial->property("text").toString(), QStringLiteral("серийный номер PDM: ----"));
    // Built from the kernel's client version, 1.2.3.
    QCOMPARE(version->property("text").toString(), QStringLiteral("версия клиента: v1.2.3"));
    // Hidden while the window knows no access point name.
    QVERIFY(!wifi->isVisible());

    k->setStatus(1);
    QCOMPARE(state->property("text").toString(), QStringLiteral("Подключен"));
    QCOMPARE(state->property("color").value<QColor>(), QColor("#b8a870"));
    k->setProperty("pdmSerialNum", 4711u);
    emit k->pdmSerialNumChanged();
    QCOMPARE(serial->property("text").toString(), QStringLiteral("серийный номер PDM: 4711"));
    m_window->setProperty("wifi_device_name", "ROKTA_7");
    QVERIFY(wifi->isVisible());
    QCOMPARE(wifi->property("text").toString(), QStringLiteral("WIFI SSID: ROKTA_7"));
    // A boot-loader answer hides the link state only.
    k->reportDevice(VelmoEnums::Device_RoktaBoot);
    QVERIFY(!state->isVisible());
    QVERIFY(wifi->isVisible());
}

void TestQmlWindow::fileDialogFolderAndFilter_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("isImport");
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<QString>("filter");
    QTest::newRow("dash settings export") << 0 << 1 << false << "lastSettingsFolder"
                                          << "файлы настроек Velmo 7 (*.velmo7)";
    QTest::newRow("module settings import") << 4 << 1 << true << "lastSettingsFolder"
                                            << "файлы настроек Rokta (*.rokta)";
    QTest::newRow("start line of a log") << 0 << 4 << false << "lastStartPointFolder"
                                         << "файлы настроек Velmo (*.vsl)";
    QTest::newRow("reference lap") << 0 << 5 << true << "lastRefLapFolder" << "файлы настроек Velmo (*.vrl)";
    QTest::newRow("logo") << 0 << 7 << true << "lastUserLogoFolder" << "файлы SVG (*.svg)";
}

void TestQmlWindow::fileDialogFolderAndFilter()
{
    QFETCH(int, devId);
    QFETCH(int, fileType);
    QFETCH(bool, isImport);
    QFETCH(QString, storedKey);
    QFETCH(QString, filter);
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    // The desktop folder may not exist in a fresh home, so it is created.
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    const QString desktop = QUrl::fromLocalFile(
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).toString();
    // The widget fallback of the system dialog on the offscreen platform.
    const QRegularExpression sizeHints(QStringLiteral("does not support propagateSizeHints"));
    // Each ignoreMessage covers one message, so it is repeated before the second dialog.
    QTest::ignoreMessage(QtWarningMsg, sizeHints);
    // The space and the slash in "My Car/2" both become underscores in the proposed settings file
    // name.
    m_window->setProperty("wifi_device_name", "My Car/2");

    // Nothing remembered yet: the desktop folder, not "/".
    QObject *dlg = call("showFileDialog", {devId, fileType, isImport, QStringLiteral("Start A")}).value<QObject *>();
    QVERIFY(dlg);
    QCOMPARE(dlg->property("folder").toUrl().toString(), desktop);
    QCOMPARE(dlg->property("nameFilters").toStringList(), QStringList{filter});
    QCOMPARE(dlg->property("fileType").toInt(), fileType);
    QCOMPARE(dlg->property("currentDevice").toInt(), devId);
    QCOMPARE(dlg->property("title").toString(),
             isImport ? QStringLiteral("Выберите файл") : QStringLiteral("Укажите куда сохранить файл"));
    if (!isImport) {
        const QString proposed = dlg->property("currentFile").toUrl().toLocalFile();
        // For settings the device name comes first, "My_Car_2_Start A"; other types propose the
        // hint alone, "Start A".
        QCOMPARE(proposed, QUrl(desktop).toLocalFile() + (fileType == 1 ? "/My_Car_2_Start A" : "/Start A"));
    }
    // Rejecting closes the dialog without a call to the kernel.
    QMetaObject::invokeMethod(dlg, "reject");

    // A remembered folder is used.
    QObject *app = singleton("AppSettings");
    // The temporary folder serves as the remembered one; it exists on every system.
    const QString remembered = QUrl::fromLocalFile(QDir::tempPath()).toString();
    app->setProperty(storedKey.toLatin1(), remembered);
    QTest::ignoreMessage(QtWarningMsg, sizeHints);
    dlg = call("showFileDialog", {devId, fileType, isImport, QString()}).value<QObject *>();
    QVERIFY(dlg);
    QCOMPARE(dlg->property("folder").toUrl().toString(), remembered);
    // Accepting hands the chosen file to the kernel and remembers the folder.
    if (isImport) {
        QFile picked(QDir::temp().filePath("picked.file"));
        QVERIFY(picked.open(QIODevice::WriteOnly));
        picked.close();
        // An import needs an existing file as its choice.
        dlg->setProperty("currentFile", QUrl::fromLocalFile(picked.fileName()));
    }
    k->calls.clear();
    QMetaObject::invokeMethod(dlg, "accept");
    // The kernel is called after the dialog's own handling, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(k->calls.size(), 1, 30000);
    // The entry reads "load|export <url> <device> <type>"; an export in the dash settings row must
    // hold ".velmo7 ", the filter's pattern between "(*" and ")" followed by the space before the
    // ids.
    QVERIFY(k->calls.first().startsWith(isImport ? "load file://" : "export file://"));
    // An export gets the filter's extension, so that the import lists it.
    if (!isImport)
        QVERIFY2(k->calls.first().contains(filter.mid(filter.indexOf("(*") + 2).chopped(1) + " "),
                 qPrintable(k->calls.first()));
    QVERIFY(k->calls.first().endsWith(QStringLiteral(" %1 %2").arg(devId).arg(fileType)));
    // The folder written back is the one the dialog opened in.
    QCOMPARE(app->property(storedKey.toLatin1()).toString(), remembered);
}

// A dialog closed without a choice goes away and calls nothing in the kernel.
void TestQmlWindow::fileDialogClosedWithoutChoice()
{
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support propagateSizeHints")));
    // QPointer turns null when the dialog is destroyed, which the check below waits for.
    QPointer<QObject> dlg = call("showFileDialog", {0, 2, false, QStringLiteral("log")}).value<QObject *>();
    QVERIFY(dlg);
    k->calls.clear();
    QMetaObject::invokeMethod(dlg, "reject");
    QTRY_VERIFY_WITH_TIMEOUT(!dlg, 30000);
    QVERIFY(k->calls.isEmpty());
}

void TestQmlWindow::settingsExportProposesDeviceName_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<QString>("name");
    QTest::newRow("dash") << 0 << "Velmo7";
    QTest::newRow("module") << 4 << "Rokta";
}

// The menu's settings export without a known access point proposes a file
// name, not the name of the folder.
void TestQmlWindow::settingsExportProposesDeviceName()
{
    QFETCH(int, devId);
    QFETCH(QString, name);
    QVERIFY(load());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support propagateSizeHints")));
    // Without an access point name the proposed file name is the device's own name.
    m_window->setProperty("wifi_device_name", QString());
    QObject *dlg = call("showFileDialog", {devId, 1, false, QString()}).value<QObject *>();
    QVERIFY(dlg);
    const QString folder = dlg->property("folder").toUrl().toLocalFile();
    QCOMPARE(dlg->property("currentFile").toUrl().toLocalFile(), folder + "/" + name);
    QMetaObject::invokeMethod(dlg, "reject");
}

void TestQmlWindow::fileDialogRemembersFolder_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("key");
    QTest::newRow("unknown") << 0 << "";
    QTest::newRow("settings") << 1 << "lastSettingsFolder";
    QTest::newRow("log") << 2 << "lastLogsFolder";
    QTest::newRow("start line") << 3 << "lastStartPointFolder";
    QTest::newRow("start line in log") << 4 << "lastStartPointFolder";
    QTest::newRow("reference lap") << 5 << "lastRefLapFolder";
    QTest::newRow("reference lap in log") << 6 << "lastRefLapFolder";
    QTest::newRow("logo") << 7 << "lastUserLogoFolder";
    QTest::newRow("past the table") << 8 << "";
}

void TestQmlWindow::fileDialogRemembersFolder()
{
    QFETCH(int, fileType);
    QFETCH(QString, key);
    // No load() here, so failure on warnings is armed directly.
    QTest::failOnWarning(QRegularExpression(".*"));
    // A bare engine, with no window, checks the dialog document on its own.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent c(&engine, QUrl(QStringLiteral("qrc:/VELMO/qml/myComponents/DesktopFileDialog.qml")));
    QScopedPointer<QObject> dlg(c.create());
    QVERIFY2(dlg, qPrintable(c.errorString()));
    QCOMPARE(dlg->property("title").toString(), QStringLiteral("Укажите куда сохранить файл"));
    dlg->setProperty("fileType", fileType);
    QQmlComponent probe(&engine);
    // A second component in the same engine reaches the same AppSettings instance the dialog
    // writes to.
    probe.setData("import QtQml\nimport VELMO\nQtObject { property var s: AppSettings }", QUrl());
    QScopedPointer<QObject> holder(probe.create());
    QVERIFY2(holder, qPrintable(probe.errorString()));
    QObject *app = holder->property("s").value<QObject *>();
    QVERIFY(app);
    const QStringList keys{"lastSettingsFolder", "lastLogsFolder", "lastStartPointFolder", "lastRefLapFolder",
                           "lastUserLogoFolder"};
    // Only the key of the dialog's file type may be written; types 0 and 8 write none, and init
    // left every key empty.
    QMetaObject::invokeMethod(dlg.data(), "saveLastFolder", Q_ARG(QVariant, "file:///somewhere"));
    for (const QString &k : keys)
        QCOMPARE(app->property(k.toLatin1()).toString(), k == key ? QStringLiteral("file:///somewhere") : QString());
}

void TestQmlWindow::bannerCoversNoCloseButton_data()
{
    QTest::addColumn<QByteArray>("document");
    // A plain card and a modal one, written to the same file name before each load.
    QTest::newRow("card") << QByteArray("import QtQuick\nimport VELMO\nBasicDialog { }\n");
    QTest::newRow("modal card") << QByteArray("import QtQuick\nimport VELMO\nBasicDialog { isModal: true }\n");
}

// The link banner slides in at the top right while a dialog is open: the
// dialog's close button stays on top, whole, and takes the click.
void TestQmlWindow::bannerCoversNoCloseButton()
{
    QFETCH(QByteArray, document);
    QFile doc(m_dir.filePath("BannerCard.qml"));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.write(document);
    doc.close();
    QVERIFY(load());
    QQuickItem *holder = child("popUpMessage");
    QVERIFY(holder);
    auto *banner = qobject_cast<QQuickItem *>(holder->property("strip").value<QObject *>());
    QVERIFY(banner);

    QVariant ret;
    // openOverlay takes the document's URL and initial properties and returns the created item.
    QVERIFY(QMetaObject::invokeMethod(m_window, "openOverlay", Q_RETURN_ARG(QVariant, ret),
                                      Q_ARG(QVariant, QUrl::fromLocalFile(doc.fileName()).toString()),
                                      Q_ARG(QVariant, QVariant())));
    auto *card = qobject_cast<QQuickItem *>(ret.value<QObject *>());
    QVERIFY(card);
    // Waits for the card's fade-in to finish before measuring.
    QTRY_COMPARE_WITH_TIMEOUT(card->opacity(), 1.0, 30000);
    auto *close = qobject_cast<QQuickItem *>(card->property("cornerCloseIcon").value<QObject *>());
    QVERIFY(close);
    QVERIFY(close->isVisible());

    QMetaObject::invokeMethod(holder, "popUp", Q_ARG(QString, QStringLiteral("нет связи c\nустройством")));
    auto *delay = banner->property("popUpDelay").value<QObject *>();
    QVERIFY(delay);
    QTRY_VERIFY_WITH_TIMEOUT(delay->property("running").toBool(), 30000);   // slid in, resting
    const QRectF bannerRect = banner->mapRectToScene(banner->boundingRect());
    const QRectF closeRect = close->mapRectToScene(close->boundingRect());
    // The banner is at least partly below the window's top edge.
    QVERIFY(bannerRect.bottom() > 0);
    // Where the two meet, the close button is drawn on top.
    QQuickItem *root = m_window->contentItem();
    // Climbs to the topmost item, so the hit test also sees items placed above the content item.
    while (root->parentItem())
        root = root->parentItem();
    // A 20% inset on each side keeps the checked points off the icon's edges; only the inner 60%
    // must be clear.
    const QRectF inner = closeRect.adjusted(closeRect.width() * 0.2, closeRect.height() * 0.2,
                                            -closeRect.width() * 0.2, -closeRect.height() * 0.2);
    for (const QPointF &p : {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        QQuickItem *top = SceneHit::topmostAt(root, p);
        // At no checked point may the banner be the item on top.
        QVERIFY2(!SceneHit::within(top, banner), qPrintable(QStringLiteral("banner over the close button at %1,%2")
                                                        .arg(p.x()).arg(p.y())));
        // Where the two rectangles meet, the top item must be part of the card, or nothing.
        if (closeRect.intersects(bannerRect))
            QVERIFY(!top || SceneHit::within(top, card));
    }
    QPointer<QQuickItem> guard(card);
    // A click at the close button's centre must destroy the card.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, closeRect.center().toPoint());
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 30000);
}

// The simple overlay closes once, 200 ms after the first request, and only
// on Escape or Back among the released keys.
void TestQmlWindow::simpleOverlayCloses()
{
    QFile doc(m_dir.filePath("TestOverlay.qml"));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.write("import QtQuick\nimport VELMO\nBasicSimpleDialog { }\n");
    doc.close();
    QVERIFY(load());
    const QString url = QUrl::fromLocalFile(doc.fileName()).toString();
    QVariant ret;
    QVERIFY(QMetaObject::invokeMethod(m_window, "openOverlay", Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, url),
                                      Q_ARG(QVariant, QVariant())));
    auto *overlay = qobject_cast<QQuickItem *>(ret.value<QObject *>());
    QVERIFY(overlay);
    QPointer<QQuickItem> guard(overlay);
    // The overlay fills the whole window.
    QCOMPARE(overlay->width(), qreal(m_window->width()));
    QCOMPARE(overlay->height(), qreal(m_window->height()));
    // Focus, so the key presses below reach the overlay.
    overlay->forceActiveFocus();

    QObject *fade = nullptr;
    // The last NumberAnimation found under the overlay is taken as its fade.
    for (QObject *o : overlay->findChildren<QObject *>())
        if (o->inherits("QQuickNumberAnimation"))
            fade = o;
    QVERIFY(fade);

    // Other keys pass.
    QTest::keyClick(m_window, Qt::Key_A);
    // The overlay survived the key, and the fade never started.
    QVERIFY(guard);
    QVERIFY(!fade->property("running").toBool());
    QCOMPARE(overlay->opacity(), 1.0);

    // Escape, then a click on the backdrop during the fade: one close, at the
    // end of the 200 ms fade that the first request started (the fade's own
    // clock, not the wall clock: offscreen animations run on frame time).
    QCOMPARE(fade->property("duration").toInt(), 200);
    QSignalSpy fadeStarted(fade, SIGNAL(started()));
    QSignalSpy fadeFinished(fade, SIGNAL(finished()));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(fade->property("running").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(overlay->opacity() < 1.0, 30000);
    QVERIFY(guard);
    // A click on the backdrop near the bottom centre while fading: a second request, which must
    // not start another fade.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(m_window->width() / 2, m_window->height() - 5));
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 30000);
    QCOMPARE(fadeStarted.size(), 1);
    QCOMPARE(fadeFinished.size(), 1);

    // A click on the close icon's margin closes a new one too.
    QVERIFY(QMetaObject::invokeMethod(m_window, "openOverlay", Q_RETURN_ARG(QVariant, ret), Q_ARG(QVariant, url),
                                      Q_ARG(QVariant, QVariant())));
    guard = qobject_cast<QQuickItem *>(ret.value<QObject *>());
    // With a width of 900 the icon is 90 × 900 / 1280 = 63.3; the click lands at x = 900 - 94.9 +
    // 2 → 807 and y = 31.6 + 2 → 33, in the margin left of the icon.
    const qreal icon = 90 * m_window->width() / 1280.0;
    const QPoint margin(int(m_window->width() - 1.5 * icon + 2), int(icon / 2 + 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, margin);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 30000);
}

void TestQmlWindow::bannerClearsPreviewLamps_data()
{
    QTest::addColumn<int>("extraHeight");
    QTest::addColumn<bool>("fullSize");
    QTest::newRow("minimum height") << 0 << false;
    // -1 leaves the height load() chose, as on a first start.
    QTest::newRow("first start height") << -1 << false;
    QTest::newRow("taller") << 200 << true;
}

// The link banner at rest lies above the dash preview's lamps, never over
// one, whatever the window's height; with room enough it has its usual
// size and place.
void TestQmlWindow::bannerClearsPreviewLamps()
{
    QFETCH(int, extraHeight);
    QFETCH(bool, fullSize);
    QSettings().setValue("deviceSelectorStartupShowCount", 50);   // the selector stays closed
    QVERIFY(load());
    QQuickItem *holder = child("popUpMessage");
    QVERIFY(holder);
    if (extraHeight >= 0) {
        m_window->setHeight(m_window->minimumHeight() + extraHeight);
        // The banner holder follows the window's new height.
        QTRY_COMPARE_WITH_TIMEOUT(holder->height(), qreal(m_window->minimumHeight() + extraHeight), 30000);
    }
    auto *banner = qobject_cast<QQuickItem *>(holder->property("strip").value<QObject *>());
    QVERIFY(banner);
    // The preview's items, as drawn.
    std::function<void(QQuickItem *, QList<QQuickItem *> &)> drawn = [&](QQuickItem *item, QList<QQuickItem *> &out) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        out << item;
        for (QQuickItem *c : item->childItems())
            drawn(c, out);
    };
    QQuickItem *header = nullptr;
    // The lambda runs on each retry until the header has been drawn.
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        QList<QQuickItem *> items;
        drawn(child("mainScreenLoader"), items);
        for (QQuickItem *i : std::as_const(items))
            if (i->objectName() == QLatin1String("dashLumoHeader"))
                header = i;
        return header != nullptr;
    }(), 30000);
    QList<QQuickItem *> lamps;
    QList<QQuickItem *> headerItems;
    drawn(header, headerItems);
    for (QQuickItem *item : std::as_const(headerItems)) {
        // The lamps are the Image items drawn inside the header.
        if (item->inherits("QQuickImage"))
            lamps << item;
    }
    QVERIFY2(lamps.size() >= 12, qPrintable(QString::number(lamps.size())));

    QMetaObject::invokeMethod(holder, "popUp", Q_ARG(QString, QStringLiteral("нет связи c\nустройством")));
    auto *delay = banner->property("popUpDelay").value<QObject *>();
    QTRY_VERIFY_WITH_TIMEOUT(delay->property("running").toBool(), 30000);   // slid in, resting
    const QRectF bannerRect = banner->mapRectToScene(banner->boundingRect());
    // At rest the banner starts at or below the window's top.
    QVERIFY(bannerRect.top() >= 0);
    QVERIFY(bannerRect.height() > 0);
    for (QQuickItem *lamp : std::as_const(lamps)) {
        const QRectF lampRect = lamp->mapRectToScene(lamp->boundingRect());
        QVERIFY2(!bannerRect.intersects(lampRect),
                 qPrintable(QStringLiteral("banner %1,%2 %3x%4 over the lamp %5 at %6,%7 %8x%9")
                                .arg(bannerRect.x()).arg(bannerRect.y()).arg(bannerRect.width())
                                .arg(bannerRect.height()).arg(lamp->objectName()).arg(lampRect.x())
                                .arg(lampRect.y()).arg(lampRect.width()).arg(lampRect.height())));
    }
    if (fullSize) {
        // With room enough: 30% of the holder's width, its top at half its own height.
        QCOMPARE(banner->width(), holder->width() * 0.3);
        QCOMPARE(bannerRect.top(), banner->height() / 2);
    }
    // VELMO_WINDOW_SHOT=<prefix> keeps a picture of the window with the banner.
    const QString prefix = qEnvironmentVariable("VELMO_WINDOW_SHOT");
    if (!prefix.isEmpty()) {
        const QString path = prefix + "_banner_" + QString::number(m_window->height()) + ".png";
        QVERIFY(m_window->grabWindow().save(path));
        qInfo("saved %s", qPrintable(path));
    }
}

void TestQmlWindow::menuButtonDefaults()
{
    QVERIFY(load());
    QQmlComponent c(m_engine.data());
    c.setData("import QtQuick\nimport VELMO\nItem { width: 75; height: 200; property alias button: b; MainMenuButton { id: b } }",
              QUrl());
    // Created in the window's context, so the names the window provides resolve for the button.
    QScopedPointer<QObject> o(c.create(QQmlEngine::contextForObject(m_window)));
    QVERIFY2(o, qPrintable(c.errorString()));
    QObject *b = o->property("button").value<QObject *>();
    // The default title and icon of a button with no settings of its own.
    QCOMPARE(b->property("title").toString(), QStringLiteral("Яркость"));
    QCOMPARE(b->property("iconPath").toString(), QStringLiteral("qrc:/VELMO/images/icons/brightness_white.svg"));
    QCOMPARE(b->property("width").toReal(), 75.0);
    // 75 high although its parent is 200 high: the height matches the width.
    QCOMPARE(b->property("height").toReal(), 75.0);
    QObject *bg = b->property("background").value<QObject *>();
    QCOMPARE(bg->property("color").value<QColor>(), QColor(Qt::transparent));
}

// Pictures of the window for a person to look at: set VELMO_WINDOW_SHOT to
// a path prefix and run under Xvfb (tools/window-screenshot.sh shows the
// running program the same way).
void TestQmlWindow::screenshot_data()
{
    QTest::addColumn<int>("device");
    QTest::newRow("dash") << 0;
    QTest::newRow("rokta") << 4;
    QTest::newRow("selector") << 0;
}

void TestQmlWindow::screenshot()
{
    QFETCH(int, device);
    const QString prefix = qEnvironmentVariable("VELMO_WINDOW_SHOT");
    if (prefix.isEmpty())
        QSKIP("VELMO_WINDOW_SHOT not set");
    // Stores the row's device as a returning user's choice before loading.
    ReturningUser::store(device);
    QVERIFY(load());
    StandInKernel *k = StandInKernel::s_instance;
    QVariantList skins = k->dash.commonSettings()->skinsSettings();
    QVariantList row = skins[0].toList();
    // 0x1F sets bits 0 to 4, enabling the five lowest modes, so no cover hides the preview.
    row[VelmoEnums::ModesEnabled] = 0x1F;
    skins[0] = row;
    k->dash.commonSettings()->setSkinsSettings(skins);
    emit k->configChangedSignal();
    k->setProperty("pdmSerialNum", 1234u);
    emit k->pdmSerialNumChanged();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The selector row differs from the dash row only by the open strip.
    const bool selectorOpen = QByteArray(QTest::currentDataTag()) == "selector";
    if (selectorOpen)
        child("deviceSelector")->setProperty("isActive", true);
    // Pictures loaded and every animation at rest.
    QTest::qWaitFor([this] { return settled(m_window->contentItem()); }, 10000);
    // For example, a prefix of /tmp/w and the row "dash" give /tmp/w_dash.png.
    const QString path = prefix + "_" + QTest::currentDataTag() + ".png";
    QVERIFY(m_window->grabWindow().save(path));
    qInfo("saved %s", qPrintable(path));
}

int main(int argc, char **argv)
{
    TestSupport::failOnCriticalMessages();
    // VELMO_TEST_SCREEN=<width>x<height> runs the window on one offscreen
    // screen of that size (the geometry rules depend on it).
    QTemporaryDir screenDir;
    const QString screen = qEnvironmentVariable("VELMO_TEST_SCREEN");
    if (!screen.isEmpty()) {
        // "1280x800" splits into the width and height parts.
        const QStringList wh = screen.split(QLatin1Char('x'));
        if (wh.size() != 2 || wh[0].toInt() <= 0 || wh[1].toInt() <= 0 || !screenDir.isValid())
            qFatal("VELMO_TEST_SCREEN wants <width>x<height>");
        QFile config(screenDir.filePath(QStringLiteral("screens.json")));
        if (!config.open(QIODevice::WriteOnly))
            qFatal("cannot write the screen configuration");
        // One screen for the offscreen platform's configuration file, with a device pixel ratio of
        // 1, so logical size equals pixel size.
        config.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
                                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(wh[0].toInt())
                         .arg(wh[1].toInt())
                         .toUtf8());
        config.close();
        // Set before QApplication exists, because the platform is chosen when the application is
        // constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    // Stops if the platform ignored the configuration and the screen has another size.
    if (!screen.isEmpty() && QGuiApplication::primaryScreen()->size() != QSize(screen.section('x', 0, 0).toInt(),
                                                                               screen.section('x', 1, 1).toInt()))
        qFatal("the offscreen platform did not take the screen size");
    TestQmlWindow t;
    // Runs the tests with the process arguments, so single functions and rows can be chosen on the
    // command line.
    return QTest::qExec(&t, argc, argv);
}
#include "tst_qmlwindow.moc"
