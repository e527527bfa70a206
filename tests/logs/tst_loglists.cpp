/*
 * Exercises the log-list helpers. LogLists decodes a device's packed list of log records into
 * variant maps and turns user paths or file URLs into local paths. LocalLogsFolder owns one logs
 * folder and lists, imports and deletes .vlog files in it. Each folder test calls initLogsDir
 * first; after a failed initLogsDir the object is not ready, and the later list, import and delete
 * calls refuse to act. Folder tests build their files in a QTemporaryDir, set modification times
 * through writeFile, and read the resulting maps back by key.
 */
#include "loglists.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <unistd.h>

namespace {
// Packs one record by copying LogListEntry's own memory, so the bytes follow the struct's layout.
// recordLayout pins that layout to 9 bytes: the percent byte, then start and end as little-endian
// 32-bit values.
QByteArray entry(quint8 percent, quint32 start, quint32 end)
{
    LogListEntry e{percent, start, end};
    return QByteArray(reinterpret_cast<const char *>(&e), sizeof(e));
}

// Returns false if the file cannot be opened or the write is short. A valid mtime needs a second
// open, because setFileTime only works on an open file. The time is set after close, so flushing
// the written bytes cannot move it later.
bool writeFile(const QString &path, const QByteArray &bytes, const QDateTime &mtime = QDateTime())
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    if (mtime.isValid()) {
        if (!f.open(QIODevice::ReadWrite))
            return false;
        return f.setFileTime(mtime, QFileDevice::FileModificationTime);
    }
    return true;
}

// Collects the name key of each map in list order. An entry without that key adds an empty string,
// so a wrong order still shows up in comparisons.
QStringList names(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &v : list)
        out << v.toMap().value(QStringLiteral("name")).toString();
    return out;
}
} // namespace

class TestLogLists : public QObject
{
    Q_OBJECT
private slots:
    void recordLayout();
    void deviceList_data();
    void deviceList();
    void acceptedPayloads();
    void userPaths_data();
    void userPaths();
    void folderIsCreatedWithParents();
    void folderFailure();
    void localList();
    void importVlog();
    void deleteOnlyLogsInFolder();
};

void TestLogLists::recordLayout()
{
    // percent 80, start 1700000000 (0x6553F100), end 1700003600 (0x6553FF10)
    const QByteArray golden = QByteArray::fromHex("5000f15365" "10ff5365");
    // The golden array is 9 bytes long, so any padding in LogListEntry would make the sizes differ
    // and the comparison fail.
    QCOMPARE(entry(80, 1700000000u, 1700003600u), golden);
}

void TestLogLists::deviceList_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");   // percent|startDate|startTime|endDate|endTime per record

    // An empty payload gives an empty list, not an error.
    QTest::newRow("empty") << QByteArray() << QStringList();
    // left(8) drops the last byte of a 9-byte record, and the half record yields no entry at all.
    QTest::newRow("shorter than a record") << entry(5, 1700000000, 1700000000).left(8) << QStringList();
    QTest::newRow("1700000000") << entry(42, 1700000000u, 1700003600u)
                                << QStringList{QStringLiteral("42|14 Nov|22:13|14 Nov|23:13")};
    // Two records followed by 3 stray bytes: the 18 record bytes are decoded and the rest is
    // ignored. Percent 0 and 255 show that the full byte range passes through unchanged.
    QTest::newRow("two records, trailing bytes ignored")
        << entry(0, 1498851808u, 1500000000u) + entry(255, 1735689599u, 1735693200u) + QByteArray("xyz")
        << QStringList{QStringLiteral("0|30 Jun|19:43|14 Jul|02:40"),
                       QStringLiteral("255|31 Dec|23:59|01 Jan|01:00")};
    // 1498851807 is one below the start accepted in the previous row (1498851808). All four date
    // and time fields come back empty, while percent is still reported.
    QTest::newRow("start one second too early") << entry(7, 1498851807u, 1700000000u)
                                                << QStringList{QStringLiteral("7||||")};
    // An end of 0 blanks every date field, the valid start's included.
    QTest::newRow("end not set") << entry(9, 1700000000u, 0) << QStringList{QStringLiteral("9||||")};
}

