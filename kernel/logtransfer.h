#pragma once

#include "linktiming.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

// Download of one log from the dash, chunk by chunk. The transfer holds its
// state and its supervising timer (the kernel's logDataTimer), whose timeout
// calls timeout(). What the transfer needs from outside comes through Host,
// so it runs without a kernel in tests.
class LogTransfer : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        QByteArray logBuffer;      // bytes received so far
        quint32 logTotalSize = 0;  // length announced for the log, 0 before
        quint8 logRetryCount = 0;  // timeouts in a row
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

    explicit LogTransfer(QObject *parent = nullptr);

    void setHost(Host h) { host = std::move(h); }
    void setIntervalScale(IntervalScale s) { scale = s; }

    // The running transfer's state (tests set it up directly) and its timer.
    State &state() { return st; }
    const State &state() const { return st; }
    QTimer *timer() const { return supervisor; }
    quint32 bytesHeld() const { return quint32(st.logBuffer.size()); }
    bool isSupervised() const;
    // The dash announced the length of the log about to come.
    void setTotalSize(quint32 size) { st.logTotalSize = size; }

    // GetLogFile went out: the transfer it starts stores its log under name,
    // whatever the screens choose for a later request meanwhile.
    void begin(const QString &name);
    const QString &fileName() const { return name; }
    // GetLogFile went out over the link: the buffer starts empty, the name
    // is bound and the timer waits for the first chunk.
    void requested(const QString &name);
    // A chunk is arriving: the timer starts again.
    void restartTimer();
    // A chunk arrived whose payload checksum is wrong: asked again from the
    // bytes held so far.
    void badChecksum();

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
    // The transfer ended and its state was cleared (the screens' chosen name
    // goes with it).
    void cleared();
    void progressMoving(uint progress);
    void showInfoMessage(QString infoMessageText);
    void localLogsFileListUpdateSignal();

private:
    void accept(const QByteArray &chunk);
    void complete();
    void send(uint command);

    State st;
    QString name;   // the file name bound to the running transfer
    QTimer *supervisor;
    Host host;
    IntervalScale scale;
};
