#include "recordfields.h"

#include "fixedtext.h"
#include "recordlists.h"

#include <QMetaProperty>
#include <QObject>
#include <QSignalBlocker>
#include <QStringList>
#include <QtEndian>
#include <cstring>

namespace RecordFields {

namespace {

quint32 readUnit(const quint8 *p, int width)
{
    switch (width) {
    case 1:
        return *p;
    case 2:
        return qFromLittleEndian<quint16>(p);
    default:
        return qFromLittleEndian<quint32>(p);
    }
}

void writeUnit(quint8 *p, int width, quint32 value)
{
    switch (width) {
    case 1:
        *p = quint8(value);
        break;
    case 2:
        qToLittleEndian<quint16>(quint16(value), p);
        break;
    default:
        qToLittleEndian<quint32>(value, p);
        break;
    }
}

QVariant readNumber(const FieldDescriptor &f, const quint8 *p)
{
    const quint32 unit = readUnit(p, f.width);
    switch (f.type) {
    case FieldType::Float: {
        float v;
        std::memcpy(&v, &unit, sizeof v);
        return QVariant(v);
    }
    case FieldType::Int: {
        const int bits = 8 * f.width;
        const qint32 v = bits == 32 ? qint32(unit) : qint32(unit << (32 - bits)) >> (32 - bits);
        return QVariant(int(v));
    }
    default:
        if (f.isBits())
            return QVariant(uint((unit >> f.bitShift) & ((1u << f.bitCount) - 1u)));
        return QVariant(uint(unit));
    }
}

void writeNumber(const FieldDescriptor &f, quint8 *p, const QVariant &value)
{
    if (f.type == FieldType::Float) {
        const float v = value.isValid() ? value.toFloat() : 0.0f;
        quint32 unit;
        std::memcpy(&unit, &v, sizeof unit);
        writeUnit(p, f.width, unit);
        return;
    }
    const quint32 v = value.isValid() ? quint32(quint64(RecordLists::toInt64(value))) : 0u;
    if (f.isBits()) {
        const quint32 mask = ((1u << f.bitCount) - 1u) << f.bitShift;
        const quint32 unit = (readUnit(p, f.width) & ~mask) | ((v << f.bitShift) & mask);
        writeUnit(p, f.width, unit);
        return;
    }
    writeUnit(p, f.width, v);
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

QMetaProperty propertyOf(const QObject *object, const FieldDescriptor &f)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(f.property);
    Q_ASSERT_X(index >= 0, "RecordFields", f.property);
    return meta->property(index);
}

} // namespace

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

void write(const FieldDescriptor &f, void *record, const QVariant &value)
{
    quint8 *p = static_cast<quint8 *>(record) + f.offset;
    switch (f.type) {
    case FieldType::Text: {
        char *text = reinterpret_cast<char *>(p);
        if (f.names == 0) {
            FixedText::write(text, f.count, value.toString());
            return;
        }
        const QStringList names = value.toStringList();
        for (int i = 0; i < f.names; ++i)
            FixedText::write(text + i * f.count, f.count, i < names.size() ? names.at(i) : QString());
        return;
    }
    case FieldType::Bytes: {
        const QByteArray bytes = value.toByteArray();
        const int copied = qMin(int(f.count), int(bytes.size()));
        std::memcpy(p, bytes.constData(), size_t(copied));
        std::memset(p + copied, 0, size_t(f.count - copied));
        return;
    }
    default:
        break;
    }
    if (f.count == 0) {
        writeNumber(f, p, value);
        return;
    }
    const QVariantList list = value.toList();
    if (f.rowLength == 0) {
        writeRow(f, p, f.count, list);
        return;
    }
    for (int r = 0; r < f.count; ++r) {
        const QVariantList row = r < list.size() ? list.at(r).toList() : QVariantList();
        writeRow(f, p + r * f.rowLength * f.width, f.rowLength, row);
    }
}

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

void load(QObject *object, const RecordLayout &layout, const void *record)
{
    if (!record)
        return;
    const QSignalBlocker quiet(object);
    for (const FieldDescriptor &f : layout) {
        if (f.property) {
            const QMetaProperty p = propertyOf(object, f);
            p.write(object, inPropertyForm(read(f, record), p.metaType()));
        }
    }
}

void store(const QObject *object, const RecordLayout &layout, void *record)
{
    if (!record)
        return;
    for (const FieldDescriptor &f : layout)
        write(f, record, f.property ? propertyOf(object, f).read(object) : QVariant());
}

void reset(QObject *object, const RecordLayout &layout)
{
    const QSignalBlocker quiet(object);
    for (const FieldDescriptor &f : layout) {
        if (f.property) {
            const QMetaProperty p = propertyOf(object, f);
            p.write(object, inPropertyForm(resetValue(f), p.metaType()));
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
