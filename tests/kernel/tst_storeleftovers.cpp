// What a process killed while saving the settings store leaves behind, and
// its removal at start.

#include "storeleftovers.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Opens with Truncate, so any earlier content is dropped. It returns false on a failed open, a
// short write or a failed flush. The flush happens before the time is set, so no buffered bytes
// are written later on close, which would move the modification time again. An invalid `modified`
// (the default) leaves the time the system gave.
bool writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified = QDateTime())
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (f.write(bytes) != bytes.size() || !f.flush())
        return false;
    return !modified.isValid() || f.setFileTime(modified, QFileDevice::FileModificationTime);
}

} // namespace

// Each private slot is one QtTest test function. All of them share the single temporary folder in
// `dir`, each using its own subfolder or file name there.
class TestStoreLeftovers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void leftoversOfAKill_data();
    void leftoversOfAKill();
    void staleLockWithTakeOverGuard();
    void temporaryNames_data();
    void temporaryNames();
    void lockOfALiveProcessStays();
    void theStoreOfTheProgram();

private:
    // Created once for the whole test object and removed with it. `initTestCase` fails the run if
    // it could not be made.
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
    // Both rows expect the lock to go: one empty, as a lock is right after creation, and one
    // holding only newlines, so no process can be read from it.
    QTest::newRow("created, not yet written") << QByteArray() << true;
    QTest::newRow("unreadable") << QByteArray("\n\n\n") << true;
}

void TestStoreLeftovers::leftoversOfAKill()
{
    QFETCH(QByteArray, lockContent);
    QFETCH(bool, lockRemoved);
    // One subfolder per data row, named by the tag with spaces made underscores (for example
    // "created,_not_yet_written"), so the rows never see each other's leftovers.
    const QString folder = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QVERIFY(QDir().mkpath(folder));
    const QString store = folder + QStringLiteral("/Velmo.conf");
    // `started` stands for the start of this run; `earlier`, ten minutes before it, dates the
    // files an earlier run would have left.
    const QDateTime started = QDateTime::currentDateTime();
    const QDateTime earlier = started.addSecs(-600);
    QVERIFY(writeFile(store, "[General]\nkept=1\n"));
    QVERIFY(writeFile(store + QStringLiteral(".lock"), lockContent));
    // Six letters after "Velmo.conf." is the shape of a save's temporary name. Dating the file
    // before `started` makes it a leftover of an earlier run.
    QVERIFY(writeFile(store + QStringLiteral(".aBcxYq"), "half a save", earlier));
    QVERIFY(writeFile(store + QStringLiteral(".ZzQabc"), "another", earlier));
    // Not the store's temporary files of an earlier run: they stay.
    const QStringList others{QStringLiteral("Velmo.conf.bak"), QStringLiteral("Velmo.conf.aBcxY"),
                             QStringLiteral("Velmo.conf.aBcxYqz"), QStringLiteral("Other.conf.aBcxYq"),
                             QStringLiteral("Velmo.confXaBcxYq"), QStringLiteral("Velmo.conf.aB3xY9"),
                             QStringLiteral("Velmo.conf.backup"), QStringLiteral("Velmo.conf.BACKUP"),
                             QStringLiteral("Velmo.conf.Backup")};
    // These get the same old date as the real leftovers, so only their names can keep them.
    for (const QString &name : others)
        QVERIFY(writeFile(folder + QLatin1Char('/') + name, "x", earlier));
    // A save of this run has its temporary file open now.
    const QString current = store + QStringLiteral(".qWeRtY");
    // Its name matches the temporary pattern, but its time is after `started`, so only the age
    // rule keeps it from removal.
    QVERIFY(writeFile(current, "being written", started.addSecs(1)));

    // `remove` returns the paths it deleted. Both lists are sorted so the comparison ignores the
    // order of removal.
    QStringList removed = StoreLeftovers::remove(store, started);
    removed.sort();
    QStringList expected{store + QStringLiteral(".ZzQabc"), store + QStringLiteral(".aBcxYq")};
    if (lockRemoved)
        expected << store + QStringLiteral(".lock");
    expected.sort();
    QCOMPARE(removed, expected);

    // The lock exists afterwards exactly when the row expects it to be kept.
    QCOMPARE(QFile::exists(store + QStringLiteral(".lock")), !lockRemoved);
    QVERIFY(QFile::exists(store));
    QVERIFY(QFile::exists(current));
    for (const QString &name : others)
        QVERIFY2(QFile::exists(folder + QLatin1Char('/') + name), qPrintable(name));
    if (lockRemoved) {
        // The next save takes the lock at once.
        QLockFile lock(store + QStringLiteral(".lock"));
        // A zero timeout makes `tryLock` fail at once rather than wait if any lock remained in the
        // way.
        QVERIFY(lock.tryLock(0));
    }
}

