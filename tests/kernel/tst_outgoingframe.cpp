/*
 * Checks OutgoingFrame::build, which turns a frame kind (FlashData or CommandMessage), a type or
 * command byte, a parameter and a Context into a header plus payload. The Context carries the
 * device id, the firmware string, the dash and power-module images, a reference-lap blob, a logo
 * and an optional entered password credential. Each test builds one frame and compares the header
 * fields, the CRC from crc32Mpeg2 and the payload, decompressed where needed, against slices of
 * those images. dashFirmwareNumber and dashImageLength are checked on their own, because the
 * dash-image ranges depend on them.
 */
#include "testsupport.h"
#include "outgoingframe.h"
#include "velmoenums.h"

#include <QtTest>

using namespace OutgoingFrame;

namespace {

QByteArray filled(int n, int seed)
{
    QByteArray b(n, Qt::Uninitialized);
    // The i >> 8 term shifts each 256-byte block, so slices at different offsets differ and a
    // wrong range fails the comparison.
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 13 + seed + (i >> 8)) & 0xFF);
    return b;
}

Context realisticContext()
{
    Context c;
    c.deviceId = VelmoEnums::Device_Velmo7;
    c.curSkinMode = 3;
    c.currFirmwareVersion = QStringLiteral("S1.14");
    // Full-size images, so every range test reads real bytes.
    c.dashImage = filled(DashImage::Size, 1);
    c.pdmImage = filled(PdmImage::ImageSize, 2);
    // Flag byte cleared, so by default no password hash is sent.
    c.pdmImage[PdmImage::PasswordFlagOffset] = char(0x00);
    // 1248 bytes.
    c.refLapBlob = filled(48 + 30 * 40, 3);
    c.userLogoData = filled(777, 4);
    return c;
}

} // namespace

class TestOutgoingFrame : public QObject
{
    Q_OBJECT
private slots:
    void firmwareNumber_data();
    void firmwareNumber();
    void dashRanges_payloads_data();
    void dashRanges_payloads();
    void pdmImage_withAndWithoutPassword();
    void getSettings_passwordOnlyForPowerModule_data();
    void getSettings_passwordOnlyForPowerModule();
    void commands_headers_data();
    void commands_headers();
    void payloadlessDataTypes();
    void refLapAndLogo_keepParameter();
    void shortImage_isPaddedNotOverread();
};

void TestOutgoingFrame::firmwareNumber_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("imageLength");
    // 0.94 selects the short 16588-byte image. 0.95 and above select 28876 bytes, and so do
    // strings that read as 0.0: empty, six characters or not a number.
    QTest::newRow("S0.94 short image") << "S0.94" << 0.94 << 16588;
    QTest::newRow("S0.95 whole image") << "S0.95" << 0.95 << 28876;
    QTest::newRow("default S0.00") << "S0.00" << 0.0 << 28876;
    QTest::newRow("empty") << "" << 0.0 << 28876;
    QTest::newRow("6 chars S0.945") << "S0.945" << 0.0 << 28876;
    QTest::newRow("S1.14") << "S1.14" << 1.14 << 28876;
    QTest::newRow("not a number") << "Sx.yz" << 0.0 << 28876;
}

void TestOutgoingFrame::firmwareNumber()
{
    QFETCH(QString, version);
    QFETCH(double, number);
    QFETCH(int, imageLength);
    QCOMPARE(dashFirmwareNumber(version), number);
    QCOMPARE(dashImageLength(version), imageLength);
}

void TestOutgoingFrame::dashRanges_payloads_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("firmware");
    // The byte ranges of the dash image, one row per data type.
    QTest::newRow("AllData") << int(VelmoEnums::AllData) << 0 << 28876 << "S1.14";
    QTest::newRow("AllData old firmware") << int(VelmoEnums::AllData) << 0 << 16588 << "S0.94";
    QTest::newRow("CommonSettingsData") << int(VelmoEnums::CommonSettingsData) << 5880 << 980 << "S1.14";
    QTest::newRow("AllSensorData") << int(VelmoEnums::AllSensorData) << 2040 << 1920 << "S1.14";
    QTest::newRow("AllCustomSensorData") << int(VelmoEnums::AllCustomSensorData) << 3960 << 1920 << "S1.14";
    QTest::newRow("SkinsPosData") << int(VelmoEnums::SkinsPosData) << 0 << 2040 << "S1.14";
    QTest::newRow("CustomAnalogSensorsData") << int(VelmoEnums::CustomAnalogSensorsData) << 6860 << 9728 << "S1.14";
    QTest::newRow("DashExtraSettingsData") << int(VelmoEnums::DashExtraSettingsData) << 16588 << 12288 << "S1.14";
}

