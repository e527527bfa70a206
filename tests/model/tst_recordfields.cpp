/*
 * Tests the table-driven record mapping of the settings classes. Each class has a RecordLayout of
 * FieldDescriptors, and RecordFields' read, write, store, reset, bounded and fieldDescriptor work
 * from that table. recordCases lists the classes with type-erased calls to their fromStruct and
 * toStruct, and the data-driven slots index into it. Those slots fill a record with seeded random
 * values within each field's limits, settle it, and read it into a new object. They then compare
 * what the object writes back, byte by byte, under each field's bit mask. The remaining slots
 * check single behaviours: lookup, clamping, packed bits, lists and text, and class-specific read
 * and write rules.
 */
#include "customcanitems.h"
#include "dashrecords.h"
#include "gpsaccelerationmeasuresettings.h"
#include "logssettings.h"
#include "pdmfunctionsettings.h"
#include "pdmkeypadconfig.h"
#include "pdmothersettings.h"
#include "pdmoutputsettings.h"
#include "pdmsettingsstruct.h"
#include "pdmticinput.h"
#include "recordfields.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"
#include "velmokeypad.h"
#include "velmolamp.h"

#include <QMetaProperty>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

#include <functional>
#include <memory>
#include <vector>

using namespace RecordFields;

namespace {

// One settings class with a record table: how to make it and how it reads
// and writes its record.
struct RecordCase
{
    const char *name;
    // Returns a new object the caller owns; the slots wrap it in a unique_ptr.
    std::function<QObject *()> make;
    // Type-erased reader and writer: the buffer is cast to the case's record type, so it must be
    // at least that record's size.
    std::function<void(QObject *, const void *)> fromStruct;
    std::function<void(QObject *, void *)> toStruct;
    // Compared by address with layoutFor, so it must point to the class's one table.
    const RecordLayout *layout;
    // The spy on this signal counts how often reading announces a change; classes that use
    // settingsChanged override it.
    const char *changed = SIGNAL(dataChanged());
    // Makes a filled record one that the reader takes as it stands.
    std::function<void(void *)> settle = [](void *) {};
};

// For classes whose fromStruct and toStruct take the record by pointer.
template <typename Object, typename Record>
RecordCase byPointer(const char *name)
{
    return {name,
            [] { return new Object; },
            [](QObject *o, const void *r) { static_cast<Object *>(o)->fromStruct(static_cast<const Record *>(r)); },
            [](QObject *o, void *r) { static_cast<Object *>(o)->toStruct(static_cast<Record *>(r)); },
            &Object::fieldLayout()};
}

// A keypad record without model or CAN id is read with the factory identity.
RecordCase keypadCase()
{
    RecordCase c = byPointer<VelmoKeypad, VelmoKeypadStruct>("keypad");
    c.changed = SIGNAL(settingsChanged());
    // ORing in bit 0 makes keypadType and canId non-zero, so the reader keeps them instead of
    // putting in the factory identity.
    c.settle = [](void *r) {
        auto *k = static_cast<VelmoKeypadStruct *>(r);
        k->keypadType = quint8(k->keypadType | 1);
        k->canId = quint16(k->canId | 1);
    };
    return c;
}

// Same as byPointer, for classes that take the record by reference.
template <typename Object, typename Record>
RecordCase byReference(const char *name)
{
    return {name,
            [] { return new Object; },
            [](QObject *o, const void *r) { static_cast<Object *>(o)->fromStruct(*static_cast<const Record *>(r)); },
            [](QObject *o, void *r) { static_cast<Object *>(o)->toStruct(*static_cast<Record *>(r)); },
            &Object::fieldLayout()};
}

template <typename Object, typename Record>
RecordCase powerModuleCase(const char *name)
{
    RecordCase c = byReference<Object, Record>(name);
    c.changed = SIGNAL(settingsChanged());
    return c;
}

// A custom sensor row, read whole; its config word in the form the writer
// gives it (bit 0 = enabled, bits 7..15 clear) and the id of a new sensor.
RecordCase sensorCase()
{
    RecordCase c = byReference<TheSensorConfig, SensorConfigStruct>("sensor");
    c.settle = [](void *r) {
        auto *s = static_cast<SensorConfigStruct *>(r);
        s->sensorID = 0;
        // 0x7C keeps bits 2..6 of the random word; the custom and enabled bits are then set on
        // top.
        s->config = quint16((s->config & 0x7C) | TheSensorConfig::CustomBit | TheSensorConfig::EnabledBit);
        s->customShortName[0] = 'a';
        s->customShortName[1] = '\0';
    };
    return c;
}

// Input 0 of the power module's parallel input arrays.
RecordCase powerModuleInputCase()
{
    return {"power module input",
            [] { return new PdmTicInput; },
            [](QObject *o, const void *r) {
                static_cast<PdmTicInput *>(o)->fromStruct(*static_cast<const PdmSettingsStruct *>(r), 0);
            },
            [](QObject *o, void *r) { static_cast<PdmTicInput *>(o)->toStruct(*static_cast<PdmSettingsStruct *>(r), 0); },
            &PdmTicInput::fieldLayout(),
            SIGNAL(settingsChanged())};
}

const std::vector<RecordCase> &recordCases()
{
    // Built once on the first call. Rows refer to cases by index, so this order fixes the row
    // numbers.
    static const std::vector<RecordCase> cases = {
        byPointer<ThePreferenceTransport, CommonSettingsStruct>("common"),
        byPointer<LogsSettings, LogsSettingsStruct>("logs"),
        byPointer<GpsAccelerationMeasureSettings, GpsAccelerationMeasureStruct>("gps"),
        byPointer<VelmoLamp, LampStruct>("lamp"),
        byPointer<VelmoAction, ActionStruct>("action"),
        keypadCase(),
        byPointer<TheCustomAnalogSensor, CustomAnalogSensorStruct>("custom analog sensor"),
        byReference<UserInCanMessage, CanInMessageStruct>("can receive"),
        byReference<UserOutCanMessageData, CanOutDataStruct>("can transmit item"),
        byReference<UserCanDigitalInput, CanDigitalInputStruct>("can digital input"),
        byReference<PdmUserCanAnalogInput, PdmCanAnalogInputStruct>("power module can analog input"),
        byReference<VelmoUserCanAnalogInput, VelmoCanAnalogInputStruct>("dash can analog input"),
        powerModuleCase<PdmOutputSettings, PdmOutputStruct>("power module output"),
        powerModuleCase<PdmFunctionSettings, PdmFunctionStruct>("logic function"),
        sensorCase(),
        byPointer<VelmoExtraSettings, VelmoExtraSettingsStruct>("extra settings"),
        powerModuleCase<PdmKeypadConfig, PdmKeypadStruct>("power module keypad"),
        powerModuleCase<PdmOtherSettings, PdmOtherSettingsStruct>("power module head"),
        powerModuleInputCase(),
    };
    return cases;
}

QVariant randomNumber(const FieldDescriptor &f, QRandomGenerator &rng)
{
    // Limits are clamped to ±1e6 so that a field with a huge range still yields a finite float and
    // an integer span that bounded can take.
    const double lo = qMax(f.minimum, -1.0e6);
    const double hi = qMin(f.maximum, 1.0e6);
    if (f.type == FieldType::Float)
        return QVariant(float(lo + rng.generateDouble() * (hi - lo)));
    // Integers are drawn from [lo, hi] inclusive. For limits −1 and 12, bounded(14) gives 0..13,
    // so n runs from −1 to 12. Any type other than Float or Int comes back as uint.
    const qint64 n = qint64(lo) + qint64(rng.bounded(quint64(hi - lo) + 1));
    return f.type == FieldType::Int ? QVariant(int(n)) : QVariant(uint(n));
}

QVariant randomValue(const FieldDescriptor &f, QRandomGenerator &rng)
{
    switch (f.type) {
    case FieldType::Text: {
        auto name = [&] {
            QString text;
            // The length runs from 0 to count − 1, so a name always leaves room for its
            // terminator.
            const int length = int(rng.bounded(f.count));
            for (int i = 0; i < length; ++i)
                text.append(QChar(u'a' + char16_t(rng.bounded(26))));
            return text;
        };
        // names == 0 means a single string; otherwise the value is a list of that many names.
        if (f.names == 0)
            return name();
        QStringList names;
        for (int i = 0; i < f.names; ++i)
            names.append(name());
        return names;
    }
    case FieldType::Bytes: {
        QByteArray bytes(f.count, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(rng.bounded(256));
        return bytes;
    }
    default:
        break;
    }
    // count 0 means a scalar, and rowLength 0 a flat list of count numbers. Otherwise the value is
    // count rows of rowLength numbers each.
    if (f.count == 0)
        return randomNumber(f, rng);
    auto row = [&](int n) {
        QVariantList list;
        for (int i = 0; i < n; ++i)
            list.append(randomNumber(f, rng));
        return list;
    };
    if (f.rowLength == 0)
        return row(f.count);
    QVariantList rows;
    for (int r = 0; r < f.count; ++r)
        rows.append(QVariant(row(f.rowLength)));
    return rows;
}

// A record of random bytes whose described fields hold random values within
// their limits.
QByteArray filledRecord(const RecordLayout &layout, quint32 seed)
{
    QRandomGenerator rng(seed);
    // Random background, so undescribed bytes and the bits beside bit fields hold noise that a
    // writer must either leave alone or visibly overwrite.
    QByteArray record(layout.recordSize, Qt::Uninitialized);
    for (char &c : record)
        c = char(rng.bounded(256));
    for (const FieldDescriptor &f : layout)
        write(f, record.data(), f.property ? randomValue(f, rng) : QVariant());
    return record;
}

// The bits of a record that one field covers.
QByteArray coverage(const FieldDescriptor &f, int recordSize)
{
    QByteArray mask(recordSize, '\0');
    for (int i = 0; i < f.size(); ++i) {
        quint8 bits = 0xFF;
        if (f.isBits()) {
            // Example: bitShift 9 and bitCount 1 give m = 0x200, so byte 0 of the field gets 0x00
            // and byte 1 gets 0x02. Fields that are not bit fields cover whole bytes.
            const quint32 m = ((1u << f.bitCount) - 1u) << f.bitShift;
            bits = quint8(m >> (8 * i));
        }
        mask[f.offset + i] = char(bits);
    }
    return mask;
}

// Its own Q_OBJECT gives it a separate meta-object, so a lookup must walk up to the base class's
// table.
class Derived : public ThePreferenceTransport
{
    Q_OBJECT
public:
    using ThePreferenceTransport::ThePreferenceTransport;
};

#pragma pack(push, 1)
// Packed to three bytes: flags at offsets 0..1 and spare at 2.
struct FlagsRecord
{
    quint16 flags;
    quint8 spare;
};
#pragma pack(pop)

} // namespace

class tst_RecordFields : public QObject
{
    Q_OBJECT

private slots:
    void tableMatchesClass_data();
    void tableMatchesClass();
    void roundTrip_data();
    void roundTrip();
    void resetGivesResetValues_data();
    void resetGivesResetValues();
    void storeWritesWhatPropertiesHold_data();
    void storeWritesWhatPropertiesHold();
    void laterResetsMatchTheFirst_data();
    void laterResetsMatchTheFirst();
    void lookupByProperty();
    void bounded_data();
    void bounded();
    void packedBits();
    void sharedAnalogInput();
    void listsAndText();
    void sensorRowRules_data();
    void sensorRowRules();
    void powerModuleHead();
    void parallelArrayEntries();
};

void tst_RecordFields::tableMatchesClass_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(recordCases().size()); ++i)
        QTest::newRow(recordCases()[size_t(i)].name) << i;
}

