#pragma once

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

// Inflates a Qt-compressed block. Empty on any damage (short input, bad
// stream, a stream that does not end). Never warns.
QByteArray vlogUncompress(const QByteArray &block);
// Inflates a Qt-compressed block into exactly the length its first four
// bytes declare, never producing more: empty when the stream is damaged,
// ends early, or holds more than declared. The caller decides first whether
// the declared length is one it accepts.
QByteArray uncompressDeclared(const QByteArray &block);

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
