/*
 * Helpers shared by the tests: message handlers that turn critical output into failures,
 * application naming, gzip inflation with length and CRC checks, and builders for compressed-zero
 * blocks and sparse files. failOnCriticalMessages ends the process at the first critical message.
 * collectQmlFailures only records failures, which finishQuickTest later prints and folds into the
 * exit code, so the two differ in when a run stops.
 */
#include "testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace TestSupport {

namespace {
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    // The chained handler runs first, so the message is logged before exit cuts the run short.
    if (previous)
        previous(type, ctx, msg);
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "FAIL: critical message: %s\n", qPrintable(msg));
        std::exit(1);
    }
}
} // namespace

void failOnCriticalMessages()
{
    previous = qInstallMessageHandler(handler);
}

namespace {
QStringList quickFailures;
QtMessageHandler quickPrevious = nullptr;

void quickHandler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        quickFailures << QStringLiteral("critical: ") + msg;
    if (quickPrevious)
        quickPrevious(type, ctx, msg);
}
} // namespace

void collectQmlFailures(QQmlEngine *engine)
{
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &e : errors)
            quickFailures << QStringLiteral("qml: ") + e.toString();
    });
    // The handler is installed only once, so a second engine does not chain it behind itself; each
    // engine still gets its own warnings connection.
    if (!quickPrevious)
        quickPrevious = qInstallMessageHandler(quickHandler);
}

int finishQuickTest(int rc)
{
    for (const QString &f : std::as_const(quickFailures))
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(f));
    // A passing rc of 0 becomes 1 when anything was collected; a nonzero rc such as 3 is kept as
    // it is.
    return quickFailures.isEmpty() ? rc : (rc ? rc : 1);
}

void setAppNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velmo.example"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
}

QByteArray inflateGzipMember(const QByteArray &gz, bool &single)
{
    single = false;
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    // Window bits of 15 + 16 make zlib accept only a gzip wrapper, so a bare zlib stream fails
    // here.
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return QByteArray();
    QByteArray out;
    QByteArray buf(1 << 16, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    zs.avail_in = uInt(gz.size());
    int ret = Z_OK;
    while (ret == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(buf.data());
        zs.avail_out = uInt(buf.size());
        ret = inflate(&zs, Z_NO_FLUSH);
        out.append(buf.constData(), buf.size() - qsizetype(zs.avail_out));
    }
    // Inflate stops at the end of the first member, so any bytes after it, such as a second
    // member, leave avail_in nonzero and single false.
    single = ret == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    return out;
}

} // namespace TestSupport

QByteArray gzipUncompress(const QByteArray &input, qsizetype maxOut)
{
    // gzip header (10) + trailer (8) is the least a sound stream can be.
    if (input.size() < 18)
        return QByteArray();

    quint32 storedCrc;
    std::memcpy(&storedCrc, input.constData() + input.size() - 8, 4);

    z_stream strm{};
    // 47 is 15 + 32, which lets zlib detect a gzip or a zlib header by itself.
    if (inflateInit2(&strm, 47) != Z_OK)
        return QByteArray();
    strm.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    strm.avail_in = uInt(input.size());

    QByteArray out;
    constexpr int Piece = 1024;
    char buffer[Piece];
    int ret = Z_OK;
    do {
        strm.next_out = reinterpret_cast<Bytef *>(buffer);
        strm.avail_out = Piece;
        ret = inflate(&strm, Z_NO_FLUSH);
        if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR) {
            inflateEnd(&strm);
            return QByteArray();
        }
        out.append(buffer, Piece - int(strm.avail_out));
        // The limit is checked after each 1024-byte piece, so inflation stops at most one piece
        // past maxOut instead of running to the end.
        if (maxOut >= 0 && out.size() > maxOut) {
            inflateEnd(&strm);
            return QByteArray();
        }
    } while (strm.avail_out == 0 && ret != Z_STREAM_END);
    inflateEnd(&strm);

    // A stream cut short never reaches its end marker: that is no result.
    if (ret != Z_STREAM_END)
        return QByteArray();
    const quint32 crc = quint32(::crc32(0L, reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size())));
    if (crc != storedCrc)
        return QByteArray();
    return out;
}

namespace TestSupport {

QByteArray compressedZeros(qint64 plain, quint32 declared)
{
    // A 4-byte big-endian length prefix of the kind qUncompress reads: declared 0x01020304 gives
    // the bytes 01 02 03 04. It may differ from plain.
    QByteArray out(4, '\0');
    for (int k = 0; k < 4; ++k)
        out[k] = char((declared >> (24 - 8 * k)) & 0xFF);
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit(&zs, 9) != Z_OK)
        return QByteArray();
    const QByteArray piece(1 << 20, '\0');
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 left = plain;
    int ret = Z_OK;
    do {
        const qint64 now = qMin<qint64>(left, piece.size());
        left -= now;
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        zs.avail_in = uInt(now);
        // Only the last piece is finished: plain 3 MiB gives three 1 MiB pieces with Z_FINISH on
        // the third, and plain 0 gives one empty finished piece.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // Drains deflate until a call leaves room in the buffer, since one input piece can yield
        // more than one buffer of output.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(buffer.data());
            zs.avail_out = uInt(buffer.size());
            ret = deflate(&zs, flush);
            out.append(buffer.constData(), buffer.size() - int(zs.avail_out));
        } while (zs.avail_out == 0);
    } while (left > 0);
    deflateEnd(&zs);
    return ret == Z_STREAM_END ? out : QByteArray();
}

bool writeSparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(head) != head.size())
        return false;
    // resize extends the file past head without writing the gap; the size check catches a file
    // that ends short.
    return f.resize(size) && f.size() == size;
}

void loopbackEndpoints()
{
    qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
    qputenv("VELMO_DEVICE_PORT", "9");
    qputenv("VELMO_DEVICE_WEB_PORT", "9");
    qputenv("VELMO_SERVICE_URL", "http://127.0.0.1:9/");
    qputenv("VELMO_SITE_URL", "http://127.0.0.1:9/");
}

} // namespace TestSupport
