// The vendor's web service replies as the program reads them: the ping, the
// firmware list, the two change histories, the newest client version and a
// firmware download, each through FirmwareService::webServerReply with a
// finished reply that carries the input as its body; then the update notice
// built from what the list gave.
//
// Input: byte 0 chooses the request the reply answers (bits 0..2: ping,
// list, dash history, module history, client version, a download; bit 3: a
// download is under way), the rest is the body. The service sends its
// follow-up requests to a closed port of the loopback address only.

#include "fuzzer.h"

#include "firmwareservice.h"
#include "velmoenums.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

namespace {

struct Host : FirmwareServiceHost
{
    QString currFirmwareVersion() const override { return QStringLiteral("S0.95"); }
    QString pdmCurrFirmwareVersion() const override { return QStringLiteral("S1.02"); }
    QString velmoClientVersion() const override { return QStringLiteral("1.85"); }
    quint32 pdmSerialNum() const override { return 4242; }
    int velmoStatus() const override { return VelmoEnums::VelmoOnline; }
};

// A reply that has finished with the given body.
class Reply : public QNetworkReply
{
public:
    Reply(const QUrl &url, const QByteArray &body) : content(body)
    {
        setUrl(url);
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setFinished(true);
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return content.size() - at + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(content.size()) - at);
        if (n <= 0)
            return -1;
        std::memcpy(data, content.constData() + at, size_t(n));
        at += n;
        return n;
    }

private:
    QByteArray content;
    qint64 at = 0;
};

const QString &dataFolder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::ensureApplication();
    static Host host;
    static QSettings settings(dataFolder() + QStringLiteral("store.ini"), QSettings::IniFormat);
    const QUrl base(QStringLiteral("http://127.0.0.1:9/"));
    QNetworkAccessManager manager;
    FirmwareService service(&host, &manager, &settings, dataFolder(), base, base);
    // A firmware of the list, as the program keeps it, and one of no list.
    for (const char *name : {"keep.txt", "firmware_S0.96_120_2024-01-01_0123456789ABCDEF0123456789ABCDEF_x.bin",
                             "stray.bin"}) {
        QFile f(dataFolder() + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write("fw");
    }

    const QByteArray body = FuzzSupport::bytes(data + 1, size - 1);
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex().toUpper());
    const QString download = QStringLiteral("firmware_S0.97_64_2024-02-02_") + md5 + QStringLiteral("_fuzz.bin");
    if (data[0] & 8)
        service.setDownloadingFileName(dataFolder() + download);

    QString url;
    switch (data[0] & 7) {
    case 0: url = service.pingUrl(); break;
    case 1: url = service.firmwareListUrl(); break;
    case 2: url = service.updatesHistoryUrl(); break;
    case 3: url = service.pdmUpdatesHistoryUrl(); break;
    case 4: url = service.clientVersionUrl(); break;
    default: url = base.toString() + QStringLiteral("firmwares/") + download; break;
    }
    auto *reply = new Reply(QUrl(url), body);
    service.webServerReply(reply);
    // The update notice from the versions the list gave.
    service.checkFirmwareVersion();
    for (const QVariant &entry : service.availableFirmwares()) {
        const QStringList fields = entry.toStringList();
        if (fields.size() != 9 || !FirmwareService::isPlainFileName(fields.at(FirmwareService::FileName)))
            std::abort();
    }
    // Only firmware files of the data folder are ever removed.
    if (!QFile::exists(dataFolder() + QStringLiteral("keep.txt")))
        std::abort();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    auto seed = [&](quint8 options, const QByteArray &body) { seeds << QByteArray(1, char(options)) + body; };
    seed(0, "pong");
    seed(1, "firmwareFileList firmware_S0.96_120_2024-01-01_0123456789ABCDEF0123456789ABCDEF_x.bin "
            "pdmFirmware_S1.03_80_2024-01-02_FEDCBA9876543210FEDCBA9876543210_y.bin ../evil_a_b_c_d_e.bin");
    seed(2, QString::fromUtf8("История изменений\nS0.96: исправления").toUtf8());
    seed(3, QString::fromUtf8("История изменений\nS1.03").toUtf8());
    seed(4, "1.90");
    seed(4, "1.85");
    seed(4, "0.00");
    seed(5 | 8, QByteArray(300, 'F'));
    return seeds;
}
