// The log file reader: decodeVlog on a decompressed log, vlogUncompress
// plus decodeVlog on file content, and readVlogFile on a real file.
//
// Input: byte 0 chooses the entry (0..5 decompressed log, 6 file content in
// memory, 7 through a file on disk), the rest is the log or the file.

#include "fuzzer.h"

#include "vlogdata.h"
#include "vlogfixture.h"
#include "vlogreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// Every channel block a decoded log announces must lie inside raw.
void checkDecoded(const QByteArray &raw, const VlogData &d)
{
    const LogRecordSizes &sizes = standardLogRecordSizes();
    if (d.channelIds.size() != d.channelData.size())
        std::abort();
    for (int i = 0; i < d.channelIds.size(); ++i) {
        const quint64 record = vlogRecordSize(d.channelIds.at(i), sizes);
        const quint64 samples = d.version == 0 ? d.recordsCount : d.channelSamples.value(i);
        const quint64 bytes = record * samples;
        const char *p = d.channelData.at(i);
        if (bytes == 0)
            continue;
        if (!p || p < raw.constData() || quint64(raw.constData() + raw.size() - p) < bytes)
            std::abort();
        FuzzSupport::touch(p, size_t(bytes));
    }
    if (d.version != 0 && d.customChannelNames.size() != d.customChannelsCount)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 mode = data[0] & 7;
    const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
    const LogRecordSizes &sizes = standardLogRecordSizes();

    if (mode <= 5) {
        VlogData d;
        if (decodeVlog(input, d, sizes) == VlogReadError::None)
            checkDecoded(input, d);
    } else if (mode == 6) {
        const QByteArray raw = vlogUncompress(input);
        VlogData d;
        if (decodeVlog(raw, d, sizes) == VlogReadError::None)
            checkDecoded(raw, d);
    } else {
        static QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/input.vlog");
        if (!VlogFixture::writeBytes(path, input))
            std::abort();
        QByteArray raw;
        VlogData d;
        QString shown;
        LogReporter report;
        report.showInfoMessage = [&](const QString &t) { shown = t; };
        VlogReadError error = VlogReadError::None;
        const int ok = readVlogFile(path, raw, d, sizes, report, &error);
        if ((ok == 1) != (error == VlogReadError::None) || (ok == 0 && shown != vlogReadErrorText(error)))
            std::abort();
        if (ok)
            checkDecoded(raw, d);
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    for (quint8 version : {quint8(0), quint8(1)}) {
        const VlogFixture f = VlogFixture::realistic(version, 6, 10);
        seeds << QByteArray(1, '\0') + f.raw();
        seeds << QByteArray(1, '\6') + f.file();
        seeds << QByteArray(1, '\7') + f.file();
    }
    VlogFixture small;
    small.version = 1;
    small.recordsCount = 3;
    small.addSensor(1, {1, 2, 3});
    small.addCustom(100, {4, 5}, 1, "Oil");
    seeds << QByteArray(1, '\0') + small.raw();
    return seeds;
}
