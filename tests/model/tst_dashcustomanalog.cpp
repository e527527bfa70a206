/*
 * Tests how TheCustomAnalogSensor maps to and from the raw CustomAnalogSensorStruct record, and
 * how the SkinsPos helpers lay out the skin cell table. Records are first filled with seeded
 * random bytes, read with fromStruct and written back with toStruct. They are then compared byte
 * for byte, which shows both which bytes the object owns and which ones it leaves alone. The
 * sensor tests also check how out-of-range table sizes, over-long names and malformed table lists
 * are repaired, and when dataChanged fires. The skin tests check the cell offset formula, the
 * nested-list read/write round trip and the factory cells.
 */
#include "dashfactory.h"
#include "dashrecords.h"
#include "skinspos.h"
#include "testsupport.h"
#include "thecustomanalogsensor.h"

#include <QMetaProperty>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>

namespace {

// Copies n raw bytes from p so that whole records can be compared with QCOMPARE; n is cast to int,
// so it must fit in an int.
QByteArray bytesOf(const void *p, size_t n)
{
    return QByteArray(static_cast<const char *>(p), int(n));
}

// Seeds every byte of the record with noise, including padding and unmapped bytes, so a byte the
// object fails to write back shows up as a mismatch. The mapped fields are then overwritten with
// known values. The same seed always gives the same record.
CustomAnalogSensorStruct filledRecord(quint32 seed)
{
    QRandomGenerator gen(seed);
    CustomAnalogSensorStruct r;
    auto *b = reinterpret_cast<quint8 *>(&r);
    for (size_t i = 0; i < sizeof(r); ++i)
        b[i] = quint8(gen.bounded(256));
    // The name is 14 characters; 13 of them are two-byte UTF-8, so it takes 27 bytes, with the
    // terminator at index 27 and noise left behind it.
    const QByteArray name = QStringLiteral("Давление масла").toUtf8();
    std::memcpy(r.name, name.constData(), size_t(name.size()));
    r.name[name.size()] = 0;
    r.sensorType = 2;
    r.tableSize = 7;
    r.linearA = 0.125f;
    r.linearB = -40.0f;
    // All 32 rows get distinct values, not just the first tableSize rows. Row n is (12.5n − 3,
    // 150n), so row 2 is (22, 300) and row 31 is (384.5, 4650).
    for (int row = 0; row < 32; ++row) {
        r.analogTable[row][0] = float(row) * 12.5f - 3.0f;
        r.analogTable[row][1] = float(row) * 150.0f;
    }
    return r;
}

} // namespace

class TestDashCustomAnalog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void propertyOrder();
    void defaults();
    void roundTrip();
    void dashOwnBytesUntouched();
    void tableSize_data();
    void tableSize();
    void nameCut_data();
    void nameCut();
    void changeSignals();
    void tableRepaired_data();
    void tableRepaired();
    void factoryRecord0();

    void skinCellOffset();
    void skinTableRoundTrip();
    void skinTableShortListsWriteEmptyCells();
    void skinFactoryCells();
};

void TestDashCustomAnalog::initTestCase()
{
    TestSupport::setAppNames();
    TestSupport::failOnCriticalMessages();
}

void TestDashCustomAnalog::init()
{
    // A catch-all pattern makes any warning fail the current test function, so tests that expect a
    // warning must announce it with QTest::ignoreMessage first.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Walks only this class's own properties, since propertyOffset skips QObject's. The test requires
// both the exact order and that each property notifies through dataChanged.
void TestDashCustomAnalog::propertyOrder()
{
    const QStringList expected = {"name", "sensorType", "tableSize", "rangeTolerance",
                                  "linearA", "linearB", "analogTable"};
    const QMetaObject &mo = TheCustomAnalogSensor::staticMetaObject;
    QStringList actual;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        actual << QString::fromLatin1(mo.property(i).name());
        QCOMPARE(QByteArray(mo.property(i).notifySignal().name()), QByteArray("dataChanged"));
    }
    QCOMPARE(actual, expected);
}

// A default object has an empty name, a tableSize of 0 and a full 32-row table of float zero
// pairs, never a shorter list.
void TestDashCustomAnalog::defaults()
{
    TheCustomAnalogSensor s;
    QCOMPARE(s.name(), QString());
    QCOMPARE(s.tableSize(), uint8_t(0));
    const QVariantList table = s.analogTable();
    QCOMPARE(table.size(), 32);
    for (const QVariant &row : table)
        QCOMPARE(row.toList(), (QVariantList{0.0f, 0.0f}));
}

