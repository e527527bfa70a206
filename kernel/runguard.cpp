#include "runguard.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <cstring>

RunGuard::RunGuard(const QString &keyBase)
    : key(keyBase)
    , memLockKey(generateKeyHash(key, QStringLiteral("_memLockKey")))
    , sharedmemKey(generateKeyHash(key, QStringLiteral("_sharedmemKey")))
    , sharedMem(sharedmemKey)
    , memLock(memLockKey, 1, QSystemSemaphore::Open)
{
    // Attaching and dropping a handle lets the system clean up a segment
    // left behind by a crashed instance (on Unix the last detach removes it).
    memLock.acquire();
    {
        QSharedMemory fix(sharedmemKey);
        fix.attach();
    }
    memLock.release();
}

RunGuard::~RunGuard()
{
    memLock.acquire();
    if (sharedMem.isAttached())
        sharedMem.detach();
    memLock.release();
}

QString RunGuard::generateKeyHash(const QString &key, const QString &suffix)
{
    QByteArray data = key.toUtf8();
    data.append(suffix.toUtf8());
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

void RunGuard::setIncomingFilePath(char *path)
{
    incomingFilePath = QString::fromLocal8Bit(path);
}

void RunGuard::setIncomingFilePath(const QString &path)
{
    incomingFilePath = path;
}

bool RunGuard::isAnotherRunning()
{
    if (sharedMem.isAttached())
        return false;
    memLock.acquire();
    const bool running = sharedMem.attach();
    if (running)
        sharedMem.detach();
    memLock.release();
    return running;
}

void RunGuard::releaseSegment()
{
    memLock.acquire();
    if (sharedMem.isAttached())
        sharedMem.detach();
    memLock.release();
}

bool RunGuard::tryToRun()
{
    if (!sharedMem.isAttached()) {
        memLock.acquire();
        if (sharedMem.attach()) {
            sharedMem.detach();
            memLock.release();
            // The last detach removes a segment: one that still exists is
            // held by a running instance.
            if (segmentExists()) {
                sendToRunningInstance();
                return false;
            }
        } else {
            memLock.release();
        }
    }

    if (createSegment())
        return true;
    sendToRunningInstance();
    releaseSegment();
    // A segment that no process held (left behind by an instance that
    // crashed, whose key file is gone) is removed by the hand-over's detach;
    // it must not keep the program from starting.
    return !segmentExists() && createSegment();
}

bool RunGuard::createSegment()
{
    memLock.acquire();
    if (!sharedMem.create(SegmentSize)) {
        memLock.release();
        return false;
    }
    if (sharedMem.lock()) {
        std::memset(sharedMem.data(), 0, SegmentSize);
        sharedMem.unlock();
    }
    memLock.release();
    isPrimary = true;
    return true;
}

bool RunGuard::segmentExists()
{
    memLock.acquire();
    QSharedMemory probe(sharedmemKey);
    const bool exists = probe.attach();
    if (exists)
        probe.detach();
    memLock.release();
    return exists;
}

void RunGuard::sendToRunningInstance()
{
    memLock.acquire();
    if (!sharedMem.attach()) {
        memLock.release();
        return;
    }
    sharedMem.lock();
    if (incomingFilePath.isEmpty() || incomingFilePath.size() > MaxPathChars)
        incomingFilePath = QStringLiteral("just_focus");
    const QByteArray text = incomingFilePath.toUtf8();
    auto *seg = static_cast<char *>(sharedMem.data());
    if (text.size() >= 1 && text.size() <= MaxTextBytes) {
        qToLittleEndian<quint16>(quint16(text.size()), seg);
        std::memcpy(seg + 2, text.constData(), size_t(text.size()));
    } else {
        std::memset(seg, 0, SegmentSize);
    }
    sharedMem.unlock();
    sharedMem.detach();
    memLock.release();
}

QString RunGuard::takeIncomingFilePath()
{
    if (!incomingFilePath.isEmpty()) {
        QString result;
        result.swap(incomingFilePath);
        return result;
    }
    QString result;
    if (isPrimary) {
        memLock.acquire();
        if (sharedMem.isAttached() && sharedMem.lock()) {
            auto *seg = static_cast<char *>(sharedMem.data());
            const quint16 n = qFromLittleEndian<quint16>(seg);
            if (n >= 1 && n <= MaxTextBytes)
                result = QString::fromUtf8(seg + 2, n);
            std::memset(seg, 0, SegmentSize);
            sharedMem.unlock();
        }
        memLock.release();
    }
    return result;
}

namespace {
// Environment override of the key base, so that test runs never meet the
// user's own running program.
QString guardKeyBase()
{
    const QString fromEnv = qEnvironmentVariable("VELMO_INSTANCE_KEY");
    return fromEnv.isEmpty() ? QStringLiteral("velmo_mem_key") : fromEnv;
}
RunGuard globalRunGuard(guardKeyBase());
} // namespace

RunGuard &runGuard()
{
    return globalRunGuard;
}
