/*
 * Builds in-memory logs for tests. Channels are appended to the public channels list, raw() lays
 * out a version-0 header or the longer header of other versions followed by every channel's bytes,
 * and file() wraps that in qCompress. The static record makers are deterministic, so equal
 * arguments give equal bytes. realistic() feeds them into the add methods, and refLapFixture
 * builds a reference-lap blob through RefLap::serialize.
 */
#include "vlogfixture.h"

#include "reflap.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {
template <typename T>
QByteArray recordsBytes(const QVector<T> &records)
{
    // Copies the records' memory as it lies, so the layout and byte order of T are those of the
    // host.
    return QByteArray(reinterpret_cast<const char *>(records.constData()), qsizetype(records.size() * sizeof(T)));
}

template <typename T>
void appendLE(QByteArray &out, T v)
{
    out.append(reinterpret_cast<const char *>(&v), sizeof(T));
}
} // namespace

VlogFixture::Channel &VlogFixture::addRaw(quint8 id, const QByteArray &data)
{
    Channel c;
    c.id = id;
    c.data = data;
    channels.append(c);
    // The returned reference stays valid only until the next channel is added, since appending may
    // move the list's storage.
    return channels.last();
}

VlogFixture::Channel &VlogFixture::addSensor(quint8 id, const QVector<qint16> &samples)
{
    return addRaw(id, recordsBytes(samples));
}

VlogFixture::Channel &VlogFixture::addCustom(quint8 id, const QVector<qint16> &samples, quint8 flag,
                                             const QByteArray &name)
{
    Channel &c = addRaw(id, recordsBytes(samples));
    c.customFlag = flag;
    c.customName = name;
    return c;
}

VlogFixture::Channel &VlogFixture::addGps(const QVector<VlogGpsFix> &fixes)
{
    return addRaw(202, recordsBytes(fixes));
}

VlogFixture::Channel &VlogFixture::addPdm(const QVector<VlogPdmSample> &samples)
{
    return addRaw(203, recordsBytes(samples));
}

VlogFixture::Channel &VlogFixture::addTime(const QVector<quint64> &stamps)
{
    return addRaw(200, recordsBytes(stamps));
}

VlogFixture::Channel &VlogFixture::addGainLoss(const QVector<qint16> &samples)
{
    return addRaw(204, recordsBytes(samples));
}

QByteArray VlogFixture::raw() const
{
    QByteArray out;
    out.append(char(version));
    out.append(char(logRate));
    out.append(char(channels.size()));
    // Version 0 holds only the records count and the channel ids after the first three bytes;
    // every other version gets the longer layout below.
    if (version == 0) {
        appendLE(out, recordsCount);
        for (const Channel &c : channels)
            out.append(char(c.id));
    } else {
        out.append(char(0));
        appendLE(out, startPointLat);
        appendLE(out, startPointLon);
        appendLE(out, startPointCourse);
        appendLE(out, recordsCount);
        for (const Channel &c : channels)
            out.append(char(c.id));
        for (const Channel &c : channels)
            appendLE(out, quint32(c.byteCount < 0 ? c.data.size() : c.byteCount));
        // Flags and names appear only for custom ids, in channel order, with all flags first and
        // then all names.
        for (const Channel &c : channels)
            if (Vlog::isCustomChannel(c.id))
                out.append(char(c.customFlag));
        for (const Channel &c : channels) {
            if (!Vlog::isCustomChannel(c.id))
                continue;
            // Each name fills exactly CustomNameSize bytes: a shorter name is padded with zeros
            // and a longer one is cut.
            QByteArray field = c.customName.left(Vlog::CustomNameSize);
            field.append(QByteArray(Vlog::CustomNameSize - field.size(), '\0'));
            out.append(field);
        }
    }
    for (const Channel &c : channels)
        out.append(c.data);
    return out;
}

QByteArray VlogFixture::file() const
{
    return qCompress(raw());
}

bool VlogFixture::writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

bool VlogFixture::write(const QString &path) const
{
    return writeBytes(path, file());
}

