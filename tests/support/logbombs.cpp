/*
 * Supplies the log reader's bombs and a sound log to time against. Each bomb is bytes, an optional
 * sparse size and the expected refusal text, and write() turns one into a file.
 */
#include "logbombs.h"

#include "testsupport.h"
#include "vlogfixture.h"
#include "vlogreader.h"

#include <QFile>

namespace LogBombs {

QByteArray goodLog()
{
    return qCompress(VlogFixture::realistic(1, 300).raw());
}

QList<Bomb> bombs()
{
    const QString damaged = vlogReadErrorText(VlogReadError::Damaged);
    const QByteArray log = goodLog();
    // A version 1 header fixes the whole length: more is refused at once.
    QByteArray longer = VlogFixture::realistic(1, 300).raw();
    // One MiB of zeros appended past the length a version 1 header fixes, so the reader should
    // stop at the structure check.
    longer += QByteArray(1 << 20, '\0');
    // The "packed twice" row leaves its text empty, so any refusal satisfies it.
    return {
        // What the zeros hold is refused from their first bytes.
        {"zeros, as long as declared", TestSupport::compressedZeros(qint64(256) << 20, 256u << 20), 0,
         vlogReadErrorText(VlogReadError::ZeroRate1202)},
        {"declares 1 GiB", TestSupport::compressedZeros(1 << 20, 1u << 30), 0, damaged},
        {"declares 4 GiB", TestSupport::compressedZeros(1 << 20, 0xFFFFFFFFu), 0, damaged},
        {"sparse, 1 TiB", log, qint64(1) << 40, damaged},
        {"a log packed twice", qCompress(log), 0, QString()},
        {"truncated", log.left(log.size() / 2), 0, damaged},
        {"longer than its header says", qCompress(longer), 0, vlogReadErrorText(VlogReadError::Structure1201)},
    };
}

bool write(const QString &path, const QByteArray &head, qint64 sparseSize)
{
    // Only sparse bombs depend on the file system's support. A plain write that comes up short
    // also returns false.
    if (sparseSize > 0)
        return TestSupport::writeSparseFile(path, head, sparseSize);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(head) == head.size();
}

} // namespace LogBombs
