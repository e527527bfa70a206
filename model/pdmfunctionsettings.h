#pragma once

#include "objectwithchildfunctions.h"
#include "recordfields.h"

#include <QString>

struct PdmFunctionStruct;

// One logic function of the power module (also used for the dash's own logic
// functions). Every number is published as uint; a value wider than its
// field keeps only the bits that fit.
class PdmFunctionSettings : public ObjectWithChildFunctions
{
    Q_OBJECT
    Q_PROPERTY(QString functionName READ functionName WRITE setFunctionName NOTIFY settingsChanged)
    Q_PROPERTY(uint configBits READ configBits WRITE setConfigBitsUint NOTIFY settingsChanged)
    Q_PROPERTY(uint inChannelType READ inChannelType WRITE setInChannelType NOTIFY settingsChanged)
    Q_PROPERTY(uint inChannel READ inChannel WRITE setInChannel NOTIFY settingsChanged)
    Q_PROPERTY(uint additionalInChannelType READ additionalInChannelType WRITE setAdditionalInChannelType NOTIFY settingsChanged)
    Q_PROPERTY(uint additionalInChannel READ additionalInChannel WRITE setAdditionalInChannel NOTIFY settingsChanged)
    Q_PROPERTY(uint trueDelayHystOrFlash READ trueDelayHystOrFlash WRITE setTrueDelayHystOrFlash NOTIFY settingsChanged)
    Q_PROPERTY(uint falseDelayHystOrFlash READ falseDelayHystOrFlash WRITE setFalseDelayHystOrFlash NOTIFY settingsChanged)
    Q_PROPERTY(uint constValueToCompareWith READ constValueToCompareWith WRITE setConstValueToCompareWith NOTIFY settingsChanged)
    Q_PROPERTY(uint additionalConstValueToCompareWith READ additionalConstValueToCompareWith WRITE setAdditionalConstValueToCompareWith NOTIFY settingsChanged)
    Q_PROPERTY(uint constMaxValueToCompareWith READ constMaxValueToCompareWith WRITE setConstMaxValueToCompareWith NOTIFY settingsChanged)
    Q_PROPERTY(uint constMinValueToCompareWith READ constMinValueToCompareWith WRITE setConstMinValueToCompareWith NOTIFY settingsChanged)
    Q_PROPERTY(uint functionsCount READ functionsCount WRITE setFunctionsCountUint NOTIFY settingsChanged)
    Q_PROPERTY(uint conditionOperator READ conditionOperator WRITE setConditionOperator NOTIFY settingsChanged)
    Q_PROPERTY(uint operatorsBetweenFunctions READ operatorsBetweenFunctions WRITE setOperatorsBetweenFunctionsUint NOTIFY settingsChanged)
    Q_PROPERTY(QList<uint8_t> functionsOrder READ functionsOrder WRITE setFunctionsOrder NOTIFY settingsChanged)
    Q_PROPERTY(QList<uint8_t> currentStateOveride_InChannelType READ currentStateOveride_InChannelType WRITE setCurrentStateOveride_InChannelType NOTIFY settingsChanged)
    Q_PROPERTY(uint listIndex READ listIndex WRITE setListIndex NOTIFY settingsChanged)
    Q_PROPERTY(uint src_dev READ src_dev WRITE setSrc_dev NOTIFY settingsChanged)

public:
    static constexpr int OverrideInputs = 4;

    explicit PdmFunctionSettings(QObject *parent = nullptr);

    QString functionName() const { return m_functionName; }
    void setFunctionName(const QString &value);

    void setConfigBitsUint(uint value) { setConfigBits(uint32_t(value)); }
    void setFunctionsCountUint(uint value) { setFunctionsCount(uint8_t(value)); }
    void setOperatorsBetweenFunctionsUint(uint value) { setOperatorsBetweenFunctions(uint16_t(value)); }

    uint8_t inChannelType() const { return m_inChannelType; }
    void setInChannelType(uint value);
    uint8_t inChannel() const { return m_inChannel; }
    void setInChannel(uint value);
    uint8_t additionalInChannelType() const { return m_additionalInChannelType; }
    void setAdditionalInChannelType(uint value);
    uint8_t additionalInChannel() const { return m_additionalInChannel; }
    void setAdditionalInChannel(uint value);
    uint16_t trueDelayHystOrFlash() const { return m_trueDelayHystOrFlash; }
    void setTrueDelayHystOrFlash(uint value);
    uint16_t falseDelayHystOrFlash() const { return m_falseDelayHystOrFlash; }
    void setFalseDelayHystOrFlash(uint value);
    uint16_t constValueToCompareWith() const { return m_constValueToCompareWith; }
    void setConstValueToCompareWith(uint value);
    uint16_t additionalConstValueToCompareWith() const { return m_additionalConstValueToCompareWith; }
    void setAdditionalConstValueToCompareWith(uint value);
    uint16_t constMaxValueToCompareWith() const { return m_constMaxValueToCompareWith; }
    void setConstMaxValueToCompareWith(uint value);
    uint16_t constMinValueToCompareWith() const { return m_constMinValueToCompareWith; }
    void setConstMinValueToCompareWith(uint value);
    uint8_t conditionOperator() const { return m_conditionOperator; }
    void setConditionOperator(uint value);
    // Always 4 entries.
    QList<uint8_t> currentStateOveride_InChannelType() const { return m_currentStateOveride_InChannelType; }
    void setCurrentStateOveride_InChannelType(const QList<uint8_t> &value);
    uint8_t listIndex() const { return m_listIndex; }
    void setListIndex(uint value);
    uint8_t src_dev() const { return m_src_dev; }
    void setSrc_dev(uint value);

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
    template <typename T>
    void store(T &field, uint value);

    QString m_functionName;
    uint8_t m_inChannelType = 0;
    uint8_t m_inChannel = 0;
    uint8_t m_additionalInChannelType = 0;
    uint8_t m_additionalInChannel = 0;
    uint16_t m_trueDelayHystOrFlash = 0;
    uint16_t m_falseDelayHystOrFlash = 0;
    uint16_t m_constValueToCompareWith = 0;
    uint16_t m_additionalConstValueToCompareWith = 0;
    uint16_t m_constMaxValueToCompareWith = 0;
    uint16_t m_constMinValueToCompareWith = 0;
    uint8_t m_conditionOperator = 0;
    QList<uint8_t> m_currentStateOveride_InChannelType;
    uint8_t m_listIndex = 0;
    uint8_t m_src_dev = 0;

    friend class PdmSettings;
};