// Every described property exists and is writable; fields lie inside the
// record and no two of them share a bit; limits are ordered.
void tst_RecordFields::tableMatchesClass()
{
    QFETCH(int, index);
    const RecordCase &c = recordCases()[size_t(index)];
    std::unique_ptr<QObject> object(c.make());
    // The meta-object leads to the same table the case names.
    QCOMPARE(layoutFor(object->metaObject()), c.layout);

    // Holds the bits claimed so far; a field that covers a bit already set overlaps an earlier
    // field.
    QByteArray used(c.layout->recordSize, '\0');
    for (const FieldDescriptor &f : *c.layout) {
        QVERIFY2(f.offset + f.size() <= c.layout->recordSize, f.property);
        QVERIFY(f.minimum <= f.maximum);
        const QByteArray mask = coverage(f, c.layout->recordSize);
        for (int i = 0; i < used.size(); ++i) {
            QVERIFY2((used[i] & mask[i]) == 0, f.property ? f.property : "zero field");
            used[i] = char(used[i] | mask[i]);
        }
        if (!f.property)
            continue;
        const int p = object->metaObject()->indexOfProperty(f.property);
        QVERIFY2(p >= 0, f.property);
        QVERIFY2(object->metaObject()->property(p).isWritable(), f.property);
        // Lookup by name must return this very entry, which also rules out an earlier entry with
        // the same property.
        QCOMPARE(fieldDescriptor(object.get(), f.property), &f);
    }
}

