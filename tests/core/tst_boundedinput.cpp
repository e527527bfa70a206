// Reading and inflating outside input within the bound of its kind.
#include "boundedinput.h"

#include <QBuffer>
#include <QtTest>

using BoundedInput::Declared;
using BoundedInput::Inflate;
using BoundedInput::Read;

// Declaring the three enums as metatypes lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(BoundedInput::Inflate)
Q_DECLARE_METATYPE(BoundedInput::Declared)
Q_DECLARE_METATYPE(BoundedInput::Read)

namespace {

// qCompress begins its output with the uncompressed length as a big-endian 32-bit number, so this
// overwrites those four bytes to declare a false size. Example: 5001 becomes 00 00 13 89.
QByteArray withDeclared(QByteArray block, quint32 declared)
{
    for (int k = 0; k < 4; ++k)
        block[k] = char((declared >> (24 - 8 * k)) & 0xFF);
    return block;
}

QByteArray pattern(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    // Gives a deterministic byte sequence, so the same size always yields the same content to
    // compare after a round trip.
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

// An endless sequential device (a pipe that never ends) counting what was
// read from it.
class EndlessDevice : public QIODevice
{
public:
    qint64 delivered = 0;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Fills every request completely and never reports an end, so only the reader's bound
        // stops reading; delivered totals every byte handed out.
        std::memset(data, 'v', size_t(maxSize));
        delivered += maxSize;
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// A file-like device of a given size that counts the bytes read from it.
class CountingBuffer : public QBuffer
{
public:
    qint64 delivered = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = QBuffer::readData(data, maxSize);
        // A failed read's negative return does not lower the count.
        delivered += qMax<qint64>(n, 0);
        return n;
    }
};

} // namespace

class TestBoundedInput : public QObject
{
    Q_OBJECT
private slots:
    void inflate_data();
    void inflate();
    void headCheckSeesTheHeadOnly();
    void headCheckLowersTheBound();
    void readAll_data();
    void readAll();
    void readAllStopsAnEndlessDevice();
};

void TestBoundedInput::inflate_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<qint64>("maxPlain");
    QTest::addColumn<Declared>("mode");
    QTest::addColumn<Inflate>("result");
    QTest::addColumn<QByteArray>("plain");

    const QByteArray plain = pattern(5000);
    const QByteArray block = qCompress(plain);
    // A mebibyte of zeros compressed at level 9 makes a short stream that expands far past a small
    // bound.
    const QByteArray zeros = qCompress(QByteArray(1 << 20, '\0'), 9);
    QTest::newRow("exact") << block << qint64(5000) << Declared::Exact << Inflate::Ok << plain;
    QTest::newRow("exact, above the bound") << block << qint64(4999) << Declared::Exact << Inflate::TooLarge << QByteArray();
    QTest::newRow("declares 1 GiB") << withDeclared(zeros, 1u << 30) << (qint64(1) << 31) << Declared::Hint
                                    << Inflate::TooLarge << QByteArray();
    QTest::newRow("declares 4 GiB") << withDeclared(block, 0xFFFFFFFFu) << (qint64(1) << 40) << Declared::Hint
                                    << Inflate::TooLarge << QByteArray();
    // In Exact mode the declared length must equal what the stream inflates to, so 4000, 5001 and
    // 0 all give Damaged.
    QTest::newRow("exact, declares less") << withDeclared(block, 4000) << qint64(5000) << Declared::Exact
                                          << Inflate::Damaged << QByteArray();
    QTest::newRow("exact, declares more") << withDeclared(block, 5001) << qint64(6000) << Declared::Exact
                                          << Inflate::Damaged << QByteArray();
    QTest::newRow("exact, declares 0") << withDeclared(block, 0) << qint64(6000) << Declared::Exact
                                       << Inflate::Damaged << QByteArray();
    QTest::newRow("truncated") << block.left(block.size() / 2) << qint64(5000) << Declared::Exact << Inflate::Damaged
                               << QByteArray();
    QTest::newRow("hint, truncated") << block.left(block.size() / 2) << qint64(5000) << Declared::Hint
                                     << Inflate::Damaged << QByteArray();
    // In Hint mode a wrong declaration still inflates fully to Ok, while the stream stays within
    // the bound.
    QTest::newRow("hint, declares less") << withDeclared(block, 1) << qint64(5000) << Declared::Hint << Inflate::Ok
                                         << plain;
    QTest::newRow("hint, declares more") << withDeclared(block, 9000) << qint64(9000) << Declared::Hint << Inflate::Ok
                                         << plain;
    // A hint of 1 does not help a stream whose output passes the bound: 1 MiB of zeros against 512
    // KiB gives TooLarge.
    QTest::newRow("hint, stream beyond the bound") << withDeclared(zeros, 1) << qint64(1 << 19) << Declared::Hint
                                                   << Inflate::TooLarge << QByteArray();
    // Four zero bytes declare length 0 with no stream and count as empty; declaring 3 over the
    // same bytes is Damaged, and fewer than four bytes cannot hold the length.
    QTest::newRow("empty") << QByteArray(4, '\0') << qint64(10) << Declared::Exact << Inflate::Ok << QByteArray();
    QTest::newRow("length only") << withDeclared(QByteArray(4, '\0'), 3) << qint64(10) << Declared::Exact
                                 << Inflate::Damaged << QByteArray();
    QTest::newRow("short") << QByteArray("\0\0\1", 3) << qint64(10) << Declared::Hint << Inflate::Damaged
                           << QByteArray();
    QTest::newRow("not a stream") << withDeclared(pattern(64), 10) << qint64(10) << Declared::Hint
                                  << Inflate::Damaged << QByteArray();
}

