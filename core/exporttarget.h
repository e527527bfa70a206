#pragma once

#include <QString>

namespace ExportTarget {

// Whether an export may write path: only where nothing stands or a regular
// file does (links followed); a folder, device, pipe or socket is never
// replaced. Every export asks this before it writes.
bool isRegularFileOrAbsent(const QString &path);

} // namespace ExportTarget
