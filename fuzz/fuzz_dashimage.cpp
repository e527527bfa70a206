// The dash's settings image as read from the dash or a settings file:
// VelmoSettings::fromStruct on any 28876 bytes, then the sensor lists and
// names the screens ask for and writing the sensor records back.
//
// Input: the image (shorter input is padded with zeroes, longer is cut).

#include "fuzzer.h"

#include "dashfactory.h"
#include "dashimage.h"
#include "dashrecords.h"
#include "thesensorconfig.h"
#include "velmosettings.h"

#include <QVector>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApplication();
    // Exactly the image's size on the heap, so a read past it is reported;
    // allocated once, as the kernel's own image buffer is.
    static std::vector<quint8> image(DashImage::Size);
    static std::vector<quint8> written(DashImage::Size);
    const size_t taken = std::min(size, size_t(DashImage::Size));
    std::memcpy(image.data(), data, taken);
    std::memset(image.data() + taken, 0, image.size() - taken);

    // The settings tree lives as long as the run, as the program's does:
    // each input is read over the previous one.
    static VelmoSettings settings;
    settings.fromStruct(image.data());
    for (quint8 id : settings.getActiveSensorsList())
        settings.getSensorName(id);
    for (size_t k = 0; k < 4 && k < size; ++k) {
        settings.getSensorName(data[k]);
        settings.sensorById(data[k], {});
    }
    written = image;
    settings.writeSensors(written.data());
    settings.writeCustomSensors(written.data());
    settings.reloadFromStruct();
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QByteArray zero(DashImage::Size, '\0');
    QByteArray factory = zero;
    DashFactory::writeCommonSettings(
        *reinterpret_cast<CommonSettingsStruct *>(factory.data() + DashImage::CommonOffset), 10800);
    DashFactory::writeCustomAnalogSensor0(
        *reinterpret_cast<CustomAnalogSensorStruct *>(factory.data() + DashImage::CustomAnalogOffset));
    // Sensor records with ids, enable bits and sources.
    QByteArray sensors = factory;
    for (int i = 0; i < 32; ++i) {
        quint8 *r = reinterpret_cast<quint8 *>(sensors.data()) + DashImage::SensorsOffset + 60 * i;
        r[0] = quint8(i);
        r[2] = quint8(0x08 | (i & 1));   // config word at offset 2
        quint8 *c = reinterpret_cast<quint8 *>(sensors.data()) + DashImage::CustomSensorsOffset + 60 * i;
        c[0] = quint8(100 + i);
        c[2] = 0x06;
    }
    for (int i = 0; i < 2040; ++i)
        sensors[DashImage::SkinsPosOffset + i] = char((i * 7) % 26);
    return {zero, factory, sensors, factory.left(DashImage::ShortSize)};
}
