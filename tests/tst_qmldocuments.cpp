/*
 * Loads every .qml document under the :/VELMO/qml resources in its own QQmlEngine and fails on any
 * warning. load_data makes one row per file, named by its path below :/VELMO/, and load runs once
 * per row. Singleton documents are reached through a small probe component that imports the VELMO
 * module. Other documents are compiled from their qrc URL and then created unless the component is
 * bound.
 */
#include "testsupport.h"
#include "velmotypes.h"

#include <QApplication>
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)

// Every QML document of the program compiles and loads without a warning.
class TestQmlDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void load_data();
    void load();
};

void TestQmlDocuments::initTestCase()
{
    TestSupport::setAppNames();
    registerVelmoTypes();
}

void TestQmlDocuments::load_data()
{
    QTest::addColumn<QString>("url");
    // Subdirectories are included, and the "qrc" prefix turns ":/VELMO/qml/a.qml" into
    // "qrc:/VELMO/qml/a.qml".
    QDirIterator it(QStringLiteral(":/VELMO/qml"), {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    int n = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QTest::newRow(qPrintable(path.mid(QStringLiteral(":/VELMO/").size()))) << "qrc" + path;
        ++n;
    }
    // Without this, an empty resource tree would pass with zero rows.
    QVERIFY(n > 0);
}

void TestQmlDocuments::load()
{
    QFETCH(QString, url);
    // The pattern matches any message, so every warning fails the current row.
    QTest::failOnWarning(QRegularExpression(".*"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError> &errors) {
        for (const QQmlError &e : errors)
            QFAIL(qPrintable(e.toString()));
    });
    QFile source(url.mid(3));   // "qrc:/..." -> ":/..."
    QVERIFY(source.open(QIODevice::ReadOnly));
    if (source.readAll().contains("pragma Singleton")) {
        // A singleton is reached through its module name, never created directly.
        const QString name = QFileInfo(url).baseName();
        QQmlComponent probe(&engine);
        // Reading the type name as a property value makes the module create the singleton.
        probe.setData(QStringLiteral("import QtQml\nimport VELMO 1.0\nQtObject { property var s: %1 }").arg(name).toUtf8(),
                      QUrl());
        QScopedPointer<QObject> o(probe.create());
        QVERIFY2(o, qPrintable(probe.errorString()));
        QVERIFY(o->property("s").value<QObject *>() != nullptr);
        return;
    }
    QQmlComponent component(&engine, QUrl(url));
    QVERIFY2(component.status() == QQmlComponent::Ready, qPrintable(component.errorString()));
    if (component.isBound())
        return;
    QScopedPointer<QObject> object(component.create(engine.rootContext()));
    QVERIFY2(object, qPrintable(component.errorString()));
    // Lets queued work from creation run, so the warnings it raises still fail this row.
    QCoreApplication::processEvents();
}

int main(int argc, char **argv)
{
    TestSupport::failOnCriticalMessages();
    QApplication app(argc, argv);
    TestQmlDocuments t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_qmldocuments.moc"