void tst_RecordFields::roundTrip_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("seed");
    for (int i = 0; i < int(recordCases().size()); ++i) {
        // Three seeds per class give three different random records.
        for (quint32 seed : {1u, 2u, 3u})
            QTest::addRow("%s-%u", recordCases()[size_t(i)].name, seed) << i << seed;
    }
}

// Reading a filled record and writing it into a zeroed one gives back every
// described field; writing it over the original changes no described byte;
// reading announces the change once.
void tst_RecordFields::roundTrip()
{
    QFETCH(int, index);
    QFETCH(quint32, seed);
    const RecordCase &c = recordCases()[size_t(index)];
    QByteArray record = filledRecord(*c.layout, seed);
    // settle turns the random record into one the reader takes as it stands.
    c.settle(record.data());

    std::unique_ptr<QObject> object(c.make());
    QSignalSpy changed(object.get(), c.changed);
    c.fromStruct(object.get(), record.constData());
    // Exactly one change signal per read, however many properties changed.
    QCOMPARE(changed.count(), 1);

    for (const FieldDescriptor &f : *c.layout) {
        // A field the reader does not take has nothing from the record to give back.
        if (!f.property || !f.loaded)
            continue;
        const QVariant stored = read(f, record.constData());
        // Compared in record form, so list types and values cut to the field match the stored
        // ones.
        QByteArray probe(c.layout->recordSize, '\0');
        write(f, probe.data(), object->property(f.property));
        QVERIFY2(read(f, probe.constData()) == stored, f.property);
    }

    // A field the writer does not store keeps the byte under it; one the
    // reader does not take is written from the object's own value.
    QByteArray blank(c.layout->recordSize, '\0');
    c.toStruct(object.get(), blank.data());
    QByteArray over = record;
    c.toStruct(object.get(), over.data());
    for (const FieldDescriptor &f : *c.layout) {
        const char *what = f.property ? f.property : "zero field";
        QByteArray own;
        // A field the reader skips is expected to carry the object's own value, encoded the same
        // way.
        if (f.property && !f.loaded) {
            own = QByteArray(c.layout->recordSize, '\0');
            write(f, own.data(), object->property(f.property));
        }
        const QByteArray &source = own.isNull() ? record : own;
        const QByteArray mask = coverage(f, c.layout->recordSize);
        for (int i = f.offset; i < f.offset + f.size(); ++i) {
            // Zero fields must come out as zero bytes or bits.
            const char expected = f.property ? source[i] : '\0';
            // For a field the writer skips, over keeps the original bits and blank keeps zero.
            if (!f.stored) {
                QVERIFY2(((over[i] ^ record[i]) & mask[i]) == 0, what);
                QVERIFY2((blank[i] & mask[i]) == 0, what);
                continue;
            }
            // A name written from the object's own value is compared as text.
            if (f.type != FieldType::Text || own.isNull())
                QVERIFY2(((over[i] ^ expected) & mask[i]) == 0, what);
            // Text is not compared byte by byte in blank: the bytes behind the source's terminator
            // are random, while blank has zeros there.
            if (f.type != FieldType::Text)
                QVERIFY2(((blank[i] ^ expected) & mask[i]) == 0, what);
        }
        // Text fields are then checked by what they read as.
        if (f.type == FieldType::Text && f.stored) {
            QCOMPARE(read(f, blank.constData()), read(f, source.constData()));
            QCOMPARE(read(f, over.constData()), read(f, source.constData()));
        }
    }
}

