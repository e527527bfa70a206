/*
 * Binds a screen control to one property of a settings object. bind() looks the property up by
 * name on the target, connects its notify signal to storedChanged, and takes a descriptor from the
 * record table or from the property's type; describe() then narrows that descriptor by the page's
 * minimum and maximum. value() reads through current(), which prefers a draft's pending value, and
 * then applies the mask, list index, substitute or range limit. edit() bounds the input and folds
 * it into the mask bits or a list entry. It then either stages the result in the draft or writes
 * the property and calls markSectionChanged, which looks up the sectionRoutes table and raises the
 * owning section's change flag.
 */
#include "settingfield.h"

#include "customcanitems.h"
#include "customcansettings.h"
#include "gpsaccelerationmeasuresettings.h"
#include "logssettings.h"
#include "pdmfunctionsettings.h"
#include "pdmkeypadconfig.h"
#include "pdmothersettings.h"
#include "pdmoutputsettings.h"
#include "pdmsettings.h"
#include "pdmticinput.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoextrasettings.h"
#include "velmokeypad.h"
#include "velmolamp.h"
#include "velmosettings.h"

#include <QSequentialIterable>

namespace {

// Which change flag an edit raises: an object of class `edited` belongs to the
// nearest ancestor of class `owner` (or is it), whose bool property `flag` is set true
// (the sections' setters raise the overall flag and, for the CAN trees, the
// owner's mirror). A sensor is marked through its owner's
// setSensorHasChanges(sensorID) instead, which picks the built-in or the
// custom sensor list. The first row that fits wins.
struct SectionRoute
{
    // Matched with inherits(), so subclasses of this class also take the row.
    const QMetaObject *edited;
    // Looked for from the edited object's parent upward through the QObject tree, unless the
    // edited object is itself of this class.
    const QMetaObject *owner;
    const char *flag;   // null: the sensor rule
};

// Rows are tried from top to bottom, and a row whose owner is not found falls through to the next
// one. So PdmFunctionSettings is marked under VelmoExtraSettings when such an ancestor exists, and
// otherwise under PdmSettings by the later row.
const SectionRoute sectionRoutes[] = {
    // Dash
    {&ThePreferenceTransport::staticMetaObject, &VelmoSettings::staticMetaObject, "commonSettingsHasChanges"},
    {&LogsSettings::staticMetaObject, &VelmoSettings::staticMetaObject, "commonSettingsHasChanges"},
    {&GpsAccelerationMeasureSettings::staticMetaObject, &VelmoSettings::staticMetaObject, "commonSettingsHasChanges"},
    {&TheSensorConfig::staticMetaObject, &VelmoSettings::staticMetaObject, nullptr},
    {&TheCustomAnalogSensor::staticMetaObject, &VelmoSettings::staticMetaObject, "customAnalogSensorsHasChanges"},
    {&VelmoLamp::staticMetaObject, &VelmoSettings::staticMetaObject, "extraSettingsHasChanges"},  // and actions
    {&VelmoExtraSettings::staticMetaObject, &VelmoSettings::staticMetaObject, "extraSettingsHasChanges"},
    {&VelmoKeypad::staticMetaObject, &VelmoExtraSettings::staticMetaObject, "keypadsHasChanges"},
    {&PdmFunctionSettings::staticMetaObject, &VelmoExtraSettings::staticMetaObject, "functionsHasChanges"},
    // CAN trees of both devices: the tree's own flag, which its owner mirrors
    {&UserInCanMessage::staticMetaObject, &CustomCanSettingsBase::staticMetaObject, "hasChanges"},
    {&UserOutCanMessage::staticMetaObject, &CustomCanSettingsBase::staticMetaObject, "hasChanges"},
    {&UserOutCanMessageData::staticMetaObject, &CustomCanSettingsBase::staticMetaObject, "hasChanges"},
    {&UserCanDigitalInput::staticMetaObject, &CustomCanSettingsBase::staticMetaObject, "hasChanges"},
    {&UserCanAnalogInput::staticMetaObject, &CustomCanSettingsBase::staticMetaObject, "hasChanges"},
    // a list of the CAN tree itself (the receive frame index masks)
    {&CustomCanSettingsBase::staticMetaObject, &CustomCanSettingsBase::staticMetaObject, "hasChanges"},
    // Power module
    {&PdmOtherSettings::staticMetaObject, &PdmSettings::staticMetaObject, "otherHasChanges"},
    {&PdmTicInput::staticMetaObject, &PdmSettings::staticMetaObject, "inputsHasChanges"},
    {&PdmOutputSettings::staticMetaObject, &PdmSettings::staticMetaObject, "outputsHasChanges"},
    {&PdmFunctionSettings::staticMetaObject, &PdmSettings::staticMetaObject, "functionsHasChanges"},
    {&PdmKeypadConfig::staticMetaObject, &PdmSettings::staticMetaObject, "keypadsHasChanges"},
};

// Starts at the parent, never the object itself, and returns null for a null object or for a chain
// with no object of class cls; markSectionChanged checks the object itself first.
QObject *ancestorOf(QObject *object, const QMetaObject *cls)
{
    for (QObject *o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (o->metaObject()->inherits(cls))
            return o;
    }
    return nullptr;
}

// The description of a property that no record table describes: the range
// of its own type, whole numbers for integers, six decimals for floats.
FieldDescriptor typeDescriptor(QMetaType type)
{
    using RecordFields::describe;
    switch (type.id()) {
    // Bool borrows the quint8 description and narrows it to 0..1, so a check box field bounds any
    // input to 0 or 1.
    case QMetaType::Bool: {
        FieldDescriptor d = describe<quint8>(nullptr, 0);
        return d.range(0, 1);
    }
    case QMetaType::UChar: return describe<quint8>(nullptr, 0);
    case QMetaType::SChar:
    case QMetaType::Char: return describe<qint8>(nullptr, 0);
    case QMetaType::UShort: return describe<quint16>(nullptr, 0);
    case QMetaType::Short: return describe<qint16>(nullptr, 0);
    case QMetaType::UInt: return describe<quint32>(nullptr, 0);
    case QMetaType::Int: return describe<qint32>(nullptr, 0);
    case QMetaType::Float:
    // Double shares the float description, so a double property gets the float's range and
    // decimals.
    case QMetaType::Double: return describe<float>(nullptr, 0);
    default: {
        // Text, lists and 64-bit numbers: no range; an edit stores as given.
        FieldDescriptor d;
        // Bytes is the type that limitsShown tests to leave a value unlimited.
        d.type = RecordFields::FieldType::Bytes;
        return d;
    }
    }
}

} // namespace

