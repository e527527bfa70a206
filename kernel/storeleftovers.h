#pragma once

#include <QString>
#include <QStringList>

// What a process killed while writing the persistent settings store leaves
// beside the store file: a lock file that names no process (created but not
// yet written) and the temporary files of an unfinished save. Qt would wait
// for such a lock to grow stale before the next save; the one running
// instance removes them at start, before the store is first written.
namespace StoreLeftovers {

// Removes them for the store at storeFile and returns the paths removed.
// Only the running instance calls it: no other process may be saving.
QStringList remove(const QString &storeFile);

} // namespace StoreLeftovers