void tst_RecordFields::resetGivesResetValues_data()
{
    tableMatchesClass_data();
}

void tst_RecordFields::resetGivesResetValues()
{
    QFETCH(int, index);
    const RecordCase &c = recordCases()[size_t(index)];
    std::unique_ptr<QObject> object(c.make());
    // Seed 7 loads values other than the reset values first, so the reset has something to change.
    QByteArray record = filledRecord(*c.layout, 7);
    c.settle(record.data());
    c.fromStruct(object.get(), record.constData());

    QSignalSpy changed(object.get(), c.changed);
    // reset changes the values without emitting the change signal.
    reset(object.get(), *c.layout);
    QCOMPARE(changed.count(), 0);
    for (const FieldDescriptor &f : *c.layout) {
        if (!f.property)
            continue;
        // Compared in record form, whatever list type the property uses.
        QByteArray expected(c.layout->recordSize, '\0');
        QByteArray actual(c.layout->recordSize, '\0');
        write(f, expected.data(), resetValue(f));
        write(f, actual.data(), object->property(f.property));
        QVERIFY2(actual == expected, f.property);
    }
}

void tst_RecordFields::storeWritesWhatPropertiesHold_data()
{
    roundTrip_data();
}

// The writer takes a member straight from the object where the table names
// it: the bytes are those that writing each property's value gives.
void tst_RecordFields::storeWritesWhatPropertiesHold()
{
    QFETCH(int, index);
    QFETCH(quint32, seed);
    const RecordCase &c = recordCases()[size_t(index)];
    QByteArray record = filledRecord(*c.layout, seed);
    c.settle(record.data());
    std::unique_ptr<QObject> object(c.make());
    c.fromStruct(object.get(), record.constData());

    QByteArray stored = record;
    // store writes the object's properties over a copy of the record.
    store(object.get(), *c.layout, stored.data());
    QByteArray expected = record;
    for (const FieldDescriptor &f : *c.layout) {
        // Only stored fields are written, and the rest of expected stays as the record had it. The
        // whole-buffer compare therefore also proves that store leaves undescribed and unstored
        // bytes alone.
        if (f.stored)
            write(f, expected.data(), f.property ? object->property(f.property) : QVariant());
    }
    QCOMPARE(stored, expected);
}