void TestOutgoingFrame::dashRanges_payloads()
{
    QFETCH(int, type);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(QString, firmware);
    Context c = realisticContext();
    c.currFirmwareVersion = firmware;
    // Parameter 7 is passed in, but range frames are expected to carry 255.
    const Built b = build(VelmoEnums::FlashData, quint8(type), 7, c);
    QVERIFY(Frame::isValidHeader(b.header));
    QCOMPARE(b.header.action, quint8(0));
    QCOMPARE(b.header.dataOrCommand, quint8(type));
    // Every frame in these tests is expected to name sender model 6.
    QCOMPARE(b.header.senderModelId, quint8(6));
    QCOMPARE(b.header.parameter, 255u);
    QCOMPARE(b.header.extraByte, quint8(0));
    QCOMPARE(b.header.dataLength, quint32(b.payload.size()));
    // The CRC covers the compressed payload, not the image slice.
    QCOMPARE(b.header.dataCrc, crc32Mpeg2(b.payload));
    QCOMPARE(gzipUncompress(b.payload), c.dashImage.mid(offset, length));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.header.passwordHash), 64), QByteArray(64, '\0'));
}

void TestOutgoingFrame::pdmImage_withAndWithoutPassword()
{
    for (int type : {int(VelmoEnums::PdmCommonSettings), int(VelmoEnums::PdmDEFAULTCommonSettings)}) {
        Context c = realisticContext();
        Built b = build(VelmoEnums::FlashData, quint8(type), 0, c);
        // Both power-module types send the whole image, with a zero hash while the flag byte is
        // 0x00.
        QCOMPARE(gzipUncompress(b.payload), c.pdmImage);
        QCOMPARE(b.header.parameter, 255u);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.header.passwordHash), 64), QByteArray(64, '\0'));

        // With the flag's top bit set, the hash is image bytes 20..83.
        c.pdmImage[PdmImage::PasswordFlagOffset] = char(0x80);
        b = build(VelmoEnums::FlashData, quint8(type), 0, c);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.header.passwordHash), 64), c.pdmImage.mid(20, 64));
        QVERIFY(Frame::isValidHeader(b.header));

        // An entered digest is the credential; the payload stays the image.
        c.pdmPasswordCredential = QByteArray(64, char(0x3C));
        b = build(VelmoEnums::FlashData, quint8(type), 0, c);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.header.passwordHash), 64), c.pdmPasswordCredential);
        QCOMPARE(gzipUncompress(b.payload), c.pdmImage);
        c.pdmPasswordCredential.clear();
    }
}

void TestOutgoingFrame::getSettings_passwordOnlyForPowerModule_data()
{
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("hashExpected");
    QTest::addColumn<bool>("entered");
    QTest::newRow("power module, flag") << int(VelmoEnums::Device_Rokta) << true << true << false;
    QTest::newRow("power module, no flag") << int(VelmoEnums::Device_Rokta) << false << false << false;
    QTest::newRow("dash, flag") << int(VelmoEnums::Device_Velmo7) << true << false << false;
    QTest::newRow("none chosen, flag") << 255 << true << false << false;
    // An entered digest goes instead of the image's, flag or no flag.
    QTest::newRow("power module, entered, flag") << int(VelmoEnums::Device_Rokta) << true << true << true;
    QTest::newRow("power module, entered, no flag") << int(VelmoEnums::Device_Rokta) << false << true << true;
    QTest::newRow("dash, entered") << int(VelmoEnums::Device_Velmo7) << true << false << true;
}

void TestOutgoingFrame::getSettings_passwordOnlyForPowerModule()
{
    QFETCH(int, deviceId);
    QFETCH(bool, flag);
    QFETCH(bool, hashExpected);
    QFETCH(bool, entered);
    Context c = realisticContext();
    c.deviceId = quint8(deviceId);
    // 0xC1 and 0x41 differ only in bit 0x80, so only that bit decides whether the hash is sent.
    c.pdmImage[PdmImage::PasswordFlagOffset] = char(flag ? 0xC1 : 0x41);
    const QByteArray credential(64, char(0x5A));
    if (entered)
        c.pdmPasswordCredential = credential;
    const Built b = build(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0, c);
    const QByteArray hash(reinterpret_cast<const char *>(b.header.passwordHash), 64);
    const QByteArray expected = entered ? credential : c.pdmImage.mid(20, 64);
    // The hash is expected only for Device_Rokta. There, an entered credential goes even without
    // the flag; a dash or no device (255) always gets zeroes.
    QCOMPARE(hash, hashExpected ? expected : QByteArray(64, '\0'));
    QCOMPARE(b.header.dataLength, 0u);
    QVERIFY(b.payload.isEmpty());
}

void TestOutgoingFrame::commands_headers_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("extraExpected");
    // The expected dataCrc is computed below from this kind.
    QTest::addColumn<int>("crcKind");   // 0 none, 1 dash image, 2 power-module image
    QTest::newRow("KeepOnline carries skin mode") << int(VelmoEnums::KeepOnline) << 0 << "S1.14" << 3 << 0;
    // On the dash, the CRC covers the dash image up to the firmware's length, e.g. 16588 bytes for
    // S0.94.
    QTest::newRow("CheckSettingsSync dash") << int(VelmoEnums::CheckSettingsSync) << 0 << "S1.14" << 0 << 1;
    QTest::newRow("CheckSettingsSync dash old fw") << int(VelmoEnums::CheckSettingsSync) << 0 << "S0.94" << 0 << 1;
    // Device 4 is not the dash here, so the CRC stays 0.
    QTest::newRow("CheckSettingsSync not dash") << int(VelmoEnums::CheckSettingsSync) << 4 << "S1.14" << 0 << 0;
    QTest::newRow("CheckPdmSettingsSync") << int(VelmoEnums::CheckPdmSettingsSync) << 4 << "S1.14" << 0 << 2;
    // The power-module image CRC is sent whatever device is chosen, even 255.
    QTest::newRow("CheckPdmSettingsSync any device") << int(VelmoEnums::CheckPdmSettingsSync) << 255 << "S1.14" << 0 << 2;
    QTest::newRow("GetTrip") << int(VelmoEnums::GetTrip) << 0 << "S1.14" << 0 << 0;
}

