#include "vlogreader.h"

#include <QFile>
#include <QFileInfo>
#include <zlib.h>

#include <cstring>
#include <limits>

namespace {

// Larger inflated logs are refused as damaged: far beyond anything the dash
// can record, and it keeps a crafted file from exhausting memory.
constexpr qint64 MaxLogSize = qint64(1) << 30;
constexpr qint64 InflateStep = 1 << 20;
// Deflate yields at most about 1032 bytes per input byte: the first
// reservation never exceeds what the compressed bytes can give, whatever
// length the block claims.
constexpr qint64 MaxInflateRatio = 1032;

template <typename T>
T readLE(const QByteArray &raw, qint64 offset)
{
    T v;
    std::memcpy(&v, raw.constData() + offset, sizeof(T));
    return v;
}

VlogReadError decodeHeaderV0(const QByteArray &raw, VlogData &data)
{
    data.version = 0;
    data.logRate = quint8(raw.at(1));
    data.channelsCount = quint8(raw.at(2));
    data.recordsCount = readLE<quint32>(raw, 3);
    data.startPointLat = data.startPointLon = data.startPointCourse = 0;
    if (raw.size() < Vlog::HeaderV0Size + qint64(data.channelsCount))
        return VlogReadError::HeaderV0;
    return VlogReadError::None;
}

} // namespace

QString vlogReadErrorText(VlogReadError error)
{
    switch (error) {
    case VlogReadError::None:
        return QString();
    case VlogReadError::FileNotFound:
        return QStringLiteral("Похоже файл не найден");
    case VlogReadError::Damaged:
        return QStringLiteral("Похоже файл поврежден");
    case VlogReadError::HeaderV0:
        return QStringLiteral("Похоже файл поврежден, либо имеет другую версию");
    case VlogReadError::Structure1201:
        return QStringLiteral("Ошибка чтения структуры файла #1201");
    case VlogReadError::ZeroRate1202:
        return QStringLiteral("Похоже файл поврежден, либо имеет другую версию #1202");
    case VlogReadError::UnknownChannel1203:
        return QStringLiteral("Похоже файл поврежден, либо имеет другую версию #1203");
    case VlogReadError::LengthV0_1204:
        return QStringLiteral("Похоже файл поврежден, либо имеет другую версию #1204");
    }
    return QString();
}

QByteArray vlogUncompress(const QByteArray &block)
{
    if (block.size() <= 4)
        return QByteArray();
    const quint32 declared = (quint32(quint8(block.at(0))) << 24) | (quint32(quint8(block.at(1))) << 16)
                             | (quint32(quint8(block.at(2))) << 8) | quint32(quint8(block.at(3)));

    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit(&zs) != Z_OK)
        return QByteArray();

    QByteArray out;
    const qint64 reachable = (qint64(block.size()) - 4) * MaxInflateRatio + 64;
    out.resize(qBound<qint64>(1, qMin(qint64(declared), reachable), InflateStep * 64));
    qint64 produced = 0;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData() + 4));
    int ret = Z_OK;
    qint64 inLeft = block.size() - 4;
    while (true) {
        if (zs.avail_in == 0 && inLeft > 0) {
            const uInt chunk = uInt(qMin<qint64>(inLeft, 1 << 30));
            zs.avail_in = chunk;
            inLeft -= chunk;
        }
        if (produced == out.size()) {
            if (out.size() >= MaxLogSize) {
                ret = Z_MEM_ERROR;
                break;
            }
            out.resize(qMin(MaxLogSize, out.size() + qMax<qint64>(InflateStep, out.size() / 2)));
        }
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        zs.avail_out = uInt(qMin<qint64>(out.size() - produced, 1 << 30));
        const uInt before = zs.avail_out;
        ret = inflate(&zs, Z_NO_FLUSH);
        produced += before - zs.avail_out;
        if (ret == Z_STREAM_END)
            break;
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            break;
        // No progress possible: the input ended before the stream did.
        if (ret == Z_BUF_ERROR && zs.avail_in == 0 && inLeft == 0)
            break;
    }
    inflateEnd(&zs);
    if (ret != Z_STREAM_END)
        return QByteArray();
    out.truncate(produced);
    return out;
}

QByteArray uncompressDeclared(const QByteArray &block)
{
    if (block.size() <= 4)
        return QByteArray();
    const quint32 declared = (quint32(quint8(block.at(0))) << 24) | (quint32(quint8(block.at(1))) << 16)
                             | (quint32(quint8(block.at(2))) << 8) | quint32(quint8(block.at(3)));
    if (declared == 0 || qint64(declared) > MaxLogSize)
        return QByteArray();

    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit(&zs) != Z_OK)
        return QByteArray();
    QByteArray out(qsizetype(declared), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData() + 4));
    zs.avail_in = uInt(qMin<qint64>(block.size() - 4, std::numeric_limits<uInt>::max()));
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(declared);
    int ret = inflate(&zs, Z_FINISH);
    if (ret != Z_STREAM_END && zs.avail_out == 0) {
        // The declared length is filled: the stream may only end now.
        Bytef spare;
        zs.next_out = &spare;
        zs.avail_out = 1;
        ret = inflate(&zs, Z_FINISH);
        if (zs.avail_out == 0)
            ret = Z_DATA_ERROR;
    }
    const bool whole = ret == Z_STREAM_END && zs.total_out == declared;
    inflateEnd(&zs);
    return whole ? out : QByteArray();
}

