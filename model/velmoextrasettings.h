#pragma once

#include "customcansettings.h"
#include "customcanstruct.h"
#include "dashrecords.h"
#include "notifyingproperty.h"
#include "pdmfunctionsettings.h"
#include "pdmsettingsstruct.h"
#include "recordfields.h"
#include "velmokeypad.h"
#include "velmolamp.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <cstdint>

#pragma pack(push, 1)

// The dash's extra settings block, behind the older 16588-byte image.
struct VelmoExtraSettingsStruct
{
    quint32 initMarker;                     // 0x70809000 once newer firmware filled it
    quint32 inputCaptureCorrection[10];     // x 1000 per frequency input
    LampStruct lamps[64];
    ActionStruct actions[32];
    VelmoCustomCanStruct customCan;
    quint8 notUsed4596[8];
    PdmFunctionStruct functions[60];
    VelmoKeypadStruct keypads[2];
    quint8 notUsed11036[1252];
};

#pragma pack(pop)

static_assert(sizeof(VelmoExtraSettingsStruct) == 12288, "extra settings block");
static_assert(offsetof(VelmoExtraSettingsStruct, inputCaptureCorrection) == 4, "layout");
static_assert(offsetof(VelmoExtraSettingsStruct, lamps) == 44, "layout");
static_assert(offsetof(VelmoExtraSettingsStruct, actions) == 300, "layout");
static_assert(offsetof(VelmoExtraSettingsStruct, customCan) == 428, "layout");
static_assert(offsetof(VelmoExtraSettingsStruct, notUsed4596) == 4596, "layout");
static_assert(offsetof(VelmoExtraSettingsStruct, functions) == 4604, "layout");
static_assert(offsetof(VelmoExtraSettingsStruct, keypads) == 9884, "layout");
static_assert(offsetof(VelmoExtraSettingsStruct, notUsed11036) == 11036, "layout");

// The part of the dash's configuration that newer firmware keeps in the
// extra block: frequency-input correction factors, the inputs of the 64
// lamps and 32 built-in actions, the dash's CAN configuration, its 60 logic
// functions and its 2 CAN keypads. Keeps the change flags of its sections;
// its overall flag is not a property and is announced by hasChangesUpdated().
class VelmoExtraSettings : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(uint32_t, initMarker, setInitMarker, dataChanged)
    // Always 10 entries: a shorter list is padded with 0, a longer one cut.
    NORMALIZED_PROPERTY(QVariantList, inputCaptureCorrection, setInputCaptureCorrection, dataChanged,
                        fittedCorrections)
    Q_PROPERTY(QList<VelmoLamp *> lamps READ lamps WRITE setLamps NOTIFY dataChanged)
    Q_PROPERTY(QList<VelmoAction *> actions READ actions WRITE setActions NOTIFY dataChanged)
    Q_PROPERTY(VelmoCustomCanSettings *customCan READ customCan WRITE setCustomCan NOTIFY dataChanged)
    Q_PROPERTY(QList<PdmFunctionSettings *> functions READ functions WRITE setFunctions NOTIFY dataChanged)
    Q_PROPERTY(QList<VelmoKeypad *> keypads READ keypads WRITE setKeypads NOTIFY dataChanged)
    Q_PROPERTY(bool functionsHasChanges READ functionsHasChanges WRITE setFunctionsHasChanges NOTIFY functionsUpdated)
    Q_PROPERTY(bool keypadsHasChanges READ keypadsHasChanges WRITE setKeypadsHasChanges NOTIFY keypadsUpdated)
    Q_PROPERTY(bool customCanHasChanges READ customCanHasChanges WRITE setCustomCanHasChanges NOTIFY customCanUpdated)
    Q_PROPERTY(uint activeVelmoFunctions READ activeVelmoFunctions WRITE setActiveVelmoFunctions NOTIFY velmoActiveFunctionsCountUpdated)

public:
    static constexpr int CorrectionsCount = 10;
    static constexpr int LampsCount = 64;
    static constexpr int ActionsCount = 32;
    static constexpr int FunctionsCount = 60;
    static constexpr int KeypadsCount = 2;
    static constexpr quint32 InitMarker = 0x70809000u;

    explicit VelmoExtraSettings(QObject *parent = nullptr);

    // The object lists never change length: a list of another length, or
    // one with an empty entry, is refused.
    QList<VelmoLamp *> lamps() const { return m_lamps; }
    void setLamps(const QList<VelmoLamp *> &newValue);
    QList<VelmoAction *> actions() const { return m_actions; }
    void setActions(const QList<VelmoAction *> &newValue);
    VelmoCustomCanSettings *customCan() const { return m_customCan; }
    void setCustomCan(VelmoCustomCanSettings *newValue);
    QList<PdmFunctionSettings *> functions() const { return m_functions; }
    void setFunctions(const QList<PdmFunctionSettings *> &newValue);
    QList<VelmoKeypad *> keypads() const { return m_keypads; }
    void setKeypads(const QList<VelmoKeypad *> &newValue);

    bool functionsHasChanges() const { return m_functionsHasChanges; }
    void setFunctionsHasChanges(bool newValue);
    bool keypadsHasChanges() const { return m_keypadsHasChanges; }
    void setKeypadsHasChanges(bool newValue);
    bool customCanHasChanges() const { return m_customCanHasChanges; }
    uint activeVelmoFunctions() const { return m_activeVelmoFunctions; }
    void setActiveVelmoFunctions(uint newValue);

    // The overall flag; clearing it clears the section flags and the CAN
    // object's flag in turn.
    bool hasChanges() const { return m_hasChanges; }
    void setHasChanges(bool newValue);

    // Fills every child from the block; touches no change flag and emits
    // every child's change signal and finally dataChanged() once.
    void fromStruct(const VelmoExtraSettingsStruct *block);
    // Writes the block from the children: marker, correction factors,
    // lamps, actions, CAN block, functions (each record cleared first) and
    // keypads. The unused ranges are left as they are.
    void toStruct(VelmoExtraSettingsStruct *block);
    // The factory block: zeros, the marker, corrections 1000, the CAN
    // defaults (receive slot i: id 0x600 + i, time-out 1000; transmit
    // message i: id 0x650 + i, rate 100; masks and the 8 bytes after them
    // 0xFF) and two factory keypads.
    static void writeFactoryBlock(VelmoExtraSettingsStruct *block);
    // The table of the block's own fields (the marker and the corrections);
    // the children have theirs.
    static const RecordLayout &fieldLayout();

    // Frees a keypad button's LED ("red", "green" or "blue") from its
    // condition: its active bit is cleared, the keypads are marked changed,
    // and so are the functions, whose slot the next write frees. False when
    // the LED had no condition.
    Q_INVOKABLE bool releaseKeypadLed(int keypad, const QString &colour, int button);

public slots:
    void setCustomCanHasChanges(bool newValue);

signals:
    void dataChanged();
    void hasChangesUpdated(bool newValue);
    void functionsUpdated();
    void keypadsUpdated();
    void customCanUpdated();
    void velmoActiveFunctionsCountUpdated();

private:
    static QVariantList fittedCorrections(const QVariantList &list);

    QList<VelmoLamp *> m_lamps;
    QList<VelmoAction *> m_actions;
    VelmoCustomCanSettings *m_customCan = nullptr;
    QList<PdmFunctionSettings *> m_functions;
    QList<VelmoKeypad *> m_keypads;
    bool m_functionsHasChanges = false;
    bool m_keypadsHasChanges = false;
    bool m_customCanHasChanges = false;
    uint m_activeVelmoFunctions = 0;
    bool m_hasChanges = false;
};
