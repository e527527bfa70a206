/*
 * Turns a log file into a VlogData. readVlogFile reads the file within a size bound.
 * vlogUncompress inflates it while vlogHeadBound judges the first HeadCheckSize inflated bytes.
 * decodeVlog then parses the header and the channels and checks the exact length. The head check
 * tests the same conditions in the same order as decodeVlog, so a refused inflation reports the
 * error that decoding would have given. Each outcome is one VlogReadError, which vlogReadErrorText
 * turns into the text passed to the reporter.
 */
#include "vlogreader.h"

#include "boundedinput.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

template <typename T>
T readLE(const QByteArray &raw, qint64 offset)
{
    // memcpy because offsets are unaligned; the caller keeps offset + sizeof(T) inside raw, and
    // the byte order is fixed by the little-endian check in vlogdata.h.
    T v;
    std::memcpy(&v, raw.constData() + offset, sizeof(T));
    return v;
}

// Where the data of a version 1 log of n channels starts (behind the ids,
// byte counts, custom flags and names) and how many bytes it holds; raw
// holds at least the ids and byte counts.
struct V1Extent
{
    qint64 dataStart;
    qint64 total;
};
// After the 20-byte header come n ids, n 4-byte byte counts, a flag per custom id and a 24-byte
// name per custom id. Example: 3 channels, one of them custom, give dataStart 20 + 15 + 25 = 60.
// The counts are summed in 64 bits.
V1Extent v1Extent(const QByteArray &raw, qint64 n)
{
    qint64 customs = 0;
    qint64 total = 0;
    for (qint64 i = 0; i < n; ++i) {
        if (Vlog::isCustomChannel(quint8(raw.at(Vlog::HeaderV1Size + i))))
            ++customs;
        total += readLE<quint32>(raw, Vlog::HeaderV1Size + n + 4 * i);
    }
    return {Vlog::HeaderV1Size + 5 * n + (1 + Vlog::CustomNameSize) * customs, total};
}

