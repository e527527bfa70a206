#pragma once

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqml.h>

#include <vector>

class SettingField;

// A staged edit of settings, for a page that keeps what the user changes
// until "Сохранить" or "Применить": the fields given this draft show and limit
// values as immediate fields do, but hold them here. commit() writes the
// values that differ from the stored ones, all in one step, and then marks
// the sections that own the written objects changed, by the same rule as an
// immediate edit; discard() drops them, and so does the draft's end (it goes
// with its page). Fields on one property share its one pending value; the
// pending value of a masked or listed field is the whole property.
//
// A field in a draft shows a stored value outside its range limited to it, as
// the spin boxes show it; that limited value counts as pending until the
// user edits the property, so Save stores what the page showed.
class SettingDraft : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)

public:
    explicit SettingDraft(QObject *parent = nullptr);
    ~SettingDraft() override;

    // True while committing would write something.
    bool dirty() const;

    // Writes every pending value that differs from the stored one and marks
    // the owning sections changed; the draft is empty afterwards. Returns
    // true when anything was written.
    Q_INVOKABLE bool commit();
    // Drops every pending value; nothing is written.
    Q_INVOKABLE void discard();

    // For the fields: the pending value of a property (invalid when none)
    // and a new one; a value equal to the stored one leaves nothing pending.
    QVariant pending(const QObject *target, const QMetaProperty &property) const;
    bool holds(const QObject *target, const QMetaProperty &property) const;
    void stage(QObject *target, const QMetaProperty &property, const QVariant &value);
    void enrol(SettingField *field);
    void leave(SettingField *field);
    // A field's stored value or range changed: whether committing would
    // write may have changed.
    void refresh();

signals:
    void dirtyChanged();
    // The pending value of target's property changed (or went).
    void pendingChanged(QObject *target, int propertyIndex);

private:
    struct Entry
    {
        QPointer<QObject> target;
        QMetaProperty property;
        QVariant value;
    };
    int find(const QObject *target, const QMetaProperty &property) const;
    void forget(const QObject *target);
    std::vector<Entry> takeAll();
    void announce(const std::vector<Entry> &dropped);

    std::vector<Entry> m_entries;
    QList<QPointer<SettingField>> m_fields;
    bool m_dirty = false;
};