VlogGpsFix VlogFixture::gpsFix(int second, double latDeg, double lonDeg)
{
    VlogGpsFix f;
    std::memset(&f, 0, sizeof(f));
    // Time of day from second: 3725 gives 13:02:05, with microseconds (3725 * 37 % 10) * 100000 =
    // 500000.
    f.hours = 12 + second / 3600 % 12;
    f.minutes = second / 60 % 60;
    f.seconds = second % 60;
    f.microseconds = (second * 37 % 10) * 100000;
    f.valid = 1;
    // NMEA ddmm.mmmmm with scale 100000.
    auto toNmea = [](double deg) {
        const double a = std::fabs(deg);
        const int d = int(a);
        const double minutes = (a - d) * 60.0;
        // 55.75 degrees is 55 degrees and 45 minutes, giving 55 * 100 * 100000 + 45 * 100000 =
        // 554500000; a negative input negates the whole value.
        const qint64 v = qint64(d) * 100 * 100000 + qint64(std::llround(minutes * 100000));
        return qint32(deg < 0 ? -v : v);
    };
    f.latitudeValue = toNmea(latDeg);
    f.latitudeScale = 100000;
    f.longitudeValue = toNmea(lonDeg);
    f.longitudeScale = 100000;
    f.speedValue = 4520 + second % 300;
    f.speedScale = 100;
    f.courseValue = (second * 7) % 3600;
    f.courseScale = 10;
    f.day = 13;
    f.month = 12;
    f.year = 26;
    f.variationValue = 0;
    f.variationScale = 0;
    f.satellites = quint8(7 + second % 5);
    f.altitude = qint16(1239 + second % 50);
    return f;
}

VlogPdmSample VlogFixture::pdmSample(quint32 seed)
{
    VlogPdmSample s;
    std::memset(&s, 0, sizeof(s));
    // The seed is spread before a xorshift sequence, so each seed gives a fixed but distinct
    // sample.
    quint32 x = seed * 2654435761u + 12345u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    // Ranges: temperature -20 to 99, voltage 11000 to 14499, current 0 to 19999; the masks below
    // keep only some flag bits set.
    s.boardTemperature = qint16(int(next() % 120) - 20);
    s.totalCurrent = quint16(next() % 20000);
    s.battVoltage = quint16(11000 + next() % 3500);
    s.inputsState = next();
    s.outputsState = next();
    s.outputsOvercurrentFlags = next() & 0x00F0000Fu;
    s.outputsFaultFlags = next() & 0x0F00F000u;
    for (int k = 0; k < 32; ++k) {
        s.outputsCurrent[k] = quint16(next() % 3000);
        s.pwmDuties[k] = quint8(next() % 101);
    }
    return s;
}

QVector<qint16> VlogFixture::wave(quint32 count, int amplitude, int offset, int period)
{
    QVector<qint16> v(static_cast<qsizetype>(count));
    for (quint32 i = 0; i < count; ++i)
        v[int(i)] = qint16(offset + int(std::lround(amplitude * std::sin(2 * M_PI * double(i) / period))));
    return v;
}

VlogFixture VlogFixture::realistic(quint8 version, quint32 records, quint8 rate)
{
    VlogFixture f;
    f.version = version;
    f.logRate = rate;
    f.recordsCount = records;
    if (version != 0) {
        f.startPointLat = 55.75f;
        f.startPointLon = 37.62f;
        f.startPointCourse = 90.5f;
    }
    f.addSensor(1, wave(records, 2500, 4000, 97));      // a float sensor in tests
    f.addSensor(2, wave(records, 3000, 3500, 53));      // a plain sensor
    f.addCustom(100, wave(records, 500, -100, 41), 1, QByteArray("Масло, t"));
    f.addCustom(101, wave(records, 30, 90, 29), 0, QByteArray());
    f.addSensor(164, wave(records, 1000, 6000, 71));
    QVector<VlogGpsFix> fixes;
    QVector<VlogPdmSample> pdm;
    QVector<quint64> stamps;
    for (quint32 r = 0; r < records; ++r) {
        // t is in seconds, so at rate 50 fifty records share each gpsFix second and the time
        // stamps step by 20 ms.
        const double t = double(r) / rate;
        fixes.append(gpsFix(int(t), 55.75 + 0.001 * std::sin(t / 30), 37.62 + 0.001 * std::cos(t / 30)));
        pdm.append(pdmSample(r));
        stamps.append(quint64(1700000000000ull + r * 1000ull / rate));
    }
    f.addGps(fixes);
    f.addPdm(pdm);
    f.addGainLoss(wave(records, 200, 0, 113));
    f.addTime(stamps);
    return f;
}

QByteArray refLapFixture(int samples)
{
    RefLapHeader h;
    std::memset(&h, 0, sizeof h);
    h.lapTimeMs = 83456;
    h.startPointLat = 55.75;
    h.startPointLon = 37.61;
    h.startPointCourse = 90.0;
    h.sampleCount = quint32(samples);
    RefLapColumns c;
    // Times step by 100, speeds by 1, distances by 3.5 and coordinates by 1e-5 per sample;
    // lapTimeMs is fixed and not derived from them.
    for (int i = 0; i < samples; ++i) {
        c.times << i * 100;
        c.speeds << qint16(1200 + i);
        c.distances << i * 3.5;
        c.lats << 55.75 + i * 1e-5;
        c.lons << 37.61 + i * 1e-5;
    }
    return RefLap::serialize(h, c);
}
