/*
 * Defines the byte layout of the power module's settings image as packed structs: a 124-byte head,
 * then the inputs, outputs, functions, keypads and custom CAN sections. Reserved gaps pad the
 * sections to fixed offsets. The static_asserts at the end pin every size and offset, so any edit
 * that moves a field stops the build. Counts and string sizes are in PdmImage and are shared by
 * the arrays and by the loops in the settings code. The sections end at 34056 + 6904 = 40960
 * bytes.
 */
#pragma once

#include "customcanstruct.h"

#include <QtGlobal>
#include <cstddef>

// The power module's whole configuration: one image (pdmimage.h) and the
// records inside it. Little-endian, packed. Text fields are UTF-8 in fixed
// char arrays (write and read them with FixedText). Reserved ranges are
// never written by the application and travel on unchanged.

// Dimensions of the records; the image's size and offsets are in pdmimage.h.
namespace PdmImage {
constexpr int InputsCount = 24;             // room in the image; the hardware has 20
constexpr int OutputsCount = 32;            // room in the image; the hardware has 30
constexpr int FunctionsCount = 200;
constexpr int KeypadsCount = 4;
// Shared by the device name, the output names, the input names and the keypad button and input
// names. Each is 32 bytes with no separate length field.
constexpr int NameSize = 32;
// Longer than NameSize; only functionName uses it.
constexpr int FunctionNameSize = 40;
constexpr int ChildrenCount = 16;           // functionsOrder / pwmFunctionsOrder entries
constexpr int KeypadButtonsCount = 16;
constexpr int KeypadInputsCount = 24;
// Matches the raw copy size in fromStruct as well as the passwordHash array.
constexpr int PasswordHashSize = 64;

// PdmOtherSettingsStruct::flags (byte 19)
constexpr quint8 TestSettingsFlag = 1u << 6;        // isThisTestSettings
// Bits 0 to 5 of flags have no constant here.
constexpr quint8 PasswordProtectionFlag = 1u << 7;  // isPasswordProtectionSet
} // namespace PdmImage

#pragma pack(push, 1)

// Head of the image.
struct PdmOtherSettingsStruct
{
    // Sits in front of the checksummed range and is left untouched by otherToStruct;
    // updatePdmSettingsCrc writes it.
    quint32 settingsCrc;                    // crc32Mpeg2 of image bytes 4..40959
    // Loaded by fromStruct but never written by otherToStruct.
    quint32 pdmSerialNumber;
    quint8 ecuProtocol;                     // EcuProtocols
    quint8 canbusBaud;                      // CanbusBauds
    quint16 pwmFreq;                        // Hz, 0 = not set
    quint8 pdmOtherSettingConfigBits;       // PdmOtherSettingsConfigBits
    quint8 masterShutdownFunctionId;
    quint8 masterRetryFunctionId;
    quint8 pdmSleepFunctionId;
    // Bytes 16 to 18; the settings code neither reads nor writes them.
    quint8 reserved[3];
    // Only read by the application; otherToStruct leaves it as it is.
    quint8 flags;                           // bit 6 test settings, bit 7 password set
    quint8 passwordHash[PdmImage::PasswordHashSize]; // SHA-512 of the password
    char deviceName[PdmImage::NameSize];
    // Two 16-bit words; otherToStruct writes entries 0 and 1 in order.
    quint16 pdmsSerial[2];
    quint16 velmoSerial[2];
};

struct PdmOutputStruct
{
    char outputName[PdmImage::NameSize];
    quint32 configBits;                     // PdmOutputConfigBitsEnum
    quint16 inrushDelay;                    // ms
    quint8 maxInrushCurrent;                // A
    quint8 maxCurrent;                      // A
    quint8 minCurrent;
    quint8 retryCount;                      // 255 = unlimited
    quint16 retryDelay;                     // ms
    // Zeroed by the memset in outputsToStruct before each record is written.
    quint8 zero1[2];
    quint8 minDuty;                         // percent
    quint8 functionsCount;                  // valid entries of functionsOrder
    // Example: bit 0 joins children 0 and 1, so 16 children use bits 0 to 14.
    quint16 operatorsBetweenFunctions;      // bit j-1 set: AND between child j-1 and j
    quint8 functionsOrder[PdmImage::ChildrenCount];
    quint8 pwmFunctionsOrder[PdmImage::ChildrenCount];
    quint16 pwmFunctionsActiveBits;
    // Pads the record from 84 to 92 bytes.
    quint8 zero2[8];
};

