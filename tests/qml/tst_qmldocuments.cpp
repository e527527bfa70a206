/*
 * Checks the QML side of the program from C++ with Qt Test: every QML document under the VELMO
 * resources compiles and, where it can stand alone, is created without a warning; each listed C++
 * type is registered in its module and is either creatable or refused as read-only; the endpoints
 * singleton matches Endpoints::get(); and the display font has every non-ASCII character used in
 * the documents and in the kernel, core, model and logs sources. Each data-driven slot builds a
 * fresh QQmlEngine per row with the resource root as import path. Types are registered once in
 * initTestCase, before any row runs.
 */
#include "endpoints.h"
#include "testsupport.h"
#include "velmotypes.h"

#include <QApplication>
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRawFont>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
Q_IMPORT_QML_PLUGIN(NetHelpersPlugin)

// Every QML document of the program compiles and loads without a warning.
class TestQmlDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void load_data();
    void load();
    void registeredTypes_data();
    void registeredTypes();
    void endpointsSingleton();
    void displayFontCoversTexts();
};

void TestQmlDocuments::initTestCase()
{
    TestSupport::setAppNames();
    // Registered before any engine exists, so documents that name these C++ types resolve them in
    // every later row.
    registerVelmoTypes();
}

void TestQmlDocuments::load_data()
{
    QTest::addColumn<QString>("url");
    // Subdirectories are walked too, so nested documents get a row each.
    QDirIterator it(QStringLiteral(":/VELMO/qml"), {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    int n = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        // The row name drops the resource prefix and the url gains the scheme:
        // ":/VELMO/qml/main.qml" becomes row "qml/main.qml" with url "qrc:/VELMO/qml/main.qml".
        QTest::newRow(qPrintable(path.mid(QStringLiteral(":/VELMO/").size()))) << "qrc" + path;
        ++n;
    }
    // Without this, an empty or misplaced resource tree would give no rows and the test would
    // pass.
    QVERIFY(n > 0);
}

void TestQmlDocuments::load()
{
    QFETCH(QString, url);
    // Any qWarning while the row runs fails it, besides the QML errors the engine reports through
    // its warnings signal below.
    QTest::failOnWarning(QRegularExpression(".*"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError> &errors) {
        for (const QQmlError &e : errors)
            QFAIL(qPrintable(e.toString()));
    });
    QFile source(url.mid(3));   // "qrc:/..." -> ":/..."
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray text = source.readAll();
    // A singleton is named by its file's base name; the probe binds it to property s and passes
    // only if that yields an object.
    if (text.contains("pragma Singleton")) {
        // A singleton is reached through its module name, never created directly.
        const QString name = QFileInfo(url).baseName();
        QQmlComponent probe(&engine);
        probe.setData(QStringLiteral("import QtQml\nimport VELMO 1.0\nQtObject { property var s: %1 }").arg(name).toUtf8(),
                      QUrl());
        QScopedPointer<QObject> o(probe.create());
        QVERIFY2(o, qPrintable(probe.errorString()));
        QVERIFY(o->property("s").value<QObject *>() != nullptr);
        return;
    }
    QQmlComponent component(&engine, QUrl(url));
    // Ready means the document and everything it imports compiled without error.
    QVERIFY2(component.status() == QQmlComponent::Ready, qPrintable(component.errorString()));
    // A bound document, or one with required properties, exists only with
    // what its page or list gives it: it must compile, and the screens that
    // make it show it working.
    if (component.isBound() || text.contains("required property"))
        return;
    QScopedPointer<QObject> object(component.create(engine.rootContext()));
    QVERIFY2(object, qPrintable(component.errorString()));
    // Lets queued work started at creation run, and report any warning, while this row is still
    // the current one.
    QCoreApplication::processEvents();
}

// Every C++ type the screens name, in its module, creatable or refused with
// the reason "Read-only type".
void TestQmlDocuments::registeredTypes_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("creatable");
    const QString velmo = QStringLiteral("VELMO");
    // These are created outright in the check below.
    for (const char *t : {"VelmoKernel", "VelmoEnums", "Logic", "KeypadTypeModel"})
        QTest::newRow(t) << velmo << QString::fromLatin1(t) << true;
    // For these, compiling "Type { }" must fail with a read-only error.
    for (const char *t : {"ObjectWithChildFunctions", "PdmCustomCanSettings", "PdmFunctionSettings",
                          "PdmKeypadConfig", "PdmOtherSettings", "PdmOutputSettings", "PdmTicInput",
                          "PdmUserCanAnalogInput", "UserCanDigitalInput", "UserInCanMessage", "UserOutCanMessage",
                          "UserOutCanMessageData", "PdmSettings", "PdmRealtimeData", "VelmoLamp", "VelmoAction",
                          "VelmoExtraSettings", "TheCustomAnalogSensor", "GpsAccelerationMeasureSettings",
                          "LogsSettings", "ThePreferenceTransport", "TheSensorConfig", "VelmoSettings",
                          "VelmoCustomCanSettings", "VelmoKeypad"})
        QTest::newRow(t) << velmo << QString::fromLatin1(t) << false;
    for (const char *t : {"HttpRawPost", "RawHttpReply"})
        QTest::newRow(t) << QStringLiteral("NetHelpers") << QString::fromLatin1(t) << true;
}

