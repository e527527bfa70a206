#include "downloader.h"
#include "replyabort.h"

#include <QFile>

Downloader::Downloader()
    : timer(new QTimer(this))
{
    connect(&manager, &QNetworkAccessManager::finished, this, &Downloader::downloadFinished);
    timer->setInterval(StallMs);
    connect(timer, &QTimer::timeout, this, &Downloader::downloadTimeoutSlot);
}

bool Downloader::download()
{
    if (busy)
        return false;
    busy = true;
    forgetRequest();
    const QUrl target = QUrl::fromEncoded(url.toLocal8Bit(), QUrl::TolerantMode);
    QNetworkReply *reply = manager.get(QNetworkRequest(target));
    current = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &Downloader::downloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &Downloader::network_error);
    timer->start();
    return true;
}

void Downloader::downloadProgress(qlonglong recieved, qlonglong total)
{
    if (!current || sender() != current || total <= 0)
        return;
    emit dl_progress(uint(recieved * 100 / total));
    timer->start();
}

void Downloader::forgetRequest()
{
    if (QNetworkReply *previous = current.data()) {
        current.clear();
        previous->disconnect(this);
        abortIfRunning(previous);
    }
}

void Downloader::downloadTimeoutSlot()
{
    // The request given up on is forgotten: its late reply or error is
    // nobody's and reports nothing.
    forgetRequest();
    url.clear();
    savePath.clear();
    emit dl_progress(0);
    timer->stop();
    emit dl_error(DL_Timeout);
    busy = false;
}

void Downloader::network_error(QNetworkReply::NetworkError)
{
    if (!current || sender() != current)
        return;
    forgetRequest();
    timer->stop();
    url.clear();
    savePath.clear();
    busy = false;
    emit dl_progress(0);
    emit dl_error(DL_NetworkError);
}

void Downloader::downloadFinished(QNetworkReply *data)
{
    if (data != current) {
        // A request an earlier download left behind: its body is not ours.
        data->deleteLater();
        return;
    }
    current.clear();
    timer->stop();
    if (data->error() != QNetworkReply::NoError) {
        data->deleteLater();
        return;
    }
    const QByteArray body = data->readAll();
    const QVariant announced = data->header(QNetworkRequest::ContentLengthHeader);
    data->deleteLater();
    // An empty or cut body is no installer.
    if (body.isEmpty() || (announced.isValid() && announced.toLongLong() != body.size())) {
        url.clear();
        savePath.clear();
        busy = false;
        emit dl_progress(0);
        emit dl_error(DL_NetworkError);
        return;
    }

    // An existing file is overwritten in place, so that a file reserved for
    // the download keeps its owner-only permissions.
    QFile file(savePath);
    if (!savePath.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        bool written = true;
        if (!body.isEmpty())
            written = file.write(body) == body.size();
        written = file.flush() && written;
        file.close();
        if (written) {
            emit dl_progress(0);
            emit done();
        } else {
            // A short write (disk full) is no installer: never report it as done.
            file.remove();
            emit dl_error(DL_FileWriteError);
        }
    } else {
        emit dl_error(DL_FileWriteError);
    }
    url.clear();
    savePath.clear();
    busy = false;
}
