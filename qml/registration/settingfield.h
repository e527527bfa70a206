#pragma once

#include "recordfields.h"
#include "settingdraft.h"

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqml.h>

// One setting of a settings object, bound for a screen control: it reads and
// writes `property` of `target` and offers the range, step, decimals and
// units of the record field behind it (or those of the property's own type
// when the object has no record table for it). A user edit is limited to the
// field's range, stored, and marks the section that owns the object as
// changed, the same way for every screen. A read-only field (set so, or bound
// to a property without a writer) only shows the value: the live monitor and
// the dash preview use it so. With a `mask`, the field is the bits of the
// mask within an integer property: its value is true while all of them are
// set, and an edit sets or clears them, leaving the other bits alone. With an
// `index`, the field is one entry of a list property.
//
// Given a `draft`, the field shows the draft's value for its property once
// edited (else the stored one) and an edit goes to the draft, limited as
// above; the page commits or discards the draft. `minimum` and `maximum` set
// by the page narrow the described range (a range they would leave empty is
// ignored, as the spin boxes ignore it). A `substitute` is shown in place of
// the value `substituteFor` (a stored 0 shown as 30 s); after the field has
// shown another value since it was bound, it keeps showing that one instead
// (a switched-off time shows the time it had). The substitute is only shown,
// never stored unless the user edits it.
class SettingField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QString property READ propertyName WRITE setPropertyName NOTIFY propertyNameChanged)
    Q_PROPERTY(int mask READ mask WRITE setMask NOTIFY maskChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(SettingDraft *draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(QVariant substitute READ substitute WRITE setSubstitute NOTIFY substituteChanged)
    Q_PROPERTY(QVariant substituteFor READ substituteFor WRITE setSubstituteFor NOTIFY substituteChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum RESET resetMinimum NOTIFY descriptionChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum RESET resetMaximum NOTIFY descriptionChanged)
    Q_PROPERTY(double step READ step NOTIFY descriptionChanged)
    Q_PROPERTY(int decimals READ decimals NOTIFY descriptionChanged)
    Q_PROPERTY(QString units READ units NOTIFY descriptionChanged)
    Q_PROPERTY(int maximumBytes READ maximumBytes NOTIFY descriptionChanged)
    Q_PROPERTY(bool described READ described NOTIFY descriptionChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY descriptionChanged)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)

public:
    explicit SettingField(QObject *parent = nullptr);
    ~SettingField() override;

    QObject *target() const { return m_target; }
    void setTarget(QObject *target);
    QString propertyName() const { return m_propertyName; }
    void setPropertyName(const QString &name);
    int mask() const { return m_mask; }
    void setMask(int mask);
    int index() const { return m_index; }
    void setIndex(int index);
    SettingDraft *draft() const { return m_draft; }
    void setDraft(SettingDraft *draft);
    QVariant substitute() const { return m_substitute; }
    void setSubstitute(const QVariant &substitute);
    QVariant substituteFor() const { return m_substituteFor; }
    void setSubstituteFor(const QVariant &substituteFor);

    QVariant value() const;
    // Writing the property from QML is a user edit.
    void setValue(const QVariant &value) { edit(value); }

    double minimum() const { return m_field.minimum; }
    void setMinimum(double minimum);
    void resetMinimum();
    double maximum() const { return m_field.maximum; }
    void setMaximum(double maximum);
    void resetMaximum();
    double step() const { return m_field.step(); }
    int decimals() const { return m_field.decimals; }
    QString units() const { return QString::fromUtf8(m_field.units); }
    // The UTF-8 bytes a name field keeps (its array less the terminating
    // zero); 0 for every other field.
    int maximumBytes() const;
    // True when the value comes from the object's record table.
    bool described() const { return m_described; }
    // True when the target has the property.
    bool valid() const { return m_property.isValid(); }
    bool readOnly() const { return m_readOnly || !m_property.isWritable(); }
    void setReadOnly(bool readOnly);

    // A user edit: the value limited to the field's range (and rounded to
    // its decimals), stored, and the owning section marked as changed when
    // the stored value changed (in a draft: held there). Returns true when it
    // changed. Nothing happens on a read-only or unbound field.
    Q_INVOKABLE bool edit(const QVariant &value);
    // An entry that counts as an edit although it leaves the value as it
    // was (a name typed again): marks the owning section changed as an edit
    // would. Nothing happens on a read-only, unbound or drafted field (a
    // draft marks only what it writes).
    Q_INVOKABLE bool touch();

    // For the draft: the bound property, and the value a drafted field shows
    // for a stored value outside its range while nobody edited the property
    // (invalid when there is none, or it is the stored one).
    QMetaProperty metaProperty() const { return m_property; }
    QVariant limitedStored() const;

    // Marks the section of the settings tree that owns edited as changed, as
    // a screen does after editing it. Returns false for an object that no
    // section owns.
    static bool markSectionChanged(QObject *edited);

signals:
    void targetChanged();
    void propertyNameChanged();
    void maskChanged();
    void indexChanged();
    void draftChanged();
    void substituteChanged();
    void valueChanged();
    void descriptionChanged();
    void readOnlyChanged();
    // After a user edit changed the stored value.
    void edited();

private slots:
    void storedChanged();
    void draftPendingChanged(QObject *target, int propertyIndex);

private:
    void bind();
    void describe();
    // The property as the field sees it: the draft's value when it holds
    // one, else the stored one.
    QVariant current() const;
    // A raw value as the field shows it (a drafted number limited).
    QVariant shownOf(const QVariant &raw) const;
    // Keeps the value shown, for showing it while the substitute's value is held.
    void remember();
    bool limitsShown() const;

    QPointer<QObject> m_target;
    QString m_propertyName;
    QMetaProperty m_property;
    QMetaObject::Connection m_notify;
    FieldDescriptor m_field;
    bool m_described = false;
    bool m_readOnly = false;
    int m_mask = 0;
    int m_index = -1;
    QPointer<SettingDraft> m_draft;
    QMetaObject::Connection m_draftGone;
    QVariant m_substitute;
    QVariant m_substituteFor;
    QVariant m_lastShown;
    FieldDescriptor m_base;      // as described, before the page narrows it
    bool m_minimumSet = false;
    bool m_maximumSet = false;
    double m_minimumWanted = 0;
    double m_maximumWanted = 0;
};