void TestQmlDocuments::registeredTypes()
{
    QFETCH(QString, module);
    QFETCH(QString, type);
    QFETCH(bool, creatable);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent c(&engine);
    // For module "VELMO" and type "Logic" this gives "import QtQml\nimport VELMO 1.0\nLogic { }".
    c.setData(QStringLiteral("import QtQml\nimport %1 1.0\n%2 { }\n").arg(module, type).toUtf8(), QUrl());
    if (creatable) {
        QScopedPointer<QObject> o(c.create());
        QVERIFY2(o, qPrintable(c.errorString()));
    } else {
        QVERIFY(c.isError());
        QVERIFY2(c.errorString().contains(QStringLiteral("Read-only type")), qPrintable(c.errorString()));
    }
    // Holds for both kinds: a read-only type is still registered under version 1.0.
    QVERIFY(qmlTypeId(module.toLatin1().constData(), 1, 0, type.toLatin1().constData()) >= 0);
}

// The screens read the endpoints from the singleton, aimed by the
// environment (tests/isolated.sh) at the loopback address.
void TestQmlDocuments::endpointsSingleton()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent c(&engine);
    // An unversioned import, unlike the rows above, so the latest version of the module is
    // checked.
    c.setData("import QtQml\nimport VELMO\nQtObject {\n"
              "  property string host: VelmoEndpoints.deviceHost\n"
              "  property int port: VelmoEndpoints.deviceWebPort\n"
              "  property string site: VelmoEndpoints.siteUrl\n}\n",
              QUrl());
    QScopedPointer<QObject> o(c.create());
    QVERIFY2(o, qPrintable(c.errorString()));
    QCOMPARE(o->property("host").toString(), Endpoints::get().deviceHost);
    QCOMPARE(o->property("port").toInt(), int(Endpoints::get().deviceWebPort));
    QCOMPARE(o->property("site").toString(), Endpoints::get().siteUrl.toString());
    // Only the environment makes this hold; the comparisons above would pass with any host.
    QCOMPARE(o->property("host").toString(), QStringLiteral("127.0.0.1"));
}

int main(int argc, char **argv)
{
    // Set up before the application object, so critical messages during startup fail the run as
    // well.
    TestSupport::failOnCriticalMessages();
    QApplication app(argc, argv);
    TestQmlDocuments t;
    return QTest::qExec(&t, argc, argv);
}
// The display font carries only the scripts the program writes in; every
// character of its own texts (the documents' and the kernel's) is in it, so
// no caption falls back to another face.
void TestQmlDocuments::displayFontCoversTexts()
{
    QFile fontFile(QStringLiteral(":/VELMO/fonts/display_medium_italic.ttf"));
    QVERIFY(fontFile.open(QIODevice::ReadOnly));
    const QRawFont font(fontFile.readAll(), 20);
    QVERIFY(font.isValid());
    // Guards against a different face having been put at the resource path.
    QCOMPARE(font.familyName(), QStringLiteral("Velmo Display"));

    QStringList files;
    QDirIterator docs(QStringLiteral(":/VELMO/qml"), {"*.qml", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
    while (docs.hasNext())
        files << docs.next();
    // Sources of the kernel's own texts, read straight from the source tree.
    for (const char *folder : {"kernel", "core", "model", "logs"}) {
        QDirIterator code(QStringLiteral(VELMO_SOURCE_DIR "/") + QLatin1String(folder), {"*.h", "*.cpp"}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (code.hasNext())
            files << code.next();
    }
    // Guards against wrong paths leaving the check with nothing to read.
    QVERIFY(files.size() > 100);

    // Keyed by character, so the warnings come out in code-point order.
    QMap<QString, QStringList> missing;   // character -> files that use it
    int checked = 0;
    for (const QString &path : std::as_const(files)) {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QString text = QString::fromUtf8(f.readAll());
        for (const QChar c : text) {
            // ASCII is skipped, and so are surrogate halves: characters outside the Basic
            // Multilingual Plane are not checked.
            if (c.unicode() < 0x80 || c.isSurrogate())
                continue;
            ++checked;
            // Each use is recorded by the last two path parts, e.g. ":/VELMO/qml/main.qml" as
            // "qml/main.qml".
            if (!font.supportsCharacter(c))
                missing[QString(c)] << path.section(QLatin1Char('/'), -2);
        }
    }
    QVERIFY(checked > 1000);   // the Russian texts were read
    // Every missing character is reported with its files before the verify, so one run shows them
    // all.
    for (auto i = missing.cbegin(); i != missing.cend(); ++i)
        qWarning("U+%04X not in the display font, used in %s", i.key().at(0).unicode(),
                 qPrintable(QStringList(i.value()).join(QLatin1String(", "))));
    QVERIFY(missing.isEmpty());
    // A CJK ideograph: a font that claimed every character would fail here.
    QVERIFY(!font.supportsCharacter(QChar(0x4E2D)));   // a script the program does not write in
}

#include "tst_qmldocuments.moc"
