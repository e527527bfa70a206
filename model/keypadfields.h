#pragma once

#include "recordfields.h"

// The fields the dash's and the power module's keypad records share, in
// record order: the lights, identity and button names before the power
// module's additional inputs, the CAN id and button LEDs after them.
#define KEYPAD_HEAD_FIELDS(Record)                 \
    RECORD_FIELD(Record, ledsAndWs2812bBrightness), \
    RECORD_FIELD(Record, redColor),                 \
    RECORD_FIELD(Record, greenColor),               \
    RECORD_FIELD(Record, blueColor),                \
    RECORD_FIELD(Record, keypadConfigBits),         \
    RECORD_FIELD(Record, keypadType),               \
    RECORD_FIELD(Record, keypadSerial),             \
    RECORD_FIELD(Record, buttonsNames)

#define KEYPAD_TAIL_FIELDS(Record)                  \
    RECORD_FIELD(Record, canId).range(0, 0x7FF),    \
    RECORD_FIELD(Record, redFunctionsActiveBits),   \
    RECORD_FIELD(Record, greenFunctionsActiveBits), \
    RECORD_FIELD(Record, blueFunctionsActiveBits),  \
    RECORD_FIELD(Record, ledRedFunction),           \
    RECORD_FIELD(Record, ledGreenFunction),         \
    RECORD_FIELD(Record, ledBlueFunction)
