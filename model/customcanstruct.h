/*
 * Declares the packed byte layouts of both devices' user CAN blocks, along with the element counts
 * and the bit positions of every packed flag word. Both blocks use the same receive message,
 * transmit message and digital input records. They differ in the analog input record, in the
 * number of receive slots and in the order of their sections. The static_asserts at the end fix
 * every size and field offset, so an edit that shifts a byte fails to compile instead of
 * corrupting the image. The #error stops a build on big-endian hosts, where these structs would
 * not match the stored bytes.
 */
#pragma once

#include <QtGlobal>
#include <cstddef>

// Byte layout of the user CAN blocks: PdmCustomCanStruct inside the
// power-module image and VelmoCustomCanStruct inside the dash's extra
// settings block. Little-endian, packed. Bit words are plain integers; the
// masks and shifts below say which bits carry which field. Bits marked
// reserved are never written by the application.

#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
#error "CAN blocks are mapped onto packed little-endian structs"
#endif

namespace CustomCan {
// The trees hold 8 receive messages. The dash block still reserves VelmoInMessageSlots records,
// and the code leaves the extra ones alone.
constexpr int InMessagesCount = 8;          // receive messages of a tree
constexpr int VelmoInMessageSlots = 16;     // receive slots of the dash block
constexpr int OutMessagesCount = 8;
constexpr int OutDataCount = 16;            // data items per transmit message
constexpr int DigitalInputsCount = 32;
constexpr int PdmAnalogInputsCount = 16;
constexpr int VelmoAnalogInputsCount = 64;
// Width of the fixed char arrays holding names in the digital and power-module analog records.
constexpr int NameSize = 32;

// CanInMessageStruct::flags
constexpr quint16 InFrameIdPositionMask = 0x003F;   // bits 0-5
// For example, position 3, enabled, extended, with frame size 8 gives 3 | 0x40 | 0x80 | 0x2000 =
// 0x20C3.
constexpr quint16 InMessageEnabledBit = 1u << 6;
constexpr quint16 InIdExtendedBit = 1u << 7;
constexpr quint16 InFrameSetBit = 1u << 8;
// Bit 9 is reserved; writers keep whatever it held.
constexpr quint16 InReservedBit = 1u << 9;
// The frame size takes the top 6 bits, so values 0..63 fit; 8 << 10 = 0x2000.
constexpr int InFrameSizeShift = 10;                // bits 10-15

// CanOutMessageStruct::flags
constexpr quint8 OutMessageEnabledBit = 1u << 0;
// For example, enabled, standard id, 8 bytes gives 0x01 | (8 << 2) = 0x21.
constexpr quint8 OutIdExtendedBit = 1u << 1;
constexpr int OutFrameSizeShift = 2;                // bits 2-7

// CanOutDataStruct::flags
constexpr int OutDataSizeShift = 0;                 // bits 0-3
// For example, size 2 at byte index 3, bit 0, signed gives 0x2 | 0x30 | 0x4000 = 0x4032.
constexpr int OutDataByteIndexShift = 4;            // bits 4-7
constexpr int OutDataBitIndexShift = 8;             // bits 8-11
// configBits has only two bits, values 0..3.
constexpr int OutDataConfigBitsShift = 12;          // bits 12-13
constexpr quint16 OutDataSignedBit = 1u << 14;
constexpr quint16 OutDataSwapBytesBit = 1u << 15;

// CanDigitalInputStruct::flags
constexpr quint8 DigitalMessageIndexMask = 0x0F;    // bits 0-3
// The message index field below this bit holds 0..15, although only 8 receive messages exist.
constexpr quint8 DigitalEnabledBit = 1u << 4;
constexpr quint8 DigitalSetupByMaskBit = 1u << 5;
constexpr quint8 DigitalResetOnTimeoutBit = 1u << 6;
constexpr quint8 DigitalSetOnTimeoutBit = 1u << 7;
// CanDigitalInputStruct::frame
constexpr quint8 DigitalFrameReservedMask = 0x03;   // bits 0-1
// The frame id sits above the two reserved bits; frame id 5 stores as 5 << 2 = 0x14.
constexpr int DigitalFrameIdShift = 2;              // bits 2-7

// PdmCanAnalogInputStruct::frame
constexpr quint8 PdmAnalogFrameIdMask = 0x3F;       // bits 0-5
// The power-module analog record splits its bits over two bytes: frame id and enable bits here,
// the rest in flags.
constexpr quint8 PdmAnalogEnabledBit = 1u << 6;
constexpr quint8 PdmAnalogSetupByMaskBit = 1u << 7;
// PdmCanAnalogInputStruct::flags
constexpr quint8 PdmAnalogSetValueOnTimeoutBit = 1u << 0;
constexpr quint8 PdmAnalogSwapBytesBit = 1u << 1;
constexpr quint8 PdmAnalogSignedBit = 1u << 2;
constexpr quint8 PdmAnalogSize16BitBit = 1u << 3;
// The message index takes the high nibble, 0..15; for example, index 2 gives 0x20.
constexpr int PdmAnalogMessageIndexShift = 4;       // bits 4-7

// VelmoCanAnalogInputStruct::flags
constexpr quint16 VelmoAnalogFrameIdMask = 0x003F;  // bits 0-5
// The dash record keeps all of these in one 16-bit word at offset 5.
constexpr quint16 VelmoAnalogEnabledBit = 1u << 6;
constexpr quint16 VelmoAnalogSetupByMaskBit = 1u << 7;
constexpr quint16 VelmoAnalogSetValueOnTimeoutBit = 1u << 8;
constexpr quint16 VelmoAnalogSwapBytesBit = 1u << 9;
constexpr quint16 VelmoAnalogSignedBit = 1u << 10;
constexpr quint16 VelmoAnalogSize16BitBit = 1u << 11;
// The message index takes bits 12-15; for example, index 3 gives 0x3000.
constexpr int VelmoAnalogMessageIndexShift = 12;    // bits 12-15
} // namespace CustomCan

