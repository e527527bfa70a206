/*
 * Holds the extra settings block. Two scalar fields go through the field table, while lamps,
 * actions, PDM functions, keypads and a single custom CAN object each convert their own slice of
 * VelmoExtraSettingsStruct. The constructor creates every child, so each list starts at its fixed
 * count, and the list setters go through assignFixedList. Change tracking has per-section flags
 * for functions, keypads and custom CAN, which are cleared when hasChanges drops to false. The CAN
 * flag is mirrored into the CAN object, whose hasChangesUpdated signal feeds back here.
 * writeFactoryBlock builds a default block without reading this object's state.
 */
#include "velmoextrasettings.h"

#include "fixedlist.h"
#include "keypadleds.h"

#include "recordlists.h"
#include "sectionflag.h"

#include <QDebug>
#include <cstring>

namespace {

using S = VelmoExtraSettingsStruct;
using Owner = VelmoExtraSettings;

constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, initMarker),
    RECORD_MEMBER(S, inputCaptureCorrection),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

// Keeps CorrectionsCount equal to the record's array length, so fittedCorrections and store agree
// on size.
static_assert(sizeof(S::inputCaptureCorrection) / sizeof(quint32) == VelmoExtraSettings::CorrectionsCount,
              "corrections");

// Stores an object list of the fixed length without empty entries when it
// differs; returns whether it changed.

} // namespace

// fittedCorrections({}) yields CorrectionsCount zeros, so the list has its full length from the
// start.
VelmoExtraSettings::VelmoExtraSettings(QObject *parent)
    : QObject(parent)
    , m_inputCaptureCorrection(fittedCorrections({}))
{
    for (int i = 0; i < LampsCount; ++i)
        m_lamps.append(new VelmoLamp(this));
    for (int i = 0; i < ActionsCount; ++i)
        m_actions.append(new VelmoAction(this));
    m_customCan = new VelmoCustomCanSettings(this);
    for (int i = 0; i < FunctionsCount; ++i)
        m_functions.append(new PdmFunctionSettings(this));
    for (int i = 0; i < KeypadsCount; ++i)
        m_keypads.append(new VelmoKeypad(this));
    // Lets the CAN object's own change notifications drive this object's CAN section flag.
    connect(m_customCan, &CustomCanSettingsBase::hasChangesUpdated, this,
            &VelmoExtraSettings::setCustomCanHasChanges);
}

QVariantList VelmoExtraSettings::fittedCorrections(const QVariantList &list)
{
    QVariantList out;
    // Pads or cuts to CorrectionsCount. Example: with two entries, both are passed through
    // fieldValue<quint32> and the rest are 0u; extra entries are dropped.
    for (int i = 0; i < CorrectionsCount; ++i)
        out.append(i < list.size() ? RecordLists::fieldValue<quint32>(list.at(i)) : QVariant(0u));
    return out;
}

const RecordLayout &VelmoExtraSettings::fieldLayout()
{
    return Layout;
}

void VelmoExtraSettings::setLamps(const QList<VelmoLamp *> &newValue)
{
    // Emits only when assignFixedList reports a change; the text labels its messages.
    if (assignFixedList(m_lamps, newValue, LampsCount, "Extra settings: lamps"))
        emit dataChanged();
}

void VelmoExtraSettings::setActions(const QList<VelmoAction *> &newValue)
{
    if (assignFixedList(m_actions, newValue, ActionsCount, "Extra settings: actions"))
        emit dataChanged();
}

void VelmoExtraSettings::setCustomCan(VelmoCustomCanSettings *newValue)
{
    // A null object is refused with a warning, and the current one stays.
    if (!newValue) {
        qWarning() << "Extra settings: the CAN object cannot be removed";
        return;
    }
    if (m_customCan == newValue)
        return;
    // The old object is disconnected first, so its later signals no longer set this object's flag.
    disconnect(m_customCan, &CustomCanSettingsBase::hasChangesUpdated, this,
               &VelmoExtraSettings::setCustomCanHasChanges);
    m_customCan = newValue;
    // UniqueConnection prevents a second connection when the new object is already connected.
    connect(m_customCan, &CustomCanSettingsBase::hasChangesUpdated, this,
            &VelmoExtraSettings::setCustomCanHasChanges, Qt::UniqueConnection);
    emit dataChanged();
}

void VelmoExtraSettings::setFunctions(const QList<PdmFunctionSettings *> &newValue)
{
    if (assignFixedList(m_functions, newValue, FunctionsCount, "Extra settings: functions"))
        emit dataChanged();
}

void VelmoExtraSettings::setKeypads(const QList<VelmoKeypad *> &newValue)
{
    if (assignFixedList(m_keypads, newValue, KeypadsCount, "Extra settings: keypads"))
        emit dataChanged();
}

void VelmoExtraSettings::setActiveVelmoFunctions(uint newValue)
{
    if (m_activeVelmoFunctions == newValue)
        return;
    m_activeVelmoFunctions = newValue;
    // Announces the new value through velmoActiveFunctionsCountUpdated, not dataChanged.
    emit velmoActiveFunctionsCountUpdated();
}

