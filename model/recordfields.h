#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <cmath>
#include <cstddef>
#include <cstring>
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
// Writes one field of a record straight from that member, as the writer
// would write the property's value.
using MemberStorer = void (*)(const QObject *object, const FieldDescriptor &field, void *record);
// Takes the value the member holds after a reset through the property
// into value (capture true), or gives the member that value again, value
// then being the data of what was taken (capture false).
using MemberResetter = void (*)(QObject *object, QVariant *value, const void *taken, bool capture);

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
    // table names it (into()), else through the property's setter; and how
    // the writer takes it: straight from that member, else through the
    // property's getter. Both ways give the same value and the same bytes.
    MemberLoader loadMember = nullptr;
    MemberStorer storeMember = nullptr;
    // A reset sets a number (or a list of numbers) member straight to the
    // value the first reset through the property's setter left in it.
    MemberResetter resetMember = nullptr;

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
    // property, as <property>_member<Class>() gives it) directly, and the
    // writer takes it from there.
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

// The small steps of every field's reading and writing are forced inline,
// so that an unoptimised (sanitizer) build does not pay a call for each
// byte of an image.

// A little-endian unit of 1, 2 or 4 bytes.
Q_ALWAYS_INLINE quint32 readUnit(const quint8 *p, int width)
{
    switch (width) {
    case 1:
        return *p;
    case 2:
        return quint32(p[0]) | quint32(p[1]) << 8;
    default:
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
}

Q_ALWAYS_INLINE void writeUnit(quint8 *p, int width, quint32 value)
{
    switch (width) {
    case 1:
        p[0] = quint8(value);
        break;
    case 2:
        p[0] = quint8(value);
        p[1] = quint8(value >> 8);
        break;
    default:
        p[0] = quint8(value);
        p[1] = quint8(value >> 8);
        p[2] = quint8(value >> 16);
        p[3] = quint8(value >> 24);
        break;
    }
}

// One number of the record at p as read() gives it: the integer (sign
// extended for Int, the bits for packed flags) or the float.
Q_ALWAYS_INLINE qint64 integerAt(const FieldDescriptor &field, const quint8 *p)
{
    const quint32 unit = readUnit(p, field.width);
    if (field.type == FieldType::Int) {
        const int bits = 8 * field.width;
        return bits == 32 ? qint32(unit) : qint32(unit << (32 - bits)) >> (32 - bits);
    }
    if (field.bitCount > 0)
        return (unit >> field.bitShift) & ((1u << field.bitCount) - 1u);
    return unit;
}

Q_ALWAYS_INLINE float floatAt(const quint8 *p)
{
    const quint32 unit = readUnit(p, 4);
    float v;
    std::memcpy(&v, &unit, sizeof v);
    return v;
}

template <typename T>
Q_ALWAYS_INLINE T numberAt(const FieldDescriptor &field, const quint8 *p)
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
Q_ALWAYS_INLINE void fromRecord(T &member, const FieldDescriptor &field, const void *record)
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
        int i = 0;
        if constexpr (std::is_same_v<E, float> && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            // Singles stored as the member keeps them: copied as they are.
            if (field.type == FieldType::Float) {
                i = qMin(have, n);
                std::memcpy(out, p, size_t(i) * sizeof(E));
            }
        }
        for (; i < n; ++i)
            out[i] = i < have ? numberAt<E>(field, p + i * field.width) : E(0);
    }
}

template <auto Member>
void loadMember(QObject *object, const FieldDescriptor &field, const void *record)
{
    using Class = typename MemberOf<decltype(Member)>::Class;
    fromRecord(static_cast<Class *>(object)->*Member, field, record);
}

// One number into the record at p as write() stores a property's value: an
// integer cut to the field's width (or merged into its bits), a float as
// IEEE single.
Q_ALWAYS_INLINE void writeInteger(const FieldDescriptor &field, quint8 *p, quint32 value)
{
    if (field.bitCount > 0) {
        const quint32 mask = ((1u << field.bitCount) - 1u) << field.bitShift;
        writeUnit(p, field.width, (readUnit(p, field.width) & ~mask) | ((value << field.bitShift) & mask));
        return;
    }
    writeUnit(p, field.width, value);
}

