#include "dashfactory.h"

#include "dashrecords.h"
#include "fixedtext.h"

#include <cstring>

namespace DashFactory {

// Offsets within CommonSettingsStruct; skins 1..9 and every field not
// listed are 0.
const CommonField commonFields[] = {
    {1, 1, 3},                  // can1BaudId: 1 Mbit/s
    {2, 1, 4},                  // currEcuProtocol
    {3, 1, 1},                  // isRu
    // skin 0's 24 skin settings bytes
    {4, 1, 5}, {5, 1, 11}, {6, 1, 0}, {7, 1, 4}, {8, 1, 4}, {9, 1, 12}, {10, 1, 12},
    {11, 1, 6}, {12, 1, 6}, {13, 1, 6}, {14, 1, 6}, {15, 1, 6}, {16, 1, 6},
    {17, 1, 1}, {18, 1, 1},
    {244, 1, 50},               // ewp_minDuty
    {245, 1, 90},               // ewp_TargetTemp
    {246, 2, 3500},             // ewp_PID_Kp
    {248, 2, 20},               // ewp_PID_Ki
    {250, 2, 2000},             // ewp_PID_Kd
    {252, 1, 20},               // lcdPwmDuty
    {253, 1, 0},                // shiftLightPwmDuty
    {254, 1, 3},                // autoBrightness
    {255, 1, 100},              // lightSensorSensivity
    {268, 1, 1},                // settingsVer
    {280, 4, 1000}, {284, 4, 1000}, {288, 4, 1000}, {292, 4, 1000}, // inputCaptureCorrection
    {296, 2, 5},                // gearsCount
    {298, 2, 3900},             // diffRatio
    {300, 4, 118375},           // wheelCircleLenght
    {304, 2, 3251}, {306, 2, 1955}, {308, 2, 1310}, {310, 2, 1000}, {312, 2, 753},
    {314, 2, 500}, {316, 2, 500}, {318, 2, 500}, {320, 2, 500}, {322, 2, 500},
    {324, 2, 500}, {326, 2, 500}, {328, 2, 500}, {330, 2, 500}, {332, 2, 500},
    {334, 2, 500}, {336, 2, 500}, {338, 2, 500}, {340, 2, 500}, {342, 2, 500},
    {344, 2, 500}, {346, 2, 500}, {348, 2, 500}, {350, 2, 500},  // gearRatios
    {356, 1, 1}, {357, 1, 3}, {358, 1, 100}, {359, 1, 90}, {360, 1, 10},   // fan output 1
    {361, 1, 1}, {362, 1, 2}, {363, 1, 120}, {364, 1, 110}, {365, 1, 10},  // fan output 2
    {366, 1, 0}, {367, 1, 0}, {368, 1, 100}, {369, 1, 90}, {370, 1, 10},   // fan output 3
    {494, 2, 1470},             // fuelType_stoichiometry
    // logging record at 496
    {496, 1, 0x1E},             // config: ring, triggers above, both; logging off
    {497, 1, 30},               // rateHz
    {498, 1, 3},                // maxFilesCount
    {499, 1, 2},                // logFileSizeMB
    {500, 1, 10},               // logPauseDelay
    {504, 1, 16},               // logTrigger1SourceId: engine rpm
    {505, 1, 17},               // logTrigger2SourceId: speed
    {508, 2, 3000},             // trigger1Value
    {510, 2, 40},               // trigger2Value
    // oilPressWarningLevels at 592
    {592, 2, 80}, {594, 2, 100}, {596, 2, 200}, {598, 2, 200}, {600, 2, 250},
    {602, 2, 300}, {604, 2, 350}, {606, 2, 400}, {608, 2, 400}, {610, 2, 400},
    {612, 2, 400}, {614, 2, 400}, {616, 2, 400}, {618, 2, 400}, {620, 2, 400},
    {622, 2, 400}, {624, 2, 400},
    // GPS record at 648
    {678, 2, 2},                // configBits: one-foot roll-out
};
const int commonFieldsCount = int(sizeof(commonFields) / sizeof(commonFields[0]));

void writeCommonSettings(CommonSettingsStruct &record, quint16 offsetFromUtcSeconds)
{
    auto *bytes = reinterpret_cast<quint8 *>(&record);
    for (int i = 0; i < commonFieldsCount; ++i) {
        const CommonField &f = commonFields[i];
        for (int b = 0; b < f.size; ++b)
            bytes[f.offset + b] = quint8(f.value >> (8 * b));
    }
    record.offsetFromUtc_seconds = offsetFromUtcSeconds;
}

void writeCustomAnalogSensor0(CustomAnalogSensorStruct &record)
{
    FixedText::write(record.name, QStringLiteral("Бак"));
    record.sensorType = 3;      // TableResistance_CustomAnalogType
    record.tableSize = 2;
    record.analogTable[0][0] = 0.0f;
    record.analogTable[0][1] = 90.0f;
    record.analogTable[1][0] = 100.0f;
    record.analogTable[1][1] = 0.0f;
}

} // namespace DashFactory
