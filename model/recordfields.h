#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

class QObject;
struct QMetaObject;

// One table per settings record says where each setting lives in the record
// and what values it takes: the property of the settings object, the byte
// offset (and, for packed flags, the bits), the stored type and shape, and
// the range, decimals and units a screen offers. Reading a record into the
// object, writing it back, the object's reset values and the run-time lookup
// of a property's limits all come from that one table.
namespace RecordFields {

// How a value is stored in the record.
enum class FieldType : quint8 {
    UInt,       // unsigned little-endian integer of `width` bytes
    Int,        // signed little-endian integer of `width` bytes
    Float,      // IEEE single
    Text,       // UTF-8 name field of `count` bytes ended by a zero byte
    Bytes,      // `count` raw bytes
};

struct FieldDescriptor;

// Writes one field from a record straight into the settings object's member
// behind the property, emitting nothing.
using MemberLoader = void (*)(QObject *object, const FieldDescriptor &field, const void *record);

struct FieldDescriptor
{
    // The settings object's property; null for bits or bytes the writer
    // always stores as zero and the reader ignores.
    const char *property = nullptr;
    FieldType type = FieldType::UInt;
    quint8 width = 1;           // bytes of one stored value
    quint8 bitShift = 0;        // packed flags: lowest bit of the value
    quint8 bitCount = 0;        // packed flags: number of bits; 0 the whole value
    quint16 offset = 0;         // from the record's start
    quint16 count = 0;          // 0 a single value; else list entries (text, bytes: field size)
    quint16 rowLength = 0;      // 0 a flat list; else a list of `count` rows of this many
    quint16 names = 0;          // text: 0 a single name; else a list of this many name fields
    double minimum = 0;
    double maximum = 0;
    double resetValue = 0;      // value of a single number after reset (lists: all zero)
    quint8 decimals = 0;
    const char *units = "";
    // Some fields go one way only: one the device or the kernel owns is read
    // but never written back; one that names the object itself (a sensor's
    // id) is written but never taken from the record.
    bool loaded = true;
    bool stored = true;
    // How the reader fills the property: straight into its member when the
    // table names it (into()), else through the property's setter. Both
    // give the object the same value.
    MemberLoader loadMember = nullptr;

    constexpr FieldDescriptor range(double lo, double hi) const
    {
        FieldDescriptor d = *this;
        d.minimum = lo;
        d.maximum = hi;
        return d;
    }
    constexpr FieldDescriptor withDecimals(int n) const
    {
        FieldDescriptor d = *this;
        d.decimals = quint8(n);
        return d;
    }
    constexpr FieldDescriptor withUnits(const char *u) const
    {
        FieldDescriptor d = *this;
        d.units = u;
        return d;
    }
    constexpr FieldDescriptor resetTo(double v) const
    {
        FieldDescriptor d = *this;
        d.resetValue = v;
        return d;
    }

    constexpr FieldDescriptor readOnly() const
    {
        FieldDescriptor d = *this;
        d.stored = false;
        return d;
    }
    constexpr FieldDescriptor writeOnly() const
    {
        FieldDescriptor d = *this;
        d.loaded = false;
        return d;
    }
    // The same field of entry `index` of a record made of parallel arrays,
    // each field being one element of its array.
    constexpr FieldDescriptor ofEntry(int index) const
    {
        FieldDescriptor d = *this;
        d.offset = quint16(offset + index * size());
        return d;
    }

    // The reader fills `Member` (a pointer to the member behind the
    // property, as <property>_member<Class>() gives it) directly.
    template <auto Member>
    constexpr FieldDescriptor into() const;

    constexpr bool isList() const { return count > 0 && type != FieldType::Text && type != FieldType::Bytes; }
    constexpr bool isBits() const { return bitCount > 0; }
    // Bytes the field covers in the record.
    constexpr int size() const
    {
        if (type == FieldType::Text)
            return count * (names == 0 ? 1 : names);
        if (type == FieldType::Bytes)
            return count;
        const int values = count == 0 ? 1 : (rowLength == 0 ? count : count * rowLength);
        return values * width;
    }
    // Smallest edit step a screen offers: one unit of the last decimal.
    double step() const { return std::pow(10.0, -int(decimals)); }
};

// The table of one record.
struct RecordLayout
{
    const FieldDescriptor *first = nullptr;
    int fieldCount = 0;
    int recordSize = 0;

