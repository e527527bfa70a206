// The kernel's file slots: exports, imports and files handed over by a
// second start.

#include "filebombs.h"
#include "kernelflow.h"
#include "pdmimage.h"
#include "reflap.h"
#include "runguard.h"
#include "testsupport.h"
#include "velmo.h"
#include "velmofiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sys/stat.h>
#include <memory>

namespace {
// Returns an empty array when the file cannot be opened, so a missing file reads as no data
// instead of stopping the test here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Creates or truncates the file. The QVERIFY on open marks the test failed and returns from this
// helper only, so the caller goes on.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

// Drives whole Velmo instances through export, import and hand-over. Each test builds its own
// instance; the fake dash and the temporary folder live for the whole run.
class TestVelmoFileKernel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The primary instance; the fake dash listens but never speaks
        // first, so the kernels stay offline.
        QVERIFY(flow.setUp(this));
        // Every test writes into this one folder, so names within a test must not clash with
        // leftovers from earlier rows.
        QVERIFY(dir.isValid());
    }
    void init()
    {
        // Any warning of any text fails the current test, so each file path must run without the
        // kernel logging a warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Settings start empty in each test, so a serial number or stored lap from one test cannot
        // leak into the next. fileBombs relies on this when it checks that no reference lap key
        // appeared.
        QSettings().clear();
    }

    // An exported power-module file carries no password flag and no hash, while the live image
    // keeps both.
    void pdmExportKeepsPasswordInMemory()
    {
        auto v = std::make_unique<Velmo>();
        // pdmImage hands out the instance's own bytes; the cast lets the test set fields directly
        // in the image the export reads.
        PdmSettingsStruct *image = reinterpret_cast<PdmSettingsStruct *>(v->pdmImage());
        image->otherSettings.flags |= PdmImage::PasswordProtectionFlag;
        // Every hash byte is non-zero, so a copy that kept any of them would fail the zero check
        // below.
        std::memset(image->otherSettings.passwordHash, 0x5C, sizeof image->otherSettings.passwordHash);
        // The export takes this stored serial into the live image, as the check after the export
        // shows.
        QSettings().setValue(QStringLiteral("pdmSerialNumber"), 4711);
        QSignalSpy messages(v.get(), &Velmo::showInfoMessage);
        const QString path = dir.filePath(QStringLiteral("car.rokta"));
        // The target is given as a file URL, but the message reports it as a native path.
        v->exportFile(QUrl::fromLocalFile(path).toString(), 4, 1);
        QCOMPARE(messages.count(), 1);
        // The message says where the file went, in the path's own letters.
        QCOMPARE(messages.at(0).at(0).toString(),
                 QStringLiteral("Файл сохранен успешно\n") + QDir::toNativeSeparators(path));
        QByteArray plain;
        QVERIFY(VelmoFiles::uncompress(readAll(path), plain));
        // Byte 19 holds the flags; a clear top bit means the password flag was dropped. Bytes 20
        // to 83 hold the 64-byte hash.
        QCOMPARE(quint8(plain.at(19)) & 0x80, 0);
        QCOMPARE(plain.mid(20, 64), QByteArray(64, '\0'));
        // The checksum is computed again after the flag and hash are cleared; without that the
        // file's own import would refuse it.
        QVERIFY(VelmoFiles::pdmImageCrcOk(plain));
        QCOMPARE(image->otherSettings.pdmSerialNumber, 4711u);
        QVERIFY(image->otherSettings.flags & PdmImage::PasswordProtectionFlag);
        QCOMPARE(image->otherSettings.passwordHash[10], quint8(0x5C));

        // Changed by one byte, it is refused and changes nothing.
        plain[300] = char(plain.at(300) ^ 1);
        writeAll(path, VelmoFiles::compress(plain));
        // Snapshot taken so the test can prove a refused load leaves the image untouched.
        const QByteArray before(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize);
        v->loadDataFromFile(path, 4, 1);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Упс, с файлом что-то не то"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize), before);
    }

    // A plain path into folders that do not exist gets the save-failed text, with the no-folder
    // cause on its second line.
    void exportFailureIsReported()
    {
        auto v = std::make_unique<Velmo>();
        QSignalSpy messages(v.get(), &Velmo::showInfoMessage);
        v->exportFile(dir.filePath(QStringLiteral("no/such/folder/a.velmo7")), 0, 1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(),
                 QStringLiteral("Ошибка сохранения файла, пожалуйста проверьте привелегии приложения\n"
                                "Папка не существует"));
        // Type 7 is the logo kind; an export request for it gets the settings-problem text instead
        // of a save.
        v->exportFile(dir.filePath(QStringLiteral("a.svg")), 0, 7);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Упс, с настройками что-то не то"));
    }

    // A fresh instance's start line has no name; it is exported with the placeholder name.
    void startLineExportDefaultName()
    {
        auto v = std::make_unique<Velmo>();
        const QString path = dir.filePath(QStringLiteral("line.vsl"));
        v->exportFile(path, 0, 3);
        // Read back through planImport, so the record must also pass the start-line size and
        // checksum checks.
        const VelmoFiles::ImportPlan plan = VelmoFiles::planImport(readAll(path), 0, 3);
        QCOMPARE(plan.action, VelmoFiles::ImportAction::StartLine);
        StartLineStruct record;
        std::memcpy(&record, plan.data.constData(), sizeof record);
        QCOMPARE(StartLine::nameOf(record), QStringLiteral("без имени"));
    }

    // A settings file larger than any valid one is refused before it is
    // read, even when it starts with a sound container; one of the largest
    // valid size is read.
    void oversizedSettingsFileRefused()
    {
        auto v = std::make_unique<Velmo>();
        QSignalSpy messages(v.get(), &Velmo::showInfoMessage);
        QByteArray image(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size);
        // One changed byte lets the test see, at the end, that the accepted load really replaced
        // the dash image.
        image[100] = char(image.at(100) ^ 0x21);
        const QByteArray container = VelmoFiles::compress(image);
        // The largest file size accepted for device 0, type 1.
        const qint64 limit = VelmoFiles::maxImportFileSize(0, 1);
        const QString path = dir.filePath(QStringLiteral("big.velmo7"));

        // A megabyte behind the stream: not read at all.
        writeAll(path, container + QByteArray(1 << 20, '\0'));
        const QByteArray before(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size);
        v->loadDataFromFile(path, 0, 1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Упс, с файлом что-то не то"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size), before);

        // One byte over the limit, and exactly at it.
        writeAll(path, container + QByteArray(int(limit - container.size() + 1), '\0'));
        v->loadDataFromFile(path, 0, 1);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Упс, с файлом что-то не то"));
        // Exactly limit bytes, with zeros after a complete stream, is accepted, so trailing bytes
        // alone do not make a file refused.
        writeAll(path, container + QByteArray(int(limit - container.size()), '\0'));
        v->loadDataFromFile(path, 0, 1);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Настройки Velmo 7 загружены"));
        QCOMPARE(quint8(v->dashImage()[100]), quint8(image.at(100)));
    }

    // A file that would take far more memory than its size, or a file far
    // larger than any of its kind, is refused with its kind's message and
    // changes nothing. A sparse terabyte would exhaust memory if it were
    // read whole.
    void fileBombs_data()
    {
        // One row per case from FileBombs::bombs; sparseSize 0 means the file is written whole.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("deviceId");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QByteArray>("head");      // the file, or the start of a sparse one
        QTest::addColumn<qint64>("sparseSize");    // 0: the file is head alone
        QTest::addColumn<QString>("message");
        for (const FileBombs::Bomb &b : FileBombs::bombs())
            QTest::newRow(b.name) << b.fileName << b.deviceId << b.fileType << b.head << b.sparseSize << b.message;
    }
    void fileBombs()
    {
        QFETCH(QString, name);
        QFETCH(int, deviceId);
        QFETCH(int, fileType);
        QFETCH(QByteArray, head);
        QFETCH(qint64, sparseSize);
        QFETCH(QString, message);
        // Each case must carry content at its start, or it would test an empty file.
        QVERIFY(!head.isEmpty());
        const QString path = dir.filePath(name);
        if (sparseSize > 0) {
            // Where the file system cannot make sparse files, the case is skipped, since writing
            // the full size is not an option.
            if (!TestSupport::writeSparseFile(path, head, sparseSize))
                QSKIP("no sparse files here");
        } else {
            writeAll(path, head);
        }
        auto v = std::make_unique<Velmo>();
        QSignalSpy messages(v.get(), &Velmo::showInfoMessage);
        // Spies on the signals a successful settings or lap import emits; both must stay at zero.
        QSignalSpy loaded(v.get(), &Velmo::newConfigDownloadedFromVelmo);
        QSignalSpy lapStored(v.get(), &Velmo::refLapDataRecieved);
        const QByteArray dash(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size);
        const QByteArray pdm(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize);
        v->loadDataFromFile(path, deviceId, fileType);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size), dash);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(v->pdmImage()), PdmImage::ImageSize), pdm);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(lapStored.count(), 0);
        // No reference lap may be stored; settings were cleared in init, so any key here would
        // come from this load.
        QVERIFY(!QSettings().contains(RefLap::settingsKey()));
        // Removed so a large sparse file does not remain in the shared folder for later rows.
        QFile::remove(path);
    }

    // The settings export writes only where nothing or a regular file
    // stands: a folder, a pipe or a device is neither replaced nor written.
    void exportRefusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("device") << "device";
    }
    void exportRefusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QString target;
        if (kind == QLatin1String("folder")) {
            target = dir.filePath(QStringLiteral("folder.velmo7"));
            QVERIFY(QDir().mkpath(target));
        } else if (kind == QLatin1String("pipe")) {
            target = dir.filePath(QStringLiteral("pipe.velmo7"));
            // A named pipe; opening it for writing would block, so the export must check what
            // stands there before it writes.
            QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
        } else {
            // A character device that exists on every Unix system and must stay as it is.
            target = QStringLiteral("/dev/null");
        }
        const QFileInfo before(target);
        auto v = std::make_unique<Velmo>();
        QSignalSpy messages(v.get(), &Velmo::showInfoMessage);
        v->exportFile(QUrl::fromLocalFile(target).toString(), 0, 1);
        QCOMPARE(messages.count(), 1);
        // The program's text, and on a line of its own why.
        QCOMPARE(messages.at(0).at(0).toString(),
                 VelmoFiles::Texts::saveFailed() + QLatin1Char('\n') + VelmoFiles::Texts::causeNotAFile());
        const QFileInfo after(target);
        // The target still exists as the same kind of thing and never became a regular file.
        QVERIFY(after.exists());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), before.isFile());
        QVERIFY(!after.isFile());
        // A regular file and a link to one are replaced.
        const QString file = dir.filePath(QStringLiteral("plain.velmo7"));
        writeAll(file, "old");
        const QString link = dir.filePath(QStringLiteral("link.velmo7"));
        // The folder is shared by every row, and QFile::link fails when the name is taken, so any
        // link left by an earlier row goes first.
        QFile::remove(link);
        QVERIFY(QFile::link(file, link));
        v->exportFile(link, 0, 1);
        QCOMPARE(messages.last().at(0).toString(), VelmoFiles::Texts::savedTo(link));
        QByteArray plain;
        // The link's target is read. If the link had been replaced by a new file, this would still
        // hold "old" and uncompress would fail.
        QVERIFY(VelmoFiles::uncompress(readAll(file), plain));
        // A dash settings file holds DashImage::Size bytes once inflated.
        QCOMPARE(plain.size(), DashImage::Size);
    }

    // A missing file gets the not-found text. A logo needs the device, so this offline instance
    // answers a valid one with the no-connection text.
    void importMissingAndLogoOffline()
    {
        auto v = std::make_unique<Velmo>();
        QSignalSpy messages(v.get(), &Velmo::showInfoMessage);
        v->loadDataFromFile(dir.filePath(QStringLiteral("missing.velmo7")), 0, 1);
        QCOMPARE(messages.last().at(0).toString(),
                 QStringLiteral("Упс, файл не найден!\n\nПроверьте разрешения доступа или недопустимые символы в имени файла"));
        const QString logo = dir.filePath(QStringLiteral("logo.svg"));
        // A small valid picture, so only the missing connection can stop it.
        writeAll(logo, "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle r=\"3\"/></svg>");
        v->loadDataFromFile(logo, 0, 7);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Нет подключения к устройству!"));
    }

    // A second start hands a path to the running instance through runGuard. The kernel emits the
    // file's info map and then a focus event.
    void handedOverFiles()
    {
        auto v = std::make_unique<Velmo>();
        QSignalSpy files(v.get(), &Velmo::incomingFileSignal);
        QSignalSpy focus(v.get(), &Velmo::incomingEvent_focusWindow_signal);
        const QString path = dir.filePath(QStringLiteral("Run 5.VLOG"));
        writeAll(path, "x");
        runGuard().setIncomingFilePath(path);
        // The hand-over runs through the event loop, hence the wait. The file signal is checked
        // only after focus has come, so it must have been emitted by then.
        QTRY_COMPARE_WITH_TIMEOUT(focus.count(), 1, 30000);
        QCOMPARE(files.count(), 1);
        const QVariantMap m = files.at(0).at(0).toMap();
        // The upper-case extension still classifies as a log, type 2.
        QCOMPARE(m.value("fileType").toInt(), 2);
        QCOMPARE(m.value("deviceId").toInt(), 0);
        QCOMPARE(m.value("fileName").toString(), QStringLiteral("Run 5.VLOG"));

        // This value brings only the focus event, with no file signal.
        runGuard().setIncomingFilePath(QStringLiteral("just_focus"));
        QTRY_COMPARE_WITH_TIMEOUT(focus.count(), 2, 30000);
        QCOMPARE(files.count(), 1);
    }

    // The logs folder is read once per change the kernel reports; importing
    // and deleting report theirs.
    void localLogsReadOncePerChange()
    {
        auto v = std::make_unique<Velmo>();
        // Concatenated directly with file names below, so the folder path is taken to end with a
        // separator.
        const QString folder = v->dataFolder();
        auto names = [&v] {
            QStringList out;
            for (const QVariant &e : v->localLogsFilesList())
                out << e.toMap().value(QStringLiteral("name")).toString();
            return out;
        };
        const QStringList before = names();
        QVERIFY(!before.contains(QStringLiteral("outside.vlog")));
        writeAll(folder + QStringLiteral("outside.vlog"), "log");
        // A file written behind the kernel's back does not appear until a change is reported; the
        // list is not read again on each call.
        QCOMPARE(names(), before);
        // Emitting the signal from the test is enough to make the next call read the folder again.
        emit v->localLogsFileListUpdateSignal();
        QVERIFY(names().contains(QStringLiteral("outside.vlog")));

        writeAll(dir.filePath(QStringLiteral("imported.vlog")), "log");
        // An empty result is what the test takes as success.
        QVERIFY(v->importVlog(dir.filePath(QStringLiteral("imported.vlog"))).isEmpty());
        QVERIFY(names().contains(QStringLiteral("imported.vlog")));
        v->deleteFileWithAbsolutePath(folder + QStringLiteral("imported.vlog"));
        v->deleteFileWithAbsolutePath(folder + QStringLiteral("outside.vlog"));
        // Each deletion reports its change, so the list is back to where it started.
        QCOMPARE(names(), before);

        // A log copied into the folder by hand is seen without a word from
        // the program: the folder is watched.
        writeAll(folder + QStringLiteral("copied.vlog"), "log");
        // Here no signal is sent; the folder watcher must report the change, which can take a
        // while.
        QTRY_VERIFY_WITH_TIMEOUT(names().contains(QStringLiteral("copied.vlog")), 30000);
        QFile::remove(folder + QStringLiteral("copied.vlog"));
        QTRY_COMPARE_WITH_TIMEOUT(names(), before, 30000);
    }

private:
    KernelFlow flow;
    // One temporary folder for the whole run, removed with the test object.
    QTemporaryDir dir;
};

// Builds a full application object; the QTRY waits spin its event loop so the hand-over and the
// folder watcher can deliver.
QTEST_MAIN(TestVelmoFileKernel)
#include "tst_velmofilekernel.moc"