void tst_RecordFields::laterResetsMatchTheFirst_data()
{
    tableMatchesClass_data();
}

// Only the first reset of a class goes through the setters; the later ones
// give every object the same values, whatever it held before.
void tst_RecordFields::laterResetsMatchTheFirst()
{
    QFETCH(int, index);
    const RecordCase &c = recordCases()[size_t(index)];
    std::vector<std::unique_ptr<QObject>> objects;
    // Three objects are loaded from different records before their resets.
    for (quint32 seed : {11u, 12u, 13u}) {
        QByteArray record = filledRecord(*c.layout, seed);
        c.settle(record.data());
        objects.emplace_back(c.make());
        c.fromStruct(objects.back().get(), record.constData());
        QSignalSpy changed(objects.back().get(), c.changed);
        reset(objects.back().get(), *c.layout);
        QCOMPARE(changed.count(), 0);
    }
    for (const FieldDescriptor &f : *c.layout) {
        if (!f.property)
            continue;
        for (size_t k = 1; k < objects.size(); ++k)
            QVERIFY2(objects[k]->property(f.property) == objects[0]->property(f.property), f.property);
    }
}

void tst_RecordFields::lookupByProperty()
{
    ThePreferenceTransport common;
    const FieldDescriptor *gears = fieldDescriptor(&common, "gearsCount");
    QVERIFY(gears);
    QCOMPARE(gears->offset, quint16(offsetof(CommonSettingsStruct, gearsCount)));
    QCOMPARE(gears->type, FieldType::UInt);
    QCOMPARE(gears->width, quint8(2));
    // An integer field has step 1.
    QCOMPARE(gears->minimum, 2.0);
    QCOMPARE(gears->maximum, 12.0);
    QCOMPARE(gears->step(), 1.0);

    const FieldDescriptor *baud = fieldDescriptor(&common, "can1BaudId");
    QVERIFY(baud);
    QCOMPARE(baud->type, FieldType::Int);
    QCOMPARE(baud->minimum, -1.0);

    const FieldDescriptor *label = fieldDescriptor(&common, "userLabel");
    QVERIFY(label);
    QCOMPARE(label->type, FieldType::Text);
    QCOMPARE(label->count, quint16(32));

    // A child settings object has its own table, with its own limits and units.
    const FieldDescriptor *size = fieldDescriptor(common.logsSettings(), "logFileSizeMB");
    QVERIFY(size);
    QCOMPARE(size->maximum, 24.0);
    QCOMPARE(QByteArray(size->units), QByteArray("MB"));

    // Pointer and local-only properties are not record fields.
    QVERIFY(!fieldDescriptor(&common, "logsSettings"));
    QVERIFY(!fieldDescriptor(common.gpsAccelerationMeasureSettings(), "startPointName"));
    QVERIFY(!fieldDescriptor(&common, "noSuchProperty"));
    // An empty name, a null object and a QObject without a table all give null.
    QVERIFY(!fieldDescriptor(&common, QByteArrayView()));
    QVERIFY(!fieldDescriptor(nullptr, "gearsCount"));
    QObject plain;
    QVERIFY(!fieldDescriptor(&plain, "objectName"));

    // A subclass finds its base class's table.
    Derived derived;
    QCOMPARE(fieldDescriptor(&derived, "gearsCount"), gears);
}

void tst_RecordFields::bounded_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    // gearsCount is a UInt field limited to 2..12, so results come back as uint, clamped and
    // rounded.
    QTest::newRow("below") << QByteArray("gearsCount") << QVariant(1) << QVariant(2u);
    QTest::newRow("above") << QByteArray("gearsCount") << QVariant(40) << QVariant(12u);
    QTest::newRow("rounded") << QByteArray("gearsCount") << QVariant(5.6) << QVariant(6u);
    QTest::newRow("text number") << QByteArray("gearsCount") << QVariant(QStringLiteral("7")) << QVariant(7u);
    // A value that is not a number gives the minimum here, where 0 is out of range. The NaN row
    // below gives 0, which lies inside its range.
    QTest::newRow("not a number") << QByteArray("gearsCount") << QVariant(QStringLiteral("x")) << QVariant(2u);
    QTest::newRow("signed") << QByteArray("can1BaudId") << QVariant(-5) << QVariant(-1);
    QTest::newRow("signed inside") << QByteArray("can1BaudId") << QVariant(-1) << QVariant(-1);
    QTest::newRow("zero in range") << QByteArray("egt2canSensorsCount") << QVariant(qQNaN()) << QVariant(0u);
    // For this unsigned field, −1 clamps to 0.
    QTest::newRow("full range") << QByteArray("tripA") << QVariant(-1) << QVariant(0u);
    QTest::newRow("text unchanged") << QByteArray("deviceName") << QVariant(QStringLiteral("abc"))
                                    << QVariant(QStringLiteral("abc"));
}