#pragma pack(push, 1)

// 8 bytes: a 32-bit id, the flag word, then the time-out.
struct CanInMessageStruct
{
    quint32 canId;
    quint16 flags;          // frameIdPosition, enabled, extended, frameSet, reserved, frameSize
    quint16 timeoutMillis;
};

struct CanOutDataStruct
{
    quint8 inChannelType;
    quint8 inChannel;
    quint16 flags;          // dataSize, dataByteIndex, dataBitIndex, configBits, signed, swap
    qint16 dataValueOffset;
    qint16 dataValueMultiplier;
    qint16 dataValueDivider;
    qint16 constantData;
};

struct CanOutMessageStruct
{
    quint32 canId;
    quint8 flags;           // enabled, extended, frameSize
    quint8 reserved;
    quint16 rateMillis;
    // 16 items of 12 bytes each make 192 bytes, starting at offset 8.
    CanOutDataStruct userData[CustomCan::OutDataCount];
};

struct CanDigitalInputStruct
{
    // A fixed 32-byte field, so the record size does not depend on the name length.
    char inputName[CustomCan::NameSize];
    quint8 flags;           // canInMessageIndex, enabled, setupByMask, resetOnTimeout, setOnTimeout
    quint8 frame;           // reserved bits 0-1, frameId bits 2-7
    quint8 dataMask;
    quint8 dataByteIndex;
};

struct PdmCanAnalogInputStruct
{
    char inputName[CustomCan::NameSize];
    quint8 dataByteIndex;
    quint8 frame;           // frameId, enabled, setupByMask
    quint8 flags;           // setValueOnTimeout, swap, signed, size16, canInMessageIndex
    // These three bytes sit between flags and dataMask (offsets 35..37); writers keep their
    // contents.
    quint8 reserved[3];
    quint16 dataMask;
    qint16 dataValueOnTimeout;
    qint16 dataValueOffset;
    qint16 dataValueMultiplier;
    qint16 dataValueDivider;
};

struct VelmoCanAnalogInputStruct
{
    quint8 inChannelType;
    quint8 inChannel;
    quint8 destinationSensId;
    quint8 analogTableId;
    quint8 dataByteIndex;
    quint16 flags;          // frameId, enabled, setupByMask, ..., canInMessageIndex
    // These three bytes at offsets 7..9 follow the 16-bit flag word; writers keep their contents.
    quint8 reserved[3];
    quint16 dataMask;
    qint16 dataValueOnTimeout;
    qint16 dataValueOffset;
    qint16 dataValueMultiplier;
    qint16 dataValueDivider;
};

// Power-module order: receive messages, transmit messages, analog inputs, digital inputs, masks.
struct PdmCustomCanStruct
{
    CanInMessageStruct canInMessages[CustomCan::InMessagesCount];
    CanOutMessageStruct canOutMessages[CustomCan::OutMessagesCount];
    PdmCanAnalogInputStruct canAnalogInputs[CustomCan::PdmAnalogInputsCount];
    CanDigitalInputStruct canDigitalInputs[CustomCan::DigitalInputsCount];
    quint8 canInMessagesFrameIdMask[CustomCan::InMessagesCount];
};

// The dash differs: it has 16 receive slots, and its digital inputs come before its analog inputs.
struct VelmoCustomCanStruct
{
    CanInMessageStruct canInMessages[CustomCan::VelmoInMessageSlots]; // slots 8-15 unused
    CanOutMessageStruct canOutMessages[CustomCan::OutMessagesCount];
    CanDigitalInputStruct canDigitalInputs[CustomCan::DigitalInputsCount];
    VelmoCanAnalogInputStruct canAnalogInputs[CustomCan::VelmoAnalogInputsCount];
    quint8 canInMessagesFrameIdMask[CustomCan::InMessagesCount];
};

