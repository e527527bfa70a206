// The load checks of both devices' settings images as the program runs them
// at start-up and after an image arrived or was imported:
// SettingsImages::loadVelmoSettingsImage and loadPdmSettingsImage on a
// stored block of any content, with the dash image's repairs (skins, UTC
// offset, stoichiometry, settings version, the move of the old port
// assignments) and the module image's CRC check, then the settings trees
// read from the result.
//
// Input: byte 0 chooses (bit 0: the power module, else the dash; bit 1: the
// dash block has the old short size; bit 2: the module block gets its CRC
// fixed; bit 3: a refresh of an image already in place), the rest is the
// stored block (padded with zeroes or cut to the size chosen, unless bit 4
// keeps it as it is).

#include "fuzzer.h"

#include "pdmsettings.h"
#include "pdmimage.h"
#include "settingsimages.h"
#include "velmosettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// The store, the settings trees and the image buffers live as long as the
// run, as the kernel's do.
struct Kept
{
    QSettings store{FuzzSupport::memoryFolder() + QStringLiteral("/store.bin"), FuzzSupport::binaryStoreFormat()};
    VelmoSettings dashTree;
    PdmSettings pdmTree;
    std::vector<quint8> dash = std::vector<quint8>(DashImage::Size);
    std::vector<quint8> pdm = std::vector<quint8>(PdmImage::ImageSize);
    // Blocks handed to the store, taken again once the store let go of
    // them (it keeps a block until a later value and sync replace it).
    QByteArray blocks[4];
    int next = 0;
};

// A block of `size` bytes the harness alone holds: a kept one of that size
// when one is free (so its end is still where a read past it is caught),
// else a new one in place of a free or the oldest kept one.
QByteArray &freeBlock(Kept &k, qsizetype size)
{
    QByteArray *spare = nullptr;
    for (QByteArray &b : k.blocks) {
        if (b.isNull() || !b.isDetached())
            continue;
        if (b.size() == size)
            return b;
        spare = &b;
    }
    if (!spare) {
        spare = &k.blocks[k.next];
        k.next = (k.next + 1) % int(std::size(k.blocks));
    }
    *spare = QByteArray(size, Qt::Uninitialized);
    return *spare;
}

Kept &kept()
{
    FuzzSupport::ensureApplication();
    static Kept k;
    return k;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kept();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Kept &k = kept();
    QSettings &store = k.store;
    // The program's event loop writes a changed store soon after; the
    // harness has none, and writes only where the program itself syncs, so
    // the store's requests to be written are dropped rather than piled up.
    QCoreApplication::removePostedEvents(&store, QEvent::UpdateRequest);
    VelmoSettings &dashTree = k.dashTree;
    PdmSettings &pdmTree = k.pdmTree;
    // The kernel's image buffers, filled with a marker before each input.
    std::vector<quint8> &dash = k.dash;
    std::vector<quint8> &pdm = k.pdm;
    std::memset(dash.data(), 0xEE, dash.size());
    std::memset(pdm.data(), 0xEE, pdm.size());
    SettingsImages::Hooks hooks;
    hooks.utcOffsetSeconds = [] { return 3 * 3600; };
    quint8 skin = 0, mode = 0;
    hooks.dashRefreshed = [&](quint8 s, quint8 m, int) {
        skin = s;
        mode = m;
    };
    SettingsImages images(dash.data(), pdm.data(), store, &dashTree, &pdmTree, hooks);

    const quint8 options = data[0];
    const bool module = options & 1;
    // Filled and sealed here, while the harness alone holds it.
    QByteArray raw;
    const int want = module ? PdmImage::ImageSize : ((options & 2) ? DashImage::ShortSize : DashImage::Size);
    QByteArray &block = (options & 16) ? (raw = FuzzSupport::bytes(data + 1, size - 1)) : freeBlock(k, want);
    if (!(options & 16)) {
        const size_t taken = std::min(size - 1, size_t(want));
        std::memcpy(block.data(), data + 1, taken);
        std::memset(block.data() + taken, 0, size_t(want) - taken);
    }
    if (module && (options & 4) && block.size() == PdmImage::ImageSize)
        PdmImage::seal(*reinterpret_cast<PdmSettingsStruct *>(block.data()));

    const bool refresh = options & 8;
    if (module) {
        store.setValue(SettingsKeys::pdmCommonSettings, block);
        if (refresh && block.size() == PdmImage::ImageSize)
            std::memcpy(pdm.data(), block.constData(), size_t(block.size()));
        const bool sound = images.loadPdmSettingsImage(refresh);
        if (sound != PdmImage::isSound(block))
            std::abort();
        PdmSettingsStruct back;
        pdmTree.toStruct(back);
        FuzzSupport::touch(&back, sizeof back);
    } else {
        store.setValue(SettingsKeys::allSettingsData, block);
        if (refresh)
            std::memcpy(dash.data(), block.constData(), size_t(qMin<qsizetype>(block.size(), DashImage::Size)));
        images.loadVelmoSettingsImage(refresh);
        if (skin >= 10 || mode >= 6)
            std::abort();
        for (quint8 id : dashTree.getActiveSensorsList())
            dashTree.getSensorName(id);
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    QByteArray dash(DashImage::Size, '\0');
    for (int i = 0; i < dash.size(); i += 11)
        dash[i] = char(i / 11);
    seeds << QByteArray(1, '\0') + dash << QByteArray(1, '\2') + dash.left(DashImage::ShortSize)
          << QByteArray(1, '\x08') + dash << QByteArray(1, '\x10') + dash.left(1000);
    QByteArray pdm(PdmImage::ImageSize, '\0');
    for (int i = 4; i < pdm.size(); i += 9)
        pdm[i] = char(i);
    seeds << QByteArray(1, '\5') + pdm << QByteArray(1, '\1') + pdm << QByteArray(1, '\x0d') + pdm;
    return seeds;
}
