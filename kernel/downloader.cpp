/*
 * Downloads one URL per call to download() into savePath. The request is tracked in current, and
 * its headers and body pieces go to an InstallerReceiver as they arrive. Each progress report
 * restarts the stall timer. Each reply slot first checks that its sender is current, so a request
 * dropped by forgetRequest, a timeout or fail reports nothing more. downloadFinished passes on
 * what the reply still holds, checks that the body is whole and writes it with saveInstaller. busy
 * stays true from download() until fail, the timeout or downloadFinished ends the download.
 */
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
    // A second call while a download runs is refused with false; the caller waits for done or
    // dl_error.
    if (busy)
        return false;
    busy = true;
    // Detaches and ends any request an earlier download left, before current is replaced.
    forgetRequest();
    const QUrl target = QUrl::fromEncoded(url.toLocal8Bit(), QUrl::TolerantMode);
    QNetworkReply *reply = manager.get(QNetworkRequest(target));
    current = reply;
    // A fresh receiver for each download, bounded by sizeLimit, which tests may lower.
    receiver = InstallerReceiver(sizeLimit);
    connect(reply, &QNetworkReply::metaDataChanged, this, &Downloader::takeHeaders);
    connect(reply, &QIODevice::readyRead, this, &Downloader::takeBody);
    connect(reply, &QNetworkReply::downloadProgress, this, &Downloader::downloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &Downloader::network_error);
    timer->start();
    return true;
}

void Downloader::downloadProgress(qlonglong recieved, qlonglong total)
{
    // A total of 0 or -1 means the length is unknown and is skipped rather than divided by.
    // Example: 512 of 2048 bytes gives 25.
    if (!current || sender() != current || total <= 0)
        return;
    emit dl_progress(uint(recieved * 100 / total));
    timer->start();
}

void Downloader::takeHeaders()
{
    if (!current || sender() != current)
        return;
    const QVariant announced = current->header(QNetworkRequest::ContentLengthHeader);
    // -1 stands for a length that was not announced; a refused announcement ends the download at
    // once.
    if (!receiver.announce(announced.isValid() ? announced.toLongLong() : -1))
        fail(DL_NetworkError);
}

void Downloader::takeBody()
{
    if (!current || sender() != current)
        return;
    if (!receiver.append(current->readAll()))
        fail(DL_NetworkError);
}

void Downloader::fail(DL_Errors error)
{
    forgetRequest();
    timer->stop();
    // Drops whatever body was taken so far, so nothing of it is written.
    receiver = InstallerReceiver();
    url.clear();
    savePath.clear();
    busy = false;
    emit dl_progress(0);
    emit dl_error(error);
}

void Downloader::forgetRequest()
{
    // Clears current before aborting, so any signal the abort raises fails the sender check in
    // every slot.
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
    fail(DL_NetworkError);
}

void Downloader::downloadFinished(QNetworkReply *data)
{
    if (data != current) {
        // A request an earlier download left behind: its body is not ours.
        data->deleteLater();
        return;
    }
    data->deleteLater();
    if (data->error() != QNetworkReply::NoError) {
        // Its error has been reported already.
        current.clear();
        timer->stop();
        return;
    }
    // What the reply still holds, and the length it announced, as if they
    // had come with its signals.
    const QVariant announced = data->header(QNetworkRequest::ContentLengthHeader);
    // Announces first, then appends the rest; either refusal counts as not taken.
    const bool taken = receiver.announce(announced.isValid() ? announced.toLongLong() : -1)
                       && receiver.append(data->readAll());
    // An empty, cut or oversized body is no installer.
    if (!taken || !receiver.isWhole()) {
        fail(DL_NetworkError);
        return;
    }
    current.clear();
    timer->stop();
    const QByteArray body = receiver.body();
    receiver = InstallerReceiver();
    const bool saved = saveInstaller(savePath, body);
    url.clear();
    savePath.clear();
    // busy ends whether or not the save worked; only a saved file gives done.
    busy = false;
    if (saved) {
        emit dl_progress(0);
        emit done();
    } else {
        emit dl_error(DL_FileWriteError);
    }
}
