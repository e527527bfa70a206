// The DEC/HEX choice of the CAN message lists in the settings store across
// a restart of the program: each "run" is a fresh QML engine with its own
// settings singletons and the real kernel (its link aimed at 127.0.0.1,
// where nothing answers), in the program's window as the screen tests make
// it, over the same private settings folder. What reached the disk is read
// from a copy of the store file, so that nothing of this process's view of
// the store is taken for the file's contents.
#include "testsupport.h"
#include "velmoenums.h"
#include "velmotypes.h"

#include <QApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
Q_IMPORT_QML_PLUGIN(NetHelpersPlugin)

namespace {

const char host[] = R"(
import QtQuick
import VELMO
ScreensWindow {
    id: win
    property var page: null
    function openPage(doc, dev) {
        page = win.make(ScreenOpener.url(doc), { parentDev: dev })
        return page !== null && page.messagesModel.count === 8
    }
    // A row's id controls, the message put to use first where it is not:
    // the DEC/HEX pair shows only on a used message, as the user sees it.
    function idControls(i) {
        var r = page ? page.messagesList.itemAtIndex(i) : null
        var c = r ? r.idControls : null
        if (c && c.mode === 0)
            c.idTypeCombo.currentIndex = 1
        return c
    }
    function chooseHex(i) {
        var c = idControls(i)
        if (c)
            c.hexButton.checked = true
        return c !== null
    }
    // 1 for a row set to hexadecimal, 0 for decimal, -1 while not built.
    function shownFormat(i) {
        var c = idControls(i)
        if (!c)
            return -1
        return c.hexButton.checked && !c.decButton.checked ? 1 : c.decButton.checked && !c.hexButton.checked ? 0 : -2
    }
}
)";

QVariant call(QObject *o, const char *name, const QVariant &a = {}, const QVariant &b = {})
{
    QVariant r;
    if (b.isValid())
        QMetaObject::invokeMethod(o, name, Q_RETURN_ARG(QVariant, r), Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    else
        QMetaObject::invokeMethod(o, name, Q_RETURN_ARG(QVariant, r), Q_ARG(QVariant, a));
    return r;
}

// One run of the program's UI: engine, settings singletons, kernel, window.
class Run
{
public:
    bool start()
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent c(m_engine.get());
        c.setData(host, QUrl::fromLocalFile(QStringLiteral(VELMO_SOURCE_DIR "/tests/qml/screens/restart_host.qml")));
        m_root.reset(c.create());
        if (!m_root)
            qWarning("%s", qPrintable(c.errorString()));
        return m_root != nullptr;
    }
    // The program ends: the window, its kernel and the settings singletons go.
    void stop()
    {
        m_root.reset();
        m_engine.reset();
    }
    QObject *root() const { return m_root.get(); }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
};

} // namespace

class TestCanIdFormatStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void hexChoiceSurvivesARestart_data();
    void hexChoiceSurvivesARestart();
    void wrongListIsStoredAsZeros_data();
    void wrongListIsStoredAsZeros();

private:
    void pages();
    // The key's list as the store file on disk holds it now.
    QList<int> onDisk(const QString &key);
    QTemporaryDir m_scratch;
};

void TestCanIdFormatStore::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    registerVelmoTypes();
}

void TestCanIdFormatStore::init()
{
    QSettings store;
    store.clear();
    store.sync();
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

QList<int> TestCanIdFormatStore::onDisk(const QString &key)
{
    const QString copy = m_scratch.filePath(QStringLiteral("copy.conf"));
    QFile::remove(copy);
    if (!QFile::exists(QSettings().fileName()))
        return {};
    if (!QFile::copy(QSettings().fileName(), copy))
        return {-1};
    QList<int> out;
    const QVariantList list = QSettings(copy, QSettings::IniFormat).value(key).toList();
    for (const QVariant &v : list)
        out.append(v.toInt());
    return out;
}

void TestCanIdFormatStore::pages()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<int>("dev");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("other");
    const int pdm = VelmoEnums::Device_Rokta;
    const int dash = VelmoEnums::Device_Velmo7;
    QTest::newRow("receive, power module") << "CanInputMessagesDialog" << pdm << "canInputMessagesIdFormatIsHex"
                                           << "canInputMessagesIdFormatIsHexDash";
    QTest::newRow("receive, dash") << "CanInputMessagesDialog" << dash << "canInputMessagesIdFormatIsHexDash"
                                   << "canInputMessagesIdFormatIsHex";
    QTest::newRow("transmit, power module") << "CanOutputMessagesDialog" << pdm << "canOutputMessagesIdFormatIsHex"
                                            << "canOutputMessagesIdFormatIsHexDash";
    QTest::newRow("transmit, dash") << "CanOutputMessagesDialog" << dash << "canOutputMessagesIdFormatIsHexDash"
                                    << "canOutputMessagesIdFormatIsHex";
}

