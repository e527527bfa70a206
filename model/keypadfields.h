#pragma once

#include "recordfields.h"

// The fields the dash's and the power module's keypad records share, in
// record order: the lights, identity and button names before the power
// module's additional inputs, the CAN id and button LEDs after them. FIELD
// is RECORD_FIELD (read and written through the properties) or
// RECORD_MEMBER (straight into the owner's members).
#define KEYPAD_HEAD_FIELDS(FIELD, Record)    \
    FIELD(Record, ledsAndWs2812bBrightness), \
    FIELD(Record, redColor),                 \
    FIELD(Record, greenColor),               \
    FIELD(Record, blueColor),                \
    FIELD(Record, keypadConfigBits),         \
    FIELD(Record, keypadType),               \
    FIELD(Record, keypadSerial),             \
    FIELD(Record, buttonsNames)

#define KEYPAD_TAIL_FIELDS(FIELD, Record)    \
    FIELD(Record, canId).range(0, 0x7FF),    \
    FIELD(Record, redFunctionsActiveBits),   \
    FIELD(Record, greenFunctionsActiveBits), \
    FIELD(Record, blueFunctionsActiveBits),  \
    FIELD(Record, ledRedFunction),           \
    FIELD(Record, ledGreenFunction),         \
    FIELD(Record, ledBlueFunction)
