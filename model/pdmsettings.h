#pragma once

#include "customcansettings.h"
#include "pdmfunctionsettings.h"
#include "pdmkeypadconfig.h"
#include "pdmothersettings.h"
#include "pdmoutputsettings.h"
#include "pdmticinput.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QVariantMap>
#include <cstdint>

struct PdmSettingsStruct;

// Who uses a logic function (see PdmSettings::collectFuncUsage).
struct PdmFuncUsage
{
    QList<uint32_t> counterIds;
    QList<uint32_t> globalFunctionIds;
    QList<uint32_t> outputIds;
    QList<uint32_t> pwmOutputIds;
    QList<uint32_t> canIds;
    QList<QList<uint32_t>> keypadButtons;   // one list of buttons per keypad
    bool usedByMasterShutdown = false;
    bool usedByMasterRetry = false;
    bool usedBySleep = false;
    QString typeText;
};

// The power module's settings as editable objects: the head, 24 inputs, 32
// outputs, 200 logic functions, 4 keypads and the user CAN tree, with one
// change flag per section and an overall hasChanges flag. Reads and writes
// the power-module image; orders, numbers and tracks the logic functions.
class PdmSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PdmOtherSettings *other READ other WRITE setOther NOTIFY dataChanged)
    Q_PROPERTY(QList<PdmTicInput *> inputs READ inputs WRITE setInputs NOTIFY dataChanged)
    Q_PROPERTY(QList<PdmOutputSettings *> outputs READ outputs WRITE setOutputs NOTIFY dataChanged)
    Q_PROPERTY(QList<PdmFunctionSettings *> functions READ functions WRITE setFunctions NOTIFY dataChanged)
    Q_PROPERTY(QList<PdmKeypadConfig *> keypads READ keypads WRITE setKeypads NOTIFY dataChanged)
    Q_PROPERTY(PdmCustomCanSettings *customCan READ customCan WRITE setCustomCan NOTIFY dataChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges WRITE setHasChanges NOTIFY hasChangesUpdated)
    Q_PROPERTY(bool inputsHasChanges READ inputsHasChanges WRITE setInputsHasChanges NOTIFY inputsUpdated)
    Q_PROPERTY(bool otherHasChanges READ otherHasChanges WRITE setOtherHasChanges NOTIFY otherUpdated)
    Q_PROPERTY(bool outputsHasChanges READ outputsHasChanges WRITE setOutputsHasChanges NOTIFY outputsUpdated)
    Q_PROPERTY(bool functionsHasChanges READ functionsHasChanges WRITE setFunctionsHasChanges NOTIFY functionsUpdated)
    Q_PROPERTY(bool keypadsHasChanges READ keypadsHasChanges WRITE setKeypadsHasChanges NOTIFY keypadsUpdated)
    Q_PROPERTY(bool customCanHasChanges READ customCanHasChanges WRITE setCustomCanHasChanges NOTIFY customCanUpdated)
    Q_PROPERTY(int activePdmFunctions READ activePdmFunctions WRITE setActivePdmFunctions NOTIFY pdmActiveFunctionsCountUpdated)

