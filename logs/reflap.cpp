/*
 * Converts reference laps between their blob form, parsed columns and a screen summary, and builds
 * start-line records. A blob is the raw 48-byte header followed by five little-endian columns
 * written one after another (times, speeds, distances, latitudes, longitudes), 30 bytes per
 * sample. serialize and parse must keep the same stream settings and column order. Start-line
 * records are zero-filled, named and given coordinates, then sealed with a CRC over everything
 * before the crc field.
 */
#include "reflap.h"

#include "boundedinput.h"
#include "fixedtext.h"
#include "framecodec.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <cstring>

namespace RefLap {

QByteArray serialize(const RefLapHeader &header, const RefLapColumns &c)
{
    QByteArray blob(reinterpret_cast<const char *>(&header), HeaderSize);
    // Append makes the stream write after the header bytes already in blob instead of overwriting
    // them.
    QDataStream out(&blob, QIODevice::WriteOnly | QIODevice::Append);
    out.setVersion(QDataStream::Qt_6_0);   // stream version 17
    out.setByteOrder(QDataStream::LittleEndian);
    // Doubles go out as 8 bytes each, which together with 4 + 2 bytes keeps every sample at 30
    // bytes.
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    for (qint32 v : c.times)
        out << v;
    for (qint16 v : c.speeds)
        out << v;
    for (double v : c.distances)
        out << v;
    for (double v : c.lats)
        out << v;
    for (double v : c.lons)
        out << v;
    return blob;
}

bool parse(const QByteArray &blob, RefLapHeader &header, RefLapColumns *columns)
{
    if (blob.size() <= HeaderSize)
        return false;
    // The header is filled in even when the size check below then fails.
    std::memcpy(&header, blob.constData(), HeaderSize);
    const qint64 n = header.sampleCount;
    // n is widened to 64 bits before multiplying; for example, sampleCount 2 needs at least 48 +
    // 60 = 108 bytes, and extra bytes are allowed.
    if (qint64(blob.size()) < HeaderSize + n * BytesPerSample)
        return false;
    if (!columns)
        return true;
    QDataStream in(blob.mid(HeaderSize));
    in.setVersion(QDataStream::Qt_6_0);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    *columns = RefLapColumns();
    columns->times.resize(int(n));
    columns->speeds.resize(int(n));
    columns->distances.resize(int(n));
    columns->lats.resize(int(n));
    columns->lons.resize(int(n));
    for (auto &v : columns->times)
        in >> v;
    for (auto &v : columns->speeds)
        in >> v;
    for (auto &v : columns->distances)
        in >> v;
    for (auto &v : columns->lats)
        in >> v;
    for (auto &v : columns->lons)
        in >> v;
    // Any short read leaves the stream status not Ok, which makes the parse fail.
    return in.status() == QDataStream::Ok;
}

QVariantMap info(const QByteArray &blob, float dashLat, float dashLon, float dashCourse)
{
    QVariantMap map;
    if (blob.size() <= HeaderSize) {
        map.insert(QStringLiteral("isLapExist"), false);
        return map;
    }
    RefLapHeader h;
    std::memcpy(&h, blob.constData(), HeaderSize);

    // Lap time as a time of day after midnight ("m:ss.zzz").
    const quint32 ms = h.lapTimeMs % 86400000u;
    // For example, lapTimeMs 83456 gives "1:23.456"; minutes are taken modulo 60.
    const QString lapTime = QStringLiteral("%1:%2.%3")
                                .arg((ms / 60000u) % 60u)
                                .arg((ms / 1000u) % 60u, 2, 10, QLatin1Char('0'))
                                .arg(ms % 1000u, 3, 10, QLatin1Char('0'));
    // finishStamp holds UTC seconds and is shown in local time.
    const QDateTime finish = QDateTime::fromSecsSinceEpoch(qint64(h.finishStamp), Qt::UTC).toLocalTime();

    const float lat = float(h.startPointLat);
    const float lon = float(h.startPointLon);
    const float course = float(h.startPointCourse);
    map.insert(QStringLiteral("isLapExist"), true);
    map.insert(QStringLiteral("lapTimeString"), lapTime);
    map.insert(QStringLiteral("finishTime"), finish.toString(QStringLiteral("HH:mm")));
    map.insert(QStringLiteral("finishDate"), finish.toString(QStringLiteral("dd.MM.yy")));
    map.insert(QStringLiteral("startPointLat"), lat);
    map.insert(QStringLiteral("startPointLon"), lon);
    map.insert(QStringLiteral("startPointCourse"), course);
    // The header's doubles, narrowed to float, are compared exactly with the dash's start point.
    map.insert(QStringLiteral("isStartPointValid"),
               lat == dashLat && lon == dashLon && course == dashCourse);
    return map;
}

QByteArray uncompressBlob(const QByteArray &compressed)
{
    // As Qt's qUncompress, within the largest lap; never warns on damaged input.
    QByteArray blob;
    BoundedInput::inflate(compressed, MaxBlobSize, blob, BoundedInput::Declared::Hint);
    return blob;
}

} // namespace RefLap

namespace StartLine {

quint32 crcOf(const StartLineStruct &record)
{
    // 72 is the crc field's offset, so the checksum covers the name and the three coordinates.
    return crc32Mpeg2(&record, 72);
}

StartLineStruct make(const QString &name, float lat, float lon, float course)
{
    StartLineStruct r;
    // Zeroing first makes the name's unused bytes zero, so the CRC depends only on the given
    // values.
    std::memset(&r, 0, sizeof r);
    FixedText::write(r.startPointName, name);
    r.startPointLat = lat;
    r.startPointLon = lon;
    r.startPointCourse = course;
    r.crc = crcOf(r);
    return r;
}

QByteArray toBytes(const StartLineStruct &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

QByteArray toFile(const StartLineStruct &record)
{
    return qCompress(toBytes(record));
}

QString nameOf(const StartLineStruct &record)
{
    return FixedText::read(record.startPointName);
}

} // namespace StartLine
