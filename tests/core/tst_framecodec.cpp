/*
 * Pins the frame codec's checksums, gzip helpers and 88-byte header layout with Qt Test
 * data-driven cases. crc32Mpeg2 and crc32usingGzipPolynomial are checked against fixed values and
 * a bitwise reference. gzipCompress is checked against plain zlib inflate, gzipUncompress against
 * damaged streams, and Frame::toBytes and isValidHeader against a hand-built byte image. Each slot
 * builds its own inputs, and none shares state with another.
 */
#include "testsupport.h"
#include "framecodec.h"
#include "velmoenums.h"

#include <QtTest>
#include <zlib.h>

class TestFrameCodec : public QObject
{
    Q_OBJECT
private slots:
    void crc32Mpeg2_data();
    void crc32Mpeg2();
    void crc32Mpeg2_matchesBitwiseReference();
    void gzipPolynomial();
    void gzipCompress_data();
    void gzipCompress();
    void gzipCompress_empty();
    void gzipUncompress_roundTrip();
    void gzipUncompress_rejectsBrokenInput_data();
    void gzipUncompress_rejectsBrokenInput();
    void header_goldenBytes();
    void header_validation_data();
    void header_validation();
    void dataHeader_emptyPayload();
};

void TestFrameCodec::crc32Mpeg2_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("12345678") << QByteArray("12345678") << 0xFEFC54F9u;
    // Only whole 4-byte words are consumed. The ninth byte of "123456789" is ignored, so this row
    // gives the same value as "12345678", and inputs under 4 bytes leave the register at its
    // 0xFFFFFFFF start.
    QTest::newRow("123456789 tail not covered") << QByteArray("123456789") << 0xFEFC54F9u;
    QTest::newRow("empty") << QByteArray() << 0xFFFFFFFFu;
    QTest::newRow("3 bytes") << QByteArray("abc") << 0xFFFFFFFFu;
}

void TestFrameCodec::crc32Mpeg2()
{
    QFETCH(QByteArray, input);
    QFETCH(quint32, expected);
    QCOMPARE(::crc32Mpeg2(input.constData(), quint32(input.size())), expected);
}