void TestBoundedInput::inflate()
{
    QFETCH(QByteArray, block);
    QFETCH(qint64, maxPlain);
    QFETCH(Declared, mode);
    QFETCH(Inflate, result);
    QFETCH(QByteArray, plain);
    // out starts non-empty, so the check proves inflate replaces it on every result, and empties
    // it on failure.
    QByteArray out("left over");
    QCOMPARE(BoundedInput::inflate(block, maxPlain, out, mode), result);
    QCOMPARE(out, plain);
}

// The check sees the first bytes only, and a refusal ends the inflate.
void TestBoundedInput::headCheckSeesTheHeadOnly()
{
    const QByteArray plain = pattern(1 << 20);
    const QByteArray block = qCompress(plain);
    QByteArray seen;
    quint32 declaredSeen = 0;
    QByteArray out;
    // The check receives the head, the declared length and the current bound, and returns the new
    // bound; -1 refuses.
    auto refuse = [&](const QByteArray &head, quint32 declared, qint64) {
        seen = head;
        declaredSeen = declared;
        return qint64(-1);
    };
    // With a head size of 100, the check sees exactly the first 100 bytes and the header's real
    // length of 1 MiB, and out stays empty after the refusal.
    QCOMPARE(BoundedInput::inflate(block, 1 << 21, out, Declared::Hint, 100, refuse), Inflate::Refused);
    QCOMPARE(seen, plain.left(100));
    QCOMPARE(declaredSeen, quint32(plain.size()));
    QVERIFY(out.isEmpty());
    // A short stream is checked whole.
    QCOMPARE(BoundedInput::inflate(qCompress(plain.left(30)), 1 << 21, out, Declared::Exact, 100, refuse),
             Inflate::Refused);
    QCOMPARE(seen, plain.left(30));
    auto accept = [&](const QByteArray &head, quint32, qint64 bound) {
        seen = head;
        // Returning the bound unchanged lets inflation run on to Ok.
        return bound;
    };
    QCOMPARE(BoundedInput::inflate(block, 1 << 21, out, Declared::Exact, 100, accept), Inflate::Ok);
    QCOMPARE(out, plain);
    QCOMPARE(seen, plain.left(100));
}

// A content whose header fixes a shorter length is refused as soon as the
// stream gives more.
void TestBoundedInput::headCheckLowersTheBound()
{
    const QByteArray plain = pattern(300000);
    // The header declares 10, and Hint mode keeps that lie from failing the stream; the limit from
    // the check decides instead: 299999 under the real 300000 refuses, and exactly 300000 passes.
    const QByteArray block = withDeclared(qCompress(plain), 10);
    QByteArray out;
    auto limitTo = [](qint64 limit) {
        return [limit](const QByteArray &, quint32, qint64 bound) { return qMin(bound, limit); };
    };
    QCOMPARE(BoundedInput::inflate(block, 1 << 20, out, Declared::Hint, 16, limitTo(299999)), Inflate::Refused);
    QVERIFY(out.isEmpty());
    QCOMPARE(BoundedInput::inflate(block, 1 << 20, out, Declared::Hint, 16, limitTo(300000)), Inflate::Ok);
    QCOMPARE(out, plain);
    // A limit below what was already given refuses at once.
    QCOMPARE(BoundedInput::inflate(block, 1 << 20, out, Declared::Hint, 16, limitTo(15)), Inflate::Refused);
}

void TestBoundedInput::readAll_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<Read>("result");
    QTest::newRow("below") << 1000 << qint64(1001) << Read::Ok;
    QTest::newRow("at") << 1000 << qint64(1000) << Read::Ok;
    QTest::newRow("one above") << 1001 << qint64(1000) << Read::TooLarge;
    QTest::newRow("far above") << (1 << 22) << qint64(1000) << Read::TooLarge;
    // Zero bytes within a bound of 0 pass, while a bound of -1 refuses even a single byte.
    QTest::newRow("empty") << 0 << qint64(0) << Read::Ok;
    QTest::newRow("nothing allowed") << 1 << qint64(-1) << Read::TooLarge;
}

// A device that knows its size is not read at all when it is too large.
void TestBoundedInput::readAll()
{
    QFETCH(int, size);
    QFETCH(qint64, maxSize);
    QFETCH(Read, result);
    const QByteArray content = pattern(size);
    CountingBuffer device;
    device.setData(content);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QByteArray out("left over");
    QCOMPARE(BoundedInput::readAll(device, maxSize, out), result);
    QCOMPARE(out, result == Read::Ok ? content : QByteArray());
    // delivered staying 0 on TooLarge shows that the size was checked before anything was read.
    QCOMPARE(device.delivered, result == Read::Ok ? qint64(size) : qint64(0));
}

// A pipe without end is read no further than one byte past the bound.
void TestBoundedInput::readAllStopsAnEndlessDevice()
{
    EndlessDevice device;
    // Unbuffered keeps QIODevice from reading ahead, so delivered counts only what readAll
    // requested.
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QByteArray out;
    QCOMPARE(BoundedInput::readAll(device, 300000, out), Read::TooLarge);
    QVERIFY(out.isEmpty());
    // 300001 is the bound plus the one byte that readAll reads to learn the input goes past it.
    QCOMPARE(device.delivered, qint64(300001));
}

QTEST_GUILESS_MAIN(TestBoundedInput)
#include "tst_boundedinput.moc"
