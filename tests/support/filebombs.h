#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class Velmo;

// Files a user can import or open through the kernel (reference laps, logos,
// settings files) that would take far more memory than their size, or are
// far larger than any file of their kind, for the kernel's tests and the
// timing benchmark. Each is refused with its kind's message.
namespace FileBombs {

struct Bomb
{
    const char *name;
    QString fileName;     // the name the file is opened under
    int deviceId;         // the kernel's loadDataFromFile arguments
    int fileType;
    QByteArray head;      // the file, or the start of a sparse one
    qint64 sparseSize;    // 0: the file is head alone
    QString message;      // what the user is told
};

QList<Bomb> bombs();

// A sound file of each bomb's kind (same name, device and type), for the
// reference timing: a reference lap and a logo, and the settings and start
// line files the kernel exports into folder. Empty where an export failed.
struct Good
{
    QString path;
    int deviceId;
    int fileType;
};
QList<Good> writeGoodFiles(Velmo &kernel, const QString &folder);

} // namespace FileBombs
