/*
 * Builds the LD file image and writes it out. makeHeader fills the fixed header block, and
 * makeRecord fills one channel record with links to its neighbours and its data offset. write
 * emits the header, then every record, then each channel's samples in record order. The offsets in
 * the records come from sampleCount * bytesPerSample per channel, so writeSamples must put out
 * exactly that many bytes per channel. Callers whose samples are not ready yet can call writeHead
 * first and then writeSamples once per channel, in the same order.
 */
#include "ldfile.h"

#include "fixedtext.h"

#include <QIODevice>
#include <cstring>

namespace LdFile {

QString sessionName(const QString &outputPath)
{
    // Only '/' counts as a separator, so "a/b/run.ld" gives "run.ld" with its suffix kept, and a
    // path ending in '/' gives "session".
    const int slash = outputPath.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? outputPath : outputPath.mid(slash + 1);
    return name.isEmpty() ? QStringLiteral("session") : name;
}

LdHeader makeHeader(quint32 channelCount, quint32 serialNumber, const QString &session,
                    const QDateTime &dateClock, const QDateTime &timeClock)
{
    LdHeader h;
    // The struct is packed and written byte for byte, so zeroing first leaves every padding field
    // and unset text zero.
    std::memset(&h, 0, sizeof h);
    h.marker = 64;
    h.channelMetaOffset = HeaderSize;
    // The samples begin right after the last record: with 3 channels that is 13384 + 124 * 3 =
    // 13756.
    h.channelDataOffset = HeaderSize + RecordSize * channelCount;
    // eventOffset is the offset of the eventName field inside this same header.
    h.eventOffset = offsetof(LdHeader, eventName);
    h.unknown66 = 1000000;
    h.deviceSerialBase = 12007;
    FixedText::write(h.deviceType, QStringLiteral("ADL"));
    h.deviceVersion = 0;
    h.unknown84 = 128;
    h.channelCount = channelCount;
    h.unknown90 = 100;
    h.unknown92 = 1;
    FixedText::write(h.date, dateClock.toString(QStringLiteral("dd/MM/yyyy")));
    FixedText::write(h.time, timeClock.toString(QStringLiteral("hh:mm:ss")));
    FixedText::write(h.driver, QStringLiteral("Driver"));
    FixedText::write(h.vehicle, QStringLiteral("Velmo ") + QString::number(serialNumber));
    FixedText::write(h.venue, QStringLiteral("Place"));
    h.unknown1502 = 13764642;
    h.unknown1508 = 50;
    FixedText::write(h.shortComment, QStringLiteral("shortComment"));
    FixedText::write(h.eventName, QStringLiteral("event"));
    FixedText::write(h.session, session);
    FixedText::write(h.comment, QStringLiteral("Comment"));
    FixedText::write(h.venue2, QStringLiteral("venue2"));
    FixedText::write(h.car2, QStringLiteral("car2"));
    FixedText::write(h.carDesc, QStringLiteral("carDesc"));
    FixedText::write(h.car3, QStringLiteral("car3"));
    return h;
}

LdChannelRecord makeRecord(const Channel &c, quint32 index, quint32 count, quint32 dataOffset,
                           quint32 sampleCount, quint16 sampleRate)
{
    LdChannelRecord r;
    std::memset(&r, 0, sizeof r);
    // self is this record's own file offset; 0 marks either end of the chain. For index 0 of 2
    // channels: self 13384, prev 0, next 13508.
    const quint32 self = HeaderSize + RecordSize * index;
    r.prevOffset = index == 0 ? 0 : self - RecordSize;
    r.nextOffset = index + 1 >= count ? 0 : self + RecordSize;
    r.dataOffset = dataOffset;
    r.sampleCount = sampleCount;
    r.channelId = c.id;
    r.typeCode = c.type;
    r.bytesPerSample = c.bytesPerSample;
    r.sampleRate = sampleRate;
    r.shift = 0;
    r.multiplier = 1;
    r.scale = 1;
    r.decimals = c.decimals;
    FixedText::write(r.name, c.name);
    FixedText::write(r.shortName, c.shortName);
    FixedText::write(r.unit, c.unit);
    return r;
}

namespace {

bool put(QIODevice &dev, const char *bytes, qint64 size)
{
    // A zero-size write succeeds without touching the device; any short write fails.
    return size == 0 || dev.write(bytes, size) == size;
}

} // namespace

bool writeHead(QIODevice &dev, const LdHeader &header, const QVector<Channel> &channels,
               quint32 sampleCount, quint16 sampleRate)
{
    if (!put(dev, reinterpret_cast<const char *>(&header), sizeof header))
        return false;
    const quint32 count = quint32(channels.size());
    quint32 dataOffset = HeaderSize + RecordSize * count;
    for (quint32 i = 0; i < count; ++i) {
        const Channel &c = channels[int(i)];
        const LdChannelRecord r = makeRecord(c, i, count, dataOffset, sampleCount, sampleRate);
        if (!put(dev, reinterpret_cast<const char *>(&r), sizeof r))
            return false;
        // This must match the byte count writeSamples emits for c, or every later channel's offset
        // points at the wrong bytes.
        dataOffset += sampleCount * c.bytesPerSample;
    }
    return true;
}

bool writeSamples(QIODevice &dev, const Channel &c, quint32 sampleCount)
{
    // The size is computed in 64 bits so a long log cannot wrap the product.
    const qint64 size = qint64(sampleCount) * c.bytesPerSample;
    // Borrowed data is written unchecked, so it must hold size readable bytes.
    if (c.data)
        return put(dev, c.data, size);
    // An owned block shorter than announced is padded with zeros so that
    // the offsets in the records stay true.
    const qint64 have = qMin<qint64>(size, c.samples.size());
    if (!put(dev, c.samples.constData(), have))
        return false;
    // Example: 10 samples of 2 bytes with 14 owned bytes writes the 14 bytes and then 6 zeros. An
    // owned block that is longer than announced is cut at size.
    return have >= size || put(dev, QByteArray(size - have, '\0').constData(), size - have);
}

bool write(QIODevice &dev, const LdHeader &header, const QVector<Channel> &channels,
           quint32 sampleCount, quint16 sampleRate)
{
    // Every record is written before any sample, because the records carry the data offsets.
    if (!writeHead(dev, header, channels, sampleCount, sampleRate))
        return false;
    for (const Channel &c : channels)
        if (!writeSamples(dev, c, sampleCount))
            return false;
    return true;
}

} // namespace LdFile
