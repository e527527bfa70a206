/*
 * Tests RunGuard, which lets one process per key be the primary instance and lets later starts
 * hand it a file path through shared memory. init builds a fresh random key and claims the primary
 * role in this process, and cleanup destroys the guard so the next test starts clean. Second
 * starts are real application processes given that key through the environment; each must exit on
 * its own with code 0, after which the primary reads what arrived with takeIncomingFilePath, which
 * empties the slot. The tests fix the handover rules: a bare start asks for focus, a newer path
 * replaces an older one, overlong paths deliver a focus request or nothing, and a segment left
 * with no process attached does not block a new primary.
 */
#include "runguard.h"

#include <QFile>
#include <QProcess>
#include <QtTest>
#include <memory>
#include <sys/shm.h>

// The running instance is this test process; second starts are the real
// program, started with the same guard key.
class TestRunGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyNames();
    void emptyAfterCreation();
    void secondStartHandsOverFile();
    void secondStartWithoutArgumentAsksForFocus();
    void laterOfTwoStartsWins();
    void tooLongPathAsksForFocus();
    void tooManyUtf8BytesDeliversNothing();
    void ownFileComesFirst();
    void nextStartAfterExitBecomesPrimary();
    void leftoverSegmentDoesNotBlockTheStart_data();
    void leftoverSegmentDoesNotBlockTheStart();

private:
    int startSecond(const QStringList &args);
    QString key;
    std::unique_ptr<RunGuard> guard;
};