void TestLogLists::deviceList()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    const QVariantList list = LogLists::logsFilesList(payload);
    QStringList got;
    for (const QVariant &v : list) {
        const QVariantMap m = v.toMap();
        // Each entry must carry exactly these five keys, with percent held as an int.
        QCOMPARE(m.size(), 5);
        QCOMPARE(m.value(QStringLiteral("percent")).typeId(), QMetaType::Int);
        // Joining the fields with | lets one string compare a whole entry, and empty fields show
        // as adjacent bars, as in 7||||.
        got << QStringList{m.value(QStringLiteral("percent")).toString(), m.value(QStringLiteral("startDate")).toString(),
                           m.value(QStringLiteral("startTime")).toString(), m.value(QStringLiteral("endDate")).toString(),
                           m.value(QStringLiteral("endTime")).toString()}
                   .join(QLatin1Char('|'));
    }
    QCOMPARE(got, expected);
}

void TestLogLists::acceptedPayloads()
{
    // The accepted lengths, 0 and 18, are whole multiples of the 9-byte record. 17 and 1 leave a
    // partial record and are refused.
    QVERIFY(LogLists::isAcceptedPayload(QByteArray()));
    QVERIFY(LogLists::isAcceptedPayload(QByteArray(18, 'x')));
    QVERIFY(!LogLists::isAcceptedPayload(QByteArray(17, 'x')));
    QVERIFY(!LogLists::isAcceptedPayload(QByteArray(1, 'x')));
}

void TestLogLists::userPaths_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // A file URL yields its local path with percent escapes decoded. A plain path is returned as
    // given, so %20 inside it stays literal.
    QTest::newRow("file url") << "file:///tmp/logs/a.vlog" << "/tmp/logs/a.vlog";
    QTest::newRow("escaped url") << "file:///tmp/my%20logs/a.vlog" << "/tmp/my logs/a.vlog";
    QTest::newRow("absolute path stays") << "/tmp/logs/a.vlog" << "/tmp/logs/a.vlog";
    QTest::newRow("path with percent stays") << "/tmp/100%20/a.vlog" << "/tmp/100%20/a.vlog";
    // fromLocalFile percent-encodes the Cyrillic letters and the space, and converting back must
    // restore the exact path.
    QTest::newRow("round trip") << QUrl::fromLocalFile(QStringLiteral("/home/u/Лог 1.vlog")).toString()
                                << QStringLiteral("/home/u/Лог 1.vlog");
}

void TestLogLists::userPaths()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(LogLists::localPathFromUserPath(input), expected);
}

void TestLogLists::folderIsCreatedWithParents()
{
    QTemporaryDir tmp;
    // The trailing slash and two missing levels check that initLogsDir creates every parent, and
    // that absolutePath reports the folder without the slash.
    const QString data = tmp.filePath(QStringLiteral("share/Velmo/"));
    LocalLogsFolder folder;
    QVERIFY(folder.initLogsDir(data));
    QVERIFY(folder.isReady());
    QVERIFY(QFileInfo(data).isDir());
    QCOMPARE(folder.absolutePath(), QDir(data).absolutePath());
    QVERIFY(folder.errorText().isEmpty());
}

void TestLogLists::folderFailure()
{
    QTemporaryDir tmp;
    // A plain file in the parent position makes creating the folder impossible.
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("plainfile")), "x"));
    const QString data = tmp.filePath(QStringLiteral("plainfile/Velmo/"));
    LocalLogsFolder folder;
    QVERIFY(!folder.initLogsDir(data));
    QVERIFY(!folder.isReady());
    // The error text is a fixed message, a line feed, then the requested path exactly as passed.
    QCOMPARE(folder.errorText(), QStringLiteral("Не удалось создать папку для логов\n") + data);
    QVERIFY(folder.localLogsFilesList().isEmpty());

    // Nothing lands in the current folder instead.
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("src.vlog")), "log"));
    const QString before = QDir::currentPath();
    // With tmp as the current folder, a not-ready folder that resolved paths relative to it would
    // touch src.vlog. The checks show that import returns an error and that delete leaves the file
    // in place.
    QVERIFY(QDir::setCurrent(tmp.path()));
    const auto r = folder.importVlog(tmp.filePath(QStringLiteral("src.vlog")));
    QVERIFY(!r.copied);
    QVERIFY(!r.errorText.isEmpty());
    QVERIFY(r.text.isEmpty());
    QVERIFY(!folder.deleteFileWithAbsolutePath(tmp.filePath(QStringLiteral("src.vlog"))));
    QVERIFY(QFile::exists(tmp.filePath(QStringLiteral("src.vlog"))));
    // Restores the process-wide current folder for the tests that follow.
    QVERIFY(QDir::setCurrent(before));
}

