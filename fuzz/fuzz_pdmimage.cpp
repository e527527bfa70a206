// The power module's settings image as read from the module or a settings
// file: PdmSettings::fromStruct on any 40960 bytes, then what the screens
// do with what was read (function order and usage, counters), writing the
// image back and deleting a function.
//
// Input: the image (shorter input is padded with zeroes, longer is cut).

#include "fuzzer.h"

#include "pdmfunctionsettings.h"
#include "pdmsettings.h"
#include "pdmimage.h"

#include <QVariantMap>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The settings tree lives as long as the run, as the program's does: each
// input is read over the previous one.
PdmSettings &tree()
{
    static PdmSettings settings;
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::ensureApplication();
    tree();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApplication();
    // Exactly the image's size on the heap, allocated once, as the kernel's
    // own image buffer is.
    static const auto image = std::make_unique<PdmSettingsStruct>();
    static const auto written = std::make_unique<PdmSettingsStruct>();
    const size_t taken = std::min(size, sizeof(PdmSettingsStruct));
    std::memcpy(image.get(), data, taken);
    std::memset(reinterpret_cast<char *>(image.get()) + taken, 0, sizeof(PdmSettingsStruct) - taken);

    PdmSettings &settings = tree();
    settings.fromStruct(*image);
    const QList<QVariantMap> order = settings.getGlobalFuncListOrder();
    if (order.size() > PdmSettings::FunctionsCount)
        std::abort();
    for (size_t k = 0; k < 4 && k < size; ++k)
        settings.getFuncUsageInfo(data[k]);
    settings.reindexCounters();

    // The writer's image is itself an image the reader above takes, so it
    // is not read a second time.
    std::memcpy(written.get(), image.get(), sizeof(PdmSettingsStruct));
    settings.toStruct(*written);
    if (size > 0)
        settings.deleteGlobFunction(data[0]);
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    FuzzSupport::ensureApplication();
    auto image = std::make_unique<PdmSettingsStruct>();
    std::memset(image.get(), 0, sizeof(PdmSettingsStruct));
    PdmSettings defaults;
    defaults.toStruct(*image);
    PdmImage::seal(*image);
    const QByteArray plain(reinterpret_cast<const char *>(image.get()), int(sizeof(PdmSettingsStruct)));

    // The same with a few functions in use, pointing at each other.
    PdmSettings filled;
    filled.fromStruct(*image);
    const QList<PdmFunctionSettings *> functions = filled.functions();
    QVector<QByteArray> seeds{plain};
    if (functions.size() > 3) {
        auto second = std::make_unique<PdmSettingsStruct>();
        std::memcpy(second.get(), image.get(), sizeof(PdmSettingsStruct));
        filled.toStruct(*second);
        seeds << QByteArray(reinterpret_cast<const char *>(second.get()), int(sizeof(PdmSettingsStruct)));
    }
    return seeds;
}
