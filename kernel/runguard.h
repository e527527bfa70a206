#pragma once

#include <QObject>
#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

// Keeps the program to one running instance. A second start hands its first
// command-line argument (or "just_focus") to the running instance through a
// 1024-byte shared segment and ends; the running instance polls it.
//
// Segment: u16 little-endian length (1..999, 0 = nothing pending), then the
// UTF-8 text. The primary zero-fills it on creation and after each read.
class RunGuard : public QObject
{
    Q_OBJECT
public:
    static constexpr int SegmentSize = 1024;
    static constexpr int MaxTextBytes = 999;
    static constexpr int MaxPathChars = 1000;

    // keyBase only differs in tests, which must not meet a real instance.
    explicit RunGuard(const QString &keyBase = QStringLiteral("velmo_mem_key"));
    ~RunGuard() override;

    bool tryToRun();
    bool isPrimaryInstance() const { return isPrimary; }
    QString takeIncomingFilePath();
    bool isAnotherRunning();
    void releaseSegment();

    static QString generateKeyHash(const QString &key, const QString &suffix);

public slots:
    void setIncomingFilePath(char *path);
    void setIncomingFilePath(const QString &path);

private:
    void sendToRunningInstance();
    bool createSegment();
    bool segmentExists();

    const QString key;
    const QString memLockKey;
    const QString sharedmemKey;
    QString incomingFilePath;
    bool isPrimary = false;
    QSharedMemory sharedMem;
    QSystemSemaphore memLock;
};

// The process-wide guard, constructed before main runs.
RunGuard &runGuard();
