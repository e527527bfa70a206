/*
 * Checks the byte layout of the 40960-byte power-module settings image, and the helpers that seal
 * the image and store names in it. Each slot builds a PdmSettingsStruct on the heap and views it
 * as raw bytes. It then compares record offsets, little-endian field bytes, the CRC span and the
 * stored CRC against fixed numbers. The name slots run FixedText::write and FixedText::read on
 * 32-byte fields, with and without room for a terminator. The slots share no state and can run in
 * any order.
 */
#include "pdmimage.h"
#include "pdmsettingsstruct.h"
#include "fixedtext.h"
#include "framecodec.h"

#include <QtTest>
#include <cstring>
#include <memory>

// Layout of the power-module image beyond what the static_asserts pin down:
// the regions, the CRC span and the fixed-size name fields.
class TestPdmSettingsStruct : public QObject
{
    Q_OBJECT
private slots:
    void regionsAddUp();
    void recordEnds_data();
    void recordEnds();
    void goldenFieldBytes();
    void crcCoversBytes4ToEnd_data();
    void crcCoversBytes4ToEnd();
    void crcStoredInFirstWord();
    void nameFields_data();
    void nameFields();
    void nameFieldWithoutTerminator();
};

void TestPdmSettingsStruct::regionsAddUp()
{
    // Region sizes in image order. Their running sums are the region offsets the other slots use:
    // 0, 124, 2048, 2096, 2672, 3440, 4096, 7040, 24640, 30464 and 34056.
    const int sizes[] = {124, 1924, 48, 576, 768, 656, 2944, 17600, 5824, 3592, 6904};
    int total = 0;
    for (int s : sizes)
        total += s;
    QCOMPARE(total, 40960);
    // sizeof must equal the sum, so no padding or unlisted member sits between regions.
    QCOMPARE(int(sizeof(PdmSettingsStruct)), total);
    // With the record sizes used below, outputs is 32 records of 92 bytes, functions 200 of 88 and
    // keypads 4 of 1456; inputsNames is 24 × 32 and inputsConfig 24 × 2.
    QCOMPARE(int(sizeof(PdmSettingsStruct::outputs)), 2944);
    QCOMPARE(int(sizeof(PdmSettingsStruct::functions)), 17600);
    QCOMPARE(int(sizeof(PdmSettingsStruct::keypads)), 5824);
    QCOMPARE(int(sizeof(PdmSettingsStruct::inputsNames)), 768);
    QCOMPARE(int(sizeof(PdmSettingsStruct::inputsConfig)), 48);
}

void TestPdmSettingsStruct::recordEnds_data()
{
    QTest::addColumn<int>("lastByte");
    QTest::addColumn<int>("expected");
    // Allocated on the heap because the image is 40 KiB; only addresses are taken here, never
    // contents.
    auto image = std::make_unique<PdmSettingsStruct>();
    const char *base = reinterpret_cast<const char *>(image.get());
    // Gives the offset of a record's last byte from the image start. For example, outputs[31]
    // starts at 4096 + 31 × 92 = 6948, so its last byte is 6948 + 92 − 1 = 7039.
    auto end = [base](const void *rec, size_t size) {
        return int(static_cast<const char *>(rec) - base + int(size) - 1);
    };
    QTest::newRow("output 31") << end(&image->outputs[31], sizeof(PdmOutputStruct)) << 7039;
    QTest::newRow("function 199") << end(&image->functions[199], sizeof(PdmFunctionStruct)) << 24639;
    QTest::newRow("keypad 3") << end(&image->keypads[3], sizeof(PdmKeypadStruct)) << 30463;
    QTest::newRow("input 23 name") << end(image->inputsNames[23], 32) << 3439;
    QTest::newRow("input 23 config") << end(&image->inputsConfig[23], 2) << 2095;
    QTest::newRow("can block") << end(&image->customCan, sizeof(PdmCustomCanStruct)) << 34055;
}

void TestPdmSettingsStruct::recordEnds()
{
    QFETCH(int, lastByte);
    QFETCH(int, expected);
    QCOMPARE(lastByte, expected);
}

// Little-endian placement of a few multi-byte fields, checked byte by byte.
void TestPdmSettingsStruct::goldenFieldBytes()
{
    auto image = std::make_unique<PdmSettingsStruct>();
    // Zeroed so that every byte not set below is known; only the named bytes are compared.
    std::memset(image.get(), 0, sizeof(PdmSettingsStruct));
    image->otherSettings.pdmSerialNumber = 0x11223344u;
    image->otherSettings.pwmFreq = 17000;                 // 0x4268
    image->otherSettings.flags = PdmImage::PasswordProtectionFlag;
    image->otherSettings.velmoSerial[1] = 0xBEEF;
    image->inputsConfig[5] = 0x0105;
    image->outputs[2].retryDelay = 0x0A0B;
    image->functions[1].listIndex = 0x5A;
    image->keypads[1].canId = 0x0118;
    image->customCan.canInMessagesFrameIdMask[7] = 0xEE;
    const auto *b = reinterpret_cast<const quint8 *>(image.get());
    QCOMPARE(b[4], quint8(0x44));
    QCOMPARE(b[7], quint8(0x11));
    QCOMPARE(b[10], quint8(0x68));
    QCOMPARE(b[11], quint8(0x42));
    // The password-protection flag lands as 0x80 in byte 19 of the head.
    QCOMPARE(b[19], quint8(0x80));
    QCOMPARE(b[122], quint8(0xEF));
    QCOMPARE(b[123], quint8(0xBE));
    QCOMPARE(b[2048 + 10], quint8(0x05));
    QCOMPARE(b[2048 + 11], quint8(0x01));
    // Each offset is region start + record index × record size + field offset. Output 2 starts at
    // 4096 + 2 × 92, and the low byte of its retryDelay sits 42 bytes in.
    QCOMPARE(b[4096 + 92 * 2 + 42], quint8(0x0B));
    QCOMPARE(b[7040 + 88 + 84], quint8(0x5A));
    QCOMPARE(b[24640 + 1456 + 1312], quint8(0x18));
    QCOMPARE(b[24640 + 1456 + 1313], quint8(0x01));
    // The last mask entry is the final byte of the 3592-byte block that starts at 30464.
    QCOMPARE(b[30464 + 3591], quint8(0xEE));
}

