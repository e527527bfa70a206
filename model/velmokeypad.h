#pragma once

#include "notifyingproperty.h"
#include "recordfields.h"
#include "recordlists.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <cstdint>

#include "dashrecords.h"

// One of the dash's two CAN keypads: model, CAN id and serial, switches,
// backlight colour and brightness, the names of its 16 buttons and, per
// button, the logic functions that light its red, green and blue LEDs.
// Mirrors a 576-byte record of the extra settings block.
class VelmoKeypad : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(uint8_t, ledsAndWs2812bBrightness, setLedsAndWs2812bBrightness, settingsChanged)
    NOTIFYING_PROPERTY(uint8_t, redColor, setRedColor, settingsChanged)
    NOTIFYING_PROPERTY(uint8_t, greenColor, setGreenColor, settingsChanged)
    NOTIFYING_PROPERTY(uint8_t, blueColor, setBlueColor, settingsChanged)
    NOTIFYING_PROPERTY(uint8_t, keypadConfigBits, setKeypadConfigBits, settingsChanged)
    NOTIFYING_PROPERTY(uint8_t, keypadType, setKeypadType, settingsChanged)
    NOTIFYING_PROPERTY(uint16_t, keypadSerial, setKeypadSerial, settingsChanged)
    NOTIFYING_PROPERTY(QStringList, buttonsNames, setButtonsNames, settingsChanged)
    NOTIFYING_PROPERTY(uint16_t, canId, setCanId, settingsChanged)
    NOTIFYING_PROPERTY(uint16_t, redFunctionsActiveBits, setRedFunctionsActiveBits, settingsChanged)
    NOTIFYING_PROPERTY(uint16_t, greenFunctionsActiveBits, setGreenFunctionsActiveBits, settingsChanged)
    NOTIFYING_PROPERTY(uint16_t, blueFunctionsActiveBits, setBlueFunctionsActiveBits, settingsChanged)
    NORMALIZED_PROPERTY(QVariantList, ledRedFunction, setLedRedFunction, settingsChanged, RecordLists::normalized<quint8>)
    NORMALIZED_PROPERTY(QVariantList, ledGreenFunction, setLedGreenFunction, settingsChanged, RecordLists::normalized<quint8>)
    NORMALIZED_PROPERTY(QVariantList, ledBlueFunction, setLedBlueFunction, settingsChanged, RecordLists::normalized<quint8>)

public:
    static constexpr int ButtonsCount = 16;

    // Factory identity given to a keypad record without model or CAN id.
    static constexpr uint8_t FactoryBrightness = 0xF6;
    static constexpr uint8_t FactoryColor = 255;
    static constexpr uint8_t FactoryConfigBit = 0x02;
    static constexpr uint8_t FactoryType = 8;           // Device_Keypad7
    static constexpr uint16_t FactorySerial = 0xFFFF;
    static constexpr uint16_t FactoryCanId = 0x118;

    explicit VelmoKeypad(QObject *parent = nullptr);


    // Reads the record; a record with CAN id 0 or model 0 gets the factory
    // identity (names, active bits and LED functions stay as read). Emits
    // settingsChanged() once.
    void fromStruct(const VelmoKeypadStruct *record);
    // Writes every field; names by the name-field rule, exactly 16 names and
    // 16 entries per LED list (missing ones as empty text or 0).
    void toStruct(VelmoKeypadStruct *record) const;
    // Writes the factory identity into an otherwise untouched record
    // (bytes 0..7 and the CAN id).
    static void writeFactoryIdentity(VelmoKeypadStruct *record);
    static const RecordLayout &fieldLayout();

signals:
    void settingsChanged();
};