// A kill during Qt's own take-over of a stale lock leaves the lock (naming
// a process that is gone) and the take-over's empty guard file. Without the
// removal the next save would wait for the guard to grow stale.
void TestStoreLeftovers::staleLockWithTakeOverGuard()
{
    const QString store = dir.filePath(QStringLiteral("takeover.conf"));
    QVERIFY(writeFile(store, "[General]\n"));
    const QString lockPath = store + QStringLiteral(".lock");
    QByteArray content;
    {
        // A real lock is taken and read back so the test gets the exact content QLockFile writes.
        // Unlocking at the end of the block deletes the file again.
        QLockFile mine(lockPath);
        QVERIFY(mine.tryLock(0));
        QFile f(lockPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        content = f.readAll();
        f.close();
        mine.unlock();
    }
    QVERIFY(!content.isEmpty());
    // The same lock, naming a process that has ended.
    QProcess gone;
    // "true" exits at once, so its process id names a process that has ended.
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForFinished());
    // If no positive id is available after the process finished, 999999 is used as it stands.
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
    // The first line, up to the first newline, is replaced by the ended process's id. The rest of
    // the real content is kept, so the lock still reads as valid.
    content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
    QVERIFY(writeFile(lockPath, content));
    // An empty guard file beside the lock, as a take-over leaves it.
    QVERIFY(writeFile(lockPath + QStringLiteral(".rmlock"), QByteArray()));
    {
        // Scoped so this QLockFile is gone before `remove` runs.
        QLockFile blocked(lockPath);
        QVERIFY(!blocked.tryLock(0));   // what the guard does without the removal
    }
    // Only the guard is deleted; the stale lock stays. The final `tryLock(0)` then expects
    // QLockFile to take that lock over itself at once.
    QCOMPARE(StoreLeftovers::remove(store), QStringList{lockPath + QStringLiteral(".rmlock")});
    QLockFile lock(lockPath);
    QVERIFY(lock.tryLock(0));
}

void TestStoreLeftovers::temporaryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("temporary");
    // The rule these rows pin down: exactly six ASCII letters after the store name and a dot.
    // "backup" in all lower, all upper or capitalised form is excluded, while a mixed case such as
    // "BaCkup" still counts as temporary.
    QTest::newRow("random letters") << QStringLiteral("Velmo.conf.hGtRqa") << true;
    QTest::newRow("two capitals") << QStringLiteral("Velmo.conf.BaCkup") << true;
    QTest::newRow("lower-case word") << QStringLiteral("Velmo.conf.backup") << false;
    QTest::newRow("upper-case word") << QStringLiteral("Velmo.conf.BACKUP") << false;
    QTest::newRow("capitalised word") << QStringLiteral("Velmo.conf.Backup") << false;
    QTest::newRow("digits") << QStringLiteral("Velmo.conf.aB3xY9") << false;
    QTest::newRow("five letters") << QStringLiteral("Velmo.conf.aBcxY") << false;
    QTest::newRow("seven letters") << QStringLiteral("Velmo.conf.aBcxYqz") << false;
    QTest::newRow("another store") << QStringLiteral("Other.conf.hGtRqa") << false;
    QTest::newRow("no dot") << QStringLiteral("Velmo.confhhGtRqa") << false;
    QTest::newRow("non-ASCII") << QStringLiteral("Velmo.conf.hGtRqЯ") << false;
}

void TestStoreLeftovers::temporaryNames()
{
    QFETCH(QString, name);
    QFETCH(bool, temporary);
    // Every row is checked against the store name "Velmo.conf", so "Other.conf..." differs only in
    // the store part.
    QCOMPARE(StoreLeftovers::isSaveTemporaryName(QStringLiteral("Velmo.conf"), name), temporary);
}

void TestStoreLeftovers::lockOfALiveProcessStays()
{
    // The lock is held by this running test process, so `remove` must delete nothing and return an
    // empty list.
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
    // The default QSettings file, whose location follows the application names set in
    // `initTestCase`.
    const QString store = QSettings().fileName();
    // This guard makes the test stop before touching a store outside the home or XDG configuration
    // folder.
    QVERIFY(store.startsWith(QDir::homePath()) || store.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
    // An empty lock left where the program's real store lock lives.
    QVERIFY(writeFile(store + QStringLiteral(".lock"), QByteArray()));
    QCOMPARE(StoreLeftovers::remove(store), QStringList{store + QStringLiteral(".lock")});
    QSettings settings;
    // Sixteen 0x01 bytes are written and synced. A fresh QSettings then reads them back, proving
    // the save went through the place the lock held.
    settings.setValue(QStringLiteral("allSettingsData"), QByteArray(16, '\1'));
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    QCOMPARE(QSettings().value(QStringLiteral("allSettingsData")).toByteArray(), QByteArray(16, '\1'));
}

// Runs with a QCoreApplication only; these tests need no GUI.
QTEST_GUILESS_MAIN(TestStoreLeftovers)
#include "tst_storeleftovers.moc"