SettingField::SettingField(QObject *parent)
    : QObject(parent)
{
    // Until bind() runs, the field carries the fallback Bytes description of an invalid metatype;
    // m_base and m_field start equal because describe() copies m_base into m_field.
    m_base = m_field = typeDescriptor(QMetaType());
}

SettingField::~SettingField()
{
    // m_draft is a QPointer, so a draft destroyed before the field reads null here and is not
    // called.
    if (m_draft)
        m_draft->leave(this);
}

void SettingField::setTarget(QObject *target)
{
    // Each binding setter returns early on an unchanged value; bind() resets the cached property,
    // last shown value and notify connection, so a needless rebind would lose m_lastShown.
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
    bind();
}

void SettingField::setPropertyName(const QString &name)
{
    if (m_propertyName == name)
        return;
    m_propertyName = name;
    emit propertyNameChanged();
    bind();
}

void SettingField::setMask(int mask)
{
    if (m_mask == mask)
        return;
    m_mask = mask;
    emit maskChanged();
    bind();
}

void SettingField::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    emit indexChanged();
    bind();
}

void SettingField::setDraft(SettingDraft *draft)
{
    if (m_draft == draft)
        return;
    if (m_draft) {
        // Drops every connection from the old draft to this field, including pendingChanged,
        // before leaving its field list.
        disconnect(m_draft, nullptr, this, nullptr);
        m_draft->leave(this);
    }
    // Disconnecting by handle also works when the old draft is already destroyed: m_draft then
    // reads null and the branch above is skipped.
    QObject::disconnect(m_draftGone);
    m_draft = draft;
    if (m_draft) {
        connect(m_draft, &SettingDraft::pendingChanged, this, &SettingField::draftPendingChanged);
        // A draft that goes drops what it held: the stored value shows again.
        m_draftGone = connect(m_draft, &QObject::destroyed, this, [this] {
            // Refreshes only once the pointer reads null, so value() no longer consults the
            // departing draft.
            if (m_draft == nullptr)
                emit valueChanged();
        });
        m_draft->enrol(this);
    }
    // Runs after the switch, so m_lastShown records the value seen through the new draft, or the
    // stored value when there is none.
    remember();
    emit draftChanged();
    emit valueChanged();
}

