// The installer download's body: bounded as it arrives, whole only when as
// long as announced, and written only whole, leaving no file on failure.

#include "installerreceiver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestInstallerReceiver : public QObject
{
    Q_OBJECT

private slots:
    void body_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("announced");     // -1: no Content-Length
        QTest::addColumn<bool>("headersLast");     // a reply that finished at once
        QTest::addColumn<QList<int>>("pieces");    // sizes of the pieces that arrive
        QTest::addColumn<bool>("accepted");        // every piece taken
        QTest::addColumn<bool>("whole");
        QTest::newRow("announced, in pieces") << qint64(100) << qint64(60) << false << QList<int>{10, 20, 30} << true << true;
        QTest::newRow("announced, headers last") << qint64(100) << qint64(60) << true << QList<int>{60} << true << true;
        QTest::newRow("not announced") << qint64(100) << qint64(-1) << false << QList<int>{40, 20} << true << true;
        QTest::newRow("exactly the bound") << qint64(100) << qint64(100) << false << QList<int>{50, 50} << true << true;
        QTest::newRow("cut short") << qint64(100) << qint64(60) << false << QList<int>{10, 20} << true << false;
        QTest::newRow("empty") << qint64(100) << qint64(0) << false << QList<int>{} << true << false;
        QTest::newRow("empty, not announced") << qint64(100) << qint64(-1) << false << QList<int>{} << true << false;
        QTest::newRow("announces over the bound") << qint64(100) << qint64(101) << false << QList<int>{1} << false << false;
        QTest::newRow("announces 4 GiB") << qint64(100) << qint64(0xFFFFFFFFLL) << false << QList<int>{} << false << false;
        QTest::newRow("sends over the bound") << qint64(100) << qint64(-1) << false << QList<int>{60, 41} << false << false;
        QTest::newRow("sends more than announced") << qint64(100) << qint64(50) << false << QList<int>{30, 30} << false << false;
        QTest::newRow("headers last, fewer than sent") << qint64(100) << qint64(50) << true << QList<int>{60} << false << false;
    }
    void body()
    {
        QFETCH(qint64, limit);
        QFETCH(qint64, announced);
        QFETCH(bool, headersLast);
        QFETCH(QList<int>, pieces);
        QFETCH(bool, accepted);
        QFETCH(bool, whole);
        InstallerReceiver r(limit);
        bool ok = headersLast || r.announce(announced);
        QByteArray sent;
        for (int i = 0; i < pieces.size() && ok; ++i) {
            const QByteArray piece(pieces.at(i), char('a' + i));
            sent += piece;
            ok = r.append(piece);
        }
        if (ok && headersLast)
            ok = r.announce(announced);
        QCOMPARE(ok, accepted);
        QCOMPARE(r.failed(), !accepted);
        QCOMPARE(r.isWhole(), whole);
        // A refused body is dropped at once; a kept one is what was sent.
        QCOMPARE(r.body(), accepted ? sent : QByteArray());
        QVERIFY(r.body().size() <= limit);
        // Nothing more is taken after a refusal.
        if (!accepted)
            QVERIFY(!r.append("x") && r.body().isEmpty());
    }

    // Only a body is written; a failed write leaves no file, and an
    // existing file (the reserved one) is replaced in place.
    void save()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("installer.exe"));
        QVERIFY(!saveInstaller(path, QByteArray()));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!saveInstaller(QString(), QByteArray("MZ")));
        QVERIFY(!saveInstaller(dir.filePath(QStringLiteral("missing/installer.exe")), QByteArray("MZ")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/installer.exe"))));

        QFile reserved(path);
        QVERIFY(reserved.open(QIODevice::WriteOnly));
        reserved.write("an older and longer file");
        reserved.close();
        QVERIFY(reserved.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(saveInstaller(path, QByteArray("MZ\x90")));
        QVERIFY(reserved.open(QIODevice::ReadOnly));
        QCOMPARE(reserved.readAll(), QByteArray("MZ\x90"));
        QCOMPARE(reserved.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestInstallerReceiver)
#include "tst_installerreceiver.moc"