Q_ALWAYS_INLINE void writeFloat(const FieldDescriptor &field, quint8 *p, float value)
{
    quint32 unit;
    std::memcpy(&unit, &value, sizeof unit);
    writeUnit(p, field.width, unit);
}

template <typename T>
Q_ALWAYS_INLINE void writeNumberAt(const FieldDescriptor &field, quint8 *p, T value)
{
    static_assert(std::is_arithmetic_v<T>, "a number");
    if (field.type == FieldType::Float) {
        writeFloat(field, p, float(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        // As a whole number; non-finite or huge values as 0.
        const double d = double(value);
        writeInteger(field, p, !std::isfinite(d) || std::fabs(d) >= 9.0e18 ? 0u : quint32(quint64(qint64(d))));
    } else {
        writeInteger(field, p, quint32(quint64(qint64(value))));
    }
}

// The members that are not numbers, written as write() writes the
// property's value.
void toRecord(const QString &member, const FieldDescriptor &field, void *record);
void toRecord(const QStringList &member, const FieldDescriptor &field, void *record);
void toRecord(const QByteArray &member, const FieldDescriptor &field, void *record);
void toRecord(const QVariantList &member, const FieldDescriptor &field, void *record);
void toRecord(const QList<quint8> &member, const FieldDescriptor &field, void *record);
void toRecord(const QList<quint16> &member, const FieldDescriptor &field, void *record);

template <typename T>
Q_ALWAYS_INLINE void toRecord(const T &member, const FieldDescriptor &field, void *record)
{
    quint8 *p = static_cast<quint8 *>(record) + field.offset;
    if constexpr (std::is_arithmetic_v<T>) {
        writeNumberAt(field, p, member);
    } else {
        // A fixed array member gives the record's entries (rows) in order,
        // a missing one as 0.
        static_assert(std::is_array_v<T> && std::is_arithmetic_v<std::remove_all_extents_t<T>>,
                      "a member of a type the record writer knows");
        using E = std::remove_all_extents_t<T>;
        constexpr int n = int(sizeof(T) / sizeof(E));
        const E *in = reinterpret_cast<const E *>(&member);
        const int have = field.count * (field.rowLength ? field.rowLength : 1);
        for (int i = 0; i < have; ++i)
            writeNumberAt(field, p + i * field.width, i < n ? in[i] : E(0));
    }
}

template <auto Member>
void storeMember(const QObject *object, const FieldDescriptor &field, void *record)
{
    using Class = typename MemberOf<decltype(Member)>::Class;
    toRecord(static_cast<const Class *>(object)->*Member, field, record);
}

// Members whose equal values are the same value, so that one reset value
// taken from one object is what the setter would leave in any other.
template <typename T>
constexpr bool isPlainValue = std::is_arithmetic_v<T> || std::is_same_v<T, QList<quint8>>
                              || std::is_same_v<T, QList<quint16>>;

template <auto Member>
void resetMember(QObject *object, QVariant *value, const void *taken, bool capture)
{
    using Class = typename MemberOf<decltype(Member)>::Class;
    using Type = typename MemberOf<decltype(Member)>::Type;
    Type &member = static_cast<Class *>(object)->*Member;
    if (capture) {
        *value = QVariant::fromValue(member);
        return;
    }
    // As the setter does: an equal value stays.
    const Type &reset = *static_cast<const Type *>(taken);
    if (!(member == reset))
        member = reset;
}

template <auto Member>
constexpr MemberResetter resetterOf()
{
    if constexpr (isPlainValue<typename MemberOf<decltype(Member)>::Type>)
        return &resetMember<Member>;
    else
        return nullptr;
}

} // namespace detail

template <auto Member>
constexpr FieldDescriptor FieldDescriptor::into() const
{
    FieldDescriptor d = *this;
    d.loadMember = &detail::loadMember<Member>;
    d.storeMember = &detail::storeMember<Member>;
    d.resetMember = detail::resetterOf<Member>();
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