void tst_RecordFields::bounded()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    ThePreferenceTransport common;
    const FieldDescriptor *f = fieldDescriptor(&common, property);
    QVERIFY(f);
    const QVariant out = RecordFields::bounded(*f, input);
    // The type is compared too, so a clamped value must also take the field's type.
    QCOMPARE(out.metaType(), expected.metaType());
    QCOMPARE(out, expected);
}

// Packed flags: reading takes only the field's bits, writing replaces only
// them, and a zero field clears its bits.
void tst_RecordFields::packedBits()
{
    constexpr FieldDescriptor low = RECORD_BITS("low", FlagsRecord, flags, 0, 6);
    constexpr FieldDescriptor flag = RECORD_BITS("flag", FlagsRecord, flags, 9, 1);
    constexpr FieldDescriptor zero = RECORD_ZERO_BITS(FlagsRecord, flags, 12, 4);
    constexpr FieldDescriptor spare = RECORD_ZERO(FlagsRecord, spare);
    // The maximum comes from the bit count: six bits give 63.
    static_assert(low.maximum == 63 && flag.maximum == 1, "bit ranges");

    // In 0xF3C5, bits 0..5 hold 0x05 and bit 9 is 1 (0xF3C5 >> 9 = 0x79).
    FlagsRecord r{0xF3C5, 0x77};
    QCOMPARE(read(low, &r), QVariant(0x05u));
    QCOMPARE(read(flag, &r), QVariant(1u));
    write(low, &r, QVariant(0x7Fu));          // cut to six bits
    // 0x7F is cut to 0x3F, which fills bits 0..5: 0xF3C0 | 0x3F = 0xF3FF.
    QCOMPARE(r.flags, quint16(0xF3FF));
    write(flag, &r, QVariant(false));
    // Clearing bit 9 takes 0x0200 off, giving 0xF1FF.
    QCOMPARE(r.flags, quint16(0xF1FF));
    write(zero, &r, QVariant());
    // The zero field clears bits 12..15 and leaves the rest.
    QCOMPARE(r.flags, quint16(0x01FF));
    write(spare, &r, QVariant());
    QCOMPARE(r.spare, quint8(0));
}

void tst_RecordFields::listsAndText()
{
    const FieldDescriptor *ratios = ThePreferenceTransport::fieldLayout().find("gearRatios");
    const FieldDescriptor *fans = ThePreferenceTransport::fieldLayout().find("fansSettings");
    const FieldDescriptor *name = ThePreferenceTransport::fieldLayout().find("deviceName");
    const FieldDescriptor *hash = ThePreferenceTransport::fieldLayout().find("userPasswordHash");
    QVERIFY(ratios && fans && name && hash);
    // gearRatios is 24 entries of two bytes; fansSettings is 15 bytes, read back as rows of five.
    QCOMPARE(ratios->size(), 48);
    QCOMPARE(fans->size(), 15);
    QCOMPARE(hash->size(), 32);

    CommonSettingsStruct r;
    std::memset(&r, 0xAB, sizeof r);
    // A short list writes its entries and zeros; a longer one is cut.
    write(*ratios, &r, QVariantList{1000, 70000});
    QCOMPARE(r.gearRatios[0], quint16(1000));
    // 70000 does not fit in 16 bits, so only its low 16 bits (4464) are kept.
    QCOMPARE(r.gearRatios[1], quint16(70000 & 0xFFFF));
    QCOMPARE(r.gearRatios[23], quint16(0));
    // Row 0 takes the list's two entries and zero after them. The scalar 5 standing in row 1's
    // place leaves that row's first byte zero.
    write(*fans, &r, QVariantList{QVariantList{1, 2}, 5});
    QCOMPARE(r.fansSettings[0][1], quint8(2));
    QCOMPARE(r.fansSettings[0][2], quint8(0));
    QCOMPARE(r.fansSettings[1][0], quint8(0));
    QCOMPARE(read(*fans, &r).toList().at(0).toList().size(), 5);
    // A name keeps the bytes behind its terminator.
    write(*name, &r, QStringLiteral("dash"));
    QCOMPARE(QByteArray(r.deviceName, 5), QByteArray("dash\0", 5));
    QCOMPARE(quint8(r.deviceName[5]), quint8(0xAB));
    QCOMPARE(read(*name, &r), QVariant(QStringLiteral("dash")));
    // Bytes are written as given, and the rest of the 32-byte field is zeroed.
    write(*hash, &r, QByteArray("\x01\x02", 2));
    QCOMPARE(r.userPasswordHash[1], quint8(2));
    QCOMPARE(r.userPasswordHash[31], quint8(0));
}

