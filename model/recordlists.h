#pragma once

#include <QVariant>
#include <QVariantList>
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <type_traits>

// Conversions between the list properties of the settings objects
// (QVariantList, possibly nested, as the screens hand them over) and the
// fixed-size arrays of the records. A list property keeps its values in the
// device field's width; a writer takes exactly the record's count of entries,
// writing a missing entry as 0.
namespace RecordLists {

// Any number-like value as a whole number; non-finite or huge floating
// values give 0 instead of undefined behaviour.
inline qint64 toInt64(const QVariant &v)
{
    const int type = v.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d) >= 9.0e18)
            return 0;
        return qint64(d);
    }
    return v.toLongLong();
}

// The value cut to the field type T (wrapping as the device field would),
// held as uint for unsigned and int for signed fields.
template <typename T>
inline QVariant fieldValue(const QVariant &v)
{
    static_assert(std::is_integral_v<T> && sizeof(T) <= 4, "integer field");
    const T value = T(quint64(toInt64(v)));
    if constexpr (std::is_signed_v<T>)
        return QVariant(int(value));
    else
        return QVariant(uint(value));
}

// A signed device byte held in an int: the low 8 bits, sign-extended.
inline int signedByte(int v)
{
    return int(qint8(v));
}

template <typename T>
inline T entry(const QVariantList &list, int i)
{
    if (i < 0 || i >= list.size())
        return T(0);
    return T(quint64(toInt64(list.at(i))));
}

inline float floatEntry(const QVariantList &list, int i)
{
    if (i < 0 || i >= list.size())
        return 0.0f;
    return list.at(i).toFloat();
}

// A flat list normalised to field width, shape kept.
template <typename T>
inline QVariantList normalized(const QVariantList &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const QVariant &v : list)
        out.append(fieldValue<T>(v));
    return out;
}

// A list of lists normalised to field width, shape kept; an entry that is not
// a list becomes an empty row.
template <typename T>
inline QVariantList normalized2(const QVariantList &rows)
{
    QVariantList out;
    out.reserve(rows.size());
    for (const QVariant &row : rows)
        out.append(QVariant(normalized<T>(row.toList())));
    return out;
}

template <typename T>
inline QVariantList fromArray(const T *src, int n)
{
    QVariantList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        if constexpr (std::is_signed_v<T>)
            out.append(QVariant(int(src[i])));
        else
            out.append(QVariant(uint(src[i])));
    }
    return out;
}

template <typename T, size_t R, size_t C>
inline QVariantList fromArray2(const T (&src)[R][C])
{
    QVariantList out;
    out.reserve(int(R));
    for (size_t r = 0; r < R; ++r)
        out.append(QVariant(fromArray(src[r], int(C))));
    return out;
}

template <typename T>
inline void toArray(const QVariantList &list, T *dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = entry<T>(list, i);
}

template <typename T, size_t R, size_t C>
inline void toArray2(const QVariantList &rows, T (&dst)[R][C])
{
    for (size_t r = 0; r < R; ++r) {
        const QVariantList row = int(r) < rows.size() ? rows.at(int(r)).toList() : QVariantList();
        toArray(row, dst[r], int(C));
    }
}

} // namespace RecordLists
