// Runs the walk through the program's own window (tests/qml/walk/tst_*.qml):
// qml/main.qml set up as the program sets it up, with the real kernel, its
// link reaching the stand-in device on 127.0.0.1 that keeps the settings it
// is sent. VELMO_WALK_DEVICE picks the device: "dash", "module1" or
// "module2" (the power module's two board variants). The web endpoints point
// at a closed port on 127.0.0.1. Any warning from one of the program's
// documents fails the run; the documents also fail on any warning at all.
#include "linktiming.h"
#include "runguard.h"
#include "standin.h"
#include "testsupport.h"
#include "velmoapp.h"
#include "velmoenums.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <algorithm>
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

// An item's children in the order they are painted: by z, then as listed.
QList<QQuickItem *> paintOrder(const QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

bool takesMouse(const QQuickItem *item)
{
    return item->isEnabled() && item->acceptedMouseButtons() != Qt::NoButton;
}

// The item a user sees, or clicks, at a point of the window: the last
// painted item there that draws something or takes the mouse (with
// mouseOnly, the one that takes the click).
QQuickItem *hit(QQuickItem *item, const QPointF &scenePos, bool mouseOnly = false)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return nullptr;
    const QPointF p = item->mapFromScene(scenePos);
    const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < item->width() && p.y() < item->height();
    if (item->clip() && !inside)
        return nullptr;
    const QList<QQuickItem *> children = paintOrder(item);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->z() < 0)
            continue;
        if (QQuickItem *found = hit(*it, scenePos, mouseOnly))
            return found;
    }
    const bool draws = !mouseOnly && (item->flags() & QQuickItem::ItemHasContents);
    if (inside && (draws || takesMouse(item)))
        return item;
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->z() >= 0)
            continue;
        if (QQuickItem *found = hit(*it, scenePos, mouseOnly))
            return found;
    }
    return nullptr;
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

bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *i = item; i; i = i->parentItem()) {
        if (i == ancestor)
            return true;
    }
    return false;
}

QPointF centre(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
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
    Q_INVOKABLE QQuickItem *topmostAtCentre(QQuickItem *item) const
    {
        if (!item || !item->window())
            return nullptr;
        return hit(item->window()->contentItem(), centre(item));
    }
    // Whether nothing covers item: what is seen at its centre is item, inside
    // it, or what item itself lies on.
    Q_INVOKABLE bool uncovered(QQuickItem *item) const
    {
        QQuickItem *top = topmostAtCentre(item);
        return top && (within(top, item) || within(item, top));
    }
    // Whether a click at the centre of control reaches it and the user sees
    // it there: what is seen is control, inside it, under it, or a label of
    // the row it sits in that lets the click through.
    Q_INVOKABLE bool clickable(QQuickItem *control) const
    {
        if (uncovered(control))
            return true;
        QQuickItem *top = topmostAtCentre(control);
        QQuickItem *taker = hit(control->window()->contentItem(), centre(control), true);
        return top && taker && !takesMouse(top) && within(top, control->parentItem()) && within(taker, control);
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
    QSettings settings;
    settings.clear();
    settings.setValue("deviceSelectorStartupShowCount", 50);
    settings.setValue("variableHeightDemoCnt", 3);
    settings.setValue("teach1", LinkTiming::MaxExplanationRuns);
    settings.setValue("lastDeviceIdSelected", int(dash ? VelmoEnums::Device_Velmo7 : VelmoEnums::Device_Rokta));
    settings.sync();

    WalkProbe probe(device, options.boardVariant, &standIn);
    Setup setup(&probe);
    const int rc = quick_test_main_with_setup(argc, argv, "tst_qmlwalk", VELMO_SOURCE_DIR "/tests/qml/walk", &setup);
    for (const QString &w : std::as_const(documentWarnings))
        std::fprintf(stderr, "FAIL: warning from a document: %s\n", qPrintable(w));
    return documentWarnings.isEmpty() ? rc : (rc ? rc : 1);
}

#include "tst_qmlwalk.moc"