void TestDashCustomAnalog::roundTrip()
{
    const CustomAnalogSensorStruct original = filledRecord(42);
    TheCustomAnalogSensor s;
    s.fromStruct(&original);
    QCOMPARE(s.name(), QStringLiteral("Давление масла"));
    QCOMPARE(s.sensorType(), uint8_t(2));
    QCOMPARE(s.tableSize(), uint8_t(7));
    QCOMPARE(s.rangeTolerance(), original.rangeTolerance);
    QCOMPARE(s.linearB(), -40.0f);
    // rows beyond tableSize are read like the others
    QCOMPARE(s.analogTable().at(31).toList(), (QVariantList{31 * 12.5f - 3.0f, 31 * 150.0f}));

    // Writing onto a copy of the source must reproduce every byte, including the noise behind the
    // name terminator and in dashOwn36. So toStruct writes only the fields it maps.
    CustomAnalogSensorStruct written = original;
    s.toStruct(&written);
    QCOMPARE(bytesOf(&written, sizeof(written)), bytesOf(&original, sizeof(original)));

    // and onto zeros: every field but the dash's own bytes and the name's tail
    CustomAnalogSensorStruct fresh;
    std::memset(&fresh, 0, sizeof(fresh));
    s.toStruct(&fresh);
    // The four bytes starting at sensorType must be carried over even onto a zeroed record.
    QCOMPARE(bytesOf(&fresh.sensorType, 4), bytesOf(&original.sensorType, 4));
    // 264 bytes is linearA and linearB (4 + 4) plus the table of 32 rows × 2 floats × 4 bytes =
    // 256.
    QCOMPARE(bytesOf(&fresh.linearA, 264), bytesOf(&original.linearA, 264));
    QCOMPARE(bytesOf(fresh.dashOwn36, 4), QByteArray(4, 0));
}

void TestDashCustomAnalog::dashOwnBytesUntouched()
{
    CustomAnalogSensorStruct r;
    // Every byte starts as 0xC3, so any byte the writer skips is plain to see.
    std::memset(&r, 0xC3, sizeof(r));
    TheCustomAnalogSensor s;
    s.setLinearA(2.5f);
    s.toStruct(&r);
    QCOMPARE(bytesOf(r.dashOwn36, 4), QByteArray(4, char(0xC3)));
    QCOMPARE(r.linearA, 2.5f);
    QCOMPARE(r.tableSize, quint8(0));   // written as stored, no clamping
}

// Stored values below 2 read as 2. Values above 32 are kept as they are, but rowsInUse never
// exceeds the 32 rows that exist. For example, stored 1 gives tableSize 2 and 2 rows, while stored
// 40 gives 40 and 32.
void TestDashCustomAnalog::tableSize_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("rows");
    QTest::newRow("0") << 0 << 2 << 2;
    QTest::newRow("1") << 1 << 2 << 2;
    QTest::newRow("2") << 2 << 2 << 2;
    QTest::newRow("32") << 32 << 32 << 32;
    QTest::newRow("40 kept, 32 rows used") << 40 << 40 << 32;
    QTest::newRow("255") << 255 << 255 << 32;
}

void TestDashCustomAnalog::tableSize()
{
    QFETCH(int, stored);
    QFETCH(int, read);
    QFETCH(int, rows);
    CustomAnalogSensorStruct r = filledRecord(7);
    r.tableSize = quint8(stored);
    TheCustomAnalogSensor s;
    s.fromStruct(&r);
    QCOMPARE(int(s.tableSize()), read);
    QCOMPARE(s.rowsInUse(), rows);
    // Reads column 0 of the first row past those in use. When all 32 rows are in use, index 32 has
    // no row and is expected to yield 0.0.
    QCOMPARE(s.rowValue(rows), rows < 32 ? r.analogTable[rows][0] : 0.0f);
    // Changes an unrelated field before writing; tableSize must then be written as the repaired
    // value, so stored 0 comes back as 2 in the record.
    s.setRangeTolerance(uint16_t(s.rangeTolerance() + 1));
    s.toStruct(&r);
    QCOMPARE(int(r.tableSize), read);
}

// The stored name holds at most 31 bytes plus its terminator. 31 ASCII bytes fit whole. 16
// two-byte characters need 32 bytes, so the name is cut to 15 characters (30 bytes) and a
// character is never split.
void TestDashCustomAnalog::nameCut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("31 ascii whole") << QString(31, QLatin1Char('a')) << QByteArray(31, 'a');
    QTest::newRow("16 cyrillic -> 15") << QString(16, QChar(0x0411)) << QString(15, QChar(0x0411)).toUtf8();
}

