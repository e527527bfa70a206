// Throughput of crc32Mpeg2 against zlib's crc32 on a 40960-byte settings image.
#include "framecodec.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <zlib.h>

int main()
{
    QByteArray image(40960, Qt::Uninitialized);
    // A fixed seed makes the image the same bytes in every run, so figures from different runs
    // compare alike.
    QRandomGenerator gen(1234);
    for (auto &c : image)
        c = char(gen.bounded(256));
    const int rounds = 5000;
    // Each checksum is folded into a volatile sink, so the loops' results are used and cannot be
    // dropped.
    volatile quint32 sink = 0;

    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        sink = sink ^ crc32Mpeg2(image.constData(), quint32(image.size()));
    const double ours = double(t.nsecsElapsed());

    t.restart();
    for (int i = 0; i < rounds; ++i)
        sink = sink ^ quint32(crc32(0L, reinterpret_cast<const Bytef *>(image.constData()), uInt(image.size())));
    const double zlib = double(t.nsecsElapsed());

    // MiB hashed per loop: 40960 × 5000 / 1048576 ≈ 195.3.
    const double mb = double(image.size()) * rounds / (1024.0 * 1024.0);
    const double oursRate = mb / (ours / 1e9), zlibRate = mb / (zlib / 1e9);
    // A ratio of at least 0.33 means crc32Mpeg2 reaches a third of zlib's throughput.
    std::printf("crc32Mpeg2: %.0f MiB/s\nzlib crc32: %.0f MiB/s\nratio: %.2f (goal >= 0.33)\n",
                oursRate, zlibRate, oursRate / zlibRate);
    return 0;
}
