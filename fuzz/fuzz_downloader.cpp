// The installer download's reply handling: InstallerReceiver taking the
// announced length and the body in the pieces the network hands over, then
// saveInstaller writing a whole body. Whatever arrives, the body kept never
// exceeds the bound or the announced length, only a whole body is written,
// and a refused or failed one leaves no file.
//
// Input: byte 0 chooses (bit 0: a Content-Length is announced; bit 1: it is
// bytes 1..4, else the body's own length; bit 2: the headers come after the
// body, as a reply that finished at once hands them over; bit 3: a bound
// of 4 KiB instead of the program's; bit 4: the target folder is missing),
// byte 5 seeds the piece sizes, the rest is the body.

#include "fuzzer.h"

#include "installerreceiver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    static QTemporaryDir dir;
    const quint8 options = data[0];
    const QByteArray body = FuzzSupport::bytes(data + 6, size - 6);
    const qint64 announced = !(options & 1) ? -1
                             : (options & 2) ? qint64(qFromLittleEndian<quint32>(data + 1))
                                             : qint64(body.size());
    const qint64 limit = (options & 8) ? 4096 : InstallerReceiver::MaxSize;
    InstallerReceiver receiver(limit);

    bool ok = (options & 4) || receiver.announce(announced);
    quint32 state = data[5] | 0x100u;
    qsizetype at = 0;
    // At most 512 pieces, however long the body.
    const qsizetype smallest = body.size() / 512 + 1;
    while (ok && at < body.size()) {
        state = state * 1103515245u + 12345u;
        const qsizetype n = qMin(body.size() - at, smallest + qsizetype((state >> 16) % 1024));
        ok = receiver.append(body.mid(at, n));
        at += n;
    }
    if (ok && (options & 4))
        ok = receiver.announce(announced);

    if (receiver.body().size() > limit || (announced >= 0 && receiver.body().size() > announced))
        std::abort();
    if (!ok && (!receiver.body().isEmpty() || receiver.isWhole()))
        std::abort();
    const bool whole = receiver.isWhole();
    if (whole && (receiver.body() != body || (announced >= 0 && announced != body.size())))
        std::abort();

    const QString path = (options & 16) ? dir.filePath(QStringLiteral("missing/installer.exe"))
                                        : dir.filePath(QStringLiteral("installer.exe"));
    if (whole) {
        const bool saved = saveInstaller(path, receiver.body());
        QFile written(path);
        if (saved != written.exists())
            std::abort();
        if (saved && (!written.open(QIODevice::ReadOnly) || written.readAll() != body))
            std::abort();
        QFile::remove(path);
    } else if (saveInstaller(path, QByteArray()) || QFile::exists(path)) {
        std::abort();
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    // A realistic reply: an executable's start and a body of some kilobytes,
    // with and without its length announced, and one over the small bound.
    QByteArray exe("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0", 16);
    for (int i = 0; exe.size() < 6000; ++i)
        exe.append(char((i * 131) ^ (i >> 3)));
    auto seed = [&](quint8 options, quint32 length, quint8 pieces, const QByteArray &b) {
        QByteArray s(6, '\0');
        s[0] = char(options);
        qToLittleEndian<quint32>(length, s.data() + 1);
        s[5] = char(pieces);
        return s + b;
    };
    return {seed(1, 0, 7, exe),
            seed(0, 0, 200, exe),
            seed(3, quint32(exe.size()), 3, exe),
            seed(3, quint32(exe.size()) + 1, 3, exe),
            seed(5, 0, 1, exe),
            seed(9, 0, 9, exe),
            seed(3, 0xFFFFFFFFu, 9, exe.left(100)),
            seed(17, 0, 4, exe.left(64))};
}