void SettingField::setSubstitute(const QVariant &substitute)
{
    if (m_substitute == substitute)
        return;
    m_substitute = substitute;
    emit substituteChanged();
    emit valueChanged();
}

void SettingField::setSubstituteFor(const QVariant &substituteFor)
{
    if (m_substituteFor == substituteFor)
        return;
    m_substituteFor = substituteFor;
    // Forgets what was shown under the old substituteFor. Example: substituteFor 0 and stored 45
    // remember 45; if the stored value later becomes 0, value() keeps showing 45 rather than the
    // substitute.
    m_lastShown = QVariant();
    remember();
    emit substituteChanged();
    emit valueChanged();
}

void SettingField::setMinimum(double minimum)
{
    // m_minimumSet tells an unset minimum from a wanted 0, so setting 0 after a reset still
    // narrows.
    if (m_minimumSet && m_minimumWanted == minimum)
        return;
    m_minimumSet = true;
    m_minimumWanted = minimum;
    describe();
}

void SettingField::resetMinimum()
{
    m_minimumSet = false;
    describe();
}

void SettingField::setMaximum(double maximum)
{
    if (m_maximumSet && m_maximumWanted == maximum)
        return;
    m_maximumSet = true;
    m_maximumWanted = maximum;
    describe();
}

void SettingField::resetMaximum()
{
    m_maximumSet = false;
    describe();
}

void SettingField::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged();
}

void SettingField::bind()
{
    // readOnly() depends on the bound property's writability, so it is sampled before rebinding,
    // and readOnlyChanged is emitted only when it actually flips.
    const bool wasReadOnly = readOnly();
    // The old target's notifier is cut before the lookup; a missing target, empty name or unknown
    // property leaves m_property invalid, and the field is then unbound.
    QObject::disconnect(m_notify);
    m_property = QMetaProperty();
    m_described = false;
    m_lastShown = QVariant();
    const QByteArray name = m_propertyName.toUtf8();
    if (m_target && !name.isEmpty()) {
        const QMetaObject *meta = m_target->metaObject();
        const int index = meta->indexOfProperty(name.constData());
        if (index >= 0) {
            m_property = meta->property(index);
            if (m_property.hasNotifySignal()) {
                // The notify signal is known only at run time as a QMetaMethod, so the slot is
                // connected by its meta-method; storedChanged must keep exactly this signature for
                // indexOfSlot to find it.
                const int slot = metaObject()->indexOfSlot("storedChanged()");
                m_notify = QObject::connect(m_target, m_property.notifySignal(), this, metaObject()->method(slot));
            }
        }
    }
    // A null result means that no record table describes this name, and the property's type is
    // described instead.
    const FieldDescriptor *described = m_property.isValid()
            ? RecordFields::fieldDescriptor(m_target, name) : nullptr;
    m_described = described != nullptr;
    m_base = described ? *described : typeDescriptor(m_property.metaType());
    // A masked field is always a 0..1 boolean, whatever the property's type, and the mask takes
    // precedence over the index.
    if (m_mask)
        m_base = typeDescriptor(QMetaType::fromType<bool>());
    else if (m_index >= 0) {
        // One entry of the list, as its record stores each.
        m_base.count = 0;
        m_base.rowLength = 0;
    }
    describe();
    emit valueChanged();
    if (wasReadOnly != readOnly())
        emit readOnlyChanged();
}

