/*
 * Builds the import files that the kernel must refuse, along with a sound file of each kind to
 * time against. bombs() gives each kind one name, device id and file type, the same arguments the
 * kernel's loadDataFromFile takes. It gives each kind heads that declare too much, are packed
 * twice, are cut short or sit at the start of a 1 TiB sparse file, and each row carries its kind's
 * refusal text. writeGoodFiles writes the lap and logo itself and has the kernel export the other
 * three kinds.
 */
#include "filebombs.h"

#include "dashimage.h"
#include "reflap.h"
#include "testsupport.h"
#include "velmo.h"
#include "velmofiles.h"

#include <QDir>
#include <QFile>

namespace FileBombs {

namespace {

// A header followed by exactly four samples of 0x11 bytes, packed with VelmoFiles::compress just
// as the bomb payloads are.
QByteArray goodLap()
{
    return VelmoFiles::compress(QByteArray(RefLap::HeaderSize + 4 * RefLap::BytesPerSample, '\x11'));
}

// A tiny SVG, far below MaxUserLogoFileSize, used as the sound logo.
const QByteArray goodLogo("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\">"
                          "<rect width=\"64\" height=\"32\" fill=\"#205080\"/></svg>");

} // namespace

QList<Bomb> bombs()
{
    const QString bad = VelmoFiles::Texts::badFile();
    const QString tooLarge = VelmoFiles::Texts::logoTooLarge();
    // 2^40 bytes, the size each sparse bomb is given; only its head holds real data.
    const qint64 tera = qint64(1) << 40;
    const QByteArray lap = goodLap();
    const QByteArray zerosGiB = TestSupport::compressedZeros(1 << 20, 1u << 30);
    const QByteArray image = VelmoFiles::compress(QByteArray(DashImage::Size, '\x02'));
    // One sample past RefLap::MaxBlobSize, so the "one sample over" row both holds and declares
    // exactly that many zero bytes.
    const qint64 overLap = RefLap::MaxBlobSize + RefLap::BytesPerSample;
    // Fields follow Bomb's order. The svg rows expect the logo-size text and every other row
    // expects badFile. "rokta" shares file type 1 with "velmo7" and differs only in device 4.
    return {
        {"vrl declares 1 GiB", "a.vrl", 0, 5, zerosGiB, 0, bad},
        {"vrl one sample over", "a.vrl", 0, 5, TestSupport::compressedZeros(overLap, quint32(overLap)), 0, bad},
        {"vrl packed twice", "a.vrl", 0, 5, VelmoFiles::compress(TestSupport::compressedZeros(64 << 20, 64u << 20)), 0, bad},
        {"vrl truncated", "a.vrl", 0, 5, lap.left(lap.size() / 2), 0, bad},
        {"vrl sparse", "a.vrl", 0, 5, lap, tera, bad},
        {"svg sparse", "a.svg", 0, 7, QByteArray("<svg/>"), tera, tooLarge},
        {"svg one byte over", "a.svg", 0, 7, QByteArray("<svg/>"), VelmoFiles::MaxUserLogoFileSize + 1, tooLarge},
        {"velmo7 declares 1 GiB", "a.velmo7", 0, 1, zerosGiB, 0, bad},
        {"velmo7 sparse", "a.velmo7", 0, 1, image, tera, bad},
        {"velmo7 packed twice", "a.velmo7", 0, 1, VelmoFiles::compress(image), 0, bad},
        {"velmo7 truncated", "a.velmo7", 0, 1, image.left(image.size() - 9), 0, bad},
        {"rokta declares 1 GiB", "a.rokta", 4, 1, zerosGiB, 0, bad},
        {"rokta sparse", "a.rokta", 4, 1, image, tera, bad},
        {"vsl declares 1 GiB", "a.vsl", 0, 3, zerosGiB, 0, bad},
        {"vsl sparse", "a.vsl", 0, 3, image, tera, bad},
    };
}

QList<Good> writeGoodFiles(Velmo &kernel, const QString &folder)
{
    const QDir dir(folder);
    QList<Good> files;
    // Appends an empty path when the open or the full write fails, so each file keeps its place in
    // the fixed order: lap, logo, velmo7, rokta, vsl.
    auto written = [&](const QString &name, int deviceId, int fileType, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
        files.append({ok ? path : QString(), deviceId, fileType});
    };
    // exportFile's result is ignored here; success means only that the file exists after the call.
    auto exported = [&](const QString &name, int deviceId, int fileType) {
        const QString path = dir.filePath(name);
        kernel.exportFile(path, deviceId, fileType);
        files.append({QFile::exists(path) ? path : QString(), deviceId, fileType});
    };
    written(QStringLiteral("good.vrl"), 0, 5, goodLap());
    written(QStringLiteral("good.svg"), 0, 7, goodLogo);
    exported(QStringLiteral("good.velmo7"), 0, 1);
    exported(QStringLiteral("good.rokta"), 4, 1);
    exported(QStringLiteral("good.vsl"), 0, 3);
    return files;
}

} // namespace FileBombs
