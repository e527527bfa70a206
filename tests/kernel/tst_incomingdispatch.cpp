// The routing of received commands and data messages to the handler of
// their area, and the handlers' own state.

#include "incomingdispatch.h"
#include "livedatahandler.h"
#include "settingssynchandler.h"
#include "testsupport.h"
#include "velmo.h"
#include "velmoenums.h"

#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {
// A zeroed header with only action, command and sender set, so routing can depend on nothing else.
Frame::FrameHeader header(quint8 command, quint8 sender)
{
    Frame::FrameHeader h;
    std::memset(&h, 0, sizeof h);
    h.action = VelmoEnums::CommandMessage;
    h.dataOrCommand = command;
    h.senderModelId = sender;
    return h;
}
} // namespace

class TestIncomingDispatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandRouting_data();
    void commandRouting();
    void beforeRunsForEveryCommand();
    void dataRouting();
    void realtimeMismatchReportedOncePerKernel();

private:
    // Entry for sender 7 ("bound") and for any sender ("any") on command 1;
    // only one for sender 7 on command 2.
    IncomingDispatch routed(QStringList &taken) const;
};

void TestIncomingDispatch::initTestCase()
{
    TestSupport::setAppNames();
}

// The sender-7 entry for command 1 is added after the any-sender entry, yet the "bound sender
// wins" row expects it to be the one taken.
IncomingDispatch TestIncomingDispatch::routed(QStringList &taken) const
{
    IncomingDispatch d;
    d.addCommand(1, [&taken](const Frame::FrameHeader &) { taken << QStringLiteral("any"); });
    d.addCommand(1, [&taken](const Frame::FrameHeader &) { taken << QStringLiteral("bound"); }, 7);
    d.addCommand(2, [&taken](const Frame::FrameHeader &) { taken << QStringLiteral("bound"); }, 7);
    return d;
}

void TestIncomingDispatch::commandRouting_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("sender");
    QTest::addColumn<QString>("taker");   // "" when no entry takes it

    QTest::newRow("bound sender wins") << 1 << 7 << QStringLiteral("bound");
    QTest::newRow("other sender") << 1 << 3 << QStringLiteral("any");
    QTest::newRow("only bound, matching") << 2 << 7 << QStringLiteral("bound");
    QTest::newRow("only bound, other sender") << 2 << 3 << QString();
    QTest::newRow("unknown command") << 9 << 7 << QString();
}

void TestIncomingDispatch::commandRouting()
{
    QFETCH(int, command);
    QFETCH(int, sender);
    QFETCH(QString, taker);
    QStringList taken;
    const IncomingDispatch d = routed(taken);
    // command() returns true only when some entry took the frame; taken must hold exactly one
    // name, so only one handler ran.
    QCOMPARE(d.command(header(quint8(command), quint8(sender))), !taker.isEmpty());
    QCOMPARE(taken, taker.isEmpty() ? QStringList() : QStringList{taker});
}

// The hook sees command 9 as well, which has no entry, and it does not stop the "any" entry from
// handling command 1.
void TestIncomingDispatch::beforeRunsForEveryCommand()
{
    QStringList taken;
    IncomingDispatch d = routed(taken);
    QList<int> seen;
    d.setBeforeCommand([&seen](const Frame::FrameHeader &h) { seen << h.dataOrCommand; });
    d.command(header(1, 3));
    d.command(header(9, 3));
    QCOMPARE(seen, (QList<int>{1, 9}));
    QCOMPARE(taken, QStringList{QStringLiteral("any")});
}

void TestIncomingDispatch::dataRouting()
{
    IncomingDispatch d;
    QByteArray got;
    quint32 gotParameter = 0;
    quint8 gotExtra = 0;
    QList<int> unknown;
    // The handler receives the payload, parameter and extra byte unchanged.
    d.addData(5, [&](const QByteArray &p, quint32 parameter, quint8 extra) {
        got = p;
        gotParameter = parameter;
        gotExtra = extra;
    });
    d.setUnknownData([&unknown](quint8 type) { unknown << type; });
    QVERIFY(d.data(QByteArray("abc"), 5, 0x01020304u, 9));
    QCOMPARE(got, QByteArray("abc"));
    QCOMPARE(gotParameter, 0x01020304u);
    QCOMPARE(gotExtra, quint8(9));
    QVERIFY(unknown.isEmpty());
    // A type with no entry makes data() return false and passes the type to the unknown-data
    // callback.
    QVERIFY(!d.data(QByteArray("x"), 6, 0, 0));
    QCOMPARE(unknown, QList<int>{6});
}

// The mismatch message belongs to the kernel that saw it: a second kernel
// reports its own once again.
void TestIncomingDispatch::realtimeMismatchReportedOncePerKernel()
{
    // A fresh Velmo in each round shows that the reported flag belongs to one kernel and is not
    // shared between instances.
    for (int round = 0; round < 2; ++round) {
        auto v = std::make_unique<Velmo>();
        QSignalSpy infos(v.get(), &Velmo::showInfoMessage);
        QSignalSpy realtime(v.get(), &Velmo::newPdmRealtimeDataRecieved);
        QVERIFY(!v->liveDataIncoming()->incompatibleReported());
        // Each of the three 3-byte zero payloads is accepted by dispatch, yet the test expects one
        // info message in total and no realtime signal.
        for (int i = 0; i < 3; ++i)
            QVERIFY(v->incomingDispatch()->data(QByteArray(3, '\0'), VelmoEnums::PdmRealtimeData_MessageType, 0, 0));
        QCOMPARE(infos.size(), 1);
        QCOMPARE(infos.first().first().toString(), QStringLiteral("Версия клиента и прошивки устройства несовместимы!"));
        QCOMPARE(realtime.size(), 0);
        QVERIFY(v->liveDataIncoming()->incompatibleReported());
    }
}

QTEST_MAIN(TestIncomingDispatch)
#include "tst_incomingdispatch.moc"
