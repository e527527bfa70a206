/*
 * Binds one keypad slot of the power module to its PdmKeypadStruct record through a single field
 * table, which toStruct, fromStruct and fieldLayout all share. Each list setter passes the write
 * to assignFixedList with that list's fixed length. settingsChanged() is emitted only when
 * assignFixedList reports a change. Record loads hand the signal to RecordFields, so one load
 * gives a single notification.
 */
#include "pdmkeypadconfig.h"

#include "fixedlist.h"
#include "keypadfields.h"

namespace {

using S = PdmKeypadStruct;
using Owner = PdmKeypadConfig;

// The reserved tail is neither read nor written. Every field is read
// straight into its member (the lists in place: the record's lengths are
// the lists' fixed lengths).
constexpr FieldDescriptor Fields[] = {
    KEYPAD_HEAD_FIELDS(RECORD_MEMBER, S),
    RECORD_MEMBER(S, doz124InputsConfig),
    RECORD_MEMBER(S, doz124InputsNames),
    KEYPAD_TAIL_FIELDS(RECORD_MEMBER, S),
};

// Built at compile time from Fields against PdmKeypadStruct. Because all three record methods use
// this one table, a field added to Fields is both read and written.
constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

// Each list starts at its fixed length, with numbers at 0 and names empty. Records are read into
// these lists in place and rely on those lengths.
PdmKeypadConfig::PdmKeypadConfig(QObject *parent)
    : QObject(parent)
    , m_buttonsNames(ButtonsCount)
    , m_doz124InputsConfig(InputsCount, 0)
    , m_doz124InputsNames(InputsCount)
    , m_ledRedFunction(ButtonsCount, 0)
    , m_ledGreenFunction(ButtonsCount, 0)
    , m_ledBlueFunction(ButtonsCount, 0)
{
}

void PdmKeypadConfig::setButtonsNames(const QStringList &list)
{
    if (assignFixedList(m_buttonsNames, list, ButtonsCount, "Keypad settings: buttonsNames"))
        emit settingsChanged();
}

void PdmKeypadConfig::setDoz124InputsConfig(const QList<quint8> &list)
{
    if (assignFixedList(m_doz124InputsConfig, list, InputsCount, "Keypad settings: doz124InputsConfig"))
        emit settingsChanged();
}

void PdmKeypadConfig::setDoz124InputsNames(const QStringList &list)
{
    if (assignFixedList(m_doz124InputsNames, list, InputsCount, "Keypad settings: doz124InputsNames"))
        emit settingsChanged();
}

void PdmKeypadConfig::setLedRedFunction(const QList<quint8> &list)
{
    if (assignFixedList(m_ledRedFunction, list, ButtonsCount, "Keypad settings: ledRedFunction"))
        emit settingsChanged();
}

void PdmKeypadConfig::setLedGreenFunction(const QList<quint8> &list)
{
    if (assignFixedList(m_ledGreenFunction, list, ButtonsCount, "Keypad settings: ledGreenFunction"))
        emit settingsChanged();
}

void PdmKeypadConfig::setLedBlueFunction(const QList<quint8> &list)
{
    if (assignFixedList(m_ledBlueFunction, list, ButtonsCount, "Keypad settings: ledBlueFunction"))
        emit settingsChanged();
}

const RecordLayout &PdmKeypadConfig::fieldLayout()
{
    return Layout;
}

void PdmKeypadConfig::toStruct(PdmKeypadStruct &record) const
{
    RecordFields::store(this, Layout, &record);
}

void PdmKeypadConfig::fromStruct(const PdmKeypadStruct &record)
{
    // The signal member is passed in so that the loader itself emits, once, after every field has
    // been taken.
    RecordFields::loadAndNotify(this, Layout, &record, &PdmKeypadConfig::settingsChanged);
}
