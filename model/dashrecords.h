/*
 * Fixes the byte layout of each dash record in packed structs and pins it with static_asserts on
 * sizes and field offsets, so a field added, removed or resized fails the build instead of
 * shifting every later byte. The image offsets in dashimage.h are derived from these sizes and
 * assert against them in turn, and the factory table in dashfactory.cpp writes by raw offset into
 * CommonSettingsStruct. A change here therefore has to be matched in both places. The dash reads
 * the same bytes, so fields are only renamed, never moved.
 */
#pragma once

#include "framecodec.h"   // little-endian check of the packed records

#include <QtGlobal>
#include <cstddef>

// Byte layouts of the dash settings image's records that the common settings,
// skin cells, custom analog sensors, lamps, actions and keypads live in.
// Little-endian and packed; every field the dash reads has its offset fixed.

#pragma pack(push, 1)

// Sensor id shown by each cell: [skin 0..9][screen mode 0..5][cell 0..33].
struct SkinsPosStruct
{
    // 10 x 6 x 34 = 2040 bytes; the factory writer fills only [0][mode][0..14].
    quint8 cells[10][6][34];
};

struct LogsSettingsStruct
{
    // The factory value is 0x1E with the on/off bit clear; logsSettingsVerdict tests only that
    // bit.
    quint8 config;                 // LogsConfig bits
    quint8 rateHz;
    quint8 maxFilesCount;
    quint8 logFileSizeMB;
    quint8 logPauseDelay;
    // Keeps the trigger source ids at offsets 8 and 9.
    quint8 notUsed5[3];            // the dash's own bytes
    quint8 logTrigger1SourceId;
    quint8 logTrigger2SourceId;
    // Example: module id 203 sets bit 3.
    quint16 modules;               // bit (id - 200) per VelmoModules id
    quint16 trigger1Value;
    quint16 trigger2Value;
    quint32 stdSensors;
    quint32 customSensors;
};

struct GpsAccelerationMeasureStruct
{
    // 4 x 2 x 2 = 16 bytes, which places userDistanceRanges at 16.
    quint16 userSpeedRanges[4][2];     // [range][from, to]
    quint16 userDistanceRanges[3][2];
    quint16 userBreakingSpeed;
    // Common offset 678 = 648 + 30; the factory table writes 2 here.
    quint16 configBits;                // GpsModuleConfigBits
    qint16 accXCalibrationValue;
    qint16 accYCalibrationValue;
    qint16 accZCalibrationValue;
    // Pads to offset 40 so the three floats follow at 40, 44 and 48.
    quint8 notUsed38[2];
    float startPointLat;
    float startPointLon;
    float startPointCourse;
};

