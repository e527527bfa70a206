/*
 * Builds and maintains the power module's editable settings tree and its change flags. The
 * constructor creates the head, the CAN tree and fixed-length lists of child objects, all parented
 * to this object. The setters accept a replacement only when it keeps that shape, then emit
 * dataChanged. Each section has its own change flag; setHasChanges and clearSectionFlags work
 * together so that clearing the overall flag clears every section flag in turn, and a listener
 * that raises a flag again pulls hasChanges back to true. The CAN section's flag is mirrored both
 * ways with the CAN tree's own flag through its hasChangesUpdated signal.
 */
#include "pdmsettings.h"

#include "hardwaredescription.h"
#include "pdmsettingsstruct.h"
#include "sectionflag.h"

// The model's counts must match the image layout and the hardware's output slots; a mismatch stops
// the build instead of letting a loop index past an array.
static_assert(PdmSettings::InputsCount == PdmImage::InputsCount, "inputs");
static_assert(PdmSettings::OutputsCount == PdmImage::OutputsCount, "outputs");
static_assert(PdmSettings::FunctionsCount == PdmImage::FunctionsCount, "functions");
static_assert(PdmSettings::KeypadsCount == PdmImage::KeypadsCount, "keypads");
static_assert(PdmSettings::OutputsCount == PdmHardwareDescription::OutputSlots, "hardware output slots");

// An output outside 0..OutputSlots-1, for example -1 or 32, yields 0 instead of indexing the
// hardware table.
uint8_t PdmSettings::defaultsRecommendedCurrent(int output)
{
    // The default settings are made for hardware variant 2.
    if (output < 0 || output >= PdmHardwareDescription::OutputSlots)
        return 0;
    return pdmHardwareVariant2().outputsRecommendedCurrent[output];
}

PdmSettings::PdmSettings(QObject *parent)
    : QObject(parent)
{
    m_other = new PdmOtherSettings(this);
    m_customCan = new PdmCustomCanSettings(this);
    // Without this connection, a change inside the CAN tree would never reach customCanHasChanges
    // or the overall flag.
    connect(m_customCan, &CustomCanSettingsBase::hasChangesUpdated, this, &PdmSettings::setCustomCanHasChanges);
    for (int i = 0; i < InputsCount; ++i)
        m_inputs.append(new PdmTicInput(this));
    for (int i = 0; i < OutputsCount; ++i)
        m_outputs.append(new PdmOutputSettings(this));
    for (int i = 0; i < FunctionsCount; ++i)
        m_functions.append(new PdmFunctionSettings(this));
    for (int i = 0; i < KeypadsCount; ++i)
        m_keypads.append(new PdmKeypadConfig(this));
}

// The tree's lists keep their fixed lengths: a replacement of another length
// or holding a null entry is refused.
template <typename T>
bool PdmSettings::acceptList(QList<T *> &field, const QList<T *> &value)
{
    // A list of another length or one holding null is refused; so is an identical list, so a no-op
    // emits no dataChanged. For example, 23 inputs are refused because m_inputs holds 24 from
    // construction and acceptList keeps that length.
    if (value.size() != field.size() || value.contains(nullptr) || value == field)
        return false;
    field = value;
    emit dataChanged();
    return true;
}

void PdmSettings::setOther(PdmOtherSettings *value)
{
    // Null and the current object are ignored, so only a real replacement emits dataChanged.
    if (!value || value == m_other)
        return;
    m_other = value;
    emit dataChanged();
}

void PdmSettings::setInputs(const QList<PdmTicInput *> &value) { acceptList(m_inputs, value); }
void PdmSettings::setOutputs(const QList<PdmOutputSettings *> &value) { acceptList(m_outputs, value); }
void PdmSettings::setFunctions(const QList<PdmFunctionSettings *> &value) { acceptList(m_functions, value); }
void PdmSettings::setKeypads(const QList<PdmKeypadConfig *> &value) { acceptList(m_keypads, value); }

void PdmSettings::setCustomCan(PdmCustomCanSettings *value)
{
    if (!value || value == m_customCan)
        return;
    // The old tree is disconnected first, so its later flag changes no longer drive this object's
    // CAN flag. It is not deleted here.
    disconnect(m_customCan, &CustomCanSettingsBase::hasChangesUpdated, this, &PdmSettings::setCustomCanHasChanges);
    m_customCan = value;
    connect(m_customCan, &CustomCanSettingsBase::hasChangesUpdated, this, &PdmSettings::setCustomCanHasChanges);
    emit dataChanged();
}

void PdmSettings::setActivePdmFunctions(uint value)
{
    // Stored without comparing, so the signal fires even when the count did not change.
    m_activePdmFunctions = value;
    emit pdmActiveFunctionsCountUpdated();
}

