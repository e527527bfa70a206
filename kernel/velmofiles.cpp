/*
 * Builds the bytes of settings, start-line and logo export files, and decides what an imported
 * file means. Each export builder checks the exact size of its image or record and compresses it
 * with qCompress. An import goes through planImport, which inflates through uncompress with a
 * declared length allowed for that kind, then picks an ImportPlan by the plain size, a CRC or the
 * structure of a lap. classify and incomingFileInfo turn a path's extension into the deviceId and
 * fileType pair that the plans take. writeFile saves through QSaveFile, and on failure
 * writeFailureCause names a cause for the user.
 */
#include "velmofiles.h"

#include "boundedinput.h"
#include "exporttarget.h"
#include "framecodec.h"
#include "kernellogging.h"
#include "pdmimage.h"
#include "reflap.h"
#include "vlogreader.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <zlib.h>
#include <cstring>

namespace VelmoFiles {

// uncompress caps every inflate at MaxContainerPlainSize, so these asserts make sure that cap
// never refuses a valid lap, power-module image or dash image.
static_assert(MaxContainerPlainSize >= RefLap::MaxBlobSize && MaxContainerPlainSize >= PdmImage::ImageSize
                  && MaxContainerPlainSize >= DashImage::Size,
              "every container kind fits");
// Records are copied into StartLineStruct by memcpy of sizeof, so the struct must be exactly the
// 76 bytes a record has.
static_assert(StartLineSize == int(sizeof(StartLineStruct)), "start line size");

namespace {

bool startLineCrcOk(const QByteArray &record)
{
    // The size is checked first so the memcpy below never reads past the array.
    if (record.size() != StartLineSize)
        return false;
    StartLineStruct r;
    std::memcpy(&r, record.constData(), sizeof r);
    // The CRC is computed again over the copied record and compared with the one the record
    // carries.
    return r.crc == StartLine::crcOf(r);
}

// A reference lap blob is stored only when it holds exactly the samples its
// header announces.
bool refLapSound(const QByteArray &blob)
{
    RefLapHeader header;
    if (!RefLap::parse(blob, header))
        return false;
    // qint64 keeps sampleCount times BytesPerSample from overflowing; a blob even one byte longer
    // or shorter than the header plus its samples is refused.
    return qint64(blob.size()) == RefLap::HeaderSize + qint64(header.sampleCount) * RefLap::BytesPerSample;
}

ImportPlan message(const QString &text)
{
    ImportPlan p;
    p.action = ImportAction::Message;
    p.message = text;
    return p;
}

ImportPlan plan(ImportAction action, const QByteArray &data)
{
    ImportPlan p;
    p.action = action;
    p.data = data;
    return p;
}

ImportPlan pdmPlan(const QByteArray &plain)
{
    // An imported file never carries a password to the module: its password
    // flag and digest are cleared (and the image sealed again).
    if (pdmImageCrcOk(plain))
        return plan(ImportAction::PdmSettings, pdmImageWithoutPassword(plain));
    // A wrong size or a bad CRC gives the same badFile message.
    return message(Texts::badFile());
}

ImportPlan startLinePlan(const QByteArray &plain)
{
    if (startLineCrcOk(plain))
        return plan(ImportAction::StartLine, plain);
    return message(Texts::badFile());
}

} // namespace

QByteArray compress(const QByteArray &plain)
{
    return qCompress(plain);
}

bool uncompress(const QByteArray &file, QByteArray &plain, const std::function<bool(quint32)> &lengthAllowed)
{
    plain.clear();
    // The first four bytes hold the declared plain length, so the check runs only when more than
    // four bytes exist; shorter files go straight to inflate with no length check.
    if (file.size() > 4 && lengthAllowed && !lengthAllowed(BoundedInput::declaredLength(file)))
        return false;
    // Never warns, and checks the stream ends at the declared length.
    return BoundedInput::inflate(file, MaxContainerPlainSize, plain) == BoundedInput::Inflate::Ok;
}

qint64 maxImportFileSize(int deviceId, int fileType)
{
    // Settings images, start lines and files of unknown kind are fixed
    // records; the power-module image is the largest of them.
    Q_UNUSED(deviceId)
    switch (fileType) {
    // compressBound gives zlib's worst-case output for the 40960-byte image, the largest fixed
    // record; the 4 adds Qt's length prefix.
    case 0:
    case 1:
    case 3:
        return qint64(compressBound(uLong(PdmImage::ImageSize))) + 4;
    case 2:
        return Vlog::MaxLogFileSize;
    case 5:
        return RefLap::MaxFileSize;
    case 7:
        return MaxUserLogoFileSize;
    default:
        return -1;
    }
}

ImportPlan planOversizedImport(int deviceId, int fileType)
{
    // Only a dash logo gets the too-large message; its data stays empty. A logo for any other
    // device goes on to planImport, which returns Nothing for it.
    if (fileType == 7 && deviceId == 0) {
        ImportPlan p;
        p.action = ImportAction::UserLogo;
        p.message = Texts::logoTooLarge();
        return p;
    }
    // Any other kind: a file without data.
    return planImport(QByteArray(), deviceId, fileType);
}

QString localPath(const QString &pathOrUrl)
{
    // Only strings starting with "file:" in any letter case are parsed; a URL that is invalid or
    // not local comes back unchanged.
    if (pathOrUrl.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(pathOrUrl);
        if (url.isValid() && url.isLocalFile())
            return url.toLocalFile();
    }
    return pathOrUrl;
}

Classification classify(const QString &path)
{
    struct Ending
    {
        const char *suffix;
        int deviceId;
        int fileType;
    };
    // Checked in this order against the end of the path.
    static const Ending endings[] = {
        {".rokta", 4, 1}, {".velmo7", 0, 1}, {".vsl", 0, 3}, {".vrl", 0, 5}, {".svg", 0, 7}, {".vlog", 0, 2},
    };
    // No suffix in the table ends another one, so the order does not change any result.
    for (const Ending &e : endings) {
        if (path.endsWith(QLatin1String(e.suffix), Qt::CaseInsensitive))
            return {e.deviceId, e.fileType};
    }
    // Example: "lap.VRL" gives {0, 5}, "notes.txt" gives {7, 0}. With fileType 0, planImport
    // decides by the inflated size alone, because that case is checked before any deviceId.
    return {7, 0};
}

QVariantMap incomingFileInfo(const QString &path)
{
    const Classification c = classify(path);
    QVariantMap map;
    map.insert(QStringLiteral("deviceId"), c.deviceId);
    map.insert(QStringLiteral("fileType"), c.fileType);
    // Every incoming file is offered as an import.
    map.insert(QStringLiteral("isImport"), true);
    map.insert(QStringLiteral("url"), path);
    map.insert(QStringLiteral("fileName"), QFileInfo(path).fileName());
    return map;
}

QByteArray dashSettingsFile(const QByteArray &dashImage)
{
    if (dashImage.size() != DashImage::Size)
        return QByteArray();
    return compress(dashImage);
}

QByteArray pdmImageWithoutPassword(const QByteArray &pdmImage)
{
    if (pdmImage.size() != PdmImage::ImageSize)
        return QByteArray();
    PdmSettingsStruct image;
    std::memcpy(&image, pdmImage.constData(), sizeof image);
    // Only the password bit is cleared; the other flag bits are kept.
    image.otherSettings.flags &= quint8(~PdmImage::PasswordProtectionFlag);
    std::memset(image.otherSettings.passwordHash, 0, sizeof image.otherSettings.passwordHash);
    // The CRC is sealed again after the edits, so pdmImageCrcOk holds for the result.
    PdmImage::seal(image);
    return QByteArray(reinterpret_cast<const char *>(&image), int(sizeof image));
}

QByteArray pdmSettingsFile(const QByteArray &pdmImage)
{
    const QByteArray plain = pdmImageWithoutPassword(pdmImage);
    return plain.isEmpty() ? QByteArray() : compress(plain);
}

bool pdmImageCrcOk(const QByteArray &pdmImage)
{
    if (pdmImage.size() != PdmImage::ImageSize)
        return false;
    PdmSettingsStruct image;
    std::memcpy(&image, pdmImage.constData(), sizeof image);
    // Compares the stored settingsCrc with the one PdmImage::crc computes over the copy.
    return image.otherSettings.settingsCrc == PdmImage::crc(image);
}

QByteArray startLineRecordFile(const QByteArray &record)
{
    if (record.size() != StartLineSize)
        return QByteArray();
    return compress(record);
}

ImportPlan planImport(const QByteArray &fileBytes, int deviceId, int fileType)
{
    if (fileType == 7) {
        // Logos are not inflated but compressed from the raw file bytes, and only for deviceId 0.
        if (deviceId != 0)
            return ImportPlan();
        // A logo is a plain SVG picture, sent compressed.
        ImportPlan p;
        p.action = ImportAction::UserLogo;
        const QByteArray logo = compress(fileBytes);
        // Too large: data stays empty and only the message is set, so the caller clears its logo.
        if (logo.size() > MaxUserLogoSize)
            p.message = Texts::logoTooLarge();
        else
            p.data = logo;
        return p;
    }

    // Only a length a file of this kind has is inflated, and never beyond
    // it. A damaged container reads as no data.
    auto lengthAllowed = [deviceId, fileType](quint32 declared) {
        const bool dash = declared == quint32(DashImage::Size) || declared == quint32(DashImage::ShortSize);
        const bool pdm = declared == quint32(PdmImage::ImageSize);
        switch (fileType) {
        case 0:   // any kind, so none longer than the longest
            return declared <= quint32(PdmImage::ImageSize);
        case 1:
            // deviceId 4, the one classify gives ".rokta" files, accepts only 40960; any other
            // device accepts the two dash sizes, 28876 or 16588.
            return deviceId == 4 ? pdm : dash;
        case 3:
            return declared == quint32(StartLineSize);
        case 5:
            return RefLap::isBlobLength(declared);
        default:
            return false;
        }
    };
    QByteArray plain;
    // The return value is not needed: a refused or damaged container leaves plain empty, and the
    // size checks below treat that as a wrong file.
    uncompress(fileBytes, plain, lengthAllowed);

    if (fileType == 0) {
        // Example: plain of 76 bytes goes to startLinePlan, 30 bytes gives unknownImport, and 1000
        // bytes gives Nothing.
        switch (plain.size()) {
        case DashImage::Size:
            return plan(ImportAction::DashSettings, plain);
        case DashImage::ShortSize:
            return plan(ImportAction::DashShortSettings, plain);
        case PdmImage::ImageSize:
            return pdmPlan(plain);
        case StartLineSize:
            return startLinePlan(plain);
        default:
            if (plain.size() <= UnknownSmallLimit)
                return message(Texts::unknownImport());
            return ImportPlan();
        }
    }

    // deviceId 4 imports only fileType 1; every other type gives Nothing.
    if (deviceId == 4) {
        if (fileType == 1)
            return pdmPlan(plain);
        return ImportPlan();
    }
    if (deviceId != 0)
        return ImportPlan();

    switch (fileType) {
    case 1:
        if (plain.size() == DashImage::Size)
            return plan(ImportAction::DashSettings, plain);
        if (plain.size() == DashImage::ShortSize)
            return plan(ImportAction::DashShortSettings, plain);
        return message(Texts::badFile());
    case 3:
        return startLinePlan(plain);
    case 5:
        if (refLapSound(plain))
            return plan(ImportAction::RefLap, plain);
        return message(Texts::badFile());
    default:
        return ImportPlan();
    }
}

bool writeFile(const QString &path, const QByteArray &data, QString *cause)
{
    // The temporary file would be renamed over whatever stands there.
    if (!ExportTarget::isRegularFileOrAbsent(path)) {
        qCDebug(lcFiles) << "not a regular file" << path;
        if (cause)
            *cause = writeFailureCause(path, data.size(), QString());
        return false;
    }
    QSaveFile out(path);
    // Logs the step, fills cause with what writeFailureCause finds, and returns false.
    const auto failed = [&](const char *what) {
        qCDebug(lcFiles) << what << path << out.errorString();
        if (cause)
            *cause = writeFailureCause(path, data.size(), out.errorString());
        return false;
    };
    if (!out.open(QIODevice::WriteOnly))
        return failed("cannot open");
    if (out.write(data) != data.size()) {
        failed("cannot write");
        // cancelWriting drops the temporary file, so commit never runs and the target is left as
        // it was.
        out.cancelWriting();
        return false;
    }
    // commit is what replaces the target; an error here still leaves the old file in place.
    if (!out.commit())
        return failed("cannot commit");
    return true;
}

QString writeFailureCause(const QString &path, qint64 size, const QString &systemError)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    // The checks run in this order and the first one that matches names the cause.
    if (!folder.isDir())
        return Texts::causeNoFolder();
    if (!ExportTarget::isRegularFileOrAbsent(path))
        return Texts::causeNotAFile();
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return Texts::causeNoPermission();
    const QStorageInfo storage(folder.absoluteFilePath());
    // A negative bytesAvailable means unknown and is skipped; example: 40000 bytes to write with
    // 10000 free gives causeDiskFull.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < size)
        return Texts::causeDiskFull();
    // This may be empty, as with the not-a-file path above, and then saveFailedBecause shows only
    // the general text.
    return systemError;
}

QString startFolder()
{
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        // Each location must be non-empty and an existing folder; otherwise the next one is tried.
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QString Texts::savedTo(const QString &path)
{
    // Native separators show the path the way the platform writes it.
    return saved() + QLatin1Char('\n') + QDir::toNativeSeparators(path);
}

QString Texts::saveFailedBecause(const QString &cause)
{
    return cause.isEmpty() ? saveFailed() : saveFailed() + QLatin1Char('\n') + cause;
}

} // namespace VelmoFiles