// Both devices' CAN analog inputs are one kind of object with their own
// record layout and reset values.
void tst_RecordFields::sharedAnalogInput()
{
    PdmUserCanAnalogInput pdm;
    VelmoUserCanAnalogInput dash;
    std::vector<UserCanAnalogInput *> inputs{&pdm, &dash};
    for (UserCanAnalogInput *input : inputs) {
        // Values other than the reset values are set first, so reset has something to undo.
        input->setDataValueMultiplier(7);
        input->setIsSize16Bit(true);
        QSignalSpy changed(input, &UserCanAnalogInput::dataChanged);
        // reset emits no dataChanged.
        input->reset();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(input->isSize16Bit(), false);
    }
    // The reset values differ by device: multiplier and divider are 1 on the power module, and the
    // multiplier is 0 on the dash.
    QCOMPARE(pdm.dataValueMultiplier(), qint16(1));
    QCOMPARE(pdm.dataValueDivider(), qint16(1));
    QCOMPARE(dash.dataValueMultiplier(), qint16(0));

    const FieldDescriptor *pdmFlag = fieldDescriptor(&pdm, "isSize16Bit");
    const FieldDescriptor *dashFlag = fieldDescriptor(&dash, "isSize16Bit");
    QVERIFY(pdmFlag && dashFlag);
    // The same property maps to a different offset and bit in each device's record.
    QCOMPARE(pdmFlag->offset, quint16(offsetof(PdmCanAnalogInputStruct, flags)));
    QCOMPARE(pdmFlag->bitShift, quint8(3));
    QCOMPARE(dashFlag->offset, quint16(offsetof(VelmoCanAnalogInputStruct, flags)));
    QCOMPARE(dashFlag->bitShift, quint8(11));
    // Only the power module's input has a name field; only the dash's has destinationSensId.
    QVERIFY(fieldDescriptor(&pdm, "inputName"));
    QVERIFY(!fieldDescriptor(&dash, "inputName"));
    QVERIFY(fieldDescriptor(&dash, "destinationSensId"));
}

void tst_RecordFields::sensorRowRules_data()
{
    QTest::addColumn<int>("sensorId");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("takesRowFields");
    QTest::addColumn<bool>("takesMaximum");
    QTest::newRow("built-in") << 3 << false << false << false;
    // This row is built in but still gives its maximum.
    QTest::newRow("engine speed") << int(VelmoEnums::EngineRpm_index) << false << false << true;
    QTest::newRow("custom") << 100 << true << true << true;
}

// The reader never takes the id, takes the name, group and limits from a
// custom row only and the maximum also for the engine speed; the writer
// stores every field.
void tst_RecordFields::sensorRowRules()
{
    QFETCH(int, sensorId);
    QFETCH(bool, custom);
    QFETCH(bool, takesRowFields);
    QFETCH(bool, takesMaximum);

    SensorConfigStruct r;
    std::memset(&r, 0, sizeof r);
    // Every field gets a distinctive value, so it is clear which ones the reader took.
    r.sensorID = 77;
    r.analogGroup = 4;
    r.config = custom ? quint16(TheSensorConfig::CustomBit) : quint16(TheSensorConfig::FloatBit);
    std::strcpy(r.customShortName, "row");
    r.inputDataSource = 2;
    r.preWarningValue = 1234;
    r.maxPossibleValue = 9000;
    r.minPossibleValue = -40;

    TheSensorConfig sensor;
    // The object's own id is set first; the reader must keep it rather than take 77.
    sensor.setSensorID(quint8(sensorId));
    QSignalSpy changed(&sensor, &TheSensorConfig::dataChanged);
    sensor.fromStruct(r);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(sensor.sensorID()), sensorId);
    QCOMPARE(sensor.config(), r.config);
    QCOMPARE(sensor.inputDataSource(), quint8(2));
    QCOMPARE(sensor.preWarningValue(), quint16(1234));
    // Row-only fields stay 0 or empty when the row is not taken.
    QCOMPARE(sensor.analogGroup(), quint8(takesRowFields ? 4 : 0));
    QCOMPARE(sensor.customShortName(), takesRowFields ? QStringLiteral("row") : QString());
    QCOMPARE(sensor.minPossibleValue(), qint16(takesRowFields ? -40 : 0));
    QCOMPARE(sensor.maxPossibleValue(), quint16(takesMaximum ? 9000 : 0));

    SensorConfigStruct out;
    // Filled with 0xEE so that a byte the writer leaves alone keeps that value.
    std::memset(&out, 0xEE, sizeof out);
    sensor.toStruct(out);
    QCOMPARE(int(out.sensorID), sensorId);
    QCOMPARE(out.minPossibleValue, sensor.minPossibleValue());
    // The writer clears bits 7..15 of the config and sets the enabled bit from enable().
    QCOMPARE(out.config & 0xFF80, 0);
    QCOMPARE(bool(out.config & TheSensorConfig::EnabledBit), sensor.enable());
    // deviceOwned keeps the byte it had.
    QCOMPARE(out.deviceOwned[0], quint8(0xEE));
}