#pragma pack(pop)

// Each assert pins a size or offset, so a field change that shifts the stored bytes breaks the
// build.
static_assert(sizeof(CanInMessageStruct) == 8, "CanInMessageStruct");
static_assert(offsetof(CanInMessageStruct, flags) == 4, "CanInMessageStruct");
static_assert(offsetof(CanInMessageStruct, timeoutMillis) == 6, "CanInMessageStruct");

static_assert(sizeof(CanOutDataStruct) == 12, "CanOutDataStruct");
static_assert(offsetof(CanOutDataStruct, inChannel) == 1, "CanOutDataStruct");
static_assert(offsetof(CanOutDataStruct, flags) == 2, "CanOutDataStruct");
static_assert(offsetof(CanOutDataStruct, dataValueOffset) == 4, "CanOutDataStruct");
static_assert(offsetof(CanOutDataStruct, dataValueMultiplier) == 6, "CanOutDataStruct");
static_assert(offsetof(CanOutDataStruct, dataValueDivider) == 8, "CanOutDataStruct");
static_assert(offsetof(CanOutDataStruct, constantData) == 10, "CanOutDataStruct");

static_assert(sizeof(CanOutMessageStruct) == 200, "CanOutMessageStruct");
static_assert(offsetof(CanOutMessageStruct, flags) == 4, "CanOutMessageStruct");
static_assert(offsetof(CanOutMessageStruct, reserved) == 5, "CanOutMessageStruct");
static_assert(offsetof(CanOutMessageStruct, rateMillis) == 6, "CanOutMessageStruct");
static_assert(offsetof(CanOutMessageStruct, userData) == 8, "CanOutMessageStruct");

static_assert(sizeof(CanDigitalInputStruct) == 36, "CanDigitalInputStruct");
static_assert(offsetof(CanDigitalInputStruct, flags) == 32, "CanDigitalInputStruct");
static_assert(offsetof(CanDigitalInputStruct, frame) == 33, "CanDigitalInputStruct");
static_assert(offsetof(CanDigitalInputStruct, dataMask) == 34, "CanDigitalInputStruct");
static_assert(offsetof(CanDigitalInputStruct, dataByteIndex) == 35, "CanDigitalInputStruct");

static_assert(sizeof(PdmCanAnalogInputStruct) == 48, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, dataByteIndex) == 32, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, frame) == 33, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, flags) == 34, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, reserved) == 35, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, dataMask) == 38, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, dataValueOnTimeout) == 40, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, dataValueOffset) == 42, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, dataValueMultiplier) == 44, "PdmCanAnalogInputStruct");
static_assert(offsetof(PdmCanAnalogInputStruct, dataValueDivider) == 46, "PdmCanAnalogInputStruct");

static_assert(sizeof(VelmoCanAnalogInputStruct) == 20, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, destinationSensId) == 2, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, analogTableId) == 3, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, dataByteIndex) == 4, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, flags) == 5, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, reserved) == 7, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, dataMask) == 10, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, dataValueOnTimeout) == 12, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, dataValueOffset) == 14, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, dataValueMultiplier) == 16, "VelmoCanAnalogInputStruct");
static_assert(offsetof(VelmoCanAnalogInputStruct, dataValueDivider) == 18, "VelmoCanAnalogInputStruct");

// 64 + 1600 + 768 + 1152 + 8 = 3592 bytes in the power-module block.
static_assert(sizeof(PdmCustomCanStruct) == 3592, "PdmCustomCanStruct");
static_assert(offsetof(PdmCustomCanStruct, canOutMessages) == 64, "PdmCustomCanStruct");
static_assert(offsetof(PdmCustomCanStruct, canAnalogInputs) == 1664, "PdmCustomCanStruct");
static_assert(offsetof(PdmCustomCanStruct, canDigitalInputs) == 2432, "PdmCustomCanStruct");
static_assert(offsetof(PdmCustomCanStruct, canInMessagesFrameIdMask) == 3584, "PdmCustomCanStruct");

// 128 + 1600 + 1152 + 1280 + 8 = 4168 bytes in the dash block.
static_assert(sizeof(VelmoCustomCanStruct) == 4168, "VelmoCustomCanStruct");
static_assert(offsetof(VelmoCustomCanStruct, canOutMessages) == 128, "VelmoCustomCanStruct");
static_assert(offsetof(VelmoCustomCanStruct, canDigitalInputs) == 1728, "VelmoCustomCanStruct");
static_assert(offsetof(VelmoCustomCanStruct, canAnalogInputs) == 2880, "VelmoCustomCanStruct");
static_assert(offsetof(VelmoCustomCanStruct, canInMessagesFrameIdMask) == 4160, "VelmoCustomCanStruct");