void TestLogLists::localList()
{
    QTemporaryDir tmp;
    LocalLogsFolder folder;
    QVERIFY(folder.initLogsDir(tmp.path()));
    // Spacing the times by whole minutes keeps every expected position distinct, except the
    // deliberate tie between a.vlog and Ab.vlog.
    const QDateTime t0 = QDateTime::currentDateTime().addSecs(-3600);
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("a.vlog")), QByteArray(1500, 'a'), t0));
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("b.vlog")), "bb", t0.addSecs(60)));
    // An upper-case extension is still listed, so the .vlog match ignores case.
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("c.VLOG")), "c", t0.addSecs(-60)));
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("Ab.vlog")), "same time as a", t0));
    // Hidden files are listed as well.
    QVERIFY(writeFile(tmp.filePath(QStringLiteral(".hidden.vlog")), "h", t0.addSecs(-120)));
    // Newest of all, but left out because of its extension.
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("d.txt")), "d", t0.addSecs(120)));
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("ro.vlog")), "r", t0.addSecs(-180)));
    // Owner read-only: the listing leaves out a file it cannot write, as the root case below
    // shows.
    QVERIFY(QFile::setPermissions(tmp.filePath(QStringLiteral("ro.vlog")), QFile::ReadOwner));
    // A directory and a symbolic link, both named .vlog, must both stay out of the list.
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("folder.vlog")));
    QVERIFY(QFile::link(tmp.filePath(QStringLiteral("a.vlog")), tmp.filePath(QStringLiteral("link.vlog"))));

    // Newest first: b (t0+60), then Ab and a tied at t0 with Ab ahead, then c (t0-60) and .hidden
    // (t0-120). ro (t0-180) comes last, and only for root.
    QStringList expected{QStringLiteral("b.vlog"), QStringLiteral("Ab.vlog"), QStringLiteral("a.vlog"),
                         QStringLiteral("c.VLOG"), QStringLiteral(".hidden.vlog")};
    // The superuser may write to a read-only file, so it is listed then.
    if (::geteuid() == 0)
        expected << QStringLiteral("ro.vlog");
    const QVariantList list = folder.localLogsFilesList();
    QCOMPARE(names(list), expected);

    const QVariantMap a = list.at(2).toMap();
    // QVariantMap returns its keys sorted, so this pins the exact set of five keys.
    QCOMPARE(a.keys(), (QStringList{QStringLiteral("apath"), QStringLiteral("date"), QStringLiteral("name"),
                                    QStringLiteral("path"), QStringLiteral("size")}));
    // size is a 64-bit integer equal to the byte count, 1500 here.
    QCOMPARE(a.value(QStringLiteral("size")).typeId(), QMetaType::LongLong);
    QCOMPARE(a.value(QStringLiteral("size")).toLongLong(), 1500);
    QCOMPARE(a.value(QStringLiteral("apath")).toString(), QDir(tmp.path()).absoluteFilePath(QStringLiteral("a.vlog")));
    // path may differ textually from apath, so both sides are canonicalized before comparing.
    QCOMPARE(QFileInfo(a.value(QStringLiteral("path")).toString()).canonicalFilePath(),
             QFileInfo(tmp.filePath(QStringLiteral("a.vlog"))).canonicalFilePath());
    // The date is a two-digit day, an English month abbreviation and a 24-hour time, with no year.
    const QRegularExpression dateForm(QStringLiteral("^\\d\\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d\\d:\\d\\d$"));
    QVERIFY2(dateForm.match(a.value(QStringLiteral("date")).toString()).hasMatch(),
             qPrintable(a.value(QStringLiteral("date")).toString()));

    // A file changed later moves to the front on the next read.
    QVERIFY(writeFile(tmp.filePath(QStringLiteral("c.VLOG")), "cc", t0.addSecs(600)));
    // c.VLOG jumps from fourth to first, so each call reads the folder again rather than reusing
    // an earlier list.
    QCOMPARE(names(folder.localLogsFilesList()).first(), QStringLiteral("c.VLOG"));
}

