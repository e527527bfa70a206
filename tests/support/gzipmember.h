#pragma once

#include <QByteArray>
#include <cstring>
#include <zlib.h>

// True when gz is exactly one gzip member, nothing behind it, that inflates
// to plain: what a device makes of a compressed payload, and what a viewer
// makes of a compressed export.
inline bool gzipMemberIs(const QByteArray &gz, const QByteArray &plain)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 31) != Z_OK)
        return false;
    QByteArray out(plain.size() + 1, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    zs.avail_in = uInt(gz.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int ret = inflate(&zs, Z_FINISH);
    const bool ok = ret == Z_STREAM_END && zs.avail_in == 0 && zs.total_out == uLong(plain.size())
                    && std::memcmp(out.constData(), plain.constData(), size_t(plain.size())) == 0;
    inflateEnd(&zs);
    return ok;
}
