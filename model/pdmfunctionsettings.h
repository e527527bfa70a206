#pragma once

#include "notifyingproperty.h"
#include "objectwithchildfunctions.h"
#include "recordfields.h"

#include <QString>

struct PdmFunctionStruct;

// One logic function of the power module (also used for the dash's own logic
// functions). Every number is published as int, the configuration bits as
// double (types the QML tools know); a value wider than its field keeps only
// the bits that fit.
class PdmFunctionSettings : public ObjectWithChildFunctions
{
    Q_OBJECT
    NOTIFYING_PROPERTY(QString, functionName, setFunctionName, settingsChanged)
    Q_PROPERTY(double configBits READ configBits WRITE setConfigBitsNumber NOTIFY settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, inChannelType, setInChannelType, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, inChannel, setInChannel, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, additionalInChannelType, setAdditionalInChannelType, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, additionalInChannel, setAdditionalInChannel, settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, trueDelayHystOrFlash, setTrueDelayHystOrFlash, settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, falseDelayHystOrFlash, setFalseDelayHystOrFlash, settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, constValueToCompareWith, setConstValueToCompareWith, settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, additionalConstValueToCompareWith, setAdditionalConstValueToCompareWith, settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, constMaxValueToCompareWith, setConstMaxValueToCompareWith, settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, constMinValueToCompareWith, setConstMinValueToCompareWith, settingsChanged)
    Q_PROPERTY(int functionsCount READ functionsCount WRITE setFunctionsCount NOTIFY settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, conditionOperator, setConditionOperator, settingsChanged)
    Q_PROPERTY(int operatorsBetweenFunctions READ operatorsBetweenFunctions WRITE setOperatorsBetweenFunctions NOTIFY settingsChanged)
    Q_PROPERTY(QList<uint8_t> functionsOrder READ functionsOrder WRITE setFunctionsOrder NOTIFY settingsChanged)
    // Always 4 entries.
    NORMALIZED_PROPERTY(QList<uint8_t>, currentStateOveride_InChannelType, setCurrentStateOveride_InChannelType,
                        settingsChanged, fourInputs)
    NARROWED_PROPERTY(int, uint8_t, listIndex, setListIndex, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, src_dev, setSrc_dev, settingsChanged)

public:
    static constexpr int OverrideInputs = 4;

    explicit PdmFunctionSettings(QObject *parent = nullptr);


    void setConfigBitsUint(uint value) { setConfigBits(uint32_t(value)); }


    bool isGlobal() const;
    bool isCounter() const;
    bool isInternal() const;

    // Record copies. fromStruct takes every field of the record and then
    // emits settingsChanged() once; toStruct writes every field (the
    // name cut to its 40-byte field) and leaves the spare bytes alone.
    void fromStruct(const PdmFunctionStruct &record);
    void toStruct(PdmFunctionStruct &record) const;
    static const RecordLayout &fieldLayout();

    // Stores without change signals (list order and counter numbering).
    void storeListIndex(uint8_t value) { m_listIndex = value; }
    void storeCounterNumber(uint16_t value) { m_additionalConstValueToCompareWith = value; }

public slots:
    void reset();

private:
    static QList<uint8_t> fourInputs(const QList<uint8_t> &list) { return fitted(list, OverrideInputs); }

    friend class PdmSettings;
};
