#pragma once

#include "boundedinput.h"
#include "logreporter.h"
#include "vlogdata.h"

#include <QByteArray>
#include <QString>

// Reading ".vlog" files: a Qt-compressed block (4-byte big-endian length,
// then a zlib stream) holding a header and the channel data.

enum class VlogReadError {
    None = 0,
    FileNotFound,        // cannot be opened
    Damaged,             // does not decompress, or shorter than a version 0 header
    HeaderV0,            // version 0: channel ids cut off
    Structure1201,       // version 1+: header cut off or wrong total length
    ZeroRate1202,
    UnknownChannel1203,  // channel id without a record size
    LengthV0_1204,       // version 0: wrong total length
};

// The text shown to the user for an error (empty for None).
QString vlogReadErrorText(VlogReadError error);

namespace Vlog {
// Larger inflated logs are refused as damaged: far beyond anything the dash
// can record, and it keeps a crafted file from exhausting memory.
constexpr qint64 MaxLogSize = qint64(1) << 30;
// The largest file a log of at most MaxLogSize bytes can be (zlib's bound on
// a stream that does not compress, and the 4-byte length): larger files are
// not read.
constexpr qint64 MaxLogFileSize = BoundedInput::largestBlock(MaxLogSize);
// The inflated bytes that hold every header field a length check needs (a
// version 1 header with 255 channels).
constexpr qint64 HeadCheckSize = HeaderV1Size + 5 * 255;
} // namespace Vlog

// Inflates a Qt-compressed log as Qt's qUncompress does (the declared
// length need not be right), within bounds: empty on any damage (short
// input, bad stream, a stream that does not end), when the declared length
// or the stream is above Vlog::MaxLogSize or beyond what the compressed
// bytes can give. With sizes (the decoder's record sizes), also when the
// log's header cannot belong to a sound log of the length the stream
// gives: then nothing more is inflated and headError (optional) receives
// the error decodeVlog would report (None in every other case). Never warns.
QByteArray vlogUncompress(const QByteArray &block, const LogRecordSizes *sizes = nullptr,
                          VlogReadError *headError = nullptr);
// The most plain bytes a log beginning with head may have (bound when its
// header does not tell), or -1 when no length makes it a sound log; error
// receives what decodeVlog reports for a log that goes beyond the result.
qint64 vlogHeadBound(const QByteArray &head, qint64 bound, const LogRecordSizes *sizes, VlogReadError &error);

// Decodes an already decompressed log into data (a fresh VlogData). Fields
// set before a failure stay set; callers discard data after a failure.
// Every channel block of a decoded log lies inside raw.
VlogReadError decodeVlog(const QByteArray &raw, VlogData &data, const LogRecordSizes &sizes);

// Reads the log file at path: raw receives the decompressed log, data the
// decoded log pointing into raw. Returns 1 on success; on failure reports
// hideBusy() and then the error's text, and returns 0. error (optional)
// receives the outcome.
int readVlogFile(const QString &path, QByteArray &raw, VlogData &data, const LogRecordSizes &sizes,
                 const LogReporter &report, VlogReadError *error = nullptr);
