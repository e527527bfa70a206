#pragma once

#include "notifyingproperty.h"
#include "objectwithchildfunctions.h"
#include "recordfields.h"

#include <QString>

struct PdmOutputStruct;

// One output of the power module: limits, restart behaviour, its list of
// child conditions and 16 PWM duty slots, each selected by one function.
// Numbers are published as int, the configuration bits as double (types the
// QML tools know); each is kept in its record field's width.
class PdmOutputSettings : public ObjectWithChildFunctions
{
    Q_OBJECT
    NOTIFYING_PROPERTY(QString, outputName, setOutputName, settingsChanged)
    Q_PROPERTY(double configBits READ configBits WRITE setConfigBitsNumber NOTIFY settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, inrushDelay, setInrushDelay, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, maxInrushCurrent, setMaxInrushCurrent, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, maxCurrent, setMaxCurrent, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, minCurrent, setMinCurrent, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, retryCount, setRetryCount, settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, retryDelay, setRetryDelay, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, minDuty, setMinDuty, settingsChanged)
    Q_PROPERTY(int functionsCount READ functionsCount WRITE setFunctionsCount NOTIFY settingsChanged)
    Q_PROPERTY(int operatorsBetweenFunctions READ operatorsBetweenFunctions WRITE setOperatorsBetweenFunctions NOTIFY settingsChanged)
    Q_PROPERTY(QList<uint8_t> functionsOrder READ functionsOrder WRITE setFunctionsOrder NOTIFY settingsChanged)
    // Always 16 entries, one per duty slot.
    NORMALIZED_PROPERTY(QList<uint8_t>, pwmFunctionsOrder, setPwmFunctionsOrder, settingsChanged, pwmSlotsFitted)
    NARROWED_PROPERTY(int, uint16_t, pwmFunctionsActiveBits, setPwmFunctionsActiveBits, settingsChanged)

public:
    static constexpr int PwmSlots = 16;

    explicit PdmOutputSettings(QObject *parent = nullptr);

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

    // The output page's edits of the two lists: each marks the outputs
    // section of the owning power-module settings changed, and the functions
    // section too where a logic function may have lost a use (unused
    // functions are freed when the image is written). False when nothing
    // was done.
    bool removeCondition(int index);
    bool moveCondition(int index, bool up);
    bool removeDutyStep(int step);
    bool moveDutyStep(int step, bool up);
    // Empties the duty steps below `below` (all 16 when PWM mode goes off).
    void clearDutySteps(int below);
    // Deletes the output's settings as the outputs list does: only the name
    // goes, for the image writer resets a nameless output to its defaults and
    // drops its conditions (so the functions section is marked when it had
    // any).
    void clearSettings();

private:
    void markChanged(bool functionsToo);
    static QList<uint8_t> pwmSlotsFitted(const QList<uint8_t> &list) { return fitted(list, PwmSlots); }
    void swapPwmSlots(int from, int to);

    friend class PdmSettings;
};
