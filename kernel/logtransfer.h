#pragma once

#include "linktiming.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

// Download of one log from the dash, chunk by chunk. The state lives in the
// kernel's members (handed in by reference); the kernel's log timer supervises
// the transfer and its timeout calls timeout(). What the transfer needs from
// outside comes through Host, so it runs without a kernel in tests.
class LogTransfer : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        QString &logNameToSave;
        QByteArray &logBuffer;
        quint32 &logTotalSize;
        quint8 &logRetryCount;
    };

    struct Host
    {
        std::function<void(uint command, quint32 parameter)> sendCommandNow;   // a command frame at once
        std::function<bool()> isOffline;                                       // velmoStatus is VelmoOffline
        std::function<void(int ms)> restartCheckOnline;                        // silence supervision interval
        std::function<quint32()> firmwareNumber;
        std::function<QString()> dataFolder;                                   // ends with a separator
    };

    static constexpr quint32 LastOldProtocolFirmware = 114;
    static constexpr int MaxRetries = 5;

    LogTransfer(State state, QTimer *logDataTimer, QObject *parent = nullptr);

    void setHost(Host h) { host = std::move(h); }
    void setIntervalScale(IntervalScale s) { scale = s; }

    // GetLogFile went out: the transfer it starts stores its log under name,
    // whatever the screens choose for a later request meanwhile.
    void begin(const QString &name);
    const QString &fileName() const { return name; }

    // A LogFileData chunk whose payload checksum is right.
    void chunkReceived(const QByteArray &chunk, quint32 parameter);
    // The log timer ran out.
    void timeout();
    // Ends a transfer and clears its state.
    void reset();

    // True when name can be used as a plain file name in the data folder.
    static bool isUsableName(const QString &name);
    // The file a log named name is stored in, or "" when name is not usable
    // or there is no data folder.
    static QString targetPath(const QString &dataFolder, const QString &name);

    static QString brokenLogText() { return QStringLiteral("Ошибка передачи лога, пожалуйста попробуйте еще раз"); }
    static QString saveFailedText()
    {
        return QStringLiteral("Ошибка сохранения лога в память, пожалуйста проверьте привелегии приложения");
    }
    static QString failedText() { return QStringLiteral("Упс, что-то пошло не так"); }
    static QString badNameText()
    {
        return QStringLiteral("Ошибка сохранения лога, пустое или недопустимое имя файла");
    }

signals:
    void progressMoving(uint progress);
    void showInfoMessage(QString infoMessageText);
    void localLogsFileListUpdateSignal();

private:
    void accept(const QByteArray &chunk);
    void complete();
    void send(uint command);

    State st;
    QString name;   // the file name bound to the running transfer
    QTimer *timer;
    Host host;
    IntervalScale scale;
};