void TestRunGuard::init()
{
    // The PID plus a random number keeps the keys of parallel or repeated runs apart, so no test
    // meets another run's segment.
    key = QStringLiteral("velmo_guard_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->bounded(1000000));
    guard = std::make_unique<RunGuard>(key);
    QVERIFY(guard->tryToRun());
    QVERIFY(guard->isPrimaryInstance());
}

void TestRunGuard::cleanup()
{
    // Destroying the guard gives up the primary role; nextStartAfterExitBecomesPrimary relies on
    // the same effect.
    guard.reset();
}

int TestRunGuard::startSecond(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMO_INSTANCE_KEY", key);
    p.setProcessEnvironment(env);
    // The program path is fixed at compile time; the child finds this process's guard through the
    // key placed in its environment.
    p.start(QStringLiteral(VELMO_APP_PATH), args);
    // A 30 s ceiling: a hanging child is killed and reported as -1000 and a crash as -2000, so the
    // comparison with 0 shows which way a start failed.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return -1000;   // a second start must never stay
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2000;
}

void TestRunGuard::keyNames()
{
    const QString h = RunGuard::generateKeyHash("velmo_mem_key", "_sharedmemKey");
    // A SHA-1 digest in hex is 40 characters; it is taken over the key and suffix joined with
    // nothing between them.
    QCOMPARE(h.size(), 40);
    QCOMPARE(h, QString::fromLatin1(QCryptographicHash::hash("velmo_mem_key_sharedmemKey",
                                                             QCryptographicHash::Sha1).toHex()));
    // The two suffixes used for one key give different names.
    QVERIFY(h != RunGuard::generateKeyHash("velmo_mem_key", "_memLockKey"));
}

void TestRunGuard::emptyAfterCreation()
{
    QCOMPARE(guard->takeIncomingFilePath(), QString());
}

void TestRunGuard::secondStartHandsOverFile()
{
    // Cyrillic letters and spaces check that the path survives the handover's byte encoding
    // unchanged.
    const QString path = QStringLiteral("/tmp/путь к файлу/settings.velmo7");
    QCOMPARE(startSecond({path}), 0);
    QCOMPARE(guard->takeIncomingFilePath(), path);
    QCOMPARE(guard->takeIncomingFilePath(), QString());   // exactly once
}

void TestRunGuard::secondStartWithoutArgumentAsksForFocus()
{
    QCOMPARE(startSecond({}), 0);
    // just_focus is what a start without a file leaves for the primary.
    QCOMPARE(guard->takeIncomingFilePath(), QStringLiteral("just_focus"));
    QCOMPARE(guard->takeIncomingFilePath(), QString());
}

void TestRunGuard::laterOfTwoStartsWins()
{
    // The longer first path checks that the shorter second one replaces it entirely, with no tail
    // of the first left in the slot.
    QCOMPARE(startSecond({"/tmp/first-longer-name.vlog"}), 0);
    QCOMPARE(startSecond({"/tmp/b.vsl"}), 0);
    QCOMPARE(guard->takeIncomingFilePath(), QStringLiteral("/tmp/b.vsl"));
    QCOMPARE(guard->takeIncomingFilePath(), QString());
}

void TestRunGuard::tooLongPathAsksForFocus()
{
    // An ASCII path of 1001 bytes is refused as a path, yet the start still raises the primary.
    QCOMPARE(startSecond({QString(1001, QLatin1Char('a'))}), 0);
    QCOMPARE(guard->takeIncomingFilePath(), QStringLiteral("just_focus"));
}

void TestRunGuard::tooManyUtf8BytesDeliversNothing()
{
    // 500 Cyrillic letters: 500 code units, 1000 UTF-8 bytes.
    QCOMPARE(startSecond({QString(500, QChar(0x0416))}), 0);
    // Here nothing arrives at all, not even a focus request, though the child still exits with 0.
    QCOMPARE(guard->takeIncomingFilePath(), QString());
    // 499 of them (998 bytes) still go through.
    QCOMPARE(startSecond({QString(499, QChar(0x0416))}), 0);
    // 998 bytes pass and 1000 do not, so the UTF-8 limit lies between the two.
    QCOMPARE(guard->takeIncomingFilePath(), QString(499, QChar(0x0416)));
}

void TestRunGuard::ownFileComesFirst()
{
    // A path the primary sets for itself is returned before the one a second start delivers, and
    // both come back in turn.
    guard->setIncomingFilePath(QStringLiteral("/tmp/own.rokta"));
    QCOMPARE(startSecond({"/tmp/other.vrl"}), 0);
    QCOMPARE(guard->takeIncomingFilePath(), QStringLiteral("/tmp/own.rokta"));
    QCOMPARE(guard->takeIncomingFilePath(), QStringLiteral("/tmp/other.vrl"));
}

void TestRunGuard::nextStartAfterExitBecomesPrimary()
{
    // The old guard is dropped first to free the key; the new guard must then see no other
    // instance and become primary.
    guard.reset();
    auto next = std::make_unique<RunGuard>(key);
    QVERIFY(!next->isAnotherRunning());
    QVERIFY(next->tryToRun());
    QVERIFY(next->isPrimaryInstance());
    // Moved back into the member so that cleanup releases it.
    guard = std::move(next);
}

// An instance that crashed leaves its segment behind with nobody attached;
// the key file may be gone too (a cleaned temporary folder). Either way the
// next start becomes the primary one.
void TestRunGuard::leftoverSegmentDoesNotBlockTheStart_data()
{
    QTest::addColumn<bool>("keyFileLeft");
    QTest::newRow("key file left") << true;
    QTest::newRow("key file gone") << false;
}

void TestRunGuard::leftoverSegmentDoesNotBlockTheStart()
{
    QFETCH(bool, keyFileLeft);
    // A separate key keeps the leftover segment built here away from the guard that init created.
    const QString other = key + QStringLiteral("_left");
    RunGuard next(other);
    // The segment gets the same hashed name the guard uses, so the guard meets it as an existing
    // segment.
    QSharedMemory left(RunGuard::generateKeyHash(other, QStringLiteral("_sharedmemKey")));
    // create attaches this process, and detaching leaves the segment in place with nobody
    // attached.
    QVERIFY(left.create(RunGuard::SegmentSize));
    QCOMPARE(shmdt(left.data()), 0);   // as the kernel does for a dead process
    if (!keyFileLeft)
        QVERIFY(QFile::remove(left.nativeKey()));

    QVERIFY(next.tryToRun());
    QVERIFY(next.isPrimaryInstance());
    // And it is the running instance for the start after it.
    RunGuard third(other);
    // A third guard on the same key must see next as running and fail to claim the role.
    QVERIFY(third.isAnotherRunning());
    QVERIFY(!third.tryToRun());
    // The refused start of the third guard leaves a focus request for next, so the handover works
    // on the reclaimed segment.
    QCOMPARE(next.takeIncomingFilePath(), QStringLiteral("just_focus"));
}

QTEST_GUILESS_MAIN(TestRunGuard)
#include "tst_runguard.moc"
