/*
 * Shared helpers for the harnesses: an application object and a memory-backed folder, each made
 * once through function statics; a binary settings store format; the link-status table; the
 * resealing of frame CRCs; and a read of a whole byte range.
 */
#include "fuzzer.h"

#include "framecodec.h"
#include "velmoenums.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QTemporaryDir>
#include <QIODevice>
#include <cstring>

namespace FuzzSupport {

void ensureApplication()
{
    // An application the process already has is used as it is; otherwise a static one is built,
    // with argc and argv static too, since QCoreApplication keeps references to them for its
    // lifetime.
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "velmo-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

QString memoryFolder()
{
    // Whether /dev/shm exists is checked only on the first call; the folder goes when the static
    // is destroyed at exit.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/velmo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/velmo-fuzz-XXXXXX"));
    return dir.path();
}

QSettings::Format binaryStoreFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("fuzzstore"),
        [](QIODevice &device, QSettings::SettingsMap &map) {
            // An empty or new file reads as an empty map rather than as a stream error, so the
            // first read of a fresh store succeeds.
            if (device.atEnd())
                return true;
            QDataStream in(&device);
            in >> map;
            return in.status() == QDataStream::Ok;
        },
        [](QIODevice &device, const QSettings::SettingsMap &map) {
            QDataStream out(&device);
            out << map;
            return out.status() == QDataStream::Ok;
        });
    return format;
}

int linkStatus(quint8 twoBits)
{
    static const int statuses[] = {VelmoEnums::VelmoOffline, VelmoEnums::VelmoOnline, VelmoEnums::VelmoBootOnline,
                                   VelmoEnums::VelmoReflash};
    // Only the low two bits count, so 5 gives the same status as 1, VelmoOnline.
    return statuses[twoBits & 3];
}

void resealFrames(QByteArray &s)
{
    // Scanned through a plain pointer; the stream is detached once, when a
    // header is written back.
    const char *d = s.constData();
    // Every offset is tried as a header start, until fewer than a header's bytes remain.
    for (qsizetype i = 0; i + Frame::HeaderSize <= s.size(); ++i) {
        // The byte after the start byte may only be 0 or 1, and the header must end in CR LF.
        if (quint8(d[i]) != Frame::StartByte || quint8(d[i + 1]) > 1 || d[i + 82] != '\r' || d[i + 83] != '\n')
            continue;
        Frame::FrameHeader h;
        std::memcpy(&h, d + i, sizeof h);
        if (h.action == VelmoEnums::FlashData) {
            const qsizetype filler = h.senderModelId == VelmoEnums::Device_Velmo7 ? Frame::DashFillerSize : 0;
            const qsizetype start = i + Frame::HeaderSize + filler;
            // Written as a subtraction so that a huge dataLength cannot overflow start +
            // dataLength; a payload cut short keeps its old CRC.
            if (start <= s.size() && h.dataLength <= quint64(s.size() - start))
                h.dataCrc = crc32Mpeg2(d + start, h.dataLength);
        }
        Frame::sealHeader(h);
        std::memcpy(s.data() + i, &h, sizeof h);
        // s.data() above may detach and move the buffer, so d is reread; the jump past the header,
        // with the loop's ++i, keeps its bytes from being scanned as new headers.
        d = s.constData();
        i += Frame::HeaderSize - 1;
    }
}

quint32 touch(const void *data, size_t size)
{
    // Eight bytes a read (each read checks all eight), the rest one by one.
    const auto *p = static_cast<const quint8 *>(data);
    quint64 sum = 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        sum += word;
    }
    // Volatile reads of the tail keep the compiler from merging or dropping them.
    const auto *tail = static_cast<const volatile quint8 *>(p);
    for (; i < size; ++i)
        sum += tail[i];
    return quint32(sum ^ (sum >> 32));
}

} // namespace FuzzSupport
