#pragma once

#include "installerreceiver.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

// Fetches one URL into one file, one download at a time, with a 7000 ms
// stall timer. Used for the client installer: the body is taken in as it
// arrives by an InstallerReceiver (bounded; a reply over the bound is given
// up on at once) and written only when whole.
class Downloader : public QObject
{
    Q_OBJECT
public:
    enum DL_Errors {
        DL_Timeout = 0,          // no progress for 7000 ms
        DL_FileWriteError = 1,   // the target cannot be opened for writing
        DL_NetworkError = 2,     // the transfer reported an error
    };

    static constexpr int StallMs = 7000;

    Downloader();

    void setUrl(const QString &u) { url = u; }
    void setSavePath(const QString &p) { savePath = p; }
    bool isBusy() const { return busy; }
    // Tests shorten the stall interval; the program keeps 7000 ms.
    void setStallInterval(int ms) { timer->setInterval(ms); }
    // Tests lower the bound of a body; the program keeps the receiver's.
    void setSizeLimit(qint64 bytes) { sizeLimit = bytes; }

signals:
    void done();
    void dl_error(Downloader::DL_Errors error);
    void dl_progress(uint percent);

public slots:
    void downloadTimeoutSlot();
    void network_error(QNetworkReply::NetworkError error);
    bool download();
    void downloadFinished(QNetworkReply *data);
    void downloadProgress(qlonglong recieved, qlonglong total);

private:
    // The running request's headers and body pieces.
    void takeHeaders();
    void takeBody();
    // Ends the running download with an error: nothing is written.
    void fail(DL_Errors error);
    // Stops listening to the running request and ends it if it still runs.
    void forgetRequest();

    QNetworkAccessManager manager;
    QString url;
    QString savePath;
    QTimer *timer;
    bool busy = false;
    // The request of the running download. A new download aborts the one
    // before it (a stalled one goes on otherwise), and only this request's
    // reply and errors count.
    QPointer<QNetworkReply> current;
    qint64 sizeLimit = InstallerReceiver::MaxSize;
    InstallerReceiver receiver;
};
