// The reference-lap reader on a blob as the dash's RefLapData messages and
// the stored "refLapData" hold it, and on the inflated best lap of a log.
// (Start-line and reference-lap files go through the import's reader, see
// fuzz_velmofiles.)
//
// Input: byte 0 chooses the entry: bit 0 clear, a reference-lap blob; set,
// compressed content inflated as the best lap of an analysis is.

#include "fuzzer.h"
#include "vlogfixture.h"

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
    const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
    if (data[0] & 1)
        readBlob(RefLap::uncompressBlob(input));
    else
        readBlob(input);
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    const QByteArray blob = refLapFixture(12);
    seeds << QByteArray(1, '\0') + blob;
    seeds << QByteArray(1, '\1') + qCompress(blob);
    return seeds;
}