struct CommonSettingsStruct
{
    // No factory entry, so a default image starts at skin 0; currentSkin maps values of 10 or more
    // to 0.
    quint8 currSkin;
    // Signed so that the -1 entries of ecuDefaultCanBaud can be stored unchanged.
    qint8 can1BaudId;                  // CanbusBauds
    quint8 currEcuProtocol;            // EcuProtocols
    quint8 isRu;
    // 10 x 24 = 240 bytes, offsets 4..243; checkLoadedImage raises skin 0's ModesCount byte to at
    // least 5.
    quint8 skinsSettings[10][24];      // by SkinSettingsIndexes
    quint8 ewp_minDuty;
    quint8 ewp_TargetTemp;
    quint16 ewp_PID_Kp;
    quint16 ewp_PID_Ki;
    quint16 ewp_PID_Kd;
    quint8 lcdPwmDuty;
    quint8 shiftLightPwmDuty;
    quint8 autoBrightness;
    quint8 lightSensorSensivity;
    quint32 animationsOnOff;
    quint32 tripA;
    quint32 tripB;
    // checkLoadedImage sets this to 1; a stored 0 also triggers the default CAN baud for the ECU
    // protocol.
    quint8 settingsVer;
    quint8 notUsed269;
    quint16 velmoSerialNum;
    quint16 secondVelmoSerialNum;
    quint8 notUsed274[2];
    // Only 16 bits, so the computer's offset is kept as its low 16 bits.
    quint16 offsetFromUtc_seconds;
    // Each byte holds a lamp index in bits 0..6, a skip flag in bit 6 and the inverse plus pull-up
    // choice in bit 7; they move to extra port channels 0 and 3.
    quint8 inputExtraPortAssigment[2];
    // Factory value 1000 each; copied as a whole into the extra block when old settings are
    // transferred.
    quint32 inputCaptureCorrection[4];
    quint16 gearsCount;
    quint16 diffRatio;
    quint32 wheelCircleLenght;
    quint16 gearRatios[24];
    // Byte i becomes a lamp driven by the dash's own input channel 4 + i.
    quint8 inputPortAssigment[4];
    quint8 fansSettings[3][5];         // by OutputConfigIndexes
    quint8 fuelLevelApproxTime;
    char userLabel[32];
    char userLogin[32];
    quint8 userPasswordHash[32];
    quint8 preservedBlock1[12];
    quint8 preservedBlock2[12];
    quint16 fuelPressDiffBoost;
    // Valid range 1..5000 in checkLoadedImage; the factory value is 1470.
    quint16 fuelType_stoichiometry;
    LogsSettingsStruct logsSettings;
    // 56 bytes, so the I/O16 module bytes start at 576.
    quint8 notUsed520[56];
    // Byte i becomes a lamp on I/O16 expander channel i, with the same bit layout as the port
    // bytes.
    quint8 input16ChannelModuleSettings[16];
    // 20 x 2 = 40 bytes at 592..631; the factory table writes the first 17 and leaves the last 3
    // at 0.
    quint16 oilPressWarningLevels[20];
    quint8 output3ChannelModuleSettings[3][5];
    quint8 egt2canSensorsCount;
    // 52 bytes at 648..699, ending where notUsed700 starts.
    GpsAccelerationMeasureStruct gpsAccelerationMeasureSettings;
    quint8 notUsed700[20];
    char deviceName[32];
    quint16 pdmsSerial[3];
    // 218 bytes bring the record to 976, where the checksum starts.
    quint8 notUsed758[218];
    // Last in the record so the checksum covers every other byte; any write to the record must be
    // followed by resealing, which is why the load checks seal last.
    quint32 commonCrc;                 // crc32Mpeg2 of bytes 0..975
};

struct CustomAnalogSensorStruct
{
    char name[32];
    quint8 sensorType;                 // CustomAnalogSensorTypes
    // Rows of analogTable in use, out of 32; the factory record 0 uses 2.
    quint8 tableSize;
    quint16 rangeTolerance;
    quint8 dashOwn36[4];               // the dash's own bytes
    float linearA;
    float linearB;
    // 32 x 2 floats = 256 bytes at 48..303; factory row 0 is {0, 90} and row 1 is {100, 0}.
    float analogTable[32][2];          // [row][value, input]
};

// One lamp or one built-in action: the input that drives it.
struct LampStruct
{
    quint8 inChannelType;              // PdmFunctionsInChannelTypes
    quint8 inChannel;
    // The old-settings transfer sets or clears both bits together.
    quint8 flags;                      // bit 0 inverse, bit 1 pull-up
    quint8 reserved;
};
using ActionStruct = LampStruct;

struct VelmoKeypadStruct
{
    quint8 ledsAndWs2812bBrightness;
    quint8 redColor;
    quint8 greenColor;
    quint8 blueColor;
    quint8 keypadConfigBits;
    quint8 keypadType;                 // DeviceModelId
    quint16 keypadSerial;
    // 16 x 32 = 512 bytes at 8..519, which places canId at 520.
    char buttonsNames[16][32];
    quint16 canId;
    quint16 redFunctionsActiveBits;
    quint16 greenFunctionsActiveBits;
    quint16 blueFunctionsActiveBits;
    // One byte per button; the three arrays end at 576, the record size.
    quint8 ledRedFunction[16];
    quint8 ledGreenFunction[16];
    quint8 ledBlueFunction[16];
};

