// The checks a settings image goes through before it is taken: its size
// (the dash's image of older firmware included), the power-module image's
// CRC, and the sealing of the dash's common record.

#include "dashimage.h"
#include "framecodec.h"
#include "pdmimage.h"

#include <QtTest>
#include <cstring>

namespace {

// Byte i holds (i * 31 + seed) & 0xFF, so seeds change the content and sizes stay exact. For
// example, seed 1 gives 1, 32, 63, 94 and so on; size 0 gives an empty array.
QByteArray pattern(int size, int seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + seed) & 0xFF);
    return b;
}

// A power-module block whose first word is the CRC of the bytes after it.
QByteArray sealedPdmBlock(int size, int seed)
{
    QByteArray b = pattern(size, seed);
    // The CRC covers only the size - CrcStart bytes after CrcStart, and memcpy stores it in host
    // byte order. So a change to any byte past CrcStart, or to the stored word itself, breaks the
    // match.
    const quint32 crc = crc32Mpeg2(b.constData() + PdmImage::CrcStart, quint32(size - PdmImage::CrcStart));
    std::memcpy(b.data(), &crc, sizeof crc);
    return b;
}

// Reads the four stored bytes from CommonOffset plus the field offset in the raw buffer rather
// than through the struct, so the test also pins where the CRC lies in the image.
quint32 storedCommonCrc(const QByteArray &image)
{
    quint32 crc = 0;
    std::memcpy(&crc, image.constData() + DashImage::CommonOffset + offsetof(CommonSettingsStruct, commonCrc), sizeof crc);
    return crc;
}

} // namespace

class TestImageChecks : public QObject
{
    Q_OBJECT
private slots:
    void acceptance_data();
    void acceptance();
    void dashCommonRecordIsSealed_data();
    void dashCommonRecordIsSealed();
};

void TestImageChecks::acceptance_data()
{
    QTest::addColumn<bool>("dash");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("expected");   // whole, short, refused

    // The dash accepts exactly two sizes, 28876 as whole and 16588 as short. One byte either side
    // of each, the module size and an empty block are all refused.
    QTest::newRow("dash: whole size") << true << pattern(28876, 1) << "whole";
    QTest::newRow("dash: short size of older firmware") << true << pattern(16588, 2) << "short";
    QTest::newRow("dash: one byte short") << true << pattern(28875, 3) << "refused";
    QTest::newRow("dash: one byte long") << true << pattern(28877, 3) << "refused";
    QTest::newRow("dash: short plus one") << true << pattern(16589, 4) << "refused";
    QTest::newRow("dash: power-module size") << true << pattern(40960, 5) << "refused";
    QTest::newRow("dash: empty") << true << QByteArray() << "refused";

    // A module block must be exactly 40960 bytes and its leading word must match. A flipped bit in
    // the last byte or in the CRC word is refused, and so is a 40956-byte block carrying its own
    // valid CRC, so size and CRC are both checked.
    QTest::newRow("module: right size, good CRC") << false << sealedPdmBlock(40960, 6) << "whole";
    QByteArray badCrc = sealedPdmBlock(40960, 7);
    badCrc[40959] = char(badCrc.at(40959) ^ 0x01);
    QTest::newRow("module: last byte changed") << false << badCrc << "refused";
    QByteArray badWord = sealedPdmBlock(40960, 8);
    badWord[0] = char(badWord.at(0) ^ 0x80);
    QTest::newRow("module: CRC word changed") << false << badWord << "refused";
    QTest::newRow("module: all zero") << false << QByteArray(40960, '\0') << "refused";
    QTest::newRow("module: wrong size, own CRC") << false << sealedPdmBlock(40956, 9) << "refused";
    QTest::newRow("module: no short size") << false << sealedPdmBlock(16588, 10) << "refused";
    QTest::newRow("module: dash size") << false << sealedPdmBlock(28876, 11) << "refused";
}

void TestImageChecks::acceptance()
{
    QFETCH(bool, dash);
    QFETCH(QByteArray, block);
    QFETCH(QString, expected);
    if (dash) {
        const DashImage::Acceptance a = DashImage::accept(block);
        const QString got = a == DashImage::Acceptance::Whole   ? QStringLiteral("whole")
                            : a == DashImage::Acceptance::Short ? QStringLiteral("short")
                                                                : QStringLiteral("refused");
        QCOMPARE(got, expected);
        // The size-only overload must give the same verdict as the byte overload, so for the dash
        // acceptance rests on size alone.
        QCOMPARE(DashImage::accept(block.size()), a);
    } else {
        QCOMPARE(PdmImage::isSound(block) ? QStringLiteral("whole") : QStringLiteral("refused"), expected);
        // The record copy reads sizeof image bytes, so this part runs only on blocks of the full
        // module size.
        if (block.size() == PdmImage::ImageSize) {
            // The same verdict on the record view, and sealing makes any block sound.
            PdmSettingsStruct image;
            std::memcpy(&image, block.constData(), sizeof image);
            QCOMPARE(PdmImage::isSound(image), expected == QLatin1String("whole"));
            PdmImage::seal(image);
            QVERIFY(PdmImage::isSound(image));
            // Sealing must leave everything past the first four bytes as it was, so only the CRC
            // word is rewritten.
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(&image), PdmImage::ImageSize).mid(4), block.mid(4));
        }
    }
}

void TestImageChecks::dashCommonRecordIsSealed_data()
{
    QTest::addColumn<bool>("sealedBefore");
    QTest::newRow("good CRC: nothing to change") << true;
    QTest::newRow("bad CRC: sealed") << false;
}

// A loaded image whose common record is otherwise in order keeps every
// byte but the record's CRC, which the checks write last.
void TestImageChecks::dashCommonRecordIsSealed()
{
    QFETCH(bool, sealedBefore);
    constexpr quint16 utc = 10800;
    QByteArray image(DashImage::Size, '\0');
    auto *bytes = reinterpret_cast<quint8 *>(image.data());
    // The pointer points into image's own buffer, so every write through c lands in the bytes
    // compared below.
    CommonSettingsStruct *c = DashImage::common(bytes);
    c->skinsSettings[0][0] = 6;
    c->offsetFromUtc_seconds = utc;
    c->fuelType_stoichiometry = 1470;
    c->settingsVer = 1;
    // The expected CRC covers the record from its start up to, but not including, the commonCrc
    // field.
    const quint32 good = crc32Mpeg2(image.constData() + DashImage::CommonOffset, offsetof(CommonSettingsStruct, commonCrc));
    // XOR with a nonzero constant gives a value that surely differs from good.
    c->commonCrc = sealedBefore ? good : good ^ 0x5A5A5A5Au;
    const QByteArray before = image;

    // The same utc stored in the record is passed in, so the offset does not differ from what the
    // check is given.
    const DashImage::CheckResult r = DashImage::checkLoadedImage(bytes, utc);
    // The changed flag is raised only when the CRC had to be rewritten; mustSave stays false in
    // both rows.
    QCOMPARE(r.changed, !sealedBefore);
    QVERIFY(!r.mustSave);
    QCOMPARE(storedCommonCrc(image), good);
    const int crcAt = DashImage::CommonOffset + int(offsetof(CommonSettingsStruct, commonCrc));
    // Bytes before and after the four-byte CRC are compared separately, so the CRC is the only
    // place allowed to differ.
    QCOMPARE(image.left(crcAt), before.left(crcAt));
    QCOMPARE(image.mid(crcAt + 4), before.mid(crcAt + 4));
}

QTEST_GUILESS_MAIN(TestImageChecks)
#include "tst_imagechecks.moc"