// The kernel's fields of the head are read but never written back; the
// password digest and the spare block are no record fields of the screens.
void tst_RecordFields::powerModuleHead()
{
    PdmOtherSettingsStruct r;
    std::memset(&r, 0, sizeof r);
    r.settingsCrc = 0x11223344;
    r.pdmSerialNumber = 4242;
    // Bit 0 is set besides the two named flags, so the whole word can be compared after the write.
    r.flags = PdmImage::TestSettingsFlag | PdmImage::PasswordProtectionFlag | 0x01;
    r.passwordHash[0] = 0x5A;
    r.pwmFreq = 17000;
    std::strcpy(r.deviceName, "module");

    PdmOtherSettings head;
    head.fromStruct(r);
    QCOMPARE(head.settingsCrc(), 0x11223344u);
    QCOMPARE(head.pdmSerialNumber(), 4242u);
    QVERIFY(head.isThisTestSettings());
    QVERIFY(head.isPasswordProtectionSet());
    QCOMPARE(head.passwordHash().size(), PdmOtherSettings::PasswordHashSize);
    QCOMPARE(quint8(head.passwordHash().at(0)), quint8(0x5A));
    QCOMPARE(head.deviceName(), QStringLiteral("module"));

    // Every head field that is only read is changed on the object; only pwmFreq may reach the
    // record.
    head.setSettingsCrc(1);
    head.setPdmSerialNumber(2);
    head.setIsThisTestSettings(false);
    head.setIsPasswordProtectionSet(false);
    head.setPwmFreq(13000);
    // The write starts from r, so the head fields must still hold r's values afterwards.
    PdmOtherSettingsStruct out = r;
    head.toStruct(out);
    QCOMPARE(out.settingsCrc, 0x11223344u);
    QCOMPARE(out.pdmSerialNumber, 4242u);
    QCOMPARE(out.flags, r.flags);
    QCOMPARE(out.pwmFreq, quint16(13000));

    QVERIFY(!fieldDescriptor(&head, "passwordHash"));
    QVERIFY(!fieldDescriptor(&head, "reserved"));
    const FieldDescriptor *crc = fieldDescriptor(&head, "settingsCrc");
    // settingsCrc is taken on read but never stored.
    QVERIFY(crc && crc->loaded && !crc->stored);
    QCOMPARE(QByteArray(fieldDescriptor(&head, "pwmFreq")->units), QByteArray("Hz"));
}

// Input i of the power module is entry i of two parallel arrays of the image.
void tst_RecordFields::parallelArrayEntries()
{
    auto image = std::make_unique<PdmSettingsStruct>();
    std::memset(image.get(), 0, sizeof *image);
    image->inputsConfig[3] = 0x0104;
    std::strcpy(image->inputsNames[3], "brake");
    // Entry 2's name is made non-empty, so reading the wrong entry would show.
    image->inputsNames[2][0] = 'x';

    PdmTicInput input;
    QSignalSpy changed(&input, &PdmTicInput::settingsChanged);
    // The index picks entry 3 of both arrays.
    input.fromStruct(*image, 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(input.config(), quint16(0x0104));
    QCOMPARE(input.inputName(), QStringLiteral("brake"));

    input.setInputName(QStringLiteral("oil"));
    // Written to a different entry than it was read from; entries 4 and 6 must stay zero.
    input.toStruct(*image, 5);
    QCOMPARE(image->inputsConfig[5], quint16(0x0104));
    QCOMPARE(QByteArray(image->inputsNames[5]), QByteArray("oil"));
    QCOMPARE(image->inputsConfig[4], quint16(0));
    QCOMPARE(image->inputsNames[4][0], '\0');
    QCOMPARE(image->inputsConfig[6], quint16(0));

    const FieldDescriptor *name = fieldDescriptor(&input, "inputName");
    QVERIFY(name);
    QCOMPARE(name->count, quint16(PdmImage::NameSize));
    // ofEntry shifts the field by the index times NameSize: entry 3 starts 3 × NameSize bytes into
    // inputsNames.
    QCOMPARE(name->ofEntry(3).offset, quint16(offsetof(PdmSettingsStruct, inputsNames) + 3 * PdmImage::NameSize));
}

QTEST_GUILESS_MAIN(tst_RecordFields)
#include "tst_recordfields.moc"
