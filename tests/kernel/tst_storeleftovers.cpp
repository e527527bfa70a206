// What a process killed while saving the settings store leaves behind, and
// its removal at start.

#include "storeleftovers.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace

class TestStoreLeftovers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void leftoversOfAKill_data();
    void leftoversOfAKill();
    void lockOfALiveProcessStays();
    void theStoreOfTheProgram();

private:
    QTemporaryDir dir;
};

void TestStoreLeftovers::initTestCase()
{
    TestSupport::setAppNames();
    QVERIFY(dir.isValid());
}

void TestStoreLeftovers::leftoversOfAKill_data()
{
    QTest::addColumn<QByteArray>("lockContent");
    QTest::addColumn<bool>("lockRemoved");
    QTest::newRow("created, not yet written") << QByteArray() << true;
    QTest::newRow("unreadable") << QByteArray("\n\n\n") << true;
}

void TestStoreLeftovers::leftoversOfAKill()
{
    QFETCH(QByteArray, lockContent);
    QFETCH(bool, lockRemoved);
    const QString folder = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QVERIFY(QDir().mkpath(folder));
    const QString store = folder + QStringLiteral("/Velmo.conf");
    QVERIFY(writeFile(store, "[General]\nkept=1\n"));
    QVERIFY(writeFile(store + QStringLiteral(".lock"), lockContent));
    QVERIFY(writeFile(store + QStringLiteral(".aB3xY9"), "half a save"));
    QVERIFY(writeFile(store + QStringLiteral(".Zz0000"), "another"));
    // Not the store's temporary files: they stay.
    const QStringList others{QStringLiteral("Velmo.conf.bak"), QStringLiteral("Velmo.conf.aB3xY"),
                             QStringLiteral("Velmo.conf.aB3xY9z"), QStringLiteral("Other.conf.aB3xY9"),
                             QStringLiteral("Velmo.confXaB3xY9")};
    for (const QString &name : others)
        QVERIFY(writeFile(folder + QLatin1Char('/') + name, "x"));

    QStringList removed = StoreLeftovers::remove(store);
    removed.sort();
    QStringList expected{store + QStringLiteral(".Zz0000"), store + QStringLiteral(".aB3xY9")};
    if (lockRemoved)
        expected << store + QStringLiteral(".lock");
    expected.sort();
    QCOMPARE(removed, expected);

    QCOMPARE(QFile::exists(store + QStringLiteral(".lock")), !lockRemoved);
    QVERIFY(QFile::exists(store));
    for (const QString &name : others)
        QVERIFY2(QFile::exists(folder + QLatin1Char('/') + name), qPrintable(name));
    if (lockRemoved) {
        // The next save takes the lock at once.
        QLockFile lock(store + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock(0));
    }
}

void TestStoreLeftovers::lockOfALiveProcessStays()
{
    const QString store = dir.filePath(QStringLiteral("live.conf"));
    QVERIFY(writeFile(store, "[General]\n"));
    QLockFile held(store + QStringLiteral(".lock"));
    QVERIFY(held.tryLock(0));
    QCOMPARE(StoreLeftovers::remove(store), QStringList());
    QVERIFY(QFile::exists(store + QStringLiteral(".lock")));
    held.unlock();
}

// The program's own store (in the test's private configuration folder): a
// save right after the removal neither waits nor fails.
void TestStoreLeftovers::theStoreOfTheProgram()
{
    const QString store = QSettings().fileName();
    QVERIFY(store.startsWith(QDir::homePath()) || store.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
    QVERIFY(writeFile(store + QStringLiteral(".lock"), QByteArray()));
    QCOMPARE(StoreLeftovers::remove(store), QStringList{store + QStringLiteral(".lock")});
    QSettings settings;
    settings.setValue(QStringLiteral("allSettingsData"), QByteArray(16, '\1'));
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    QCOMPARE(QSettings().value(QStringLiteral("allSettingsData")).toByteArray(), QByteArray(16, '\1'));
}

QTEST_GUILESS_MAIN(TestStoreLeftovers)
#include "tst_storeleftovers.moc"
