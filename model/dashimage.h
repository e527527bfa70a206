#pragma once

#include "dashrecords.h"
#include "thesensorconfig.h"      // SensorConfigStruct
#include "velmoextrasettings.h"   // VelmoExtraSettingsStruct

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstddef>
#include <type_traits>

class TheSensorConfig;

// The dash settings image (little-endian, packed): skin cells, 32 built-in
// and 32 custom sensor records, the common record, 32 custom analog
// calibrations and the extra block. Owns the image's sizes and offsets,
// typed views of its records, the checks a loaded image goes through, the
// factory contents and the writing of the sensor records. Pure data code on
// a caller's buffer.
namespace DashImage {

constexpr int SensorsCount = 32;
constexpr int CustomSensorsCount = 32;
constexpr int CustomAnalogCount = 32;
constexpr int SensorRecordSize = 60;
constexpr int CustomAnalogRecordSize = 304;

constexpr int SkinsPosOffset = 0;           // SkinsPosStruct, 2040 bytes
constexpr int SensorsOffset = 2040;         // 32 x SensorConfigStruct
constexpr int CustomSensorsOffset = 3960;   // 32 x SensorConfigStruct
constexpr int CommonOffset = 5880;          // CommonSettingsStruct, 980 bytes
constexpr int CustomAnalogOffset = 6860;    // 32 x CustomAnalogSensorStruct
constexpr int ExtraOffset = 16588;          // VelmoExtraSettingsStruct, 12288 bytes
constexpr int ShortSize = ExtraOffset;      // 16588: firmware without the extra block
constexpr int Size = 28876;

static_assert(SensorRecordSize == int(sizeof(SensorConfigStruct)), "dash image");
static_assert(CustomAnalogRecordSize == int(sizeof(CustomAnalogSensorStruct)), "dash image");
static_assert(SkinsPosOffset + int(sizeof(SkinsPosStruct)) == SensorsOffset, "dash image");
static_assert(SensorsOffset + SensorsCount * SensorRecordSize == CustomSensorsOffset, "dash image");
static_assert(CustomSensorsOffset + CustomSensorsCount * SensorRecordSize == CommonOffset, "dash image");
static_assert(CommonOffset + int(sizeof(CommonSettingsStruct)) == CustomAnalogOffset, "dash image");
static_assert(CustomAnalogOffset + CustomAnalogCount * CustomAnalogRecordSize == ExtraOffset, "dash image");
static_assert(ExtraOffset + int(sizeof(VelmoExtraSettingsStruct)) == Size, "dash image");

// Byte offsets of the records.
constexpr int sensorOffset(int index) { return SensorsOffset + index * SensorRecordSize; }
constexpr int customSensorOffset(int index) { return CustomSensorsOffset + index * SensorRecordSize; }
constexpr int customAnalogOffset(int index) { return CustomAnalogOffset + index * CustomAnalogRecordSize; }

// Typed views of a buffer of Size bytes; the packed records have alignment 1.
// A quint8 * gives writable records, a const quint8 * read-only ones.
template <typename T, typename Byte>
auto recordAt(Byte *image, int offset)
{
    static_assert(std::is_same_v<std::remove_const_t<Byte>, quint8>, "a byte buffer");
    using Record = std::conditional_t<std::is_const_v<Byte>, const T, T>;
    return reinterpret_cast<Record *>(image + offset);
}

template <typename Byte> auto skinsPos(Byte *image) { return recordAt<SkinsPosStruct>(image, SkinsPosOffset); }
template <typename Byte> auto sensor(Byte *image, int index) { return recordAt<SensorConfigStruct>(image, sensorOffset(index)); }
template <typename Byte> auto customSensor(Byte *image, int index)
{
    return recordAt<SensorConfigStruct>(image, customSensorOffset(index));
}
template <typename Byte> auto common(Byte *image) { return recordAt<CommonSettingsStruct>(image, CommonOffset); }
template <typename Byte> auto customAnalog(Byte *image, int index)
{
    return recordAt<CustomAnalogSensorStruct>(image, customAnalogOffset(index));
}
template <typename Byte> auto extra(Byte *image) { return recordAt<VelmoExtraSettingsStruct>(image, ExtraOffset); }

// Default CAN baud id per ECU protocol 0..20 (-1: the protocol has none).
constexpr int EcuDefaultCanBaudCount = 21;
inline constexpr qint8 ecuDefaultCanBaud[EcuDefaultCanBaudCount] = {
    -1, 2, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 3, 3, 3, 3, 2, 2, 3, 3, -1};

// What a block read from the store, a device or a file amounts to: a whole
// image, the image of firmware without the extra block (taken, the block is
// then filled), or a block of another size (refused).
enum class Acceptance { Whole, Short, Refused };
Acceptance accept(qsizetype size);
inline Acceptance accept(const QByteArray &block) { return accept(block.size()); }

// True when a received image of `size` bytes comes without a filled extra
// block: a short image, or one whose block lacks the marker of newer firmware.
bool extraBlockMissing(const quint8 *image, qsizetype size);

// The computer's current offset of local time from UTC, in seconds.
int localUtcOffsetSeconds();

// Skin 0's factory cells (modes 0..4, cells 0..14) and its 24 skin settings
// bytes; every other byte of the image is left as it is.
void writeDefaultSkins(quint8 *image);

// The common record and custom analog record 0 of a zeroed image: the
// factory fields and the 16-bit UTC offset; the common record with its CRC.
void writeDefaultCommon(quint8 *image, quint16 offsetFromUtc16);

// The factory extra block.
void writeDefaultExtra(quint8 *image);

// One source byte of the old port assignments in the common record, and the
// lamp input it stands for.
struct OldPortSource
{
    int commonOffset;     // offset of the byte in CommonSettingsStruct
    quint8 inChannelType; // PdmFunctionsInChannelTypes
    quint8 inChannel;
};
extern const OldPortSource oldPortSources[];
extern const int oldPortSourcesCount;

// Moves the old assignments of the common record into the extra block (the
// block must already hold its factory content). True when a gear lamp now
// reads the dash's own inputs or an I/O expander, which also points the gear
// sensor at the digital inputs.
bool transferOldExtraSettings(quint8 *image);

// What the checks of a loaded dash image did.
struct CheckResult
{
    bool changed = false;     // a check altered the image
    bool mustSave = false;    // a value was repaired that must be stored anyway
    bool needsSave() const { return changed || mustSave; }
};
// The load checks: at least 5 modes in skin 0, the UTC offset, the fuel
// stoichiometry and the settings version (with the ECU's default CAN speed
// for version 0), and last the common record's CRC. Returns what was
// changed.
CheckResult checkLoadedImage(quint8 *image, quint16 offsetFromUtc16);

// Skin and mode the dash shows with this image: currSkin (0 when beyond the
// 10 skins) and its default mode (0 when beyond the 6 modes).
quint8 currentSkin(const quint8 *image);
quint8 defaultModeOf(const quint8 *image, quint8 skin);

// The logging-settings verdict of an image: -1 leaves the kernel's flag as it
// is (logging off), 1 asks for a revision (rate not 10, 25 or 50 Hz), 0 not.
int logsSettingsVerdict(const quint8 *image);

// The sensor records of the image from the sensor objects (bit 0 of each
// config word follows enable()); entries beyond the 32 records are ignored.
void writeSensors(quint8 *image, const QList<TheSensorConfig *> &sensors);
void writeCustomSensors(quint8 *image, const QList<TheSensorConfig *> &sensors);

} // namespace DashImage