void PdmSettings::setOtherHasChanges(bool value) { setSectionFlag(this, m_otherHasChanges, value, &PdmSettings::otherUpdated); }
void PdmSettings::setInputsHasChanges(bool value) { setSectionFlag(this, m_inputsHasChanges, value, &PdmSettings::inputsUpdated); }
void PdmSettings::setOutputsHasChanges(bool value) { setSectionFlag(this, m_outputsHasChanges, value, &PdmSettings::outputsUpdated); }
void PdmSettings::setFunctionsHasChanges(bool value) { setSectionFlag(this, m_functionsHasChanges, value, &PdmSettings::functionsUpdated); }
void PdmSettings::setKeypadsHasChanges(bool value) { setSectionFlag(this, m_keypadsHasChanges, value, &PdmSettings::keypadsUpdated); }

void PdmSettings::setHasChanges(bool value)
{
    // A loop instead of recursion. When clearSectionFlags reports the CAN flag raised again, the
    // next pass sets hasChanges to true. Example: value=false with a listener re-raising the CAN
    // flag. Pass 1 clears the flag, emits, and gets true back. Pass 2 sets true and emits;
    // clearSectionFlags then returns false at once because m_hasChanges is set.
    for (;;) {
        if (m_hasChanges == value)
            return;
        m_hasChanges = value;
        emit hasChangesUpdated();
        if (!clearSectionFlags())
            return;
        value = true;
    }
}

bool PdmSettings::clearSectionFlags()
{
    // A listener of hasChangesUpdated() may have raised the flag again.
    if (m_hasChanges)
        return false;

    // Member pointers pair each section flag with its notify signal, so the loop treats the five
    // plain sections alike; the CAN section is handled after the loop.
    struct Section { bool PdmSettings::*flag; void (PdmSettings::*signal)(); };
    static const Section sections[] = {
        { &PdmSettings::m_otherHasChanges, &PdmSettings::otherUpdated },
        { &PdmSettings::m_inputsHasChanges, &PdmSettings::inputsUpdated },
        { &PdmSettings::m_outputsHasChanges, &PdmSettings::outputsUpdated },
        { &PdmSettings::m_functionsHasChanges, &PdmSettings::functionsUpdated },
        { &PdmSettings::m_keypadsHasChanges, &PdmSettings::keypadsUpdated },
    };
    for (const Section &s : sections) {
        if (!(this->*s.flag))
            continue;
        // The flag is cleared before its signal, so listeners see the new state. If one of them
        // raises it again, the overall flag is set back to true, and the loop goes on with the
        // remaining sections.
        this->*s.flag = false;
        emit (this->*s.signal)();
        if (this->*s.flag)
            setHasChanges(true);
    }

    // Clearing the CAN tree's own flag normally clears customCanHasChanges
    // through the connection made in the constructor.
    if (m_customCan->hasChanges())
        m_customCan->setHasChanges(false);

    // Reached when this flag is still set after the CAN tree is clean. If a customCanUpdated
    // listener raises it again, true tells the caller to restore hasChanges.
    if (m_customCanHasChanges) {
        m_customCanHasChanges = false;
        emit customCanUpdated();
        if (m_customCanHasChanges)
            return true;
    }
    return false;
}

void PdmSettings::setCustomCanHasChanges(bool value)
{
    // Pushes the value down to the CAN tree first. The tree echoes it back through
    // hasChangesUpdated into this method, which finds the tree already matching and updates only
    // the local flag; the outer call then returns at the equality check.
    if (m_customCan->hasChanges() != value)
        m_customCan->setHasChanges(value); // re-enters through hasChangesUpdated(bool)
    if (m_customCanHasChanges == value)
        return;
    m_customCanHasChanges = value;
    emit customCanUpdated();
    // Raising the CAN flag also raises the overall flag, on the false-to-true edge only.
    // clearSectionFlags then returns false at once unless a hasChangesUpdated listener cleared the
    // overall flag again.
    if (value && !m_hasChanges) {
        m_hasChanges = true;
        emit hasChangesUpdated();
        if (clearSectionFlags())
            setHasChanges(true);
    }
}

void PdmSettings::reloadFromStruct()
{
    // Without an image read earlier, there is nothing to reload from.
    if (!m_imageRef)
        return;
    // Flags are cleared before the objects are refilled, so a flag raised while refilling is not
    // wiped afterwards.
    setHasChanges(false);
    fromStruct(*m_imageRef);
}

uint PdmSettings::countActiveFunctions() const
{
    // A slot counts as active when its config bits are non-zero.
    uint n = 0;
    for (const PdmFunctionSettings *f : m_functions) {
        if (f->configBits() != 0)
            ++n;
    }
    return n;
}
