// Runs the walk through the program's own window (tests/qml/walk/tst_*.qml):
// qml/main.qml set up as the program sets it up, with the real kernel, its
// link reaching the stand-in device on 127.0.0.1 that keeps the settings it
// is sent. VELMO_WALK_DEVICE picks the device: "dash", "module1" or
// "module2" (the power module's two board variants). The web endpoints point
// at a closed port on 127.0.0.1. Any warning from one of the program's
// documents fails the run; the documents also fail on any warning at all.
#include "returninguser.h"
#include "runguard.h"
#include "scenehit.h"
#include "standin.h"
#include "testsupport.h"
#include "velmoapp.h"
#include "velmoenums.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
Q_IMPORT_QML_PLUGIN(NetHelpersPlugin)

namespace {

QStringList documentWarnings;
QtMessageHandler previousHandler = nullptr;

bool fromDocument(const QMessageLogContext &ctx, const QString &msg)
{
    return (ctx.file && QByteArray(ctx.file).startsWith("qrc:")) || msg.contains(QLatin1String("qrc:/"));
}

void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg && fromDocument(ctx, msg))
        documentWarnings << msg;
    if (previousHandler)
        previousHandler(type, ctx, msg);
}

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 9;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// What the walk documents get as `walk`: the stand-in's role, the hit test,
// keys for the program's window and the warnings seen so far.
class WalkProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString device MEMBER m_device CONSTANT)
    Q_PROPERTY(int boardVariant MEMBER m_variant CONSTANT)
public:
    WalkProbe(const QString &device, int variant, StandIn *standIn)
        : m_device(device), m_variant(variant), m_standIn(standIn) {}

    // The item seen at the centre of item, searched from the top of its window.
    Q_INVOKABLE QQuickItem *topmostAtCentre(QQuickItem *item) const { return SceneHit::topmostAtCentre(item); }
    // Whether nothing covers item (see SceneHit::uncovered).
    Q_INVOKABLE bool uncovered(QQuickItem *item) const { return item && SceneHit::uncovered(item); }
    // Whether a click at the centre of control reaches it and the user sees
    // it there: what is seen is control, inside it, under it, or a label of
    // the row it sits in that lets the click through.
    Q_INVOKABLE bool clickable(QQuickItem *control) const
    {
        if (uncovered(control))
            return true;
        QQuickItem *top = SceneHit::topmostAtCentre(control);
        QQuickItem *taker = SceneHit::topmostAt(control->window()->contentItem(), SceneHit::centre(control), true);
        return top && taker && !SceneHit::takesMouse(top) && SceneHit::within(top, control->parentItem())
               && SceneHit::within(taker, control);
    }
    // Whether item and everything it lies in is shown (visible, not transparent).
    Q_INVOKABLE bool shown(QQuickItem *item) const
    {
        for (QQuickItem *i = item; i; i = i->parentItem()) {
            if (!i->isVisible() || i->opacity() <= 0)
                return false;
        }
        return item && item->width() > 0 && item->height() > 0;
    }
    Q_INVOKABLE QString describe(QQuickItem *item) const
    {
        if (!item)
            return QStringLiteral("nothing");
        QString text = QString::fromLatin1(item->metaObject()->className());
        if (!item->objectName().isEmpty())
            text += QLatin1Char('"') + item->objectName() + QLatin1Char('"');
        const QVariant t = item->property("text");
        if (t.isValid())
            text += QStringLiteral(" text=") + t.toString();
        const QQmlContext *ctx = QQmlEngine::contextForObject(item);
        if (ctx)
            text += QStringLiteral(" in ") + ctx->baseUrl().fileName();
        return text;
    }
    Q_INVOKABLE void key(QQuickWindow *window, int key) const
    {
        QTest::keyClick(window, Qt::Key(key));
    }
    Q_INVOKABLE QStringList takeWarnings()
    {
        const QStringList w = documentWarnings;
        documentWarnings.clear();
        return w;
    }
    Q_INVOKABLE int storedImageSize() const { return m_standIn->image().size(); }
    // The kernel the program's window works with.
    Q_INVOKABLE QObject *kernelOf(QObject *window) const
    {
        return window ? window->property("kernel").value<QObject *>() : nullptr;
    }

private:
    QString m_device;
    int m_variant;
    StandIn *m_standIn;
};

class Setup : public QObject
{
    Q_OBJECT
public:
    explicit Setup(WalkProbe *probe) : m_probe(probe) {}
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        VelmoApp::prepareEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("walk"), m_probe);
    }
private:
    WalkProbe *m_probe;
};

int main(int argc, char **argv)
{
    VelmoApp::prepareProcess();
    QApplication app(argc, argv);
    VelmoApp::setIdentity();
    previousHandler = qInstallMessageHandler(handler);
    // The one running instance, which opens the link as the program does.
    if (!runGuard().tryToRun()) {
        std::fprintf(stderr, "another instance runs\n");
        return 1;
    }

    const QString device = qEnvironmentVariable("VELMO_WALK_DEVICE", QStringLiteral("dash"));
    const bool dash = device == QLatin1String("dash");
    StandIn::Options options;
    options.role = dash ? StandIn::Role::Dash : StandIn::Role::PowerModule;
    options.boardVariant = device == QLatin1String("module1") ? 1 : 2;
    StandIn standIn(options);
    if (!standIn.problems().isEmpty() || !standIn.listen()) {
        std::fprintf(stderr, "the stand-in device cannot start on 127.0.0.1\n");
        return 1;
    }
    // VELMO_WALK_TRACE set: every message to and from the device is printed.
    if (qEnvironmentVariableIsSet("VELMO_WALK_TRACE"))
        standIn.trace = [](const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
    qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
    qputenv("VELMO_DEVICE_PORT", QByteArray::number(standIn.device()->port()));
    const QByteArray closed = QByteArray::number(closedPort());
    qputenv("VELMO_DEVICE_WEB_PORT", closed);
    qputenv("VELMO_SERVICE_URL", "http://127.0.0.1:" + closed + '/');
    qputenv("VELMO_SITE_URL", "http://127.0.0.1:" + closed + '/');

    // A user who has seen the first-run notices, with the device picked.
    QSettings().clear();
    ReturningUser::store(dash ? VelmoEnums::Device_Velmo7 : VelmoEnums::Device_Rokta);

    WalkProbe probe(device, options.boardVariant, &standIn);
    Setup setup(&probe);
    const int rc = quick_test_main_with_setup(argc, argv, "tst_qmlwalk", VELMO_SOURCE_DIR "/tests/qml/walk", &setup);
    for (const QString &w : std::as_const(documentWarnings))
        std::fprintf(stderr, "FAIL: warning from a document: %s\n", qPrintable(w));
    return documentWarnings.isEmpty() ? rc : (rc ? rc : 1);
}

#include "tst_qmlwalk.moc"