void TestPdmSettingsStruct::crcCoversBytes4ToEnd_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("entersCrc");
    // Bytes 0..3 hold the CRC itself, so flipping them must leave the computed value unchanged.
    for (int off : {0, 1, 2, 3})
        QTest::newRow(qPrintable(QStringLiteral("byte %1").arg(off))) << off << false;
    // Samples across the covered span: the first covered byte, several region starts and the last
    // two bytes of the image.
    for (int off : {4, 19, 2048, 7040, 30464, 34056, 40958, 40959})
        QTest::newRow(qPrintable(QStringLiteral("byte %1").arg(off))) << off << true;
}

void TestPdmSettingsStruct::crcCoversBytes4ToEnd()
{
    QFETCH(int, offset);
    QFETCH(bool, entersCrc);
    auto image = std::make_unique<PdmSettingsStruct>();
    auto *b = reinterpret_cast<quint8 *>(image.get());
    for (int i = 0; i < PdmImage::ImageSize; ++i)
        b[i] = quint8(i * 7 + 3);
    const quint32 before = PdmImage::crc(*image);
    b[offset] ^= 0x01;
    QCOMPARE(PdmImage::crc(*image) != before, entersCrc);
}

void TestPdmSettingsStruct::crcStoredInFirstWord()
{
    auto image = std::make_unique<PdmSettingsStruct>();
    auto *b = reinterpret_cast<quint8 *>(image.get());
    for (int i = 0; i < PdmImage::ImageSize; ++i)
        b[i] = quint8(i ^ (i >> 8));
    // seal writes the CRC-32/MPEG-2 of bytes 4..end into settingsCrc.
    PdmImage::seal(*image);
    const QByteArray bytes(reinterpret_cast<const char *>(b), PdmImage::ImageSize);
    const quint32 expected = crc32Mpeg2(bytes.mid(4));
    QCOMPARE(image->otherSettings.settingsCrc, expected);
    // The same value is read back from bytes 0..3, lowest byte first.
    QCOMPARE(quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24, expected);
}

void TestPdmSettingsStruct::nameFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("stored");
    const QString ascii31(31, QLatin1Char('n'));
    QTest::newRow("31 bytes whole") << ascii31 << ascii31.toUtf8();
    // A 32-byte field keeps one byte for the terminator, so 32 ASCII bytes are cut to 31.
    QTest::newRow("32 bytes cut to 31") << QString(32, QLatin1Char('m')) << QByteArray(31, 'm');
    // 15 Cyrillic letters are 30 bytes; the 16th would end at byte 32.
    const QString cyr = QString(20, QChar(0x0416));
    // Twenty letters overrun the field, and the cut drops whole two-byte characters rather than
    // splitting one.
    QTest::newRow("cyrillic cut at a character") << cyr << cyr.left(15).toUtf8();
    QTest::newRow("empty") << QString() << QByteArray();
}

// A device name goes into its 32-byte field with the terminator inside it.
void TestPdmSettingsStruct::nameFields()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);
    PdmOtherSettingsStruct head;
    // Filled with 0xAA so that a write into the neighbouring fields would show.
    std::memset(&head, 0xAA, sizeof(head));
    FixedText::write(head.deviceName, name);
    QCOMPARE(QByteArray(head.deviceName, stored.size()), stored);
    // The terminator sits right after the stored bytes, inside the field, at index 31 at most.
    QCOMPARE(head.deviceName[stored.size()], '\0');
    QCOMPARE(FixedText::read(head.deviceName), QString::fromUtf8(stored));
    // The neighbours of the field are untouched.
    QCOMPARE(head.pdmsSerial[0], quint16(0xAAAA));
    QCOMPARE(head.passwordHash[63], quint8(0xAA));
}

void TestPdmSettingsStruct::nameFieldWithoutTerminator()
{
    PdmOutputStruct out;
    std::memset(out.outputName, 'Z', sizeof(out.outputName));
    // With no terminator, the read stops at the field's 32 bytes.
    QCOMPARE(FixedText::read(out.outputName), QString(32, QLatin1Char('Z')));
    out.outputName[0] = 0;
    QCOMPARE(FixedText::read(out.outputName), QString());
}

QTEST_GUILESS_MAIN(TestPdmSettingsStruct)
#include "tst_pdmsettingsstruct.moc"
