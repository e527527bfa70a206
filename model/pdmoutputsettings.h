#pragma once

#include "objectwithchildfunctions.h"
#include "recordfields.h"

#include <QString>

struct PdmOutputStruct;

// One output of the power module: limits, restart behaviour, its list of
// child conditions and 16 PWM duty slots, each selected by one function.
class PdmOutputSettings : public ObjectWithChildFunctions
{
    Q_OBJECT
    Q_PROPERTY(QString outputName READ outputName WRITE setOutputName NOTIFY settingsChanged)
    Q_PROPERTY(uint32_t configBits READ configBits WRITE setConfigBits NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t inrushDelay READ inrushDelay WRITE setInrushDelay NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t maxInrushCurrent READ maxInrushCurrent WRITE setMaxInrushCurrent NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t maxCurrent READ maxCurrent WRITE setMaxCurrent NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t minCurrent READ minCurrent WRITE setMinCurrent NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t retryCount READ retryCount WRITE setRetryCount NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t retryDelay READ retryDelay WRITE setRetryDelay NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t minDuty READ minDuty WRITE setMinDuty NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t functionsCount READ functionsCount WRITE setFunctionsCount NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t operatorsBetweenFunctions READ operatorsBetweenFunctions WRITE setOperatorsBetweenFunctions NOTIFY settingsChanged)
    Q_PROPERTY(QList<uint8_t> functionsOrder READ functionsOrder WRITE setFunctionsOrder NOTIFY settingsChanged)
    Q_PROPERTY(QList<uint8_t> pwmFunctionsOrder READ pwmFunctionsOrder WRITE setPwmFunctionsOrder NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t pwmFunctionsActiveBits READ pwmFunctionsActiveBits WRITE setPwmFunctionsActiveBits NOTIFY settingsChanged)

public:
    static constexpr int PwmSlots = 16;

    explicit PdmOutputSettings(QObject *parent = nullptr);

    QString outputName() const { return m_outputName; }
    void setOutputName(const QString &value);
    uint16_t inrushDelay() const { return m_inrushDelay; }
    void setInrushDelay(uint16_t value);
    uint8_t maxInrushCurrent() const { return m_maxInrushCurrent; }
    void setMaxInrushCurrent(uint8_t value);
    uint8_t maxCurrent() const { return m_maxCurrent; }
    void setMaxCurrent(uint8_t value);
    uint8_t minCurrent() const { return m_minCurrent; }
    void setMinCurrent(uint8_t value);
    uint8_t retryCount() const { return m_retryCount; }
    void setRetryCount(uint8_t value);
    uint16_t retryDelay() const { return m_retryDelay; }
    void setRetryDelay(uint16_t value);
    uint8_t minDuty() const { return m_minDuty; }
    void setMinDuty(uint8_t value);
    // Always 16 entries, one per duty slot.
    QList<uint8_t> pwmFunctionsOrder() const { return m_pwmFunctionsOrder; }
    void setPwmFunctionsOrder(const QList<uint8_t> &value);
    uint16_t pwmFunctionsActiveBits() const { return m_pwmFunctionsActiveBits; }
    void setPwmFunctionsActiveBits(uint16_t value);

    // Record copies: fromStruct takes every field and then emits
    // settingsChanged() once; toStruct writes every field (the name cut to
    // its 32-byte field) and leaves the spare bytes alone.
    void fromStruct(const PdmOutputStruct &record);
    void toStruct(PdmOutputStruct &record) const;
    static const RecordLayout &fieldLayout();

    bool isPwmSlotActive(int slot) const { return slot >= 0 && slot < PwmSlots && (m_pwmFunctionsActiveBits >> slot) & 1u; }

public slots:
    bool removePwmFunc(uint index);
    bool moveUpPwmFunc(uint index);
    bool moveDownPwmFunc(uint index);
    void reset(uint8_t recommendedCurrent);

private:
    template <typename T>
    void store(T &field, T value);
    void swapPwmSlots(int from, int to);

    QString m_outputName;
    uint16_t m_inrushDelay = 0;
    uint8_t m_maxInrushCurrent = 0;
    uint8_t m_maxCurrent = 0;
    uint8_t m_minCurrent = 0;
    uint8_t m_retryCount = 0;
    uint16_t m_retryDelay = 0;
    uint8_t m_minDuty = 0;
    QList<uint8_t> m_pwmFunctionsOrder;
    uint16_t m_pwmFunctionsActiveBits = 0;

    friend class PdmSettings;
};
