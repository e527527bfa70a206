/*
 * Tests GzipBlockWriter and the GzipBlocks helpers. The writer takes text pieces through add,
 * compresses them in blocks with a QThreadPool and, after finish, leaves a single gzip member on
 * its device. Outputs are checked by an in-process inflater that also reports whether exactly one
 * member was found, by gzipUncompress, and in one test by the external gzip and Python readers.
 * The lower-level test builds a member by hand from deflateBlock, header and trailer, combining
 * the per-block CRCs. The count passed with each add must come back through the written callback
 * in non-decreasing order, ending with the last one.
 */
#include "framecodec.h"
#include "gzipblocks.h"
#include "testsupport.h"

#include <QBuffer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>
#include <zlib.h>

#include <cstring>

namespace {

// Text of the kind the exports write: numbers and commas, repeating.
QByteArray csvLike(int lines, quint32 seed)
{
    // The fixed seed gives the same text for the same arguments on every run.
    QRandomGenerator rng(seed);
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        // Each line starts with i * 20, followed by 12 values in [-500, 2500).
        text += QByteArray::number(i * 20);
        for (int c = 0; c < 12; ++c)
            text += ',' + QByteArray::number(int(rng.bounded(3000)) - 500);
        text += '\n';
    }
    return text;
}

QByteArray randomBytes(int size, quint32 seed)
{
    // Uniform random bytes are close to incompressible, so block output is about as large as the
    // input.
    QRandomGenerator rng(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

} // namespace

class TestGzipBlocks : public QObject
{
    Q_OBJECT
private slots:
    void oneMember_data();
    void oneMember();
    void dictionaryReachesBack();
    void headerAndTrailer();
    void writeFailureStops();
    void standardReaders();
};

void TestGzipBlocks::oneMember_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("piece");      // bytes per add()
    QTest::addColumn<int>("minBlock");
    QTest::addColumn<int>("maxBlock");
    const QByteArray csv = csvLike(6000, 7);
    // Empty text means add is never called. The writer must still produce a valid member and
    // report a final count of 0.
    QTest::newRow("nothing") << QByteArray() << 1 << 1 << 1;
    QTest::newRow("one byte") << QByteArray("x") << 1 << 1 << 1;
    // Both size limits of 1 << 30 bytes exceed the whole text.
    QTest::newRow("one block") << csv << int(csv.size()) << (1 << 30) << (1 << 30);
    QTest::newRow("many small blocks") << csv << 997 << 1 << 3000;
    // Blocks of 40000 to 70000 bytes are larger than the 32 KiB deflate window.
    QTest::newRow("blocks larger than the dictionary") << csv << 5000 << 40000 << 70000;
    // Pieces of 100000 bytes against blocks of at most 10 bytes.
    QTest::newRow("pieces larger than blocks") << csv << 100000 << 1 << 10;
    QTest::newRow("random bytes") << randomBytes(300000, 3) << 65536 << 1 << 65536;
}

void TestGzipBlocks::oneMember()
{
    QFETCH(QByteArray, text);
    QFETCH(int, piece);
    QFETCH(int, minBlock);
    QFETCH(int, maxBlock);
    QByteArray gz;
    QBuffer out(&gz);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    QVector<quint64> written;
    {
        // The inner scope ends the writer's life before the output is inspected.
        GzipBlockWriter writer(out, pool, 3);
        writer.minBlockSize = minBlock;
        writer.maxBlockSize = maxBlock;
        writer.countStep = 2;
        writer.written = [&written](quint64 count) { written << count; };
        quint64 count = 0;
        // Counts run 1, 2, 3, one per piece, so the last count is the number of pieces.
        for (qsizetype at = 0; at < text.size(); at += piece)
            QVERIFY(writer.add(text.mid(at, piece), ++count));
        QVERIFY(writer.finish());
    }
    bool single = false;
    QCOMPARE(TestSupport::inflateGzipMember(gz, single), text);
    QVERIFY(single);
    QCOMPARE(gzipUncompress(gz), text);
    // Counts arrive in order, the last one with the end of the stream.
    for (int i = 1; i < written.size(); ++i)
        QVERIFY(written.at(i) >= written.at(i - 1));
    QVERIFY(!written.isEmpty());
    // The number of add calls is size / piece rounded up. For example, 300000 random bytes in
    // 65536-byte pieces take 5 calls.
    QCOMPARE(written.last(), quint64((text.size() + piece - 1) / piece));
    // The random-bytes row qualifies as well: maxBlock is 65536 and the text is 300000 bytes.
    if (maxBlock >= 40000 && text.size() > 100000) {
        // Within 1 % of compressing the text in one piece at level 9.
        const qint64 whole = gzipCompress(text).size();
        QVERIFY2(gz.size() <= whole + whole / 100, qPrintable(QStringLiteral("%1 against %2").arg(gz.size()).arg(whole)));
    }
}