// One logic function; also used unchanged in the dash's extra settings.
struct PdmFunctionStruct
{
    char functionName[PdmImage::FunctionNameSize];
    quint32 configBits;                     // PdmFunctionConfigBitsEnum; 0 = free slot
    quint8 inChannelType;                   // PdmFunctionsInChannelTypes
    quint8 inChannel;
    quint8 additionalInChannelType;
    quint8 additionalInChannel;
    quint16 trueDelayHystOrFlash;
    quint16 falseDelayHystOrFlash;
    quint16 constValueToCompareWith;
    quint16 additionalConstValueToCompareWith;
    quint16 constMaxValueToCompareWith;
    quint16 constMinValueToCompareWith;
    quint8 functionsCount;
    quint8 conditionOperator;               // PdmConditionsOperators
    quint16 operatorsBetweenFunctions;
    quint8 functionsOrder[PdmImage::ChildrenCount];
    quint8 currentStateOveride_InChannelType[4];
    quint8 listIndex;
    quint8 src_dev;
    // Pads the record from 86 to 88 bytes.
    quint8 zero[2];
};

struct PdmKeypadStruct
{
    quint8 ledsAndWs2812bBrightness;
    quint8 redColor;
    quint8 greenColor;
    quint8 blueColor;
    quint8 keypadConfigBits;
    quint8 keypadType;                      // DeviceModelId
    quint16 keypadSerial;
    // Sixteen names of 32 bytes each, 512 bytes from offset 8 to 520.
    char buttonsNames[PdmImage::KeypadButtonsCount][PdmImage::NameSize];
    quint8 doz124InputsConfig[PdmImage::KeypadInputsCount];
    char doz124InputsNames[PdmImage::KeypadInputsCount][PdmImage::NameSize];
    quint16 canId;
    quint16 redFunctionsActiveBits;
    quint16 greenFunctionsActiveBits;
    quint16 blueFunctionsActiveBits;
    // One byte per button for each of the three colours, 48 bytes in all.
    quint8 ledRedFunction[PdmImage::KeypadButtonsCount];
    quint8 ledGreenFunction[PdmImage::KeypadButtonsCount];
    quint8 ledBlueFunction[PdmImage::KeypadButtonsCount];
    // Pads the record from 1368 to 1456 bytes.
    quint8 reserved[88];
};

// Sections start at fixed offsets whatever their contents need: inputsConfig at 2048, outputs at
// 4096. The reserved gaps take up the rest.
struct PdmSettingsStruct
{
    PdmOtherSettingsStruct otherSettings;
    // Fills the space from the end of the 124-byte head up to 2048.
    quint8 reserved1[1924];
    quint16 inputsConfig[PdmImage::InputsCount];            // Doz124ModesBits per input
    // Fills from 2096 (2048 plus 24 inputs times 2 bytes) up to 2672.
    quint8 reserved2[576];
    char inputsNames[PdmImage::InputsCount][PdmImage::NameSize];
    // Fills from 3440 (2672 plus 24 names times 32 bytes) up to 4096.
    quint8 reserved3[656];
    PdmOutputStruct outputs[PdmImage::OutputsCount];
    PdmFunctionStruct functions[PdmImage::FunctionsCount];
    PdmKeypadStruct keypads[PdmImage::KeypadsCount];
    PdmCustomCanStruct customCan;
    // Runs from 34056 to 40960, the end of the image.
    quint8 reserved4[6904];
};

#pragma pack(pop)