    const FieldDescriptor *begin() const { return first; }
    const FieldDescriptor *end() const { return first + fieldCount; }
    // The field bound to property, or null.
    const FieldDescriptor *find(QByteArrayView property) const;
};

template <typename Record, std::size_t N>
constexpr RecordLayout layoutOf(const FieldDescriptor (&fields)[N])
{
    return RecordLayout{fields, int(N), int(sizeof(Record))};
}

namespace detail {

template <typename T>
constexpr FieldDescriptor scalar(const char *property, std::size_t offset)
{
    static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 4, "a number of at most 4 bytes");
    FieldDescriptor d;
    d.property = property;
    d.offset = quint16(offset);
    d.width = quint8(sizeof(T));
    if constexpr (std::is_floating_point_v<T>) {
        d.type = FieldType::Float;
        d.minimum = -double(std::numeric_limits<T>::max());
        d.maximum = double(std::numeric_limits<T>::max());
        d.decimals = 6;
    } else {
        d.type = std::is_signed_v<T> ? FieldType::Int : FieldType::UInt;
        d.minimum = double(std::numeric_limits<T>::min());
        d.maximum = double(std::numeric_limits<T>::max());
    }
    return d;
}

} // namespace detail

// A field whose shape follows its member in the record struct: a number, a
// list (T[n]), a list of rows (T[n][m]), a name field (char[n]) or a list of
// name fields (char[n][m], published as a QStringList).
template <typename M>
constexpr FieldDescriptor describe(const char *property, std::size_t offset)
{
    using Element = std::remove_all_extents_t<M>;
    if constexpr (std::is_same_v<Element, char>) {
        static_assert(std::rank_v<M> == 1 || std::rank_v<M> == 2, "name fields are char arrays");
        FieldDescriptor d;
        d.property = property;
        d.type = FieldType::Text;
        d.offset = quint16(offset);
        d.count = quint16(std::extent_v<M, std::rank_v<M> - 1>);
        if constexpr (std::rank_v<M> == 2)
            d.names = quint16(std::extent_v<M, 0>);
        return d;
    } else {
        FieldDescriptor d = detail::scalar<Element>(property, offset);
        if constexpr (std::rank_v<M> >= 1)
            d.count = quint16(std::extent_v<M, 0>);
        if constexpr (std::rank_v<M> == 2)
            d.rowLength = quint16(std::extent_v<M, 1>);
        static_assert(std::rank_v<M> <= 2, "at most a list of rows");
        return d;
    }
}

// `count` bits from bit `shift` of the unsigned member.
template <typename M>
constexpr FieldDescriptor describeBits(const char *property, std::size_t offset, int shift, int count)
{
    static_assert(std::is_unsigned_v<M>, "flags are unsigned");
    FieldDescriptor d = detail::scalar<M>(property, offset);
    d.bitShift = quint8(shift);
    d.bitCount = quint8(count);
    d.minimum = 0;
    d.maximum = double((1u << count) - 1u);
    return d;
}

// The raw bytes of a member, published as a byte array.
constexpr FieldDescriptor describeBytes(const char *property, std::size_t offset, std::size_t size)
{
    FieldDescriptor d;
    d.property = property;
    d.type = FieldType::Bytes;
    d.offset = quint16(offset);
    d.count = quint16(size);
    return d;
}

namespace detail {

template <typename>
struct MemberOf;
template <typename C, typename T>
struct MemberOf<T C::*>
{
    using Class = C;
    using Type = T;
};

// One number of the record at p as read() gives it: the integer (sign
// extended for Int, the bits for packed flags) or the float.
qint64 integerAt(const FieldDescriptor &field, const quint8 *p);
float floatAt(const quint8 *p);

template <typename T>
T numberAt(const FieldDescriptor &field, const quint8 *p)
{
    if (field.type == FieldType::Float)
        return static_cast<T>(floatAt(p));
    return static_cast<T>(integerAt(field, p));
}

// The members that are not numbers, in the form the property keeps.
void fromRecord(QString &member, const FieldDescriptor &field, const void *record);
void fromRecord(QStringList &member, const FieldDescriptor &field, const void *record);
void fromRecord(QByteArray &member, const FieldDescriptor &field, const void *record);
void fromRecord(QVariantList &member, const FieldDescriptor &field, const void *record);
void fromRecord(QList<quint8> &member, const FieldDescriptor &field, const void *record);
void fromRecord(QList<quint16> &member, const FieldDescriptor &field, const void *record);

template <typename T>
void fromRecord(T &member, const FieldDescriptor &field, const void *record)
{
    const quint8 *p = static_cast<const quint8 *>(record) + field.offset;
    if constexpr (std::is_arithmetic_v<T>) {
        member = numberAt<T>(field, p);
    } else {
        // A fixed array member takes the record's entries (rows) in order.
        static_assert(std::is_array_v<T> && std::is_arithmetic_v<std::remove_all_extents_t<T>>,
                      "a member of a type the record reader knows");
        using E = std::remove_all_extents_t<T>;
        constexpr int n = int(sizeof(T) / sizeof(E));
        E *out = reinterpret_cast<E *>(&member);
        const int have = field.count * (field.rowLength ? field.rowLength : 1);
        for (int i = 0; i < n; ++i)
            out[i] = i < have ? numberAt<E>(field, p + i * field.width) : E(0);
    }
}

template <auto Member>
void loadMember(QObject *object, const FieldDescriptor &field, const void *record)
{
    using Class = typename MemberOf<decltype(Member)>::Class;
    fromRecord(static_cast<Class *>(object)->*Member, field, record);
}

} // namespace detail