void TestDashCustomAnalog::nameCut()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);
    CustomAnalogSensorStruct r;
    // Filling with 0x11 means a missing terminator would not read as zero by chance.
    std::memset(&r, 0x11, sizeof(r));
    TheCustomAnalogSensor s;
    s.setName(name);
    s.toStruct(&r);
    QCOMPARE(QByteArray(r.name, stored.size()), stored);
    QCOMPARE(r.name[stored.size()], char(0));
    TheCustomAnalogSensor back;
    back.fromStruct(&r);
    QCOMPARE(back.name(), QString::fromUtf8(stored));
}

// dataChanged must fire once per real change. That means once for a whole fromStruct, not at all
// for setting an equal value or an equal table, and once for a single changed cell.
void TestDashCustomAnalog::changeSignals()
{
    CustomAnalogSensorStruct r = filledRecord(3);
    TheCustomAnalogSensor s;
    QSignalSpy spy(&s, &TheCustomAnalogSensor::dataChanged);
    s.fromStruct(&r);
    QCOMPARE(spy.count(), 1);
    s.setLinearA(s.linearA());
    QCOMPARE(spy.count(), 1);
    QVariantList table = s.analogTable();
    s.setAnalogTable(table);
    QCOMPARE(spy.count(), 1);
    QVariantList row = table.at(5).toList();
    row[1] = row.at(1).toFloat() + 1.0f;
    table[5] = row;
    s.setAnalogTable(table);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(s.rowInput(5), r.analogTable[5][1] + 1.0f);
    // the same table given as doubles from the screens is no change
    QVariantList asDoubles;
    for (const QVariant &v : s.analogTable()) {
        const QVariantList rv = v.toList();
        asDoubles.append(QVariant(QVariantList{double(rv.at(0).toFloat()), double(rv.at(1).toFloat())}));
    }
    // The screens hand back doubles, but the comparison is made at float precision, so converting
    // the same floats to double is not a change.
    s.setAnalogTable(asDoubles);
    QCOMPARE(spy.count(), 2);
}

// The setter repairs any list into 32 rows of two floats. Missing rows and cells become 0, so {3}
// becomes (3, 0). Rows past 32 and entries past two are dropped, so long row 31 becomes (31, 62).
// A row that is not a list becomes (0, 0).
void TestDashCustomAnalog::tableRepaired_data()
{
    QTest::addColumn<QVariantList>("given");
    QTest::addColumn<float>("row0input");
    QTest::addColumn<float>("row2value");
    QTest::addColumn<float>("row31value");
    QTest::newRow("short: 3 rows, one of a single value")
        << QVariantList{QVariant(QVariantList{1, 10}), QVariant(QVariantList{2, 20}), QVariant(QVariantList{3})}
        << 10.0f << 3.0f << 0.0f;
    QVariantList longTable;
    for (int i = 0; i < 40; ++i)
        longTable.append(QVariant(QVariantList{i, i * 2, 99}));
    QTest::newRow("long: 40 rows of 3") << longTable << 0.0f << 2.0f << 31.0f;
    QTest::newRow("rows not lists") << QVariantList{5, 6, 7} << 0.0f << 0.0f << 0.0f;
}

void TestDashCustomAnalog::tableRepaired()
{
    QFETCH(QVariantList, given);
    QFETCH(float, row0input);
    QFETCH(float, row2value);
    QFETCH(float, row31value);
    TheCustomAnalogSensor s;
    s.setAnalogTable(given);
    const QVariantList table = s.analogTable();
    QCOMPARE(table.size(), 32);
    for (const QVariant &row : table)
        QCOMPARE(row.toList().size(), 2);
    QCOMPARE(s.rowInput(0), row0input);
    QCOMPARE(s.rowValue(2), row2value);
    QCOMPARE(s.rowValue(31), row31value);
    // The repaired table, not the list as given, is what toStruct writes into the record.
    CustomAnalogSensorStruct r;
    std::memset(&r, 0, sizeof(r));
    s.toStruct(&r);
    QCOMPARE(r.analogTable[2][0], row2value);
}

void TestDashCustomAnalog::factoryRecord0()
{
    CustomAnalogSensorStruct r;
    std::memset(&r, 0, sizeof(r));
    DashFactory::writeCustomAnalogSensor0(r);
    const QByteArray b = bytesOf(&r, sizeof(r));
    QCOMPARE(b.left(7), QByteArray("\xD0\x91\xD0\xB0\xD0\xBA\x00", 7));   // "Бак"
    QCOMPARE(quint8(b.at(32)), quint8(3));
    QCOMPARE(quint8(b.at(33)), quint8(2));
    // rows (0, 90) and (100, 0) as little-endian floats
    QCOMPARE(b.mid(48, 16), QByteArray("\x00\x00\x00\x00\x00\x00\xB4\x42\x00\x00\xC8\x42\x00\x00\x00\x00", 16));
    // The record is 304 bytes and its table fills bytes 48–303. After the two factory rows (2 × 8
    // bytes), everything from byte 64 is zero.
    QCOMPARE(b.mid(64), QByteArray(304 - 64, 0));
}