// The table-driven form must equal the word-by-word, bit-by-bit definition.
void TestFrameCodec::crc32Mpeg2_matchesBitwiseReference()
{
    // Three bytes past a multiple of 4, so the lengths 5 and 40963 exercise the ignored tail; the
    // fixed seed keeps the data the same on every run.
    QByteArray data(40960 + 3, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (auto &c : data)
        c = char(gen.bounded(256));
    // Each little-endian word is XORed into the register, then shifted out MSB first 32 times with
    // polynomial 0x04C11DB7, with no reflection and no final XOR; the i + 4 <= size bound skips a
    // trailing partial word.
    auto reference = [](const QByteArray &d) {
        quint32 reg = 0xFFFFFFFFu;
        for (int i = 0; i + 4 <= d.size(); i += 4) {
            quint32 w = quint32(quint8(d[i])) | quint32(quint8(d[i + 1])) << 8
                | quint32(quint8(d[i + 2])) << 16 | quint32(quint8(d[i + 3])) << 24;
            reg ^= w;
            for (int b = 0; b < 32; ++b)
                reg = (reg & 0x80000000u) ? (reg << 1) ^ 0x04C11DB7u : reg << 1;
        }
        return reg;
    };
    for (int len : {4, 5, 8, 84, 1000, 40960, 40963}) {
        const QByteArray part = data.left(len);
        QCOMPARE(::crc32Mpeg2(part), reference(part));
    }
}

void TestFrameCodec::gzipPolynomial()
{
    // The same word-only rule applies here: the ninth byte changes nothing, and a 3-byte input
    // gives 0.
    QCOMPARE(crc32usingGzipPolynomial("12345678", 8), 0x9AE0DAAFu);
    QCOMPARE(crc32usingGzipPolynomial("123456789", 9), 0x9AE0DAAFu);
    QCOMPARE(crc32usingGzipPolynomial("123", 3), 0u);
}

void TestFrameCodec::gzipCompress_data()
{
    QTest::addColumn<int>("size");
    // Sizes sit on and around the 32 KiB and 64 KiB marks and well past them, plus a 1-byte input.
    for (int n : {1, 980, 32767, 32768, 32769, 40960, 65536, 65537, 200000})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TestFrameCodec::gzipCompress()
{
    QFETCH(int, size);
    QByteArray input(size, Qt::Uninitialized);
    // Seeding with the size makes each row reproducible and different from the others.
    QRandomGenerator gen(size);
    for (int i = 0; i < size; ++i)   // half random, half repetitive
        input[i] = (i / 512) % 2 ? char(gen.bounded(256)) : char(i % 7);
    const QByteArray gz = ::gzipCompress(input);
    // A gzip member has a 10-byte header and an 8-byte trailer, so any valid non-empty result is
    // longer than 18 bytes; bytes 0 and 1 are the gzip ID bytes.
    QVERIFY(gz.size() > 18);
    QCOMPARE(quint8(gz[0]), quint8(0x1f));
    QCOMPARE(quint8(gz[1]), quint8(0x8b));

    // Inflate with plain zlib, independent of our own decompressor.
    z_stream s{};
    // Window bits 31 is 15 plus 16, which makes zlib expect the gzip wrapper and check its CRC and
    // length.
    QCOMPARE(inflateInit2(&s, 31), Z_OK);
    // 16 spare bytes: output beyond size + 16 would stop inflate short of Z_STREAM_END, and a
    // smaller surplus survives the truncate and fails the final comparison.
    QByteArray out(size + 16, Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    s.avail_in = uInt(gz.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    QCOMPARE(inflate(&s, Z_FINISH), Z_STREAM_END);
    out.truncate(out.size() - int(s.avail_out));
    inflateEnd(&s);
    QCOMPARE(out, input);
}

void TestFrameCodec::gzipCompress_empty()
{
    // Empty input yields an empty array, not a gzip member holding zero bytes.
    QVERIFY(::gzipCompress(QByteArray()).isEmpty());
}

void TestFrameCodec::gzipUncompress_roundTrip()
{
    QByteArray input(40960, 'x');
    for (int i = 0; i < input.size(); i += 13)
        input[i] = char(i);
    QCOMPARE(::gzipUncompress(::gzipCompress(input)), input);
}

void TestFrameCodec::gzipUncompress_rejectsBrokenInput_data()
{
    // 5000 repeated bytes plus a tail give a stream long enough to cut in half and to damage
    // inside its deflate body.
    QByteArray good = ::gzipCompress(QByteArray(5000, 'a') + QByteArray("tail of the data"));
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("empty") << QByteArray();
    // 17 bytes is one short of header plus trailer.
    QTest::newRow("shorter than header and trailer") << good.left(17);
    QTest::newRow("cut in the middle") << good.left(good.size() / 2);
    QByteArray badCrc = good;
    // size - 8 is the first byte of the trailer's CRC32, so the data still inflates but fails the
    // check.
    badCrc[badCrc.size() - 8] = char(badCrc[badCrc.size() - 8] ^ 0xFF);
    QTest::newRow("crc mismatch") << badCrc;
    QByteArray corrupt = good;
    // Byte 12 lies past the 10-byte header, inside the deflate data.
    corrupt[12] = char(corrupt[12] ^ 0xFF);
    QTest::newRow("corrupt deflate data") << corrupt;
    QTest::newRow("not compressed at all") << QByteArray("plain text that is no gzip stream");
}

void TestFrameCodec::gzipUncompress_rejectsBrokenInput()
{
    QFETCH(QByteArray, input);
    // Every broken form must give an empty array rather than partial output.
    QVERIFY(::gzipUncompress(input).isEmpty());
}

void TestFrameCodec::header_goldenBytes()
{
    // Only bytes 0 to 4, 80, 82 and 83 are non-zero ahead of the CRC; every other byte of the 88
    // must be zero.
    Frame::FrameHeader h = Frame::commandHeader(VelmoEnums::KeepOnline, 1, VelmoEnums::Device_VelmoClient, 3);
    const QByteArray b = Frame::toBytes(h);
    QCOMPARE(b.size(), 88);
    QByteArray expected(88, '\0');
    expected[0] = 0x68;
    expected[1] = 1;
    expected[2] = 0;
    expected[3] = 6;
    expected[4] = 1;
    expected[80] = 3;
    expected[82] = 0x0D;
    expected[83] = 0x0A;
    // The header CRC covers bytes 0 to 83 and is stored little-endian in bytes 84 to 87. Since 84
    // is a multiple of 4, no tail bytes escape it.
    const quint32 crc = ::crc32Mpeg2(expected.constData(), 84);
    expected[84] = char(crc & 0xFF);
    expected[85] = char((crc >> 8) & 0xFF);
    expected[86] = char((crc >> 16) & 0xFF);
    expected[87] = char(crc >> 24);
    QCOMPARE(b, expected);

    const QByteArray payload("\x01\x02\x03\x04\x05", 5);
    // In a data header, byte 1 is 0, and bytes 8 to 11 and 12 to 15 carry the payload's CRC and
    // length, all little-endian.
    const Frame::FrameHeader d = Frame::dataHeader(VelmoEnums::PdmCommonSettings, 255, 6, payload);
    const QByteArray db = Frame::toBytes(d);
    QCOMPARE(quint8(db[1]), quint8(0));
    QCOMPARE(quint8(db[2]), quint8(13));
    QCOMPARE(qFromLittleEndian<quint32>(db.constData() + 4), 255u);
    QCOMPARE(qFromLittleEndian<quint32>(db.constData() + 8), ::crc32Mpeg2(payload));
    QCOMPARE(qFromLittleEndian<quint32>(db.constData() + 12), 5u);
    QVERIFY(Frame::isValidHeader(db));
}

void TestFrameCodec::header_validation_data()
{
    QTest::addColumn<int>("byteIndex");
    QTest::addColumn<bool>("valid");
    // -1 leaves the header as built; every other row flips bit 0x10 of one byte, which must make
    // the header invalid.
    QTest::newRow("untouched") << -1 << true;
    QTest::newRow("start byte") << 0 << false;
    QTest::newRow("parameter") << 5 << false;
    QTest::newRow("CR") << 82 << false;
    QTest::newRow("LF") << 83 << false;
    QTest::newRow("header crc") << 86 << false;
}

void TestFrameCodec::header_validation()
{
    QFETCH(int, byteIndex);
    QFETCH(bool, valid);
    QByteArray b = Frame::toBytes(Frame::commandHeader(VelmoEnums::GetSettings, 0, 6));
    if (byteIndex >= 0)
        b[byteIndex] = char(b[byteIndex] ^ 0x10);
    QCOMPARE(Frame::isValidHeader(b), valid);
    // A buffer one byte short of 88 is rejected whatever it holds.
    QVERIFY(!Frame::isValidHeader(b.left(87)));
}

void TestFrameCodec::dataHeader_emptyPayload()
{
    const Frame::FrameHeader h = Frame::dataHeader(VelmoEnums::GetTrip, 255, 6, QByteArray());
    QCOMPARE(h.dataLength, 0u);
    QCOMPARE(h.dataCrc, Frame::NoDataCrc);
}

// No QApplication is created, so these tests run without an event loop.
QTEST_APPLESS_MAIN(TestFrameCodec)
#include "tst_framecodec.moc"
