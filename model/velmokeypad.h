#pragma once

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
    Q_PROPERTY(uint8_t ledsAndWs2812bBrightness READ ledsAndWs2812bBrightness WRITE setLedsAndWs2812bBrightness NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t redColor READ redColor WRITE setRedColor NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t greenColor READ greenColor WRITE setGreenColor NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t blueColor READ blueColor WRITE setBlueColor NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t keypadConfigBits READ keypadConfigBits WRITE setKeypadConfigBits NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t keypadType READ keypadType WRITE setKeypadType NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t keypadSerial READ keypadSerial WRITE setKeypadSerial NOTIFY settingsChanged)
    Q_PROPERTY(QStringList buttonsNames READ buttonsNames WRITE setButtonsNames NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t canId READ canId WRITE setCanId NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t redFunctionsActiveBits READ redFunctionsActiveBits WRITE setRedFunctionsActiveBits NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t greenFunctionsActiveBits READ greenFunctionsActiveBits WRITE setGreenFunctionsActiveBits NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t blueFunctionsActiveBits READ blueFunctionsActiveBits WRITE setBlueFunctionsActiveBits NOTIFY settingsChanged)
    Q_PROPERTY(QVariantList ledRedFunction READ ledRedFunction WRITE setLedRedFunction NOTIFY settingsChanged)
    Q_PROPERTY(QVariantList ledGreenFunction READ ledGreenFunction WRITE setLedGreenFunction NOTIFY settingsChanged)
    Q_PROPERTY(QVariantList ledBlueFunction READ ledBlueFunction WRITE setLedBlueFunction NOTIFY settingsChanged)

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

    uint8_t ledsAndWs2812bBrightness() const { return m_ledsAndWs2812bBrightness; }
    void setLedsAndWs2812bBrightness(uint8_t newValue) { if (m_ledsAndWs2812bBrightness != newValue) { m_ledsAndWs2812bBrightness = newValue; emit settingsChanged(); } }
    uint8_t redColor() const { return m_redColor; }
    void setRedColor(uint8_t newValue) { if (m_redColor != newValue) { m_redColor = newValue; emit settingsChanged(); } }
    uint8_t greenColor() const { return m_greenColor; }
    void setGreenColor(uint8_t newValue) { if (m_greenColor != newValue) { m_greenColor = newValue; emit settingsChanged(); } }
    uint8_t blueColor() const { return m_blueColor; }
    void setBlueColor(uint8_t newValue) { if (m_blueColor != newValue) { m_blueColor = newValue; emit settingsChanged(); } }
    uint8_t keypadConfigBits() const { return m_keypadConfigBits; }
    void setKeypadConfigBits(uint8_t newValue) { if (m_keypadConfigBits != newValue) { m_keypadConfigBits = newValue; emit settingsChanged(); } }
    uint8_t keypadType() const { return m_keypadType; }
    void setKeypadType(uint8_t newValue) { if (m_keypadType != newValue) { m_keypadType = newValue; emit settingsChanged(); } }
    uint16_t keypadSerial() const { return m_keypadSerial; }
    void setKeypadSerial(uint16_t newValue) { if (m_keypadSerial != newValue) { m_keypadSerial = newValue; emit settingsChanged(); } }
    QStringList buttonsNames() const { return m_buttonsNames; }
    void setButtonsNames(const QStringList &newValue) { if (m_buttonsNames != newValue) { m_buttonsNames = newValue; emit settingsChanged(); } }
    uint16_t canId() const { return m_canId; }
    void setCanId(uint16_t newValue) { if (m_canId != newValue) { m_canId = newValue; emit settingsChanged(); } }
    uint16_t redFunctionsActiveBits() const { return m_redFunctionsActiveBits; }
    void setRedFunctionsActiveBits(uint16_t newValue) { if (m_redFunctionsActiveBits != newValue) { m_redFunctionsActiveBits = newValue; emit settingsChanged(); } }
    uint16_t greenFunctionsActiveBits() const { return m_greenFunctionsActiveBits; }
    void setGreenFunctionsActiveBits(uint16_t newValue) { if (m_greenFunctionsActiveBits != newValue) { m_greenFunctionsActiveBits = newValue; emit settingsChanged(); } }
    uint16_t blueFunctionsActiveBits() const { return m_blueFunctionsActiveBits; }
    void setBlueFunctionsActiveBits(uint16_t newValue) { if (m_blueFunctionsActiveBits != newValue) { m_blueFunctionsActiveBits = newValue; emit settingsChanged(); } }
    QVariantList ledRedFunction() const { return m_ledRedFunction; }
    void setLedRedFunction(const QVariantList &newValue);
    QVariantList ledGreenFunction() const { return m_ledGreenFunction; }
    void setLedGreenFunction(const QVariantList &newValue);
    QVariantList ledBlueFunction() const { return m_ledBlueFunction; }
    void setLedBlueFunction(const QVariantList &newValue);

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

signals:
    void settingsChanged();

private:
    uint8_t m_ledsAndWs2812bBrightness = 0;
    uint8_t m_redColor = 0;
    uint8_t m_greenColor = 0;
    uint8_t m_blueColor = 0;
    uint8_t m_keypadConfigBits = 0;
    uint8_t m_keypadType = 0;
    uint16_t m_keypadSerial = 0;
    QStringList m_buttonsNames;
    uint16_t m_canId = 0;
    uint16_t m_redFunctionsActiveBits = 0;
    uint16_t m_greenFunctionsActiveBits = 0;
    uint16_t m_blueFunctionsActiveBits = 0;
    QVariantList m_ledRedFunction;
    QVariantList m_ledGreenFunction;
    QVariantList m_ledBlueFunction;
};
