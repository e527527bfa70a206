#pragma once

#include "notifyingproperty.h"
#include "pdmsettingsstruct.h"
#include "recordfields.h"

#include <QList>
#include <QObject>
#include <QStringList>

// One keypad slot of the power module. Every property write that changes a
// value emits settingsChanged(). The list properties keep their lengths
// (16 button names, 24 additional inputs, 16 functions per colour); a write
// of a list of another length is refused.
class PdmKeypadConfig : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(quint8, ledsAndWs2812bBrightness, setLedsAndWs2812bBrightness, settingsChanged)
    NOTIFYING_PROPERTY(quint8, redColor, setRedColor, settingsChanged)
    NOTIFYING_PROPERTY(quint8, greenColor, setGreenColor, settingsChanged)
    NOTIFYING_PROPERTY(quint8, blueColor, setBlueColor, settingsChanged)
    NOTIFYING_PROPERTY(quint8, keypadConfigBits, setKeypadConfigBits, settingsChanged)
    NOTIFYING_PROPERTY(quint8, keypadType, setKeypadType, settingsChanged)
    NOTIFYING_PROPERTY(quint16, keypadSerial, setKeypadSerial, settingsChanged)
    Q_PROPERTY(QStringList buttonsNames READ buttonsNames WRITE setButtonsNames NOTIFY settingsChanged)
    Q_PROPERTY(QList<quint8> doz124InputsConfig READ doz124InputsConfig WRITE setDoz124InputsConfig NOTIFY settingsChanged)
    Q_PROPERTY(QStringList doz124InputsNames READ doz124InputsNames WRITE setDoz124InputsNames NOTIFY settingsChanged)
    NOTIFYING_PROPERTY(quint16, canId, setCanId, settingsChanged)
    NOTIFYING_PROPERTY(quint16, redFunctionsActiveBits, setRedFunctionsActiveBits, settingsChanged)
    NOTIFYING_PROPERTY(quint16, greenFunctionsActiveBits, setGreenFunctionsActiveBits, settingsChanged)
    NOTIFYING_PROPERTY(quint16, blueFunctionsActiveBits, setBlueFunctionsActiveBits, settingsChanged)
    Q_PROPERTY(QList<quint8> ledRedFunction READ ledRedFunction WRITE setLedRedFunction NOTIFY settingsChanged)
    Q_PROPERTY(QList<quint8> ledGreenFunction READ ledGreenFunction WRITE setLedGreenFunction NOTIFY settingsChanged)
    Q_PROPERTY(QList<quint8> ledBlueFunction READ ledBlueFunction WRITE setLedBlueFunction NOTIFY settingsChanged)

public:
    static constexpr int ButtonsCount = PdmImage::KeypadButtonsCount;   // 16
    static constexpr int InputsCount = PdmImage::KeypadInputsCount;     // 24

    explicit PdmKeypadConfig(QObject *parent = nullptr);

    QStringList buttonsNames() const { return m_buttonsNames; }
    void setButtonsNames(const QStringList &list);
    QList<quint8> doz124InputsConfig() const { return m_doz124InputsConfig; }
    void setDoz124InputsConfig(const QList<quint8> &list);
    QStringList doz124InputsNames() const { return m_doz124InputsNames; }
    void setDoz124InputsNames(const QStringList &list);
    QList<quint8> ledRedFunction() const { return m_ledRedFunction; }
    void setLedRedFunction(const QList<quint8> &list);
    QList<quint8> ledGreenFunction() const { return m_ledGreenFunction; }
    void setLedGreenFunction(const QList<quint8> &list);
    QList<quint8> ledBlueFunction() const { return m_ledBlueFunction; }
    void setLedBlueFunction(const QList<quint8> &list);

    // Writes every field into its place of the record; names are cut to
    // fit, the bytes behind their terminators and the record's reserved
    // tail keep what they held.
    void toStruct(PdmKeypadStruct &record) const;
    // Takes every field of the record, replacing list elements in place,
    // and emits settingsChanged() once.
    void fromStruct(const PdmKeypadStruct &record);
    static const RecordLayout &fieldLayout();

    // The members behind the list properties, which the record table reads
    // and writes directly (see RecordFields::FieldDescriptor::into).
    template <typename Self> static constexpr auto buttonsNames_member() { return &Self::m_buttonsNames; }
    template <typename Self> static constexpr auto doz124InputsConfig_member() { return &Self::m_doz124InputsConfig; }
    template <typename Self> static constexpr auto doz124InputsNames_member() { return &Self::m_doz124InputsNames; }
    template <typename Self> static constexpr auto ledRedFunction_member() { return &Self::m_ledRedFunction; }
    template <typename Self> static constexpr auto ledGreenFunction_member() { return &Self::m_ledGreenFunction; }
    template <typename Self> static constexpr auto ledBlueFunction_member() { return &Self::m_ledBlueFunction; }

signals:
    void settingsChanged();

private:
    QStringList m_buttonsNames;
    QList<quint8> m_doz124InputsConfig;
    QStringList m_doz124InputsNames;
    QList<quint8> m_ledRedFunction;
    QList<quint8> m_ledGreenFunction;
    QList<quint8> m_ledBlueFunction;
};
