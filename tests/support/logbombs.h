#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Log files (.vlog) that would take far more memory or time than their size
// if they were read as they claim, for the reader's tests and the timing
// benchmark. A bomb is its first bytes and, for a sparse one, the size the
// file is made to have (see TestSupport::writeSparseFile).
namespace LogBombs {

struct Bomb
{
    const char *name;
    QByteArray head;      // the file, or the start of a sparse one
    qint64 sparseSize;    // 0: the file is head alone
    QString text;         // the reader's refusal; empty: any refusal
};

QList<Bomb> bombs();
// A sound log of the same kind, for the reference timing.
QByteArray goodLog();

// Writes a bomb's file; false where a sparse file cannot be made here.
bool write(const QString &path, const QByteArray &head, qint64 sparseSize);

} // namespace LogBombs