#pragma pack(pop)

// The skin block's size is the first image offset, so this ties the layout to SensorsOffset =
// 2040.
static_assert(sizeof(SkinsPosStruct) == 2040, "skin cells");

static_assert(sizeof(LogsSettingsStruct) == 24, "logging record");
static_assert(offsetof(LogsSettingsStruct, logPauseDelay) == 4, "layout");
static_assert(offsetof(LogsSettingsStruct, logTrigger1SourceId) == 8, "layout");
static_assert(offsetof(LogsSettingsStruct, modules) == 10, "layout");
static_assert(offsetof(LogsSettingsStruct, trigger1Value) == 12, "layout");
static_assert(offsetof(LogsSettingsStruct, trigger2Value) == 14, "layout");
static_assert(offsetof(LogsSettingsStruct, stdSensors) == 16, "layout");
static_assert(offsetof(LogsSettingsStruct, customSensors) == 20, "layout");

static_assert(sizeof(GpsAccelerationMeasureStruct) == 52, "GPS record");
static_assert(offsetof(GpsAccelerationMeasureStruct, userDistanceRanges) == 16, "layout");
static_assert(offsetof(GpsAccelerationMeasureStruct, userBreakingSpeed) == 28, "layout");
static_assert(offsetof(GpsAccelerationMeasureStruct, configBits) == 30, "layout");
static_assert(offsetof(GpsAccelerationMeasureStruct, accXCalibrationValue) == 32, "layout");
static_assert(offsetof(GpsAccelerationMeasureStruct, accZCalibrationValue) == 36, "layout");
static_assert(offsetof(GpsAccelerationMeasureStruct, startPointLat) == 40, "layout");
static_assert(offsetof(GpsAccelerationMeasureStruct, startPointLon) == 44, "layout");
static_assert(offsetof(GpsAccelerationMeasureStruct, startPointCourse) == 48, "layout");

// 980 bytes: 976 of settings plus the 4-byte checksum.
static_assert(sizeof(CommonSettingsStruct) == 980, "common settings record");
static_assert(offsetof(CommonSettingsStruct, skinsSettings) == 4, "layout");
static_assert(offsetof(CommonSettingsStruct, ewp_minDuty) == 244, "layout");
static_assert(offsetof(CommonSettingsStruct, ewp_PID_Kp) == 246, "layout");
static_assert(offsetof(CommonSettingsStruct, ewp_PID_Kd) == 250, "layout");
static_assert(offsetof(CommonSettingsStruct, lcdPwmDuty) == 252, "layout");
static_assert(offsetof(CommonSettingsStruct, lightSensorSensivity) == 255, "layout");
static_assert(offsetof(CommonSettingsStruct, animationsOnOff) == 256, "layout");
static_assert(offsetof(CommonSettingsStruct, tripA) == 260, "layout");
static_assert(offsetof(CommonSettingsStruct, tripB) == 264, "layout");
static_assert(offsetof(CommonSettingsStruct, settingsVer) == 268, "layout");
static_assert(offsetof(CommonSettingsStruct, velmoSerialNum) == 270, "layout");
static_assert(offsetof(CommonSettingsStruct, secondVelmoSerialNum) == 272, "layout");
static_assert(offsetof(CommonSettingsStruct, offsetFromUtc_seconds) == 276, "layout");
static_assert(offsetof(CommonSettingsStruct, inputExtraPortAssigment) == 278, "layout");
static_assert(offsetof(CommonSettingsStruct, inputCaptureCorrection) == 280, "layout");
static_assert(offsetof(CommonSettingsStruct, gearsCount) == 296, "layout");
static_assert(offsetof(CommonSettingsStruct, diffRatio) == 298, "layout");
static_assert(offsetof(CommonSettingsStruct, wheelCircleLenght) == 300, "layout");
static_assert(offsetof(CommonSettingsStruct, gearRatios) == 304, "layout");
static_assert(offsetof(CommonSettingsStruct, inputPortAssigment) == 352, "layout");
static_assert(offsetof(CommonSettingsStruct, fansSettings) == 356, "layout");
static_assert(offsetof(CommonSettingsStruct, fuelLevelApproxTime) == 371, "layout");
static_assert(offsetof(CommonSettingsStruct, userLabel) == 372, "layout");
static_assert(offsetof(CommonSettingsStruct, userLogin) == 404, "layout");
static_assert(offsetof(CommonSettingsStruct, userPasswordHash) == 436, "layout");
static_assert(offsetof(CommonSettingsStruct, preservedBlock1) == 468, "layout");
static_assert(offsetof(CommonSettingsStruct, preservedBlock2) == 480, "layout");
static_assert(offsetof(CommonSettingsStruct, fuelPressDiffBoost) == 492, "layout");
static_assert(offsetof(CommonSettingsStruct, fuelType_stoichiometry) == 494, "layout");
static_assert(offsetof(CommonSettingsStruct, logsSettings) == 496, "layout");
static_assert(offsetof(CommonSettingsStruct, notUsed520) == 520, "layout");
static_assert(offsetof(CommonSettingsStruct, input16ChannelModuleSettings) == 576, "layout");
static_assert(offsetof(CommonSettingsStruct, oilPressWarningLevels) == 592, "layout");
static_assert(offsetof(CommonSettingsStruct, output3ChannelModuleSettings) == 632, "layout");
static_assert(offsetof(CommonSettingsStruct, egt2canSensorsCount) == 647, "layout");
static_assert(offsetof(CommonSettingsStruct, gpsAccelerationMeasureSettings) == 648, "layout");
static_assert(offsetof(CommonSettingsStruct, notUsed700) == 700, "layout");
static_assert(offsetof(CommonSettingsStruct, deviceName) == 720, "layout");
static_assert(offsetof(CommonSettingsStruct, pdmsSerial) == 752, "layout");
static_assert(offsetof(CommonSettingsStruct, notUsed758) == 758, "layout");
// 976 = 980 - 4, so nothing may follow the checksum.
static_assert(offsetof(CommonSettingsStruct, commonCrc) == 976, "layout");