void TestOutgoingFrame::commands_headers()
{
    QFETCH(int, command);
    QFETCH(int, deviceId);
    QFETCH(QString, firmware);
    QFETCH(int, extraExpected);
    QFETCH(int, crcKind);
    Context c = realisticContext();
    c.deviceId = quint8(deviceId);
    c.currFirmwareVersion = firmware;
    // Commands keep the given parameter and carry no payload.
    const Built b = build(VelmoEnums::CommandMessage, quint8(command), 0x12345678u, c);
    QVERIFY(Frame::isValidHeader(b.header));
    // Commands use action 1, while data frames use action 0.
    QCOMPARE(b.header.action, quint8(1));
    QCOMPARE(b.header.senderModelId, quint8(6));
    QCOMPARE(b.header.parameter, 0x12345678u);
    QCOMPARE(b.header.dataLength, 0u);
    QCOMPARE(int(b.header.extraByte), extraExpected);
    QCOMPARE(b.header.spareByte, quint8(0));
    quint32 crc = 0;
    if (crcKind == 1)
        crc = crc32Mpeg2(c.dashImage.left(dashImageLength(firmware)));
    else if (crcKind == 2)
        crc = crc32Mpeg2(c.pdmImage);
    QCOMPARE(b.header.dataCrc, crc);
    QVERIFY(b.payload.isEmpty());
}

void TestOutgoingFrame::payloadlessDataTypes()
{
    const Context c = realisticContext();
    for (int type : {int(VelmoEnums::LogsFileListData), int(VelmoEnums::LogFileData),
                     int(VelmoEnums::PdmRealtimeData_MessageType), int(VelmoEnums::Test_velmo7_settings)}) {
        // These types carry no payload, a CRC of 0xFFFFFFFF and parameter 255, whatever parameter
        // is passed.
        const Built b = build(VelmoEnums::FlashData, quint8(type), 9, c);
        QCOMPARE(b.header.dataLength, 0u);
        QCOMPARE(b.header.dataCrc, 0xFFFFFFFFu);
        QCOMPARE(b.header.parameter, 255u);
        QVERIFY(b.payload.isEmpty());
        QVERIFY(Frame::isValidHeader(b.header));
    }
}

void TestOutgoingFrame::refLapAndLogo_keepParameter()
{
    const Context c = realisticContext();
    // Unlike the image ranges, the reference lap keeps the parameter passed in, and its payload is
    // qCompress output rather than gzip.
    Built b = build(VelmoEnums::FlashData, VelmoEnums::RefLapData, 0, c);
    QCOMPARE(b.header.parameter, 0u);
    QCOMPARE(b.payload, qCompress(c.refLapBlob));
    QCOMPARE(qUncompress(b.payload), c.refLapBlob);
    QCOMPARE(b.header.dataCrc, crc32Mpeg2(b.payload));

    // The logo goes uncompressed, so dataLength equals its 777 raw bytes.
    b = build(VelmoEnums::FlashData, VelmoEnums::UserLogoData, 5, c);
    QCOMPARE(b.header.parameter, 5u);
    QCOMPARE(b.payload, c.userLogoData);
    QCOMPARE(b.header.dataLength, 777u);
}

// A caller that hands a short buffer gets zeroes, never bytes from beyond it.
void TestOutgoingFrame::shortImage_isPaddedNotOverread()
{
    Context c;
    c.dashImage = QByteArray(100, char(0x7F));
    c.pdmImage = QByteArray(10, char(0x80));   // password flag byte not even present
    // The range 16588..28876 lies wholly beyond the 100-byte image, so all 12288 bytes come out
    // zero.
    Built b = build(VelmoEnums::FlashData, VelmoEnums::DashExtraSettingsData, 0, c);
    QCOMPARE(gzipUncompress(b.payload), QByteArray(12288, '\0'));
    b = build(VelmoEnums::FlashData, VelmoEnums::PdmCommonSettings, 0, c);
    // The 10 given bytes are followed by zeroes up to ImageSize.
    QByteArray expected(PdmImage::ImageSize, '\0');
    expected.replace(0, 10, QByteArray(10, char(0x80)));
    QCOMPARE(gzipUncompress(b.payload), expected);
    // The flag byte lies beyond the 10 given bytes and reads as zero, so no hash is sent.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.header.passwordHash), 64), QByteArray(64, '\0'));
}

QTEST_GUILESS_MAIN(TestOutgoingFrame)
#include "tst_outgoingframe.moc"