VlogReadError decodeHeaderV0(const QByteArray &raw, VlogData &data)
{
    data.version = 0;
    data.logRate = quint8(raw.at(1));
    data.channelsCount = quint8(raw.at(2));
    data.recordsCount = readLE<quint32>(raw, 3);
    // Version 0 headers hold no start point.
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

QByteArray vlogUncompress(const QByteArray &block, const LogRecordSizes *sizes, VlogReadError *headError)
{
    VlogReadError found = VlogReadError::None;
    QByteArray out;
    BoundedInput::HeadCheck check;
    // Without sizes no head check is installed, and only the size and stream limits apply.
    if (sizes)
        check = [&found, sizes](const QByteArray &head, quint32, qint64 bound) {
            return vlogHeadBound(head, bound, sizes, found);
        };
    const BoundedInput::Inflate result = BoundedInput::inflate(block, Vlog::MaxLogSize, out,
                                                               BoundedInput::Declared::Hint, Vlog::HeadCheckSize, check);
    if (headError)
        *headError = result == BoundedInput::Inflate::Refused ? found : VlogReadError::None;
    return out;
}

qint64 vlogHeadBound(const QByteArray &head, qint64 bound, const LogRecordSizes *sizes, VlogReadError &error)
{
    // A shorter log is all here already: decodeVlog judges it.
    if (head.size() < Vlog::HeadCheckSize)
        return bound;
    const quint8 version = quint8(head.at(0));
    const quint8 rate = quint8(head.at(1));
    const qint64 n = quint8(head.at(2));
    if (version == 0) {
        // As decodeVlog: the rate, then the channels, then the length.
        error = VlogReadError::ZeroRate1202;
        if (rate == 0)
            return -1;
        if (!sizes)
            return bound;
        const quint32 records = readLE<quint32>(head, 3);
        qint64 length = Vlog::HeaderV0Size + n;
        for (qint64 i = 0; i < n; ++i) {
            const quint32 recordSize = vlogRecordSize(quint8(head.at(Vlog::HeaderV0Size + i)), *sizes);
            error = VlogReadError::UnknownChannel1203;
            if (recordSize == 0)
                return -1;
            // Example: 100 records on a Module_Time and a Module_GPS channel give 7 + 2 + 100 * (8
            // + 80) = 8809 bytes.
            length += qint64(records) * recordSize;
        }
        error = VlogReadError::LengthV0_1204;
        // A length below the bytes already inflated can never match; otherwise the header's length
        // caps the bound.
        return length < head.size() ? -1 : qMin(bound, length);
    }
    // The header fixes the whole length.
    const V1Extent extent = v1Extent(head, n);
    const qint64 length = extent.dataStart + extent.total;
    error = VlogReadError::Structure1201;
    return length < head.size() ? -1 : qMin(bound, length);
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
        // Byte 3 is not read; the start point floats sit at 4, 8 and 12 and the record count at
        // 16.
        data.startPointLat = readLE<float>(raw, 4);
        data.startPointLon = readLE<float>(raw, 8);
        data.startPointCourse = readLE<float>(raw, 12);
        data.recordsCount = readLE<quint32>(raw, 16);
        const qint64 n = data.channelsCount;
        if (length < Vlog::HeaderV1Size + 5 * n)
            return VlogReadError::Structure1201;
        const V1Extent extent = v1Extent(raw, n);
        customFlagsAt = Vlog::HeaderV1Size + 5 * n;
        dataStart = extent.dataStart;
        // An exact total means the flags, the names and every channel block lie inside raw, which
        // the loops below rely on when they read without bounds checks.
        if (dataStart + extent.total != length)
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
        // For version 0 the offset can pass the end before the final length check; such a block
        // gets nullptr.
        data.channelData.append(offset <= length ? raw.constData() + offset : nullptr);
        const quint32 recordSize = vlogRecordSize(id, sizes);
        if (recordSize == 0)
            return VlogReadError::UnknownChannel1203;
        if (version != 0) {
            const quint32 bytes = readLE<quint32>(raw, Vlog::HeaderV1Size + n + 4 * i);
            offset += bytes;
            // Integer division drops a trailing partial record: 170 bytes of an 80-byte GPS
            // channel give 2 samples.
            const quint32 samples = bytes / recordSize;
            data.channelSamples.append(samples);
            if (samples != data.recordsCount)
                data.unevenChannels.append(id);
        } else {
            offset += qint64(data.recordsCount) * recordSize;
        }
        fullTotal += qint64(data.recordsCount) * recordSize;
        if (version != 0 && Vlog::isCustomChannel(id)) {
            // The flag of the k-th custom channel lies at customFlagsAt + k, in channel order.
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
            // Names follow the flags, 24 bytes each, in the same order as the custom ids; a name
            // filling all 24 bytes has no terminator and is taken whole.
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
    // Cleared first, so a read that fails before inflating leaves raw empty.
    raw.clear();
    VlogReadError result = VlogReadError::None;
    QByteArray bytes;
    switch (BoundedInput::readFile(path, Vlog::MaxLogFileSize, bytes)) {
    case BoundedInput::Read::CannotOpen:
        result = VlogReadError::FileNotFound;
        break;
    case BoundedInput::Read::TooLarge:
    case BoundedInput::Read::Failed:
        // The name is kept for every outcome except a file that cannot be opened.
        data.fileName = QFileInfo(path).fileName();
        result = VlogReadError::Damaged;
        break;
    case BoundedInput::Read::Ok: {
        data.fileName = QFileInfo(path).fileName();
        VlogReadError headError = VlogReadError::None;
        raw = vlogUncompress(bytes, &sizes, &headError);
        if (raw.isEmpty())
            result = headError != VlogReadError::None ? headError : VlogReadError::Damaged;
        else
            result = decodeVlog(raw, data, sizes);
        break;
    }
    }
    if (error)
        *error = result;
    if (result != VlogReadError::None) {
        report.fail(vlogReadErrorText(result));
        return 0;
    }
    return 1;
}
