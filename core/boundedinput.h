#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

class QIODevice;

// Reading outside input within a size bound fixed by its kind before any of
// it is read or inflated: files the user opens and Qt-compressed blocks
// (4-byte big-endian length of the plain data, then one zlib stream).
namespace BoundedInput {

// Deflate gives at most about 1032 plain bytes per compressed byte.
constexpr qint64 MaxInflateRatio = 1032;

// The plain length a Qt-compressed block declares (its first four bytes,
// big-endian); 0 for a block shorter than that.
quint32 declaredLength(const QByteArray &block);

// The largest Qt-compressed block of plain bytes that do not compress:
// zlib's compressBound and the 4-byte declared length.
constexpr qint64 largestBlock(qint64 plain)
{
    return plain + (plain >> 12) + (plain >> 14) + (plain >> 25) + 13 + 4;
}

// The most plain bytes a zlib stream of this many bytes can give.
constexpr qint64 reachableLength(qint64 streamBytes)
{
    return streamBytes <= 0 ? 0 : streamBytes * MaxInflateRatio + 64;
}

enum class Inflate {
    Ok,
    TooLarge,   // declared length above the bound or above what the stream can give: nothing inflated
    Damaged,    // short block, bad stream, stream ends early or gives a length it may not
    Refused,    // the caller's check of the first plain bytes refused them, or they give more than it allowed
};

// How the declared length binds the plain bytes.
enum class Declared {
    Exact,   // the stream must give exactly the declared length
    Hint,    // as Qt's qUncompress: the stream may give more or fewer bytes
};

// Looks at the first plain bytes and returns the most plain bytes the
// content may have (the bound passed in when it cannot tell), or -1 to
// refuse the content at once.
using HeadCheck = std::function<qint64(const QByteArray &head, quint32 declared, qint64 bound)>;

// Inflates a Qt-compressed block. A declared length above maxPlain or above
// what the compressed bytes can give is refused before anything is
// inflated, and the stream never gives more than either. The output grows
// as the stream yields bytes, so a stream that fails early never makes the
// declared length be reserved. With checkHead, once the first headBytes
// plain bytes (or all of them when fewer) are out, checkHead decides
// whether to go on and how far. out is empty unless the result is Ok. An
// empty block (declared 0 and no stream) is Ok with no bytes.
Inflate inflate(const QByteArray &block, qint64 maxPlain, QByteArray &out, Declared mode = Declared::Exact,
                qint64 headBytes = 0, const HeadCheck &checkHead = {});

enum class Read { Ok, CannotOpen, TooLarge, Failed };

// Reads all of device, which must be open, when it holds at most maxSize
// bytes: its size is checked before anything is read, and a device that
// does not know its size is never read beyond maxSize + 1 bytes.
Read readAll(QIODevice &device, qint64 maxSize, QByteArray &out);
// The same for the file at path.
Read readFile(const QString &path, qint64 maxSize, QByteArray &out);

} // namespace BoundedInput