// Each sum follows from the packed fields: 4 + 4 + 8 + 3 + 1 + 64 + 32 + 4 + 4 = 124.
static_assert(sizeof(PdmOtherSettingsStruct) == 124, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, pdmSerialNumber) == 4, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, ecuProtocol) == 8, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, canbusBaud) == 9, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, pwmFreq) == 10, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, pdmOtherSettingConfigBits) == 12, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, masterShutdownFunctionId) == 13, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, masterRetryFunctionId) == 14, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, pdmSleepFunctionId) == 15, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, reserved) == 16, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, flags) == 19, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, passwordHash) == 20, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, deviceName) == 84, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, pdmsSerial) == 116, "PdmOtherSettingsStruct");
static_assert(offsetof(PdmOtherSettingsStruct, velmoSerial) == 120, "PdmOtherSettingsStruct");

// The output record adds up as 32 + 4 + 6 + 2 + 2 + 2 + 2 + 16 + 16 + 2 + 8 = 92 bytes.
static_assert(sizeof(PdmOutputStruct) == 92, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, configBits) == 32, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, inrushDelay) == 36, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, maxInrushCurrent) == 38, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, maxCurrent) == 39, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, minCurrent) == 40, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, retryCount) == 41, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, retryDelay) == 42, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, zero1) == 44, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, minDuty) == 46, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, functionsCount) == 47, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, operatorsBetweenFunctions) == 48, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, functionsOrder) == 50, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, pwmFunctionsOrder) == 66, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, pwmFunctionsActiveBits) == 82, "PdmOutputStruct");
static_assert(offsetof(PdmOutputStruct, zero2) == 84, "PdmOutputStruct");

// A 40-byte name, then 48 bytes of fields from offset 40, makes 88.
static_assert(sizeof(PdmFunctionStruct) == 88, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, configBits) == 40, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, inChannelType) == 44, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, inChannel) == 45, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, additionalInChannelType) == 46, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, additionalInChannel) == 47, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, trueDelayHystOrFlash) == 48, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, falseDelayHystOrFlash) == 50, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, constValueToCompareWith) == 52, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, additionalConstValueToCompareWith) == 54, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, constMaxValueToCompareWith) == 56, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, constMinValueToCompareWith) == 58, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, functionsCount) == 60, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, conditionOperator) == 61, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, operatorsBetweenFunctions) == 62, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, functionsOrder) == 64, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, currentStateOveride_InChannelType) == 80, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, listIndex) == 84, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, src_dev) == 85, "PdmFunctionStruct");
static_assert(offsetof(PdmFunctionStruct, zero) == 86, "PdmFunctionStruct");

// The keypad record works out as 8 + 512 + 24 + 768 + 8 + 48 + 88 = 1456 bytes.
static_assert(sizeof(PdmKeypadStruct) == 1456, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, keypadConfigBits) == 4, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, keypadType) == 5, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, keypadSerial) == 6, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, buttonsNames) == 8, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, doz124InputsConfig) == 520, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, doz124InputsNames) == 544, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, canId) == 1312, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, redFunctionsActiveBits) == 1314, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, greenFunctionsActiveBits) == 1316, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, blueFunctionsActiveBits) == 1318, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, ledRedFunction) == 1320, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, ledGreenFunction) == 1336, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, ledBlueFunction) == 1352, "PdmKeypadStruct");
static_assert(offsetof(PdmKeypadStruct, reserved) == 1368, "PdmKeypadStruct");

// The section offsets chain: 4096 + 32 × 92 = 7040, then 7040 + 200 × 88 = 24640, then 24640 + 4 ×
// 1456 = 30464. The custom CAN section takes 3592 bytes up to 34056.
static_assert(offsetof(PdmSettingsStruct, reserved1) == 124, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, inputsConfig) == 2048, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, reserved2) == 2096, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, inputsNames) == 2672, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, reserved3) == 3440, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, outputs) == 4096, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, functions) == 7040, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, keypads) == 24640, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, customCan) == 30464, "PdmSettingsStruct");
static_assert(offsetof(PdmSettingsStruct, reserved4) == 34056, "PdmSettingsStruct");
