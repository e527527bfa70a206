// gzipUncompress on any bytes (settings payloads arrive gzip-packed), and
// the round trip of whatever it accepts.

#include "fuzzer.h"

#include "framecodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    const QByteArray plain = gzipUncompress(input);
    FuzzSupport::touch(plain.constData(), size_t(plain.size()));
    if (!plain.isEmpty() && size < 4096 && gzipUncompress(gzipCompress(plain)) != plain)
        std::abort();
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    QByteArray image(40960, '\0');
    for (int i = 0; i < image.size(); i += 7)
        image[i] = char(i / 7);
    seeds << gzipCompress(image) << gzipCompress(QByteArray("x")) << gzipCompress(image.left(300));
    // A zlib stream, which the reader also takes.
    seeds << qCompress(image.left(1000)).mid(4);
    return seeds;
}
