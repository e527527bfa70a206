#include "recordfields.h"

#include "fixedtext.h"
#include "recordlists.h"

#include <QHash>
#include <QMetaProperty>
#include <QObject>
#include <QSignalBlocker>
#include <QStringList>
#include <cstring>
#include <utility>

namespace RecordFields {

namespace {

using detail::readUnit;
using detail::writeUnit;

QVariant readNumber(const FieldDescriptor &f, const quint8 *p)
{
    switch (f.type) {
    case FieldType::Float:
        return QVariant(detail::floatAt(p));
    case FieldType::Int:
        return QVariant(int(detail::integerAt(f, p)));
    default:
        return QVariant(uint(detail::integerAt(f, p)));
    }
}

void writeNumber(const FieldDescriptor &f, quint8 *p, const QVariant &value)
{
    if (f.type == FieldType::Float)
        detail::writeFloat(f, p, value.isValid() ? value.toFloat() : 0.0f);
    else
        detail::writeInteger(f, p, value.isValid() ? quint32(quint64(RecordLists::toInt64(value))) : 0u);
}

QVariantList readRow(const FieldDescriptor &f, const quint8 *p, int n)
{
    QVariantList row;
    row.reserve(n);
    for (int i = 0; i < n; ++i)
        row.append(readNumber(f, p + i * f.width));
    return row;
}

void writeRow(const FieldDescriptor &f, quint8 *p, int n, const QVariantList &row)
{
    for (int i = 0; i < n; ++i)
        writeNumber(f, p + i * f.width, i < row.size() ? row.at(i) : QVariant());
}

// A list read from a record in the form of a property that keeps its
// entries in a typed list rather than a QVariantList.
template <typename T>
QVariant typedList(const QVariant &value)
{
    QList<T> list;
    for (const QVariant &v : value.toList())
        list.append(T(quint64(RecordLists::toInt64(v))));
    return QVariant::fromValue(list);
}

QVariant inPropertyForm(const QVariant &value, QMetaType type)
{
    if (type == QMetaType::fromType<QList<quint8>>())
        return typedList<quint8>(value);
    if (type == QMetaType::fromType<QList<quint16>>())
        return typedList<quint16>(value);
    return value;
}

// A property of a settings class and the form it keeps a list in, looked
// up by name once per class and thread (the fill of an image visits every
// property of every object).
struct PropertySlot
{
    QMetaProperty property;
    enum Form : quint8 { Variant, Bytes8, Words16 } form = Variant;
    // The value reset() writes, in the property's form (per record table),
    // and what the member held after the first reset through the property
    // (for a field the table reads into a member of a plain value).
    QVariant resetForm;
    QVariant resetMemberValue;
    // The data of resetMemberValue once it is taken (the slot tables never
    // move), so that a reset gives it to the member without a QVariant call.
    const void *resetMemberData = nullptr;
};

const PropertySlot &slotOf(const QObject *object, const FieldDescriptor &f)
{
    thread_local QHash<std::pair<const QMetaObject *, const char *>, PropertySlot> known;
    const QMetaObject *meta = object->metaObject();
    const auto key = std::make_pair(meta, f.property);
    auto it = known.constFind(key);
    if (it == known.constEnd()) {
        const int index = meta->indexOfProperty(f.property);
        Q_ASSERT_X(index >= 0, "RecordFields", f.property);
        PropertySlot slot;
        slot.property = meta->property(index);
        const QMetaType type = slot.property.metaType();
        if (type == QMetaType::fromType<QList<quint8>>())
            slot.form = PropertySlot::Bytes8;
        else if (type == QMetaType::fromType<QList<quint16>>())
            slot.form = PropertySlot::Words16;
        it = known.insert(key, slot);
    }
    return *it;
}

// A list of exactly `count` rows, each a list of exactly `length` entries.
bool hasRows(const QVariantList &list, int count, int length)
{
    if (list.size() != count)
        return false;
    for (const QVariant &row : list) {
        if (row.metaType() != QMetaType::fromType<QVariantList>()
            || static_cast<const QVariantList *>(row.constData())->size() != length)
            return false;
    }
    return true;
}

// A flat list of whole integers, which a typed list property holds without
// a QVariant per entry.
bool isPlainIntegerList(const FieldDescriptor &f)
{
    return f.count > 0 && f.rowLength == 0 && !f.isBits()
           && (f.type == FieldType::UInt || f.type == FieldType::Int);
}

// The slots of every field of a record table, in the table's order (an
// empty slot for a field without a property), looked up once per class.
PropertySlot *slotsOf(const QObject *object, const RecordLayout &layout)
{
    thread_local QHash<std::pair<const QMetaObject *, const FieldDescriptor *>, QList<PropertySlot>> known;
    // An image's records come class by class (200 functions, then the CAN
    // rows...): the last table found answers most lookups without the hash.
    // Tables are never removed, and their slots stay where they are.
    thread_local std::pair<const QMetaObject *, const FieldDescriptor *> lastKey;
    thread_local PropertySlot *lastSlots = nullptr;
    const auto key = std::make_pair(object->metaObject(), layout.first);
    if (lastSlots && key == lastKey)
        return lastSlots;
    auto it = known.find(key);
    if (it == known.end()) {
        QList<PropertySlot> table(layout.fieldCount);
        for (int i = 0; i < layout.fieldCount; ++i) {
            const FieldDescriptor &f = layout.first[i];
            if (!f.property)
                continue;
            PropertySlot &slot = table[i];
            slot = slotOf(object, f);
            if (slot.form == PropertySlot::Bytes8 && isPlainIntegerList(f))
                slot.resetForm = QVariant::fromValue(QList<quint8>(f.count, 0));
            else if (slot.form == PropertySlot::Words16 && isPlainIntegerList(f))
                slot.resetForm = QVariant::fromValue(QList<quint16>(f.count, 0));
            else
                slot.resetForm = inPropertyForm(resetValue(f), slot.property.metaType());
            // Already in the property's own type, so that a reset does not
            // convert it again on every write (the write would convert it
            // the same way).
            const QMetaType type = slot.property.metaType();
            if (type != QMetaType::fromType<QVariant>() && !slot.property.isEnumType()
                && slot.resetForm.isValid() && slot.resetForm.metaType() != type) {
                QVariant converted = slot.resetForm;
                if (converted.convert(type))
                    slot.resetForm = converted;
            }
        }
        it = known.insert(key, table);
    }
    lastKey = key;
    lastSlots = it->data();
    return lastSlots;
}


// Whether a flat integer list's entries are stored as T keeps them, so that
// they are copied as they are (the record is little-endian, as the host).
template <typename T>
bool storedAsIs(const FieldDescriptor &f)
{
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN && f.width == sizeof(T) && f.type == FieldType::UInt && !f.isBits();
}

// The entries of a flat integer list into out[0..count).
template <typename T>
void readEntries(T *out, const FieldDescriptor &f, const void *record)
{
    const quint8 *p = static_cast<const quint8 *>(record) + f.offset;
    if (storedAsIs<T>(f)) {
        std::memcpy(out, p, size_t(f.count) * sizeof(T));
        return;
    }
    for (int i = 0; i < f.count; ++i)
        out[i] = T(quint64(detail::integerAt(f, p + i * f.width)));
}

// The same as typedList(read(f, record)) for a flat integer list.
template <typename T>
QList<T> typedListOf(const FieldDescriptor &f, const void *record)
{
    QList<T> list(f.count);
    readEntries(list.data(), f, record);
    return list;
}

// The same into an existing list, in place when it has the record's length.
// Entries the list already holds are compared first and the list is written
// only from the first that differs, so that a list sharing its entries with
// another (a reset value) is not copied for a record that leaves it as it is.
template <typename T>
void fillTypedList(QList<T> &list, const FieldDescriptor &f, const void *record)
{
    if (list.size() != f.count) {
        list = typedListOf<T>(f, record);
        return;
    }
    const quint8 *p = static_cast<const quint8 *>(record) + f.offset;
    const T *have = list.constData();
    if (storedAsIs<T>(f)) {
        if (std::memcmp(have, p, size_t(f.count) * sizeof(T)) != 0)
            std::memcpy(list.data(), p, size_t(f.count) * sizeof(T));
        return;
    }
    int i = 0;
    while (i < f.count && have[i] == T(quint64(detail::integerAt(f, p + i * f.width))))
        ++i;
    if (i == f.count)
        return;
    T *out = list.data();
    for (; i < f.count; ++i)
        out[i] = T(quint64(detail::integerAt(f, p + i * f.width)));
}

template <typename T>
QVariant readTypedList(const FieldDescriptor &f, const void *record)
{
    return QVariant::fromValue(typedListOf<T>(f, record));
}

// The same as write(f, record, QVariant(list)) for a flat integer list.
template <typename T>
void writeTypedList(const FieldDescriptor &f, void *record, const QList<T> &list)
{
    quint8 *p = static_cast<quint8 *>(record) + f.offset;
    if (storedAsIs<T>(f) && list.size() >= f.count) {
        std::memcpy(p, list.constData(), size_t(f.count) * sizeof(T));
        return;
    }
    for (int i = 0; i < f.count; ++i)
        writeUnit(p + i * f.width, f.width, i < list.size() ? quint32(list.at(i)) : 0u);
}

// A field's value from the record in the form its property keeps.
QVariant readForProperty(const FieldDescriptor &f, const void *record, const PropertySlot &slot)
{
    if (slot.form != PropertySlot::Variant && isPlainIntegerList(f)) {
        return slot.form == PropertySlot::Bytes8 ? readTypedList<quint8>(f, record)
                                                 : readTypedList<quint16>(f, record);
    }
    if (slot.form == PropertySlot::Variant)
        return read(f, record);
    return inPropertyForm(read(f, record), slot.property.metaType());
}

} // namespace

namespace detail {

// A text the member already holds is kept: nothing is made anew for it.
void fromRecord(QString &member, const FieldDescriptor &f, const void *record)
{
    const char *text = static_cast<const char *>(record) + f.offset;
    if (!FixedText::holds(member, text, f.count))
        member = FixedText::read(text, f.count);
}

void fromRecord(QStringList &member, const FieldDescriptor &f, const void *record)
{
    // A list of the record's length takes its names in place, without
    // building a second list around them; the names it already holds stay
    // (and a list shared with another is copied only for a name that
    // changes).
    if (f.type == FieldType::Text && f.names > 0 && member.size() == f.names) {
        const char *text = static_cast<const char *>(record) + f.offset;
        for (int i = 0; i < f.names; ++i) {
            const char *name = text + i * f.count;
            if (!FixedText::holds(member.at(i), name, f.count))
                member[i] = FixedText::read(name, f.count);
        }
        return;
    }
    member = read(f, record).toStringList();
}

void fromRecord(QByteArray &member, const FieldDescriptor &f, const void *record)
{
    member = QByteArray(static_cast<const char *>(record) + f.offset, f.count);
}

void fromRecord(QVariantList &member, const FieldDescriptor &f, const void *record)
{
    // A list of the record's shape (a flat list of its length, or its rows
    // of their length) is overwritten in place, without allocating it again.
    const quint8 *p = static_cast<const quint8 *>(record) + f.offset;
    if (f.rowLength == 0 && f.count > 0 && member.size() == f.count) {
        for (int i = 0; i < f.count; ++i)
            member[i] = readNumber(f, p + i * f.width);
        return;
    }
    if (f.rowLength > 0 && hasRows(member, f.count, f.rowLength)) {
        for (int r = 0; r < f.count; ++r) {
            auto &row = *static_cast<QVariantList *>(member[r].data());
            const quint8 *rowStart = p + r * f.rowLength * f.width;
            for (int i = 0; i < f.rowLength; ++i)
                row[i] = readNumber(f, rowStart + i * f.width);
        }
        return;
    }
    member = read(f, record).toList();
}

void fromRecord(QList<quint8> &member, const FieldDescriptor &f, const void *record)
{
    fillTypedList(member, f, record);
}

void fromRecord(QList<quint16> &member, const FieldDescriptor &f, const void *record)
{
    fillTypedList(member, f, record);
}

} // namespace detail

const FieldDescriptor *RecordLayout::find(QByteArrayView property) const
{
    for (const FieldDescriptor &f : *this) {
        if (f.property && property == QByteArrayView(f.property))
            return &f;
    }
    return nullptr;
}

QVariant read(const FieldDescriptor &f, const void *record)
{
    const quint8 *p = static_cast<const quint8 *>(record) + f.offset;
    switch (f.type) {
    case FieldType::Text: {
        const char *text = reinterpret_cast<const char *>(p);
        if (f.names == 0)
            return QVariant(FixedText::read(text, f.count));
        QStringList names;
        names.reserve(f.names);
        for (int i = 0; i < f.names; ++i)
            names.append(FixedText::read(text + i * f.count, f.count));
        return QVariant(names);
    }
    case FieldType::Bytes:
        return QVariant(QByteArray(reinterpret_cast<const char *>(p), f.count));
    default:
        break;
    }
    if (f.count == 0)
        return readNumber(f, p);
    if (f.rowLength == 0)
        return QVariant(readRow(f, p, f.count));
    QVariantList rows;
    rows.reserve(f.count);
    for (int r = 0; r < f.count; ++r)
        rows.append(QVariant(readRow(f, p + r * f.rowLength * f.width, f.rowLength)));
    return QVariant(rows);
}

namespace {

void writeNames(const FieldDescriptor &f, char *text, const QStringList &names)
{
    for (int i = 0; i < f.names; ++i)
        FixedText::write(text + i * f.count, f.count, i < names.size() ? names.at(i) : QString());
}

void writeBytes(const FieldDescriptor &f, quint8 *p, const QByteArray &bytes)
{
    const int copied = qMin(int(f.count), int(bytes.size()));
    std::memcpy(p, bytes.constData(), size_t(copied));
    std::memset(p + copied, 0, size_t(f.count - copied));
}

// A list of numbers (rows: of lists) into a list field.
void writeList(const FieldDescriptor &f, quint8 *p, const QVariantList &list)
{
    if (f.rowLength == 0) {
        writeRow(f, p, f.count, list);
        return;
    }
    const QVariantList none;
    for (int r = 0; r < f.count; ++r) {
        quint8 *rowStart = p + r * f.rowLength * f.width;
        if (r >= list.size()) {
            writeRow(f, rowStart, f.rowLength, none);
        } else if (list.at(r).metaType() == QMetaType::fromType<QVariantList>()) {
            writeRow(f, rowStart, f.rowLength, *static_cast<const QVariantList *>(list.at(r).constData()));
        } else {
            writeRow(f, rowStart, f.rowLength, list.at(r).toList());
        }
    }
}

bool isNumberList(const FieldDescriptor &f)
{
    return f.count > 0 && f.type != FieldType::Text && f.type != FieldType::Bytes;
}

} // namespace

void write(const FieldDescriptor &f, void *record, const QVariant &value)
{
    if (isPlainIntegerList(f)) {
        if (value.metaType() == QMetaType::fromType<QList<quint8>>()) {
            writeTypedList(f, record, *static_cast<const QList<quint8> *>(value.constData()));
            return;
        }
        if (value.metaType() == QMetaType::fromType<QList<quint16>>()) {
            writeTypedList(f, record, *static_cast<const QList<quint16> *>(value.constData()));
            return;
        }
    }
    quint8 *p = static_cast<quint8 *>(record) + f.offset;
    switch (f.type) {
    case FieldType::Text: {
        char *text = reinterpret_cast<char *>(p);
        if (f.names == 0)
            FixedText::write(text, f.count, value.toString());
        else
            writeNames(f, text, value.toStringList());
        return;
    }
    case FieldType::Bytes:
        writeBytes(f, p, value.toByteArray());
        return;
    default:
        break;
    }
    if (f.count == 0) {
        writeNumber(f, p, value);
        return;
    }
    if (value.metaType() == QMetaType::fromType<QVariantList>())
        writeList(f, p, *static_cast<const QVariantList *>(value.constData()));
    else
        writeList(f, p, value.toList());
}

namespace detail {

// Each writer takes the member as write() takes the property's value; a
// member of a form the field does not expect goes through write() itself.
void toRecord(const QString &member, const FieldDescriptor &f, void *record)
{
    if (f.type == FieldType::Text && f.names == 0)
        FixedText::write(static_cast<char *>(record) + f.offset, f.count, member);
    else
        write(f, record, QVariant(member));
}

void toRecord(const QStringList &member, const FieldDescriptor &f, void *record)
{
    if (f.type == FieldType::Text && f.names > 0)
        writeNames(f, static_cast<char *>(record) + f.offset, member);
    else
        write(f, record, QVariant(member));
}

void toRecord(const QByteArray &member, const FieldDescriptor &f, void *record)
{
    if (f.type == FieldType::Bytes)
        writeBytes(f, static_cast<quint8 *>(record) + f.offset, member);
    else
        write(f, record, QVariant(member));
}

void toRecord(const QVariantList &member, const FieldDescriptor &f, void *record)
{
    if (isNumberList(f))
        writeList(f, static_cast<quint8 *>(record) + f.offset, member);
    else
        write(f, record, QVariant(member));
}

void toRecord(const QList<quint8> &member, const FieldDescriptor &f, void *record)
{
    if (isPlainIntegerList(f))
        writeTypedList(f, record, member);
    else
        write(f, record, QVariant::fromValue(member));
}

void toRecord(const QList<quint16> &member, const FieldDescriptor &f, void *record)
{
    if (isPlainIntegerList(f))
        writeTypedList(f, record, member);
    else
        write(f, record, QVariant::fromValue(member));
}

} // namespace detail

QVariant resetValue(const FieldDescriptor &f)
{
    switch (f.type) {
    case FieldType::Text:
        return f.names == 0 ? QVariant(QString()) : QVariant(QStringList(QList<QString>(f.names)));
    case FieldType::Bytes:
        return QVariant(QByteArray());
    default:
        break;
    }
    const QVariant zero = f.type == FieldType::Float ? QVariant(0.0f)
                          : f.type == FieldType::Int  ? QVariant(0)
                                                      : QVariant(0u);
    if (f.count == 0) {
        if (f.type == FieldType::Float)
            return QVariant(float(f.resetValue));
        if (f.type == FieldType::Int)
            return QVariant(int(f.resetValue));
        return QVariant(uint(f.resetValue));
    }
    QVariantList row;
    for (int i = 0; i < (f.rowLength ? f.rowLength : f.count); ++i)
        row.append(zero);
    if (f.rowLength == 0)
        return QVariant(row);
    QVariantList rows;
    for (int r = 0; r < f.count; ++r)
        rows.append(QVariant(row));
    return QVariant(rows);
}

QVariant bounded(const FieldDescriptor &f, const QVariant &value)
{
    if (f.count != 0 || f.type == FieldType::Text || f.type == FieldType::Bytes)
        return value;
    bool ok = false;
    double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        v = f.minimum > 0 ? f.minimum : (f.maximum < 0 ? f.maximum : 0.0);
    v = qBound(f.minimum, v, f.maximum);
    if (f.type == FieldType::Float) {
        const double scale = std::pow(10.0, int(f.decimals));
        return QVariant(float(qBound(f.minimum, std::round(v * scale) / scale, f.maximum)));
    }
    v = std::round(v);
    if (f.type == FieldType::Int)
        return QVariant(int(v));
    return QVariant(uint(v));
}

void loadField(QObject *object, const FieldDescriptor &f, const void *record)
{
    if (!record || !f.property)
        return;
    if (f.loadMember) {
        f.loadMember(object, f, record);
        return;
    }
    const QSignalBlocker quiet(object);
    const PropertySlot &slot = slotOf(object, f);
    slot.property.write(object, readForProperty(f, record, slot));
}

namespace {

// Writes one described property from the record (the caller blocks signals);
// the property's slot is looked up only for a field read through it.
void loadOne(QObject *object, const FieldDescriptor &f, const RecordLayout &layout, int i,
             const PropertySlot *&fieldSlots, const void *record)
{
    if (f.loadMember) {
        f.loadMember(object, f, record);
    } else if (f.property) {
        if (!fieldSlots)
            fieldSlots = slotsOf(object, layout);
        const PropertySlot &slot = fieldSlots[i];
        slot.property.write(object, readForProperty(f, record, slot));
    }
}

void storeOne(const QObject *object, const FieldDescriptor &f, const RecordLayout &layout, int i,
              const PropertySlot *&fieldSlots, void *record)
{
    if (f.storeMember) {
        f.storeMember(object, f, record);
    } else if (f.property) {
        if (!fieldSlots)
            fieldSlots = slotsOf(object, layout);
        write(f, record, fieldSlots[i].property.read(object));
    } else {
        write(f, record, QVariant());
    }
}

} // namespace

void load(QObject *object, const RecordLayout &layout, const void *record, int entry)
{
    if (!record)
        return;
    const QSignalBlocker quiet(object);
    const PropertySlot *fieldSlots = nullptr;
    for (int i = 0; i < layout.fieldCount; ++i) {
        const FieldDescriptor &f = layout.first[i];
        if (!f.loaded)
            continue;
        if (entry == 0)
            loadOne(object, f, layout, i, fieldSlots, record);
        else
            loadOne(object, f.ofEntry(entry), layout, i, fieldSlots, record);
    }
}

void store(const QObject *object, const RecordLayout &layout, void *record, int entry)
{
    if (!record)
        return;
    const PropertySlot *fieldSlots = nullptr;
    for (int i = 0; i < layout.fieldCount; ++i) {
        const FieldDescriptor &f = layout.first[i];
        if (!f.stored)
            continue;
        if (entry == 0)
            storeOne(object, f, layout, i, fieldSlots, record);
        else
            storeOne(object, f.ofEntry(entry), layout, i, fieldSlots, record);
    }
}

void reset(QObject *object, const RecordLayout &layout)
{
    const QSignalBlocker quiet(object);
    PropertySlot *fieldSlots = slotsOf(object, layout);
    for (int i = 0; i < layout.fieldCount; ++i) {
        const FieldDescriptor &f = layout.first[i];
        if (!f.property)
            continue;
        PropertySlot &slot = fieldSlots[i];
        // The setter's result is the same for every object of the class:
        // after the first reset the member takes it without a QVariant
        // write through the meta-object.
        if (slot.resetMemberData) {
            f.resetMember(object, nullptr, slot.resetMemberData, false);
            continue;
        }
        if (slot.property.write(object, slot.resetForm) && f.resetMember) {
            f.resetMember(object, &slot.resetMemberValue, nullptr, true);
            slot.resetMemberData = slot.resetMemberValue.constData();
        }
    }
}

const FieldDescriptor *fieldDescriptor(const QObject *object, QByteArrayView property)
{
    if (!object)
        return nullptr;
    const RecordLayout *layout = layoutFor(object->metaObject());
    return layout ? layout->find(property) : nullptr;
}

} // namespace RecordFields
