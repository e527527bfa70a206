#include "fixedtext.h"
#include "tools.h"
#include "velmoenums.h"

#include <QtConcurrent>
#include <QtTest>

class TestTools : public QObject
{
    Q_OBJECT
private slots:
    void transliterate_data();
    void transliterate();
    void transliterate_concurrentFirstUse();
    void messageToString();
    void fixedText_data();
    void fixedText();
    void fixedTextHolds_data();
    void fixedTextHolds();
};

void TestTools::transliterate_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("oil temp") << QString::fromUtf8("Температура масла") << "Temperatura masla";
    QTest::newRow("shh") << QString::fromUtf8("Щётка") << "SHHyotka";
    QTest::newRow("hard sign") << QString::fromUtf8("Объём") << "Ob'yom";
    QTest::newRow("latin e diaeresis") << QString::fromUtf8("\u00eb") << "yo";
    QTest::newRow("latin digits symbols") << "AFR 1.5 (%)" << "AFR 1.5 (%)";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("all capitals") << QString::fromUtf8("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")
                                  << "ABVGDEYOZHZIYKLMNOPRSTUFHCCHSHSHH'I'EJUJA";
    QTest::newRow("all small") << QString::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюя")
                               << "abvgdeyozhziyklmnoprstufhcchshshh'i'ejuja";
    QTest::newRow("other cyrillic kept") << QString::fromUtf8("Їє") << QString::fromUtf8("Їє");
}

void TestTools::transliterate()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(Tools::transliterate(input), expected);
}

void TestTools::transliterate_concurrentFirstUse()
{
    // Exports call it from worker threads; every result must be complete.
    const QString in = QString::fromUtf8("Давление топлива");
    QList<int> jobs(64);
    const QList<QString> out = QtConcurrent::blockingMapped(jobs, [&](int) { return Tools::transliterate(in); });
    for (const QString &s : out)
        QCOMPARE(s, QStringLiteral("Davlenie topliva"));
}

void TestTools::messageToString()
{
    MessageRecord m;
    m.action = VelmoEnums::CommandMessage;
    m.dataOrCommand = VelmoEnums::ErrorMessage;
    m.parameter = VelmoEnums::Error_Timeout;
    m.parameter1 = 0xFFFFFFFFu;
    m.sender = VelmoEnums::Device_Rokta;
    m.senderSerial = 77;
    m.receiver = VelmoEnums::Device_VelmoClient;
    m.receiverSerial = 0;
    QCOMPARE(Tools::messageToString(m),
             QStringLiteral("CommandMessage - ErrorMessage: parameter: Error_Timeout, parameter1: FF FF FF FF, "
                            "sender Device_Rokta: serial: 77, reciever Device_VelmoClient: serial 0"));
}

// Name fields: cut at a whole UTF-8 character, terminator, rest untouched.
void TestTools::fixedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");   // bytes of the field after writing over 0xAA
    QTest::newRow("fits") << "Oil" << 6 << QByteArray("Oil\0\xAA\xAA", 6);
    QTest::newRow("exactly size-1") << "Oil12" << 6 << QByteArray("Oil12\0", 6);
    QTest::newRow("cut ascii") << "Oil123" << 6 << QByteArray("Oil12\0", 6);
    // "Мас" is 6 bytes; only two whole letters (4 bytes) fit in a 6-byte field.
    QTest::newRow("cut cyrillic") << QString::fromUtf8("Мас") << 6 << QByteArray("\xD0\x9C\xD0\xB0\0\xAA", 6);
    // A 4-byte character never gets split.
    QTest::newRow("cut emoji") << QString::fromUtf8("a\U0001F600") << 5 << QByteArray("a\0\xAA\xAA\xAA", 5);
    QTest::newRow("empty") << "" << 3 << QByteArray("\0\xAA\xAA", 3);
}

void TestTools::fixedText()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QByteArray, expected);
    QByteArray field(size, char(0xAA));
    FixedText::write(field.data(), size, text);
    QCOMPARE(field, expected);
    const QString back = FixedText::read(field.constData(), size);
    QVERIFY(text.startsWith(back));
    // A field without any terminator reads to its end.
    QCOMPARE(FixedText::read("abcd", 4), QStringLiteral("abcd"));
}

void TestTools::fixedTextHolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("holds");
    QTest::newRow("same, terminated") << "abc" << QByteArray("abc\0xy", 6) << true;
    QTest::newRow("same, whole field") << "abcd" << QByteArray("abcd") << true;
    QTest::newRow("empty") << "" << QByteArray("\0abc", 4) << true;
    QTest::newRow("stored is longer") << "abc" << QByteArray("abcd\0\0", 6) << false;
    QTest::newRow("stored is shorter") << "abcd" << QByteArray("ab\0d\0", 5) << false;
    QTest::newRow("text longer than field") << "abcde" << QByteArray("abcd") << false;
    QTest::newRow("one character differs") << "aXc" << QByteArray("abc\0", 4) << false;
    QTest::newRow("empty against a name") << "" << QByteArray("a\0", 2) << false;
    // Only plain ASCII is compared in place; any other text is read anew.
    QTest::newRow("cyrillic") << QString::fromUtf8("Мас") << QByteArray("\xD0\x9C\xD0\xB0\xD1\x81\0", 7) << false;
}

// holds() answers whether read() would give the text, so a reader that keeps
// the text it holds keeps exactly what it would have read.
void TestTools::fixedTextHolds()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    QFETCH(bool, holds);
    QCOMPARE(FixedText::holds(text, field.constData(), int(field.size())), holds);
    if (holds) {
        const QString read = FixedText::read(field.constData(), int(field.size()));
        QCOMPARE(read, text);
        QCOMPARE(read.isNull(), text.isNull());
    }
    // A null text is never held: read() gives an empty, not a null, text.
    QVERIFY(!FixedText::holds(QString(), "\0", 1));
}

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
