// Settings, start-line, reference-lap and logo files as the import reads
// them: VelmoFiles::planImport on the file's bytes for the device and file
// type the screens pass, then what the kernel reads of an accepted plan.
//
// Input: byte 0 chooses the request (bits 0..2: dash settings, module
// settings, start line, reference lap, logo, a file of unknown type, a file
// for no known device, a log) and bit 3 packs the rest into the file
// container first (with the CRC of a start line or a module image fixed), so
// that the fuzzer reaches the content checks; the rest is the file.

#include "fuzzer.h"
#include "vlogfixture.h"

#include "framecodec.h"
#include "pdmimage.h"
#include "reflap.h"
#include "velmofiles.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Request
{
    int deviceId;
    int fileType;
};
const Request requests[8] = {{0, 1}, {4, 1}, {0, 3}, {0, 5}, {0, 7}, {0, 0}, {7, 1}, {0, 2}};

QByteArray packed(QByteArray plain)
{
    if (plain.size() == VelmoFiles::StartLineSize) {
        StartLineStruct r;
        std::memcpy(&r, plain.constData(), sizeof r);
        r.crc = StartLine::crcOf(r);
        plain = StartLine::toBytes(r);
    } else if (plain.size() == PdmImage::ImageSize) {
        auto *image = reinterpret_cast<PdmSettingsStruct *>(plain.data());
        PdmImage::seal(*image);
    }
    return VelmoFiles::compress(plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const Request r = requests[data[0] & 7];
    QByteArray file = FuzzSupport::bytes(data + 1, size - 1);
    if (data[0] & 8)
        file = packed(file);

    const VelmoFiles::ImportPlan plan = VelmoFiles::planImport(file, r.deviceId, r.fileType);
    const QByteArray &d = plan.data;
    FuzzSupport::touch(d.constData(), size_t(d.size()));
    using A = VelmoFiles::ImportAction;
    switch (plan.action) {
    case A::DashSettings:
        if (d.size() != DashImage::Size)
            std::abort();
        break;
    case A::DashShortSettings:
        if (d.size() != DashImage::ShortSize)
            std::abort();
        break;
    case A::PdmSettings:
        if (!VelmoFiles::pdmImageCrcOk(d))
            std::abort();
        break;
    case A::StartLine: {
        if (d.size() != VelmoFiles::StartLineSize)
            std::abort();
        StartLineStruct line;
        std::memcpy(&line, d.constData(), sizeof line);
        if (line.crc != StartLine::crcOf(line))
            std::abort();
        StartLine::nameOf(line);
        break;
    }
    case A::RefLap: {
        RefLapHeader header;
        RefLapColumns columns;
        if (!RefLap::parse(d, header, &columns) || columns.times.size() != int(header.sampleCount))
            std::abort();
        RefLap::info(d, 55.7f, 37.6f, 90.0f);
        break;
    }
    case A::UserLogo:
        if (d.size() > VelmoFiles::MaxUserLogoSize || (d.isEmpty() == plan.message.isEmpty()))
            std::abort();
        break;
    case A::Message:
        if (plan.message.isEmpty())
            std::abort();
        break;
    case A::Nothing:
    case A::Vlog:
        break;
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    auto seed = [&](quint8 options, const QByteArray &file) { seeds << QByteArray(1, char(options)) + file; };

    QByteArray dash(DashImage::Size, '\0');
    for (int i = 0; i < dash.size(); i += 7)
        dash[i] = char(i / 7);
    seed(0, VelmoFiles::dashSettingsFile(dash));
    seed(0 | 8, dash.left(DashImage::ShortSize));
    seed(5, VelmoFiles::dashSettingsFile(dash));

    QByteArray pdm(PdmImage::ImageSize, '\0');
    for (int i = 4; i < pdm.size(); i += 5)
        pdm[i] = char(i);
    seed(1, VelmoFiles::pdmSettingsFile(pdm));
    seed(1 | 8, pdm);

    const StartLineStruct line = StartLine::make(QString::fromUtf8("Смоленское кольцо"), 54.9f, 32.1f, 271.5f);
    seed(2, StartLine::toFile(line));
    seed(2 | 8, StartLine::toBytes(line));
    seed(5, StartLine::toFile(line));

    seed(3, VelmoFiles::compress(refLapFixture(6)));

    seed(4, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"5\" height=\"5\"/></svg>");
    seed(6, VelmoFiles::compress("x"));
    seed(7, VelmoFiles::compress(QByteArray(100, 'v')));
    return seeds;
}