void SettingField::describe()
{
    m_field = m_base;
    // The page can only narrow the range. Example: described 0..255 with minimum 10 and maximum
    // 300 gives 10..255. If the result is empty (hi <= lo, say minimum 200 and maximum 100), the
    // described range is kept whole.
    const double lo = m_minimumSet ? qMax(m_base.minimum, m_minimumWanted) : m_base.minimum;
    const double hi = m_maximumSet ? qMin(m_base.maximum, m_maximumWanted) : m_base.maximum;
    if (hi > lo) {
        m_field.minimum = lo;
        m_field.maximum = hi;
    }
    remember();
    emit descriptionChanged();
    emit valueChanged();
    // A narrower range can change whether a drafted field's limited stored value differs from the
    // stored one, so the draft re-evaluates dirty.
    if (m_draft)
        m_draft->refresh();
}

void SettingField::storedChanged()
{
    // The stored value moved, so the draft's pending values are compared afresh.
    remember();
    emit valueChanged();
    if (m_draft)
        m_draft->refresh();
}

void SettingField::draftPendingChanged(QObject *target, int propertyIndex)
{
    // The draft broadcasts for every target and property it holds; only the one this field is
    // bound to is taken.
    if (target == m_target && m_property.isValid() && propertyIndex == m_property.propertyIndex()) {
        remember();
        emit valueChanged();
    }
}

int SettingField::maximumBytes() const
{
    // Only described text fields with names == 0 have a byte limit. The count includes the
    // terminating zero, so a count of 16 allows 15 bytes; qMax turns a count of 0 into 0 rather
    // than -1.
    if (!m_described || m_field.type != RecordFields::FieldType::Text || m_field.names != 0)
        return 0;
    return qMax(0, int(m_field.count) - 1);
}

QVariant SettingField::current() const
{
    // Checked with holds() first, so a pending value wins over the stored one and an absent entry
    // falls back to reading the target.
    if (m_draft && m_draft->holds(m_target, m_property))
        return m_draft->pending(m_target, m_property);
    return m_property.read(m_target);
}

// Only a drafted single number is shown limited; masked bits and list
// entries are shown as they are.
bool SettingField::limitsShown() const
{
    // Without a draft this is false, so an immediate field shows its stored value as it is.
    return m_draft && !m_mask && m_index < 0 && m_field.count == 0
            && m_field.type != RecordFields::FieldType::Text && m_field.type != RecordFields::FieldType::Bytes;
}

QVariant SettingField::limitedStored() const
{
    // Each case here means nothing should count as pending: the field is unbound or read-only, the
    // value is not limited, or the property is already edited in the draft.
    if (!m_target || !m_property.isValid() || readOnly() || !limitsShown() || m_draft->holds(m_target, m_property))
        return QVariant();
    const QVariant stored = m_property.read(m_target);
    // A stored substituteFor value is shown as the substitute, not limited, so it never becomes
    // pending by itself.
    if (m_substituteFor.isValid() && stored == m_substituteFor)
        return QVariant();
    QVariant limited = RecordFields::bounded(m_field, stored);
    // The limited value is converted back to the property's type before the comparison. Example: a
    // stored 300 in a 0..255 field gives 255, which is returned; a stored 100 gives 100, equal, so
    // the result is invalid.
    if (!limited.convert(m_property.metaType()) || limited == stored)
        return QVariant();
    return limited;
}

QVariant SettingField::shownOf(const QVariant &raw) const
{
    // Read-only fields and unlimited kinds show the raw value.
    if (!limitsShown() || readOnly())
        return raw;
    const QVariant limited = RecordFields::bounded(m_field, raw);
    // When bounded() gives no valid value, the raw one is shown instead.
    return limited.isValid() ? limited : raw;
}

void SettingField::remember()
{
    // Only plain single-value fields with a substituteFor remember anything.
    if (!m_substituteFor.isValid() || !m_target || !m_property.isValid() || m_mask || m_index >= 0)
        return;
    const QVariant raw = current();
    // The substituteFor value itself is never recorded, so m_lastShown keeps the last other value
    // shown.
    if (raw != m_substituteFor)
        m_lastShown = shownOf(raw);
}

