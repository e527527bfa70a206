#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What a process killed while writing the persistent settings store leaves
// beside the store file: a lock file that names no process (created but not
// yet written), the guard file of an unfinished take-over of a stale lock,
// and the temporary files of an unfinished save. Qt would wait for such a
// lock to grow stale before the next save; the one running instance removes
// them at start, before the store is first written.
namespace StoreLeftovers {

// Removes them for the store at storeFile and returns the paths removed.
// Temporary files go only when they were last written before started (the
// program's start; an invalid time means now). Only the running instance
// calls it: no other process may be saving.
QStringList remove(const QString &storeFile, const QDateTime &started = QDateTime());

// True for a file name the store's saves give their temporary files: the
// store's name, a dot and Qt's six random letters. Six letters that read
// as a word (all lower case, all upper case, or capitalised) are taken for
// a name someone chose.
bool isSaveTemporaryName(const QString &storeName, const QString &name);

} // namespace StoreLeftovers