static_assert(sizeof(CustomAnalogSensorStruct) == 304, "custom analog record");
static_assert(offsetof(CustomAnalogSensorStruct, sensorType) == 32, "layout");
static_assert(offsetof(CustomAnalogSensorStruct, tableSize) == 33, "layout");
static_assert(offsetof(CustomAnalogSensorStruct, rangeTolerance) == 34, "layout");
static_assert(offsetof(CustomAnalogSensorStruct, dashOwn36) == 36, "layout");
static_assert(offsetof(CustomAnalogSensorStruct, linearA) == 40, "layout");
static_assert(offsetof(CustomAnalogSensorStruct, linearB) == 44, "layout");
static_assert(offsetof(CustomAnalogSensorStruct, analogTable) == 48, "layout");

static_assert(sizeof(LampStruct) == 4, "lamp and action record");
static_assert(offsetof(LampStruct, flags) == 2, "layout");

// 560 + 16 = 576, so the three LED arrays close the record with no padding.
static_assert(sizeof(VelmoKeypadStruct) == 576, "keypad record");
static_assert(offsetof(VelmoKeypadStruct, keypadSerial) == 6, "layout");
static_assert(offsetof(VelmoKeypadStruct, buttonsNames) == 8, "layout");
static_assert(offsetof(VelmoKeypadStruct, canId) == 520, "layout");
static_assert(offsetof(VelmoKeypadStruct, redFunctionsActiveBits) == 522, "layout");
static_assert(offsetof(VelmoKeypadStruct, greenFunctionsActiveBits) == 524, "layout");
static_assert(offsetof(VelmoKeypadStruct, blueFunctionsActiveBits) == 526, "layout");
static_assert(offsetof(VelmoKeypadStruct, ledRedFunction) == 528, "layout");
static_assert(offsetof(VelmoKeypadStruct, ledGreenFunction) == 544, "layout");
static_assert(offsetof(VelmoKeypadStruct, ledBlueFunction) == 560, "layout");