template <auto Member>
constexpr FieldDescriptor FieldDescriptor::into() const
{
    FieldDescriptor d = *this;
    d.loadMember = &detail::loadMember<Member>;
    return d;
}

// Reading and writing one field of a record. A list is read as a QVariantList
// of exactly the record's entries (uint for unsigned, int for signed, float
// for single fields; rows as nested lists). Writing takes exactly the
// record's number of entries, a missing one as 0 (a missing name as empty); numbers are cut to the
// field's width (or bits) as the device would; a name field is written by
// the name-field rule, leaving the bytes behind its terminator; raw bytes are
// padded with zeros.
QVariant read(const FieldDescriptor &field, const void *record);
void write(const FieldDescriptor &field, void *record, const QVariant &value);
// The value a property holds after reset.
QVariant resetValue(const FieldDescriptor &field);
// A single number limited to the field's range and rounded to its decimals
// (the form a user edit is stored in); other values unchanged.
QVariant bounded(const FieldDescriptor &field, const QVariant &value);

// Whole records. load() sets every described property the reader takes
// from the record and reset() to its reset value, both without emitting
// anything (the caller announces the change once); store() writes every
// described property the writer stores (and the zero fields) into the
// record and leaves all other bytes as they are. A null record is ignored.
// `entry` picks one entry of a record of parallel arrays (see ofEntry).
void load(QObject *object, const RecordLayout &layout, const void *record, int entry = 0);
void store(const QObject *object, const RecordLayout &layout, void *record, int entry = 0);
void reset(QObject *object, const RecordLayout &layout);
// One field's property from the record, whether or not the whole-record
// reader takes it (for fields read only under a condition), without emitting.
void loadField(QObject *object, const FieldDescriptor &field, const void *record);

// load() followed by the object's change signal, once; nothing for a null
// record.
template <typename Object, typename Owner>
void loadAndNotify(Object *object, const RecordLayout &layout, const void *record, void (Owner::*changed)(),
                   int entry = 0)
{
    if (!record)
        return;
    load(object, layout, record, entry);
    (object->*changed)();
}

// The record table of an object's class (or of its nearest base class that
// has one), or null.
const RecordLayout *layoutFor(const QMetaObject *metaObject);
// The field bound to one property of a settings object, or null when the
// object has no record table or the property is not in it.
const FieldDescriptor *fieldDescriptor(const QObject *object, QByteArrayView property);

} // namespace RecordFields

using RecordFields::FieldDescriptor;
using RecordFields::RecordLayout;

#define RECORD_FIELD(Record, member) \
    RecordFields::describe<decltype(Record::member)>(#member, offsetof(Record, member))
#define RECORD_FIELD_AS(property, Record, member) \
    RecordFields::describe<decltype(Record::member)>(property, offsetof(Record, member))
#define RECORD_BITS(property, Record, member, shift, count) \
    RecordFields::describeBits<decltype(Record::member)>(property, offsetof(Record, member), shift, count)
#define RECORD_BYTES(property, Record, member) \
    RecordFields::describeBytes(property, offsetof(Record, member), sizeof(Record::member))
// One element of an array member, for a record of parallel arrays.
#define RECORD_ENTRY(property, Record, array) \
    RecordFields::describe<std::remove_extent_t<decltype(Record::array)>>(property, offsetof(Record, array))
#define RECORD_ZERO_BITS(Record, member, shift, count) \
    RecordFields::describeBits<decltype(Record::member)>(nullptr, offsetof(Record, member), shift, count)
// The same fields, read straight into the member behind the property of
// the table's `Owner` class (an alias the table's file declares beside the
// record's `S`): the property's member m_<property>, declared with
// NOTIFYING_PROPERTY and its kin.
#define RECORD_MEMBER(Record, member) \
    RECORD_FIELD(Record, member).into<Owner::member##_member<Owner>()>()
#define RECORD_MEMBER_AS(property, Record, member) \
    RECORD_FIELD_AS(#property, Record, member).into<Owner::property##_member<Owner>()>()
#define RECORD_MEMBER_BITS(property, Record, member, shift, count) \
    RECORD_BITS(#property, Record, member, shift, count).into<Owner::property##_member<Owner>()>()
#define RECORD_MEMBER_BYTES(property, Record, member) \
    RECORD_BYTES(#property, Record, member).into<Owner::property##_member<Owner>()>()
#define RECORD_MEMBER_ENTRY(property, Record, array) \
    RECORD_ENTRY(#property, Record, array).into<Owner::property##_member<Owner>()>()
#define RECORD_ZERO(Record, member) \
    RecordFields::describe<decltype(Record::member)>(nullptr, offsetof(Record, member))