void TestDashCustomAnalog::skinCellOffset()
{
    // Skins are 6 modes × 34 cells = 204 bytes each, so skin 2, mode 3, cell 5 sits at 2 × 204 + 3
    // × 34 + 5 = 515.
    QCOMPARE(SkinsPos::cellOffset(2, 3, 5), 515);
    SkinsPosStruct r;
    std::memset(&r, 0, sizeof(r));
    reinterpret_cast<quint8 *>(&r)[515] = 131;
    const QVariantList table = SkinsPos::read(r);
    QCOMPARE(table.at(2).toList().at(3).toList().at(5).toUInt(), 131u);
    // Swapping the skin and mode indices must land on a different, still-zero cell, which shows
    // the order of the indices is not symmetric.
    QCOMPARE(table.at(3).toList().at(2).toList().at(5).toUInt(), 0u);
}

// The table has 10 skins × 6 modes × 34 cells, which is 2040 bytes. Writing a table that was read
// from noise over 0xEE must restore every byte, so the cells cover the whole struct.
void TestDashCustomAnalog::skinTableRoundTrip()
{
    SkinsPosStruct original;
    QRandomGenerator gen(11);
    auto *b = reinterpret_cast<quint8 *>(&original);
    for (size_t i = 0; i < sizeof(original); ++i)
        b[i] = quint8(gen.bounded(256));
    const QVariantList table = SkinsPos::read(original);
    QCOMPARE(table.size(), 10);
    QCOMPARE(table.at(9).toList().size(), 6);
    QCOMPARE(table.at(9).toList().at(5).toList().size(), 34);
    SkinsPosStruct written;
    std::memset(&written, 0xEE, sizeof(written));
    SkinsPos::write(table, written);
    QCOMPARE(bytesOf(&written, sizeof(written)), bytesOf(&original, sizeof(original)));
}

// Lists shorter than the table shape write zeros for the missing cells, and for the whole missing
// last skin, instead of keeping what the struct held.
void TestDashCustomAnalog::skinTableShortListsWriteEmptyCells()
{
    SkinsPosStruct r;
    std::memset(&r, 0xEE, sizeof(r));
    QVariantList table = SkinsPos::emptyTable();
    QVariantList skin0 = table.at(0).toList();
    skin0[0] = QVariantList{7, 8};
    table[0] = skin0;
    table.removeLast();
    SkinsPos::write(table, r);
    QCOMPARE(r.cells[0][0][0], quint8(7));
    QCOMPARE(r.cells[0][0][1], quint8(8));
    QCOMPARE(r.cells[0][0][2], quint8(0));
    QCOMPARE(bytesOf(r.cells[9], 204), QByteArray(204, 0));
}

// Starts from 0x5A so that every byte the factory writer sets, zeros included, can be checked.
void TestDashCustomAnalog::skinFactoryCells()
{
    SkinsPosStruct r;
    std::memset(&r, 0x5A, sizeof(r));
    SkinsPos::writeFactory(r);
    const QByteArray b = bytesOf(&r, sizeof(r));
    // Mode m of skin 0 starts at byte m × 34; only its first n cells are compared.
    auto cells = [&](int mode, int n) { return b.mid(mode * 34, n); };
    QCOMPARE(cells(0, 12), QByteArray("\x02\x0D\x03\x01\x06\x04\x0C\x09\x0D\x13\x11\x00", 12));
    QCOMPARE(cells(1, 12), QByteArray("\x02\x10\x03\x01\x06\x04\x0C\x09\x13\x0D\x11\x00", 12));
    QCOMPARE(cells(2, 9), QByteArray("\x02\x0D\x03\x01\x06\x04\x0C\x10\x00", 9));
    QCOMPARE(cells(3, 9), QByteArray("\x02\x0D\x03\x01\x06\x04\x0C\x10\x00", 9));
    QCOMPARE(cells(4, 4), QByteArray("\x10\x12\x0D\x00", 4));
    QCOMPARE(b.mid(5 * 34, 34), QByteArray(34, 0));
    // Skins 1–9 (bytes 204–2039) and mode 5 of skin 0 are all zero after the factory writer.
    QCOMPARE(b.mid(204), QByteArray(2040 - 204, 0));
}

QTEST_GUILESS_MAIN(TestDashCustomAnalog)
#include "tst_dashcustomanalog.moc"