void VelmoExtraSettings::setFunctionsHasChanges(bool newValue)
{
    setSectionFlag(this, m_functionsHasChanges, newValue, &VelmoExtraSettings::functionsUpdated);
}

void VelmoExtraSettings::setKeypadsHasChanges(bool newValue)
{
    setSectionFlag(this, m_keypadsHasChanges, newValue, &VelmoExtraSettings::keypadsUpdated);
}

void VelmoExtraSettings::setCustomCanHasChanges(bool newValue)
{
    // The CAN object's own flag first; its signal comes back here and
    // settles this object's flag from inside that call.
    m_customCan->setHasChanges(newValue);
    // Reached again through the signal connected in the constructor; the second call finds the
    // flag already equal.
    setSectionFlag(this, m_customCanHasChanges, newValue, &VelmoExtraSettings::customCanUpdated);
}

void VelmoExtraSettings::setHasChanges(bool newValue)
{
    if (m_hasChanges == newValue)
        return;
    m_hasChanges = newValue;
    emit hasChangesUpdated(newValue);
    // Raising hasChanges leaves the section flags alone; lowering it clears all three.
    if (m_hasChanges)
        return;
    setFunctionsHasChanges(false);
    setKeypadsHasChanges(false);
    setCustomCanHasChanges(false);
}

void VelmoExtraSettings::fromStruct(const VelmoExtraSettingsStruct *b)
{
    if (!b)
        return;
    RecordFields::load(this, Layout, b);
    // Each loop is bounded by both the fixed count and the list size, so a short list cannot index
    // past its end.
    for (int i = 0; i < LampsCount && i < m_lamps.size(); ++i)
        m_lamps.at(i)->fromStruct(&b->lamps[i]);
    for (int i = 0; i < ActionsCount && i < m_actions.size(); ++i)
        m_actions.at(i)->fromStruct(&b->actions[i]);
    // The CAN object is given its own analog-input setting to decode with.
    m_customCan->fromVelmoStruct(b->customCan, m_customCan->canAnalogInputs());
    for (int i = 0; i < FunctionsCount && i < m_functions.size(); ++i)
        m_functions.at(i)->fromStruct(b->functions[i]);
    for (int i = 0; i < KeypadsCount && i < m_keypads.size(); ++i)
        m_keypads.at(i)->fromStruct(&b->keypads[i]);
    emit dataChanged();
}

void VelmoExtraSettings::toStruct(VelmoExtraSettingsStruct *b)
{
    if (!b)
        return;
    RecordFields::store(this, Layout, b);
    for (int i = 0; i < LampsCount && i < m_lamps.size(); ++i)
        m_lamps.at(i)->toStruct(&b->lamps[i]);
    for (int i = 0; i < ActionsCount && i < m_actions.size(); ++i)
        m_actions.at(i)->toStruct(&b->actions[i]);
    m_customCan->toVelmoStruct(b->customCan, m_customCan->canAnalogInputs());
    for (int i = 0; i < FunctionsCount && i < m_functions.size(); ++i) {
        // Each function slot is zeroed first, so bytes a function does not write come out as zero
        // rather than as old data.
        std::memset(&b->functions[i], 0, sizeof(b->functions[i]));
        m_functions.at(i)->toStruct(b->functions[i]);
    }
    for (int i = 0; i < KeypadsCount && i < m_keypads.size(); ++i)
        m_keypads.at(i)->toStruct(&b->keypads[i]);
}

void VelmoExtraSettings::writeFactoryBlock(VelmoExtraSettingsStruct *b)
{
    if (!b)
        return;
    // Everything not set below stays zero.
    std::memset(b, 0, sizeof(*b));
    b->initMarker = InitMarker;
    for (quint32 &c : b->inputCaptureCorrection)
        c = 1000;
    for (int i = 0; i < CustomCan::VelmoInMessageSlots; ++i) {
        // Example: in-message slot 3 gets id 0x603 and out-message slot 3 gets 0x653.
        b->customCan.canInMessages[i].canId = 0x600u + quint32(i);
        b->customCan.canInMessages[i].timeoutMillis = 1000;
    }
    for (int i = 0; i < CustomCan::OutMessagesCount; ++i) {
        b->customCan.canOutMessages[i].canId = 0x650u + quint32(i);
        b->customCan.canOutMessages[i].rateMillis = 100;
    }
    std::memset(b->customCan.canInMessagesFrameIdMask, 0xFF, sizeof(b->customCan.canInMessagesFrameIdMask));
    std::memset(b->notUsed4596, 0xFF, sizeof(b->notUsed4596));
    // Each keypad record gets its factory identity on top of the zeroed bytes.
    for (VelmoKeypadStruct &k : b->keypads)
        VelmoKeypad::writeFactoryIdentity(&k);
}

bool VelmoExtraSettings::releaseKeypadLed(int keypad, const QString &colour, int button)
{
    // An out-of-range keypad, or a failed setActive, returns false and leaves both flags
    // untouched.
    if (keypad < 0 || keypad >= m_keypads.size()
        || !KeypadLeds::setActive(m_keypads.at(keypad), KeypadLeds::colourOf(colour), button, false))
        return false;
    // A released LED marks both the keypad section and the function section as changed.
    setKeypadsHasChanges(true);
    setFunctionsHasChanges(true);
    return true;
}
