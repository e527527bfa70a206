/*
 * Collects edits to properties of settings objects as pending entries until commit() writes them,
 * or discard() or destruction drops them. stage() adds, updates or removes an entry so that only
 * values differing from the stored ones stay pending, and fields enrolled through enrol() add the
 * limited values they show. Every change is signalled per target and property index through
 * pendingChanged. dirty is recomputed after each change and announced only when it flips.
 */
#include "settingdraft.h"

#include "settingfield.h"

SettingDraft::SettingDraft(QObject *parent)
    : QObject(parent)
{
}

SettingDraft::~SettingDraft()
{
    // The fields go back to the stored values (they hear of it through their
    // pointer to the draft); nothing is written.
    m_entries.clear();
}

// Matches a property by its index on the same target, searching linearly and giving -1 when
// absent.
int SettingDraft::find(const QObject *target, const QMetaProperty &property) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        if (e.target == target && e.property.propertyIndex() == property.propertyIndex())
            return int(i);
    }
    return -1;
}

QVariant SettingDraft::pending(const QObject *target, const QMetaProperty &property) const
{
    // A null target or a missing entry gives an invalid QVariant, which callers can tell apart
    // from a pending value.
    const int i = target ? find(target, property) : -1;
    return i < 0 ? QVariant() : m_entries[size_t(i)].value;
}

bool SettingDraft::holds(const QObject *target, const QMetaProperty &property) const
{
    return target && find(target, property) >= 0;
}

void SettingDraft::stage(QObject *target, const QMetaProperty &property, const QVariant &value)
{
    if (!target || !property.isValid())
        return;
    const int i = find(target, property);
    // Staging the stored value again drops the entry: stored 5, staged 7, then staged 5 leaves
    // nothing pending.
    if (property.read(target) == value) {
        if (i < 0)
            return;
        m_entries.erase(m_entries.begin() + i);
    } else if (i >= 0) {
        // Restaging the same pending value emits nothing.
        if (m_entries[size_t(i)].value == value)
            return;
        m_entries[size_t(i)].value = value;
    } else {
        // An object that goes away takes its pending values with it.
        bool watched = false;
        // Only the first entry for a target connects to its destroyed signal.
        for (const Entry &e : m_entries)
            watched = watched || e.target == target;
        if (!watched)
            connect(target, &QObject::destroyed, this, [this, target] { forget(target); });
        m_entries.push_back({target, property, value});
    }
    emit pendingChanged(target, property.propertyIndex());
    refresh();
}

void SettingDraft::forget(const QObject *target)
{
    // By the time the object says it is going its pointers read null.
    const auto gone = [target](const Entry &e) { return !e.target || e.target == target; };
    // Dropping null entries also clears those of any other target that is already gone.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), gone), m_entries.end());
    refresh();
}

void SettingDraft::enrol(SettingField *field)
{
    if (field && !m_fields.contains(field))
        m_fields.append(field);
    refresh();
}

void SettingDraft::leave(SettingField *field)
{
    m_fields.removeAll(field);
    // Also prunes fields that were destroyed without leaving.
    m_fields.removeAll(nullptr);
    refresh();
}

bool SettingDraft::dirty() const
{
    // Compared with what the property reads now, so an entry whose value has since been written by
    // other means no longer counts.
    for (const Entry &e : m_entries) {
        if (e.target && e.property.read(e.target) != e.value)
            return true;
    }
    for (const QPointer<SettingField> &f : m_fields) {
        // A live field showing a limited form of its stored value makes the draft dirty even
        // without an entry.
        if (f && f->limitedStored().isValid())
            return true;
    }
    return false;
}

void SettingDraft::refresh()
{
    const bool now = dirty();
    if (now == m_dirty)
        return;
    m_dirty = now;
    emit dirtyChanged();
}

std::vector<SettingDraft::Entry> SettingDraft::takeAll()
{
    // The moved-from vector is cleared so that it is certainly empty.
    std::vector<Entry> taken = std::move(m_entries);
    m_entries.clear();
    for (const Entry &e : taken) {
        // Removes this draft's destroyed connections to each target, so a later stage() connects
        // afresh.
        if (e.target)
            disconnect(e.target, &QObject::destroyed, this, nullptr);
    }
    return taken;
}

void SettingDraft::announce(const std::vector<Entry> &dropped)
{
    for (const Entry &e : dropped) {
        // Lets each field whose value was pending re-read the stored one; targets that are gone
        // are skipped.
        if (e.target)
            emit pendingChanged(e.target, e.property.propertyIndex());
    }
}

bool SettingDraft::commit()
{
    // What differs, gathered first: the pending values, then the limited
    // display of fields whose property nobody edited.
    std::vector<Entry> writes;
    for (const Entry &e : m_entries) {
        if (e.target && e.property.read(e.target) != e.value)
            writes.push_back(e);
    }
    for (const QPointer<SettingField> &f : m_fields) {
        const QVariant limited = f ? f->limitedStored() : QVariant();
        if (!limited.isValid())
            continue;
        bool taken = false;
        for (const Entry &w : writes)
            taken = taken || (w.target == f->target() && w.property.propertyIndex() == f->metaProperty().propertyIndex());
        // A field's limited value is written only when no pending entry for the same target and
        // property is already in the list.
        if (!taken)
            writes.push_back({f->target(), f->metaProperty(), limited});
    }
    // Taken out before the writes, so that the fields show the stored
    // values as they change.
    const std::vector<Entry> dropped = takeAll();
    QList<QObject *> written;
    for (const Entry &w : writes) {
        if (!w.target)
            continue;
        // An object counts as written only when a property really reads differently after the
        // write; a write the object refuses or leaves equal marks nothing.
        const QVariant before = w.property.read(w.target);
        w.property.write(w.target, w.value);
        if (w.property.read(w.target) != before && !written.contains(w.target.data()))
            written.append(w.target.data());
    }
    // Each written object is marked once, after all the writes.
    for (QObject *object : std::as_const(written))
        SettingField::markSectionChanged(object);
    announce(dropped);
    refresh();
    // True only when some property actually changed.
    return !written.isEmpty();
}

void SettingDraft::discard()
{
    // Drops everything without writing and tells the fields to show the stored values again.
    announce(takeAll());
    refresh();
}