// A text that repeats itself only across block boundaries compresses to
// almost nothing when each block sees the previous 32 KiB.
void TestGzipBlocks::dictionaryReachesBack()
{
    const QByteArray unit = randomBytes(20000, 11);
    QByteArray text;
    for (int i = 0; i < 10; ++i)
        text += unit;
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < text.size(); at += 20000)
        pieces << text.mid(at, 20000);
    QByteArray deflated;
    quint32 crc = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        // before holds every byte preceding the piece, the text a block may refer back into. Only
        // the final piece is flagged as last.
        const QByteArray before = text.left(20000 * i);
        const GzipBlocks::Block b = GzipBlocks::deflateBlock({pieces.at(i)}, before, i + 1 == pieces.size());
        QVERIFY(b.ok);
        QCOMPARE(b.size, qint64(20000));
        QCOMPARE(b.crc, quint32(crc32(0, reinterpret_cast<const Bytef *>(pieces.at(i).constData()), 20000)));
        // Every piece after the first repeats the one 20000 bytes back, inside the 32 KiB window,
        // so it shrinks below 200 bytes. The first piece is random and stays large.
        if (i > 0)
            QVERIFY2(b.bytes.size() < 200, qPrintable(QString::number(b.bytes.size())));
        // crc32_combine joins the running CRC with the block's CRC, given the block length. The
        // result is the CRC of all text so far without rereading it.
        crc = quint32(crc32_combine(crc, b.crc, 20000));
        deflated += b.bytes;
    }
    // A member is the 10-byte header, the concatenated deflate blocks, and the trailer carrying
    // the CRC and length.
    const QByteArray gz = GzipBlocks::header() + deflated + GzipBlocks::trailer(crc, text.size());
    bool single = false;
    QCOMPARE(TestSupport::inflateGzipMember(gz, single), text);
    QVERIFY(single);
}

void TestGzipBlocks::headerAndTrailer()
{
    // The header zlib writes itself for level 9 on Unix.
    QCOMPARE(GzipBlocks::header(), gzipCompress(QByteArray("abc")).left(10));
    // The trailer is the CRC followed by the length modulo 2^32, each little-endian. 0x04030201
    // gives 01 02 03 04, and (1 << 32) + 0x0A090807 keeps only 0x0A090807, giving 07 08 09 0A.
    QCOMPARE(GzipBlocks::trailer(0x04030201u, (qint64(1) << 32) + 0x0A090807),
             QByteArray("\x01\x02\x03\x04\x07\x08\x09\x0A", 8));
}

void TestGzipBlocks::writeFailureStops()
{
    QBuffer out;   // not open: every write fails
    QThreadPool pool;
    GzipBlockWriter writer(out, pool, 2);
    bool called = false;
    writer.written = [&called](quint64) { called = true; };
    // add and finish both report the failure, and the written callback stays uncalled because
    // nothing reached the device.
    QVERIFY(!writer.add(csvLike(100, 1), 1));
    QVERIFY(!writer.add(csvLike(100, 2), 2));
    QVERIFY(!writer.finish());
    QVERIFY(!called);
}

void TestGzipBlocks::standardReaders()
{
    const QByteArray text = csvLike(20000, 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv.gzip"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QThreadPool pool;
    {
        GzipBlockWriter writer(f, pool, 4);
        writer.minBlockSize = 4096;
        writer.maxBlockSize = 50000;
        // Every piece passes count 0, and no written callback is set here.
        for (qsizetype at = 0; at < text.size(); at += 7000)
            QVERIFY(writer.add(text.mid(at, 7000), 0));
        QVERIFY(writer.finish());
    }
    f.close();
    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    // gzip -t runs only where the executable is found; exit code 0 means it accepts the file.
    if (!gzip.isEmpty()) {
        QProcess p;
        p.start(gzip, {QStringLiteral("-t"), path});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }
    // Without python3 the test is skipped at this point.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not available");
    QProcess py;
    // Python decompresses the file and prints its SHA-256 hex digest, which must equal the digest
    // of the original text.
    py.start(python, {QStringLiteral("-c"),
                      QStringLiteral("import gzip,sys,hashlib\n"
                                     "print(hashlib.sha256(gzip.open(sys.argv[1]).read()).hexdigest())\n"),
                      path});
    QVERIFY(py.waitForFinished(60000));
    QCOMPARE(py.exitCode(), 0);
    QCOMPARE(py.readAllStandardOutput().trimmed(),
             QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

QTEST_GUILESS_MAIN(TestGzipBlocks)
#include "tst_gzipblocks.moc"