void TestCanIdFormatStore::hexChoiceSurvivesARestart_data() { pages(); }

// HEX on row #3 is on disk at once as entry 2 of the device's list, and the
// next run shows row #3, and only it, in hexadecimal.
void TestCanIdFormatStore::hexChoiceSurvivesARestart()
{
    QFETCH(QString, doc);
    QFETCH(int, dev);
    QFETCH(QString, key);
    QFETCH(QString, other);
    const QList<int> zeros(8, 0);
    QList<int> third = zeros;
    third[2] = 1;

    Run first;
    QVERIFY(first.start());
    QVERIFY(call(first.root(), "openPage", doc, dev).toBool());
    QTRY_COMPARE_WITH_TIMEOUT(call(first.root(), "shownFormat", 2).toInt(), 0, 30000);
    QVERIFY(call(first.root(), "chooseHex", 2).toBool());
    QCOMPARE(call(first.root(), "shownFormat", 2).toInt(), 1);
    // Stored at once, without waiting for the store's own write-back.
    QCOMPARE(onDisk(key), third);
    QCOMPARE(onDisk(other), QList<int>());
    first.stop();
    QCOMPARE(onDisk(key), third);

    Run second;
    QVERIFY(second.start());
    QVERIFY(call(second.root(), "openPage", doc, dev).toBool());
    for (int i = 0; i < 8; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(call(second.root(), "shownFormat", i).toInt(), i == 2 ? 1 : 0, 30000);
    second.stop();
    QCOMPARE(onDisk(key), third);
    QCOMPARE(onDisk(other), QList<int>());
}

void TestCanIdFormatStore::wrongListIsStoredAsZeros_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<int>("dev");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    const QVariantList shortList{1, 1, 1};
    const QVariantList longList{1, 1, 1, 1, 1, 1, 1, 1, 1};
    const int pdm = VelmoEnums::Device_Rokta;
    const int dash = VelmoEnums::Device_Velmo7;
    QTest::newRow("receive, power module, missing") << "CanInputMessagesDialog" << pdm
                                                    << "canInputMessagesIdFormatIsHex" << QVariant();
    QTest::newRow("receive, dash, short") << "CanInputMessagesDialog" << dash << "canInputMessagesIdFormatIsHexDash"
                                          << QVariant(shortList);
    QTest::newRow("transmit, power module, long") << "CanOutputMessagesDialog" << pdm
                                                  << "canOutputMessagesIdFormatIsHex" << QVariant(longList);
    QTest::newRow("transmit, dash, missing") << "CanOutputMessagesDialog" << dash
                                             << "canOutputMessagesIdFormatIsHexDash" << QVariant();
}

// A list that is missing or has the wrong length is stored as eight zeros
// when the page opens; every row shows decimal, in that run and the next.
void TestCanIdFormatStore::wrongListIsStoredAsZeros()
{
    QFETCH(QString, doc);
    QFETCH(int, dev);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    if (stored.isValid()) {
        QSettings store;
        store.setValue(key, stored);
        store.sync();
    }
    const QList<int> zeros(8, 0);
    for (int run = 0; run < 2; ++run) {
        Run r;
        QVERIFY(r.start());
        QVERIFY(call(r.root(), "openPage", doc, dev).toBool());
        for (int i = 0; i < 8; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(call(r.root(), "shownFormat", i).toInt(), 0, 30000);
        r.stop();
        QCOMPARE(onDisk(key), zeros);
    }
}

int main(int argc, char **argv)
{
    TestSupport::setAppNames();
    TestSupport::failOnCriticalMessages();
    QApplication app(argc, argv);
    TestCanIdFormatStore t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_canidformatstore.moc"
