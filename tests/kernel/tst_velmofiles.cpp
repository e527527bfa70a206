/*
 * Tests the VelmoFiles helpers on their own, with no kernel or device behind them. Most cases
 * build an image or record in memory, wrap it with compress or one of the settings-file builders,
 * and pass the result back through uncompress or planImport. From the assertions, a container is a
 * four-byte big-endian length followed by a zlib stream. planImport picks an action from the
 * device id and file type that classify derives from a file's extension. Other cases cover size
 * limits, how writes replace files, the cause a failed save reports, and the folder where save
 * dialogs start.
 */
#include "velmofiles.h"
#include "vlogreader.h"

#include "fixedtext.h"
#include "pdmimage.h"
#include "reflap.h"
#include "vlogfixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QStorageInfo>
#include <QStandardPaths>
#include <QFileInfo>
#include <QtTest>
#include <cstring>

using namespace VelmoFiles;
// Lets ImportAction serve as a QTest data column and be compared with QCOMPARE.
Q_DECLARE_METATYPE(VelmoFiles::ImportAction)

namespace {

// A fixed seed gives the same bytes on each run. Uniform random bytes barely compress, which gives
// the largest containers.
QByteArray pseudoRandom(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

// A realistic power-module image: named outputs and inputs, serial number,
// test flag and a settings password set.
QByteArray pdmImageWithPassword()
{
    PdmSettingsStruct image;
    // Zeroing first makes padding and unset fields zero, so byte comparisons between images stay
    // stable.
    std::memset(&image, 0, sizeof image);
    image.otherSettings.pdmSerialNumber = 70123;
    image.otherSettings.ecuProtocol = 3;
    image.otherSettings.pwmFreq = 400;
    // The low bits 0x05 are set to show that the export keeps flags other than the password flag.
    image.otherSettings.flags = PdmImage::PasswordProtectionFlag | PdmImage::TestSettingsFlag | 0x05;
    // A non-zero hash pattern, so a cleared hash is visible.
    for (int i = 0; i < PdmImage::PasswordHashSize; ++i)
        image.otherSettings.passwordHash[i] = quint8(0xA0 + i);
    FixedText::write(image.otherSettings.deviceName, QStringLiteral("Клубный болид"));
    for (int i = 0; i < PdmImage::OutputsCount; ++i) {
        FixedText::write(image.outputs[i].outputName, QStringLiteral("Выход %1").arg(i + 1));
        image.outputs[i].maxCurrent = quint8(5 + i);
    }
    for (int i = 0; i < PdmImage::InputsCount; ++i)
        FixedText::write(image.inputsNames[i], QStringLiteral("Вход %1").arg(i + 1));
    // pdmImportDropsPassword checks that the image passes pdmImageCrcOk after this call.
    PdmImage::seal(image);
    return QByteArray(reinterpret_cast<const char *>(&image), int(sizeof image));
}

// Fixed values for the remaining fields, so two records differ only by their names.
QByteArray startLineRecord(const QString &name)
{
    return StartLine::toBytes(StartLine::make(name, 55.7512f, 37.6184f, 271.5f));
}


} // namespace

class TestVelmoFiles : public QObject
{
    Q_OBJECT

private slots:
    void containerLayout()
    {
        // Empty input gives only a zero length and no stream; decoding those four bytes gives
        // empty data back.
        QCOMPARE(compress(QByteArray()), QByteArray(4, '\0'));
        const QByteArray plain = pdmImageWithPassword();
        const QByteArray file = compress(plain);
        // The length prefix is the plain size, 0x0000a000 = 40960 bytes, most significant byte
        // first.
        QCOMPARE(file.left(4), QByteArray::fromHex("0000a000"));   // 40960, big-endian
        // 0x78 is the usual first byte of a zlib stream with deflate and a 32 KiB window.
        QCOMPARE(quint8(file.at(4)), quint8(0x78));                   // zlib stream
        QByteArray back;
        QVERIFY(uncompress(file, back));
        QCOMPARE(back, plain);
        QVERIFY(uncompress(QByteArray(4, '\0'), back));
        QVERIFY(back.isEmpty());
    }

