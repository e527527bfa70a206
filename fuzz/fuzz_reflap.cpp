// The start-line file reader (".vsl") and the reference-lap reader (".vrl"
// files and RefLapData messages).
//
// Input: byte 0 chooses the entry: 0 start-line file content as is; 1 a
// start-line record (CRC fixed when it holds 76 bytes) packed like a file;
// 2 a reference-lap blob; 3 reference-lap file content (compressed).

#include "fuzzer.h"

#include "referencestore.h"
#include "reflap.h"

#include <cstdlib>
#include <cstring>

namespace {

void readBlob(const QByteArray &blob)
{
    RefLapHeader header;
    RefLapColumns columns;
    if (RefLap::parse(blob, header, &columns)) {
        const int n = int(header.sampleCount);
        if (columns.times.size() != n || columns.speeds.size() != n || columns.distances.size() != n
            || columns.lats.size() != n || columns.lons.size() != n)
            std::abort();
        if (qint64(blob.size()) < RefLap::HeaderSize + qint64(RefLap::BytesPerSample) * n)
            std::abort();
    }
    RefLapHeader headerOnly;
    RefLap::parse(blob, headerOnly, nullptr);
    RefLap::info(blob, 55.7f, 37.6f, 90.0f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 mode = data[0] & 3;
    QByteArray input = FuzzSupport::bytes(data + 1, size - 1);

    switch (mode) {
    case 0:
    case 1: {
        if (mode == 1) {
            if (input.size() == int(sizeof(StartLineStruct))) {
                StartLineStruct r;
                std::memcpy(&r, input.constData(), sizeof r);
                r.crc = StartLine::crcOf(r);
                input = StartLine::toFile(r);
            } else {
                input = qCompress(input);
            }
        }
        QString name;
        StartPoint point;
        const bool ok = ReferenceStore::readStartLineFile(input, name, point);
        StartLineStruct record;
        if (StartLine::fromFile(input, record) != ok)
            std::abort();
        if (ok)
            StartLine::nameOf(record);
        break;
    }
    case 2:
        readBlob(input);
        break;
    default:
        readBlob(RefLap::uncompressBlob(input));
        break;
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    const StartLineStruct line = StartLine::make(QString::fromUtf8("Смоленское кольцо"), 54.9f, 32.1f, 271.5f);
    seeds << QByteArray(1, '\0') + StartLine::toFile(line);
    seeds << QByteArray(1, '\1') + StartLine::toBytes(line);

    RefLapHeader h{};
    h.lapTimeMs = 95432;
    h.startPointLat = 54.9;
    h.startPointLon = 32.1;
    h.startPointCourse = 271.5;
    h.finishStamp = 1700000000;
    RefLapColumns c;
    for (int i = 0; i < 12; ++i) {
        c.times << i * 100;
        c.speeds << qint16(1200 + i);
        c.distances << i * 3.4;
        c.lats << 54.9 + i * 1e-5;
        c.lons << 32.1 + i * 1e-5;
    }
    h.sampleCount = quint32(c.times.size());
    const QByteArray blob = RefLap::serialize(h, c);
    seeds << QByteArray(1, '\2') + blob;
    seeds << QByteArray(1, '\3') + qCompress(blob);
    return seeds;
}