void TestLogLists::importVlog()
{
    QTemporaryDir logs, elsewhere;
    LocalLogsFolder folder;
    QVERIFY(folder.initLogsDir(logs.path()));
    QVERIFY(writeFile(logs.filePath(QStringLiteral("a.vlog")), "original"));
    // Same name as the log already in the folder but with different content, so the check below
    // shows the existing log is kept, not overwritten.
    QVERIFY(writeFile(elsewhere.filePath(QStringLiteral("a.vlog")), "other"));
    QVERIFY(writeFile(elsewhere.filePath(QStringLiteral("new run.vlog")), "new log"));

    // Present already: name and line feed, nothing copied.
    const QString urlA = QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("a.vlog"))).toString();
    auto r = folder.importVlog(urlA);
    // A name that is already present is reported as the name plus a line feed, with copied false
    // and no error.
    QCOMPARE(r.text, QStringLiteral("a.vlog\n"));
    QVERIFY(!r.copied);
    QVERIFY(r.errorText.isEmpty());
    QFile kept(logs.filePath(QStringLiteral("a.vlog")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("original"));
    // Repeated imports, by URL or by plain path, give the same line each time, so texts joined by
    // a caller form one line per duplicate.
    QCOMPARE(folder.importVlog(urlA).text + folder.importVlog(elsewhere.filePath(QStringLiteral("a.vlog"))).text,
             QStringLiteral("a.vlog\na.vlog\n"));

    // New: copied, listed.
    const int before = folder.localLogsFilesList().size();
    r = folder.importVlog(QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("new run.vlog"))).toString());
    // A successful copy leaves text empty, since text only names duplicates.
    QVERIFY(r.text.isEmpty());
    QVERIFY(r.copied);
    QVERIFY(r.errorText.isEmpty());
    QCOMPARE(folder.localLogsFilesList().size(), before + 1);
    QVERIFY(names(folder.localLogsFilesList()).contains(QStringLiteral("new run.vlog")));

    // A missing source is reported, not passed off as imported.
    r = folder.importVlog(elsewhere.filePath(QStringLiteral("missing.vlog")));
    QVERIFY(r.text.isEmpty());
    QVERIFY(!r.copied);
    // Same pattern as the folder error: fixed text, a line feed, then the path as given.
    QCOMPARE(r.errorText, QStringLiteral("Не удалось импортировать лог\n") + elsewhere.filePath(QStringLiteral("missing.vlog")));
    QVERIFY(!QFile::exists(logs.filePath(QStringLiteral("missing.vlog"))));
}

void TestLogLists::deleteOnlyLogsInFolder()
{
    QTemporaryDir root;
    // data/sub puts a log one level below the logs folder.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("data/sub")));
    const QString data = root.filePath(QStringLiteral("data"));
    LocalLogsFolder folder;
    QVERIFY(folder.initLogsDir(data));
    const QString log = data + QStringLiteral("/run.vlog");
    const QString firmware = data + QStringLiteral("/fw.bin");
    const QString outside = root.filePath(QStringLiteral("outside.vlog"));
    const QString nested = data + QStringLiteral("/sub/nested.vlog");
    for (const QString &p : {log, firmware, outside, nested})
        QVERIFY(writeFile(p, "x"));

    // Each refused call covers one rule: a non-.vlog name, a file outside, a path that climbs out
    // with .., a log in a subfolder, and a log that does not exist.
    QVERIFY(!folder.deleteFileWithAbsolutePath(firmware));
    QVERIFY(!folder.deleteFileWithAbsolutePath(outside));
    QVERIFY(!folder.deleteFileWithAbsolutePath(data + QStringLiteral("/../outside.vlog")));
    QVERIFY(!folder.deleteFileWithAbsolutePath(nested));
    QVERIFY(!folder.deleteFileWithAbsolutePath(data + QStringLiteral("/none.vlog")));
    // None of the refused files may be removed.
    QVERIFY(QFile::exists(firmware) && QFile::exists(outside) && QFile::exists(nested));

    // A file URL and a plain absolute path both delete a log lying directly in the folder. The log
    // is written again in between, so the second call has a file to delete.
    QVERIFY(folder.deleteFileWithAbsolutePath(QUrl::fromLocalFile(log).toString()));
    QVERIFY(!QFile::exists(log));
    QVERIFY(writeFile(log, "x"));
    QVERIFY(folder.deleteFileWithAbsolutePath(log));
    QVERIFY(!QFile::exists(log));
}

QTEST_GUILESS_MAIN(TestLogLists)
#include "tst_loglists.moc"