    void damagedContainerRefused_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("flipped byte in stream") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("wrong declared length") << 2;
        QTest::newRow("three bytes") << 3;
        QTest::newRow("plain svg") << 4;
    }
    // Each kind of damage must make uncompress fail.
    void damagedContainerRefused()
    {
        QFETCH(int, damage);
        QByteArray file = compress(pdmImageWithPassword());
        switch (damage) {
        // Flips bits halfway through the stream, which corrupts the deflate data or its Adler-32
        // check.
        case 0: file[file.size() / 2] = char(file.at(file.size() / 2) ^ 0x5A); break;
        case 1: file.chop(10); break;
        // Declared 40961 against a stream of 40960; the lengths must match exactly.
        case 2: file[3] = char(file.at(3) + 1); break;
        // Three bytes cannot even hold the four-byte length.
        case 3: file = QByteArray::fromHex("000000"); break;
        case 4: file = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"); break;
        }
        // Preset to non-empty, so the check proves a refusal also clears the output.
        QByteArray back("x");
        QVERIFY(!uncompress(file, back));
        QVERIFY(back.isEmpty());
    }

    void classify_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("deviceId");
        QTest::addColumn<int>("fileType");
        QTest::newRow("rokta") << "/home/u/car.rokta" << 4 << 1;
        QTest::newRow("rokta upper") << "/home/u/CAR.ROKTA" << 4 << 1;
        QTest::newRow("velmo7") << "/home/u/car.velmo7" << 0 << 1;
        QTest::newRow("velmo7 upper") << "/home/u/car.VELMO7" << 0 << 1;
        QTest::newRow("vsl") << "/a/line.vsl" << 0 << 3;
        QTest::newRow("vsl mixed") << "/a/line.VsL" << 0 << 3;
        QTest::newRow("vrl") << "/a/lap.vrl" << 0 << 5;
        QTest::newRow("svg") << "/a/logo.SVG" << 0 << 7;
        QTest::newRow("vlog") << "/a/run 1.vlog" << 0 << 2;
        QTest::newRow("unknown") << "/a/notes.txt" << 7 << 0;
        QTest::newRow("no extension") << "/a/velmo7" << 7 << 0;
    }
    // The kind comes from the extension alone, in any case. No extension or an unknown one gives
    // device 7, type 0, even when the name reads like a known kind.
    void classify()
    {
        QFETCH(QString, path);
        QFETCH(int, deviceId);
        QFETCH(int, fileType);
        const Classification c = VelmoFiles::classify(path);
        QCOMPARE(c.deviceId, deviceId);
        QCOMPARE(c.fileType, fileType);
    }

    void incomingMap()
    {
        // The map has exactly five keys. The URL is kept as given, and the file name is the last
        // path component, Cyrillic letters and space included.
        const QVariantMap m = incomingFileInfo(QStringLiteral("/home/u/Трек Смоленск.vlog"));
        QCOMPARE(m.size(), 5);
        QCOMPARE(m.value("deviceId").toInt(), 0);
        QCOMPARE(m.value("fileType").toInt(), 2);
        QCOMPARE(m.value("isImport").toBool(), true);
        QCOMPARE(m.value("url").toString(), QStringLiteral("/home/u/Трек Смоленск.vlog"));
        QCOMPARE(m.value("fileName").toString(), QStringLiteral("Трек Смоленск.vlog"));
    }

    void localPaths_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file url") << "file:///home/u/car.velmo7" << "/home/u/car.velmo7";
        // Percent escapes in a file URL are decoded: %20 becomes a space and %22 a quote.
        QTest::newRow("escaped url") << "file:///home/u/my%20car%22.rokta" << "/home/u/my car\".rokta";
        // A URL with a host becomes a path starting with two slashes.
        QTest::newRow("network url") << "file://server/share/name.vsl" << "//server/share/name.vsl";
        // A plain path is never decoded, so %22 stays as written.
        QTest::newRow("plain path") << "/home/u/car%22.vsl" << "/home/u/car%22.vsl";
        QTest::newRow("relative") << "car.vsl" << "car.vsl";
    }
    void localPaths()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QCOMPARE(localPath(given), expected);
    }

    void pdmExportDropsPassword()
    {
        const QByteArray image = pdmImageWithPassword();
        const QByteArray before = image;
        const QByteArray file = pdmSettingsFile(image);
        // pdmSettingsFile works on a copy; the caller's image keeps its password.
        QCOMPARE(image, before);   // the image keeps its password
        QByteArray plain;
        QVERIFY(uncompress(file, plain));
        QCOMPARE(plain.size(), PdmImage::ImageSize);
        QCOMPARE(quint8(plain.at(19)) & 0x80, 0);
        // The flags become TestSettingsFlag | 0x05: the original flags minus
        // PasswordProtectionFlag.
        QCOMPARE(quint8(plain.at(19)), quint8(PdmImage::TestSettingsFlag | 0x05));   // other flags kept
        QCOMPARE(plain.mid(20, 64), QByteArray(64, '\0'));
        QVERIFY(pdmImageCrcOk(plain));
        // Everything else travels unchanged.
        QCOMPARE(plain.mid(4, 15), image.mid(4, 15));
        QCOMPARE(plain.mid(84), image.mid(84));
        // And it imports as a power-module image.
        const ImportPlan p = planImport(file, 4, 1);
        QCOMPARE(p.action, ImportAction::PdmSettings);
        QCOMPARE(p.data, plain);
        // An image shorter than PdmImage::ImageSize gives an empty file.
        QVERIFY(pdmSettingsFile(image.left(100)).isEmpty());
    }

    // A file written elsewhere with a password: the import takes everything
    // but the password flag and digest, and seals the image again.
    void pdmImportDropsPassword()
    {
        const QByteArray image = pdmImageWithPassword();
        QVERIFY(pdmImageCrcOk(image));
        const ImportPlan p = planImport(compress(image), 4, 1);
        QCOMPARE(p.action, ImportAction::PdmSettings);
        QCOMPARE(p.data.size(), PdmImage::ImageSize);
        // The import clears the same flag bit and hash bytes the export does, and passes the
        // checksum afterwards.
        QCOMPARE(quint8(p.data.at(19)), quint8(PdmImage::TestSettingsFlag | 0x05));
        QCOMPARE(p.data.mid(20, 64), QByteArray(64, '\0'));
        QVERIFY(pdmImageCrcOk(p.data));
        QCOMPARE(p.data.mid(4, 15), image.mid(4, 15));
        QCOMPARE(p.data.mid(84), image.mid(84));
    }

    // A full-size dash image imports as dash settings for type 1 and for the unknown type 0 alike.
    void dashRoundTrip()
    {
        const QByteArray image = pseudoRandom(DashImage::Size, 7);
        const QByteArray file = dashSettingsFile(image);
        for (int type : {1, 0}) {
            const ImportPlan p = planImport(file, 0, type);
            QCOMPARE(p.action, ImportAction::DashSettings);
            QCOMPARE(p.data, image);
            QVERIFY(p.message.isEmpty());
        }
        // The settings-file builder refuses a short image, yet planImport accepts a compressed one
        // as its own short action.
        QVERIFY(dashSettingsFile(image.left(DashImage::ShortSize)).isEmpty());
        const ImportPlan shortPlan = planImport(compress(image.left(DashImage::ShortSize)), 0, 1);
        QCOMPARE(shortPlan.action, ImportAction::DashShortSettings);
        QCOMPARE(shortPlan.data, image.left(DashImage::ShortSize));
    }

    void imports_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("deviceId");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<ImportAction>("action");
        QTest::addColumn<QString>("message");

        const QString bad = QStringLiteral("Упс, с файлом что-то не то");
        const QByteArray pdm = pdmImageWithPassword();
        QByteArray pdmChanged = pdm;
        // One flipped bit leaves the size right but the checksum wrong.
        pdmChanged[500] = char(pdmChanged.at(500) ^ 1);
        const QByteArray line = startLineRecord(QStringLiteral("Смоленское кольцо"));
        QByteArray lineBad = line;
        // Byte 61 lies past the 60-byte name; flipping it makes the record's checksum wrong.
        lineBad[61] = char(lineBad.at(61) ^ 1);
        QByteArray damagedDash = compress(pseudoRandom(DashImage::Size, 3));
        damagedDash[100] = char(damagedDash.at(100) ^ 0x33);
        QByteArray lap = refLapFixture(12);

        QTest::newRow("rokta good") << compress(pdm) << 4 << 1 << ImportAction::PdmSettings << QString();
        QTest::newRow("rokta one byte changed") << compress(pdmChanged) << 4 << 1 << ImportAction::Message << bad;
        // 40959 is one byte less than a power-module image.
        QTest::newRow("rokta wrong size") << compress(pdm.left(40959)) << 4 << 1 << ImportAction::Message << bad;
        // A kind the device does not take gives Nothing, with no message.
        QTest::newRow("rokta as start line") << compress(line) << 4 << 3 << ImportAction::Nothing << QString();
        QTest::newRow("other device") << compress(pdm) << 2 << 1 << ImportAction::Nothing << QString();
        // 28875 is a length the dash takes for neither its full nor its short image.
        QTest::newRow("dash wrong size") << compress(QByteArray(28875, 'a')) << 0 << 1 << ImportAction::Message << bad;
        QTest::newRow("dash damaged") << damagedDash << 0 << 1 << ImportAction::Message << bad;
        QTest::newRow("start line") << compress(line) << 0 << 3 << ImportAction::StartLine << QString();
        QTest::newRow("start line bad crc") << compress(lineBad) << 0 << 3 << ImportAction::Message << bad;
        QTest::newRow("start line wrong size") << compress(line + 'x') << 0 << 3 << ImportAction::Message << bad;
        QTest::newRow("ref lap") << compress(lap) << 0 << 5 << ImportAction::RefLap << QString();
        QTest::newRow("ref lap one byte short") << compress(lap.left(lap.size() - 1)) << 0 << 5
                                                << ImportAction::Message << bad;
        QTest::newRow("ref lap one byte long") << compress(lap + 'x') << 0 << 5 << ImportAction::Message << bad;
        // 48 bytes is the lap header alone, with no samples after it.
        QTest::newRow("ref lap header only") << compress(lap.left(48)) << 0 << 5 << ImportAction::Message << bad;
        QTest::newRow("start line in log") << compress(line) << 0 << 4 << ImportAction::Nothing << QString();
        QTest::newRow("ref lap in log") << compress(lap) << 0 << 6 << ImportAction::Nothing << QString();
        // With no kind known (device 7, type 0), the import recognises the content itself and
        // applies the same checks as for the known kinds.
        QTest::newRow("unknown pdm") << compress(pdm) << 7 << 0 << ImportAction::PdmSettings << QString();
        QTest::newRow("unknown pdm bad crc") << compress(pdmChanged) << 7 << 0 << ImportAction::Message << bad;
        QTest::newRow("unknown start line") << compress(line) << 7 << 0 << ImportAction::StartLine << QString();
        QTest::newRow("unknown start line bad") << compress(lineBad) << 7 << 0 << ImportAction::Message << bad;
        // Among unknown payloads, 48 bytes gets the unknown-file text, while 49 bytes gets
        // Nothing; the last row shows a non-container getting the same text.
        QTest::newRow("unknown 48 bytes") << compress(QByteArray(48, 'q')) << 7 << 0 << ImportAction::Message
                                          << QStringLiteral("Неизвестный файл!!");
        QTest::newRow("unknown 49 bytes") << compress(QByteArray(49, 'q')) << 7 << 0 << ImportAction::Nothing
                                          << QString();
        QTest::newRow("unknown not compressed") << QByteArray("hello") << 7 << 0 << ImportAction::Message
                                                << QStringLiteral("Неизвестный файл!!");
    }
    void imports()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, deviceId);
        QFETCH(int, fileType);
        QFETCH(ImportAction, action);
        QFETCH(QString, message);
        const ImportPlan p = planImport(file, deviceId, fileType);
        QCOMPARE(p.action, action);
        QCOMPARE(p.message, message);
        // Accepted actions carry the inflated file; refused or skipped ones carry no data.
        if (action != ImportAction::Message && action != ImportAction::Nothing) {
            QByteArray plain;
            QVERIFY(uncompress(file, plain));
            // A power-module image comes without its password.
            QCOMPARE(p.data, action == ImportAction::PdmSettings ? pdmImageWithoutPassword(plain) : plain);
        } else {
            QVERIFY(p.data.isEmpty());
        }
    }

    void startLineFiles()
    {
        // The kernel's start line record goes out as it is, compressed.
        const QByteArray record = startLineRecord(QStringLiteral("Moscow Raceway"));
        const QByteArray file = startLineRecordFile(record);
        QByteArray plain;
        QVERIFY(uncompress(file, plain));
        QCOMPARE(plain, record);
        // 75 bytes is shorter than the record, and no file is built.
        QVERIFY(startLineRecordFile(record.left(75)).isEmpty());

        // A name of exactly 60 bytes without a zero byte reads whole.
        QByteArray full = record;
        // Fills the 60-byte name field completely, leaving no zero byte to end the name.
        std::memset(full.data(), 'N', 60);
        StartLineStruct r;
        std::memcpy(&r, full.constData(), sizeof r);
        // The checksum is computed again over the changed name so the import accepts it.
        r.crc = StartLine::crcOf(r);
        const ImportPlan p = planImport(compress(StartLine::toBytes(r)), 0, 3);
        QCOMPARE(p.action, ImportAction::StartLine);
        StartLineStruct back;
        std::memcpy(&back, p.data.constData(), sizeof back);
        QCOMPARE(StartLine::nameOf(back), QString(60, QLatin1Char('N')));
    }

    void logoSizeLimit()
    {
        // Incompressible content grows the compressed logo byte by byte;
        // find the pictures that compress to exactly the limit and one more.
        const QByteArray head = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><!--");
        const QByteArray noise = pseudoRandom(33000, 11);
        QByteArray atLimit, overLimit;
        // The search stops once a picture one byte over the limit has been found.
        for (int n = 32300; n < 32700 && overLimit.isEmpty(); ++n) {
            const QByteArray svg = head + noise.left(n) + "--></svg>";
            const int size = compress(svg).size();
            if (size == MaxUserLogoSize)
                atLimit = svg;
            else if (size == MaxUserLogoSize + 1)
                overLimit = svg;
        }
        QVERIFY(!atLimit.isEmpty());
        QVERIFY(!overLimit.isEmpty());

        ImportPlan p = planImport(atLimit, 0, 7);
        QCOMPARE(p.action, ImportAction::UserLogo);
        QVERIFY(p.message.isEmpty());
        // The picture at the limit compresses to 32592 bytes, which is MaxUserLogoSize.
        QCOMPARE(p.data.size(), 32592);
        QCOMPARE(p.data, compress(atLimit));

        // Too large a logo still plans UserLogo, but with the too-large text and no data.
        p = planImport(overLimit, 0, 7);
        QCOMPARE(p.action, ImportAction::UserLogo);
        QCOMPARE(p.message, QStringLiteral("Файл слишком большого размера!"));
        QVERIFY(p.data.isEmpty());

        // A small logo is taken raw, never as a container.
        const QByteArray small = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>");
        // The raw picture is compressed by planImport into a container before it is sent.
        p = planImport(small, 0, 7);
        QByteArray plain;
        QVERIFY(uncompress(p.data, plain));
        QCOMPARE(plain, small);
        // Only device 0 takes a logo; device 4 gives Nothing.
        QCOMPARE(planImport(small, 4, 7).action, ImportAction::Nothing);
    }

    // A container inflates to exactly the length it declares, and only to a
    // length its kind of file has: a small file cannot make the import
    // inflate more than that.
    void inflationBoundedByDeclaredLength_data()
    {
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("streamLength");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("dash image") << DashImage::Size << DashImage::Size << 1 << true;
        QTest::newRow("stream one byte longer") << DashImage::Size << DashImage::Size + 1 << 1 << false;
        QTest::newRow("stream one byte shorter") << DashImage::Size << DashImage::Size - 1 << 1 << false;
        QTest::newRow("bomb declaring a dash image") << DashImage::Size << (16 << 20) << 1 << false;
        QTest::newRow("bomb declaring its length") << (16 << 20) << (16 << 20) << 1 << false;
        QTest::newRow("power-module length for the dash") << PdmImage::ImageSize << PdmImage::ImageSize << 1 << false;
        QTest::newRow("unknown kind, small") << 40 << 40 << 0 << true;
        QTest::newRow("unknown kind, bomb") << (16 << 20) << (16 << 20) << 0 << false;
        QTest::newRow("start line of a dash length") << DashImage::Size << DashImage::Size << 3 << false;
    }
    void inflationBoundedByDeclaredLength()
    {
        QFETCH(int, declared);
        QFETCH(int, streamLength);
        QFETCH(int, fileType);
        QFETCH(bool, accepted);
        // One repeated byte compresses to a tiny stream, so a small file can declare or hold
        // millions of bytes.
        const QByteArray plain(streamLength, '\x11');
        QByteArray file = compress(plain);
        // Overwrites the four-byte big-endian length prefix with the declared length.
        file[0] = char(quint32(declared) >> 24);
        file[1] = char(quint32(declared) >> 16);
        file[2] = char(quint32(declared) >> 8);
        file[3] = char(quint32(declared));
        const ImportPlan p = planImport(file, 0, fileType);
        if (fileType == 0) {
            // Unknown kind: a small one is reported; one declaring more than
            // any kind has reads as no data, and is reported too.
            QCOMPARE(p.action, ImportAction::Message);
            QCOMPARE(p.message, Texts::unknownImport());
        } else if (accepted) {
            QCOMPARE(p.action, ImportAction::DashSettings);
            QCOMPARE(p.data, plain);
        } else {
            QCOMPARE(p.action, ImportAction::Message);
            QCOMPARE(p.message, Texts::badFile());
        }
        // The container alone, with the lengths the dash settings allow.
        QByteArray back("x");
        // Sound only when the declared and streamed lengths match and the predicate allows that
        // length.
        const bool sound = declared == streamLength && (declared == DashImage::Size || declared == 40);
        // The third argument decides which declared lengths are inflated at all; any other length
        // fails before inflation.
        QCOMPARE(uncompress(file, back, [](quint32 n) { return n == quint32(DashImage::Size) || n == 40u; }), sound);
        QCOMPARE(back, sound ? plain : QByteArray());
    }

    void importFileSizeLimits()
    {
        // The largest valid container: the power-module image, incompressible.
        const QByteArray worst = compress(pseudoRandom(PdmImage::ImageSize, 9));
        // An incompressible power-module image is the largest valid container, and it must fit the
        // bound.
        QVERIFY(worst.size() <= maxImportFileSize(4, 1));
        // Device 0 with types 0, 1 and 3 shares the same bound as the power-module image.
        for (int type : {0, 1, 3})
            QCOMPARE(maxImportFileSize(0, type), maxImportFileSize(4, 1));
        // The largest reference lap, incompressible, fits its bound; the
        // other kinds have theirs.
        const QByteArray lap = compress(pseudoRandom(int(RefLap::MaxBlobSize), 5));
        QVERIFY(lap.size() <= maxImportFileSize(0, 5));
        // The lap bound leaves room for an incompressible lap, yet stays below twice its largest
        // size.
        QVERIFY(maxImportFileSize(0, 5) < 2 * RefLap::MaxBlobSize);
        QCOMPARE(maxImportFileSize(0, 2), Vlog::MaxLogFileSize);
        QCOMPARE(maxImportFileSize(0, 7), MaxUserLogoFileSize);
        for (int type : {4, 6})
            QCOMPARE(maxImportFileSize(0, type), qint64(-1));
    }

    void texts()
    {
        QCOMPARE(Texts::saved(), QStringLiteral("Файл сохранен успешно"));
        QCOMPARE(Texts::logoQueued(), QStringLiteral("Файл передается, проверьте на экране Velmo."));
        QCOMPARE(Texts::notFound(), QStringLiteral("Упс, файл не найден!\n\nПроверьте разрешения доступа или "
                                                   "недопустимые символы в имени файла"));
    }

    void writeReplacesOnlyWhenComplete()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("car.velmo7"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new data, so a leftover tail would show up in the comparison below.
        old.write("an older and longer file than the new one, which must go entirely");
        old.close();

        const QByteArray data = dashSettingsFile(pseudoRandom(DashImage::Size, 5));
        QVERIFY(writeFile(path, data));
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), data);
        in.close();

        // Writing into a folder that does not exist fails without creating the folder.
        QVERIFY(!writeFile(dir.filePath(QStringLiteral("missing/folder/car.velmo7")), data));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
        // Neither the failed write nor the successful one leaves any extra file, such as a
        // temporary copy, behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("car.velmo7")});
    }

    // A failed save tells why, as far as the file system says.
    void writeFailureCauses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no folder") << "missing/car.velmo7" << Texts::causeNoFolder();
        // The parent path names a regular file, which counts as a missing folder.
        QTest::newRow("folder is a file") << "plain/car.velmo7" << Texts::causeNoFolder();
        QTest::newRow("not a file") << "folder" << Texts::causeNotAFile();
        QTest::newRow("read-only folder") << "locked/car.velmo7" << Texts::causeNoPermission();
    }
    void writeFailureCauses()
    {
        QFETCH(QString, target);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("locked")));
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QFile locked(dir.filePath(QStringLiteral("locked")));
        // Owner may read and enter but not write, so creating a file inside fails with a
        // permission cause.
        QVERIFY(locked.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Root can write despite the permissions, so this row can only run as an ordinary user.
        if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("read-only folder")
            && QFileInfo(locked.fileName()).isWritable())
            QSKIP("the user may write anywhere (root)");
        QString told;
        // On failure the cause is reported through the last argument.
        QVERIFY(!writeFile(dir.filePath(target), QByteArray(100, 'x'), &told));
        QCOMPARE(told, cause);
        QCOMPARE(Texts::saveFailedBecause(told), Texts::saveFailed() + QLatin1Char('\n') + cause);
        // Write permission is restored so QTemporaryDir can remove the folder.
        QVERIFY(locked.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    void fullDiskIsNamed()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // More than the whole disk holds: other programs freeing space while
        // the test runs cannot make it fit.
        const qint64 total = QStorageInfo(dir.path()).bytesTotal();
        QVERIFY(total > 0);
        // A size larger than the whole disk gives the disk-full cause; a size that fits gives back
        // the fallback text as given.
        QCOMPARE(writeFailureCause(dir.filePath(QStringLiteral("a.csv")), total + 1, QStringLiteral("system")),
                 Texts::causeDiskFull());
        QCOMPARE(writeFailureCause(dir.filePath(QStringLiteral("a.csv")), 1, QStringLiteral("system")),
                 QStringLiteral("system"));
    }

    // Save dialogs start on the desktop where there is one, else in the
    // documents folder, else at home.
    void startFolderFallsBack()
    {
        // Test mode is turned off so the real desktop and documents paths are used.
        QStandardPaths::setTestModeEnabled(false);
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (desktop == QDir::homePath() || documents == QDir::homePath() || QFileInfo::exists(desktop)
            || QFileInfo::exists(documents))
            QSKIP("needs a home without desktop and documents folders (tests/isolated.sh gives one)");
        // With neither folder present, the home folder is the start.
        QCOMPARE(startFolder(), QDir::homePath());
        QVERIFY(QDir().mkpath(documents));
        // Documents wins over home once it exists, and the desktop wins over both.
        QCOMPARE(startFolder(), documents);
        QVERIFY(QDir().mkpath(desktop));
        QCOMPARE(startFolder(), desktop);
        // Both folders are removed again so the home is left as the test found it.
        QVERIFY(QDir(desktop).removeRecursively());
        QVERIFY(QDir(documents).removeRecursively());
    }
};

// No application GUI is needed; these helpers run without an event loop.
QTEST_GUILESS_MAIN(TestVelmoFiles)
#include "tst_velmofiles.moc"