VlogReadError decodeVlog(const QByteArray &raw, VlogData &data, const LogRecordSizes &sizes)
{
    if (raw.isEmpty())
        return VlogReadError::Damaged;
    const quint8 version = quint8(raw.at(0));
    const qint64 length = raw.size();

    // Header. A log shorter than its header is damaged.
    qint64 dataStart = 0;
    qint64 customFlagsAt = 0;
    if (version == 0) {
        if (length < Vlog::HeaderV0Size)
            return VlogReadError::Damaged;
        const VlogReadError e = decodeHeaderV0(raw, data);
        if (e != VlogReadError::None)
            return e;
        dataStart = Vlog::HeaderV0Size + data.channelsCount;
    } else {
        if (length < Vlog::HeaderV1Size)
            return VlogReadError::Structure1201;
        data.version = version;
        data.logRate = quint8(raw.at(1));
        data.channelsCount = quint8(raw.at(2));
        data.startPointLat = readLE<float>(raw, 4);
        data.startPointLon = readLE<float>(raw, 8);
        data.startPointCourse = readLE<float>(raw, 12);
        data.recordsCount = readLE<quint32>(raw, 16);
        const qint64 n = data.channelsCount;
        if (length < Vlog::HeaderV1Size + 5 * n)
            return VlogReadError::Structure1201;
        qint64 customs = 0;
        qint64 total = 0;
        for (qint64 i = 0; i < n; ++i) {
            if (Vlog::isCustomChannel(quint8(raw.at(Vlog::HeaderV1Size + i))))
                ++customs;
            total += readLE<quint32>(raw, Vlog::HeaderV1Size + n + 4 * i);
        }
        customFlagsAt = Vlog::HeaderV1Size + 5 * n;
        dataStart = customFlagsAt + (1 + Vlog::CustomNameSize) * customs;
        if (dataStart + total != length)
            return VlogReadError::Structure1201;
    }

    if (data.logRate == 0)
        return VlogReadError::ZeroRate1202;

    // Channels.
    const qint64 n = data.channelsCount;
    const qint64 idsAt = version == 0 ? Vlog::HeaderV0Size : Vlog::HeaderV1Size;
    data.customChannelsCount = 0;
    qint64 offset = dataStart;
    qint64 fullTotal = 0;
    for (qint64 i = 0; i < n; ++i) {
        const quint8 id = quint8(raw.at(idsAt + i));
        data.channelIds.append(id);
        data.channelData.append(offset <= length ? raw.constData() + offset : nullptr);
        const quint32 recordSize = vlogRecordSize(id, sizes);
        if (recordSize == 0)
            return VlogReadError::UnknownChannel1203;
        if (version != 0) {
            const quint32 bytes = readLE<quint32>(raw, Vlog::HeaderV1Size + n + 4 * i);
            offset += bytes;
            const quint32 samples = bytes / recordSize;
            data.channelSamples.append(samples);
            if (samples != data.recordsCount)
                data.unevenChannels.append(id);
        } else {
            offset += qint64(data.recordsCount) * recordSize;
        }
        fullTotal += qint64(data.recordsCount) * recordSize;
        if (version != 0 && Vlog::isCustomChannel(id)) {
            data.customChannelFlags.append(quint8(raw.at(customFlagsAt + data.customChannelsCount)));
            ++data.customChannelsCount;
        }
    }

    if (version != 0) {
        const qint64 namesAt = customFlagsAt + data.customChannelsCount;
        int k = 0;
        for (const quint8 id : qAsConst(data.channelIds)) {
            if (!Vlog::isCustomChannel(id))
                continue;
            const char *field = raw.constData() + namesAt + qint64(Vlog::CustomNameSize) * k;
            int len = 0;
            while (len < Vlog::CustomNameSize && field[len] != 0)
                ++len;
            QString name = QString::fromUtf8(field, len);
            if (name.isEmpty())
                name = QStringLiteral("Custom ") + QString::number(id);
            data.customChannelNames.append(name);
            ++k;
        }
        return VlogReadError::None;
    }

    if (Vlog::HeaderV0Size + n + fullTotal != length)
        return VlogReadError::LengthV0_1204;
    return VlogReadError::None;
}

int readVlogFile(const QString &path, QByteArray &raw, VlogData &data, const LogRecordSizes &sizes,
                 const LogReporter &report, VlogReadError *error)
{
    raw.clear();
    VlogReadError result = VlogReadError::None;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result = VlogReadError::FileNotFound;
    } else {
        data.fileName = QFileInfo(path).fileName();
        const QByteArray bytes = file.readAll();
        file.close();
        raw = vlogUncompress(bytes);
        result = raw.isEmpty() ? VlogReadError::Damaged : decodeVlog(raw, data, sizes);
    }
    if (error)
        *error = result;
    if (result != VlogReadError::None) {
        report.fail(vlogReadErrorText(result));
        return 0;
    }
    return 1;
}