public:
    static constexpr int InputsCount = 24;
    static constexpr int OutputsCount = 32;
    static constexpr int FunctionsCount = 200;
    static constexpr int KeypadsCount = 4;
    static constexpr int MaxCounters = 32;

    // Rated current of each output in the hardware description the defaults
    // are made from (variant 2); an unnamed output is reset with it when
    // written.
    static uint8_t defaultsRecommendedCurrent(int output);

    explicit PdmSettings(QObject *parent = nullptr);

    PdmOtherSettings *other() const { return m_other; }
    void setOther(PdmOtherSettings *value);
    QList<PdmTicInput *> inputs() const { return m_inputs; }
    void setInputs(const QList<PdmTicInput *> &value);
    QList<PdmOutputSettings *> outputs() const { return m_outputs; }
    void setOutputs(const QList<PdmOutputSettings *> &value);
    QList<PdmFunctionSettings *> functions() const { return m_functions; }
    void setFunctions(const QList<PdmFunctionSettings *> &value);
    QList<PdmKeypadConfig *> keypads() const { return m_keypads; }
    void setKeypads(const QList<PdmKeypadConfig *> &value);
    PdmCustomCanSettings *customCan() const { return m_customCan; }
    void setCustomCan(PdmCustomCanSettings *value);

    bool hasChanges() const { return m_hasChanges; }
    void setHasChanges(bool value);
    bool otherHasChanges() const { return m_otherHasChanges; }
    void setOtherHasChanges(bool value);
    bool inputsHasChanges() const { return m_inputsHasChanges; }
    void setInputsHasChanges(bool value);
    bool outputsHasChanges() const { return m_outputsHasChanges; }
    void setOutputsHasChanges(bool value);
    bool functionsHasChanges() const { return m_functionsHasChanges; }
    void setFunctionsHasChanges(bool value);
    bool keypadsHasChanges() const { return m_keypadsHasChanges; }
    void setKeypadsHasChanges(bool value);
    bool customCanHasChanges() const { return m_customCanHasChanges; }
    void setCustomCanHasChanges(bool value);

    uint activePdmFunctions() const { return m_activePdmFunctions; }
    void setActivePdmFunctions(uint value);

    // The image most recently read by fromStruct (not owned), or null.
    const PdmSettingsStruct *imageRef() const { return m_imageRef; }
    // (function id, listIndex) pairs in list order, as last built by
    // getGlobalFuncListOrder().
    QList<QPair<uint8_t, uint8_t>> funcOrderCache() const { return m_funcOrderCache; }

    // Image conversion. The writers also normalise the objects: unnamed
    // outputs get their defaults, unused functions are freed and counters
    // numbered. None of them touches settingsCrc.
    void fromStruct(const PdmSettingsStruct &image);
    void otherToStruct(PdmSettingsStruct &image) const;
    void inputsToStruct(PdmSettingsStruct &image) const;
    void outputsToStruct(PdmSettingsStruct &image);
    void functionsToStruct(PdmSettingsStruct &image);
    void keypadsToStruct(PdmSettingsStruct &image) const;
    void customCanToStruct(PdmSettingsStruct &image);
    void toStruct(PdmSettingsStruct &image);

    // Usage of a logic function.
    PdmFuncUsage collectFuncUsage(uint func_id) const;
    void findChildFuncUsage(uint func_id, PdmFuncUsage &usage) const;
    void findGlobalFuncUsage(uint func_id, PdmFuncUsage &usage) const;
    static bool isFuncUsageNonEmpty(const PdmFuncUsage &usage);
    bool isFuncUsed(uint func_id) const;

    // Whole-record edits of the logic functions for the screens; each marks
    // the sections it changed. False when nothing was done.
    // A free slot becomes a global function named "Новая функция" at the
    // given place of the list of global functions and counters.
    Q_INVOKABLE bool startGlobalFunction(uint func_id, uint list_index);
    // Two neighbours of that list change places (upper is the one above).
    Q_INVOKABLE bool swapListNeighbours(uint upper_id, uint lower_id);
    // A member condition of a global function leaves it, or moves one place.
    Q_INVOKABLE bool removeFunctionMember(uint func_id, int index);
    Q_INVOKABLE bool moveFunctionMember(uint func_id, int index, bool up);
    // A condition slot joins its owner: as the member at `position` of an
    // output or a global function (ANDed with the one above), as the PWM
    // duty `duty` of an output, as a keypad button's LED ("red", "green" or
    // "blue"), or as the master switch's condition.
    Q_INVOKABLE bool linkOutputMember(int output, int position, uint func_id);
    Q_INVOKABLE bool linkFunctionMember(uint owner_id, int position, uint func_id);
    Q_INVOKABLE bool linkPwmDuty(int output, int duty, uint func_id);
    Q_INVOKABLE bool linkKeypadLed(int keypad, const QString &colour, int button, uint func_id);
    Q_INVOKABLE bool linkMasterShutdown(uint func_id);
    // A keypad button's LED is freed from its condition: its active bit is
    // cleared; the functions are marked too, whose slot the next write frees.
    Q_INVOKABLE bool releaseKeypadLed(int keypad, const QString &colour, int button);

signals:
    void dataChanged();
    void hasChangesUpdated();
    void otherUpdated();
    void inputsUpdated();
    void outputsUpdated();
    void functionsUpdated();
    void keypadsUpdated();
    void customCanUpdated();
    void pdmActiveFunctionsCountUpdated();

public slots:
    QList<QVariantMap> getGlobalFuncListOrder();
    QString getFuncUsageInfo(uint func_id) const;
    void reloadFromStruct();
    void deleteGlobFunction(uint8_t func_id);
    uint8_t reindexCounters();

private:
    // Steps after hasChangesUpdated() when the flag went false; returns true
    // when a listener raised the CAN flag again and hasChanges must be set.
    bool clearSectionFlags();
    uint countActiveFunctions() const;
    template <typename T>
    bool acceptList(QList<T *> &field, const QList<T *> &value);

    PdmOtherSettings *m_other = nullptr;
    QList<PdmTicInput *> m_inputs;
    QList<PdmOutputSettings *> m_outputs;
    QList<PdmFunctionSettings *> m_functions;
    QList<PdmKeypadConfig *> m_keypads;
    PdmCustomCanSettings *m_customCan = nullptr;
    const PdmSettingsStruct *m_imageRef = nullptr;
    bool m_hasChanges = false;
    bool m_otherHasChanges = false;
    bool m_inputsHasChanges = false;
    bool m_outputsHasChanges = false;
    bool m_functionsHasChanges = false;
    bool m_keypadsHasChanges = false;
    bool m_customCanHasChanges = false;
    uint32_t m_activePdmFunctions = 0;
    QList<QPair<uint8_t, uint8_t>> m_funcOrderCache;
};
