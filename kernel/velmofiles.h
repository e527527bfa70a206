#pragma once

#include "dashimage.h"
#include "pdmimage.h"
#include "reflap.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <functional>

// Settings, start-line, reference-lap and logo files: the compressed
// container, classification of a file by its extension, what an export
// writes and what an import of some bytes means. Pure data code; the kernel
// applies the results to its images and objects.
namespace VelmoFiles {

// Qt's compressed byte array: u32 big-endian length of the plain data, then
// one zlib stream of it. An empty payload is four zero bytes.
QByteArray compress(const QByteArray &plain);
// True and plain filled when file is a sound container whose stream ends and
// whose length matches the declared one; false (plain empty) otherwise.
// With lengthAllowed, a declared length it refuses is not inflated at all;
// no declared length above MaxContainerPlainSize is ever inflated, and
// nothing beyond the declared length.
bool uncompress(const QByteArray &file, QByteArray &plain,
                const std::function<bool(quint32 declared)> &lengthAllowed = {});

// Sizes the import recognises besides the two images (DashImage, PdmImage).
constexpr int StartLineSize = 76;
constexpr int UnknownSmallLimit = 48;     // unknown files up to this size are reported
constexpr int MaxUserLogoSize = 32592;    // compressed logo that fits one message
// A logo file larger than this is refused unread: even the most repetitive
// picture of that size does not compress into one message.
constexpr qint64 MaxUserLogoFileSize = 32 * qint64(MaxUserLogoSize);
// The largest plain content of any container file (a reference lap).
constexpr qint64 MaxContainerPlainSize = RefLap::MaxBlobSize;

// Largest file an import of (deviceId, fileType) reads: the largest file a
// valid one of that kind can be (for a logo, MaxUserLogoFileSize). -1 for
// kinds the import does not read.
qint64 maxImportFileSize(int deviceId, int fileType);

// A path handed over by the screens or by a second start: file URLs become
// local paths (percent escapes decoded); anything else stays as given.
QString localPath(const QString &pathOrUrl);

// The file's kind from its extension, in any letter case.
struct Classification
{
    int deviceId = 7;   // DeviceModelId: Device_Velmo7, Device_Rokta, Device_All_Broadcast
    int fileType = 0;   // VelmoFileTypes
};
Classification classify(const QString &path);
// The map handed to the screens with incomingFileSignal.
QVariantMap incomingFileInfo(const QString &path);

// Export contents.
// ".velmo7": the whole dash image (28876 bytes), compressed.
QByteArray dashSettingsFile(const QByteArray &dashImage);
// ".rokta": the power-module image (40960 bytes) without the settings
// password (flag byte 19 bit 7 cleared, digest bytes 20..83 zero, CRC
// recomputed), compressed. Empty when the image has the wrong size.
QByteArray pdmSettingsFile(const QByteArray &pdmImage);
// The image as a ".rokta" file carries it, uncompressed.
QByteArray pdmImageWithoutPassword(const QByteArray &pdmImage);
// True when a 40960-byte image holds its own CRC.
bool pdmImageCrcOk(const QByteArray &pdmImage);
// A stored start line record (76 bytes) as ".vsl" content; empty otherwise.
QByteArray startLineRecordFile(const QByteArray &record);

// What an import of some file bytes amounts to.
enum class ImportAction {
    Nothing,          // nothing to do, nothing to say
    Message,          // show message only
    Vlog,             // hand the path to the log screens
    PdmSettings,      // data: 40960-byte image with a good CRC
    DashSettings,     // data: 28876-byte image
    DashShortSettings,// data: 16588-byte image
    StartLine,        // data: 76-byte record with a good CRC
    RefLap,           // data: the reference lap blob to store
    UserLogo,         // data: the compressed logo (size checked)
};

struct ImportPlan
{
    ImportAction action = ImportAction::Nothing;
    QByteArray data;
    QString message;
};

// Decides what an import of fileBytes as (deviceId, fileType) does. The
// kernel checks first that the file exists and can be read.
ImportPlan planImport(const QByteArray &fileBytes, int deviceId, int fileType);
// What an import of a file above maxImportFileSize means: a logo too large,
// or for the other kinds a file without data.
ImportPlan planOversizedImport(int deviceId, int fileType);

// Writes data to path through a temporary file committed at the end, so an
// existing file is replaced only by a complete new one. False without
// writing when something other than a regular file stands at path. On
// failure, cause (when given) tells the user why, in the program's language.
bool writeFile(const QString &path, const QByteArray &data, QString *cause = nullptr);

// Why a file of size bytes could not be written to path, as far as the file
// system tells: a missing folder, a path that is not a file, no permission,
// a full disk; else the system's own report (systemError).
QString writeFailureCause(const QString &path, qint64 size, const QString &systemError);

// The folder a save dialog starts in: the user's desktop folder where it
// exists, else the documents folder, else the home folder.
QString startFolder();

// Texts shown to the user.
namespace Texts {
inline QString saved() { return QStringLiteral("Файл сохранен успешно"); }
inline QString saveFailed() { return QStringLiteral("Ошибка сохранения файла, пожалуйста проверьте привелегии приложения"); }
// The messages with the place of the file and the cause of a failure.
QString savedTo(const QString &path);
QString saveFailedBecause(const QString &cause);
inline QString causeNoFolder() { return QStringLiteral("Папка не существует"); }
inline QString causeNotAFile() { return QStringLiteral("По этому пути находится не файл"); }
inline QString causeNoPermission() { return QStringLiteral("Нет разрешения на запись в папку"); }
inline QString causeDiskFull() { return QStringLiteral("На диске нет места"); }
inline QString nothingToExport() { return QStringLiteral("Упс, с настройками что-то не то"); }
inline QString notFound()
{
    return QStringLiteral("Упс, файл не найден!\n\nПроверьте разрешения доступа или недопустимые символы в имени файла");
}
inline QString readFailed() { return QStringLiteral("Ошибка чтения файла, пожалуйста проверьте привелегии приложения"); }
inline QString badFile() { return QStringLiteral("Упс, с файлом что-то не то"); }
inline QString unknownImport() { return QStringLiteral("Неизвестный файл!!"); }
inline QString unknownIncoming() { return QStringLiteral("Неизвестный файл!"); }
inline QString dashLoaded() { return QStringLiteral("Настройки Velmo 7 загружены"); }
inline QString pdmLoaded() { return QStringLiteral("Настройки Rokta загружены"); }
inline QString startLineLoaded() { return QStringLiteral("Настройки стартовой линии загружены"); }
inline QString refLapLoaded() { return QStringLiteral("Настройки лучшего круга загружены"); }
inline QString logoTooLarge() { return QStringLiteral("Файл слишком большого размера!"); }
inline QString noDevice() { return QStringLiteral("Нет подключения к устройству!"); }
inline QString logoQueued() { return QStringLiteral("Файл передается, проверьте на экране Velmo."); }
} // namespace Texts

} // namespace VelmoFiles