QVariant SettingField::value() const
{
    if (!m_property.isValid() || !m_target)
        return QVariant();
    const QVariant raw = current();
    // True only when every mask bit is set: with mask 0x6, raw 0x4 gives false and raw 0x7 gives
    // true.
    if (m_mask)
        return (raw.toLongLong() & m_mask) == m_mask;
    if (m_index >= 0) {
        const QVariantList list = raw.toList();
        // An index past the end of the list gives an invalid value.
        return m_index < list.size() ? list.at(m_index) : QVariant();
    }
    if (m_substituteFor.isValid() && raw == m_substituteFor)
        return m_lastShown.isValid() ? m_lastShown : m_substitute;
    return shownOf(raw);
}

bool SettingField::edit(const QVariant &value)
{
    if (!m_target || !m_property.isValid() || readOnly())
        return false;
    // Read through the draft, so a drafted edit folds bits and compares against the pending value,
    // not the stored one.
    const QVariant before = current();
    // For a masked field the descriptor is the 0..1 boolean, so any input becomes 0 or 1 before
    // the bits are set or cleared.
    QVariant stored = RecordFields::bounded(m_field, value);
    if (m_mask) {
        const qint64 raw = before.toLongLong();
        // Example: with raw 0x5 and mask 0x2, true gives 0x7; with raw 0x7, false gives 0x5.
        stored = stored.toBool() ? raw | m_mask : raw & ~qint64(m_mask);
    } else if (m_index >= 0) {
        // The list keeps its own type (a QList<quint8> stays one) and the
        // entry the type the list holds, so that an unchanged list compares
        // equal.
        QVariant list = before;
        // The view edits the copy `list` in place, and set() then puts the entry into that copy.
        QSequentialIterable entries = list.view<QSequentialIterable>();
        // An index past the end, or an entry that cannot take the entry's type, rejects the edit
        // with nothing changed.
        if (m_index >= entries.size() || !stored.convert(entries.at(m_index).metaType()))
            return false;
        entries.set(m_index, stored);
        stored = list;
    }
    // A value that cannot become the property's type is rejected before anything is staged or
    // written.
    if (!stored.convert(m_property.metaType()))
        return false;
    // An unchanged value stages nothing and marks nothing; touch() exists for entries that must
    // count anyway.
    if (stored == before)
        return false;
    if (m_draft) {
        // A drafted edit neither writes nor marks a section; the draft's commit does both for what
        // it writes.
        m_draft->stage(m_target, m_property, stored);
        emit edited();
        return true;
    }
    m_property.write(m_target, stored);
    // Re-reading catches a setter that refused the value or left it as before; no section is
    // marked then.
    if (m_property.read(m_target) == before)
        return false;
    // Properties without a notifier (and writers that refuse) still refresh
    // the control.
    if (!m_property.hasNotifySignal())
        emit valueChanged();
    markSectionChanged(m_target);
    emit edited();
    return true;
}

bool SettingField::touch()
{
    // Drafted fields return false here.
    if (!m_target || !m_property.isValid() || readOnly() || m_draft)
        return false;
    return markSectionChanged(m_target);
}

bool SettingField::markSectionChanged(QObject *edited)
{
    if (!edited)
        return false;
    for (const SectionRoute &route : sectionRoutes) {
        if (!edited->metaObject()->inherits(route.edited))
            continue;
        // An object of the owner's class is its own section.
        QObject *owner = edited->metaObject()->inherits(route.owner) ? edited : ancestorOf(edited, route.owner);
        if (!owner)
            continue;
        if (!route.flag) {
            // The casts rest on this row's classes: edited inherits TheSensorConfig and owner
            // inherits VelmoSettings.
            auto *sensor = static_cast<TheSensorConfig *>(edited);
            static_cast<VelmoSettings *>(owner)->setSensorHasChanges(sensor->sensorID());
            return true;
        }
        // QObject::setProperty returns false when the flag is not a declared property of the
        // owner; that result is passed back to the caller.
        return owner->setProperty(route.flag, true);
    }
    // No row matched this object's class with an owner found.
    return false;
}
