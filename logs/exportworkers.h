#pragma once

#include <QFileDevice>
#include <QThread>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/resource.h>
#endif

// The worker threads of an export yield to the window's thread when the
// machine is busy: the first task a worker runs lowers that thread's
// scheduling priority (its nice value, which Linux keeps per thread). The
// thread that started the export never lowers its own: it may run a queued
// task itself while it waits for it.
namespace ExportWorkers {

constexpr int NiceSteps = 5;

inline void yieldToTheWindow(const QThread *starter)
{
#ifdef Q_OS_LINUX
    thread_local bool lowered = false;
    if (lowered || QThread::currentThread() == starter)
        return;
    lowered = true;
    const int now = getpriority(PRIO_PROCESS, 0);
    setpriority(PRIO_PROCESS, 0, qMin(19, now + NiceSteps));
#else
    Q_UNUSED(starter)
#endif
}

// Threads for the export's own pool: one core stays free for the window.
inline int count()
{
    return qMax(1, QThread::idealThreadCount() - 1);
}

// Hands what has been written so far to the disk in the background every few
// megabytes, so the sync when the file is committed finds little left to
// write and the export does not end waiting for the whole file at once.
class EarlyWriteback
{
public:
    explicit EarlyWriteback(QFileDevice &file) : m_file(file) {}

    void written()
    {
#ifdef Q_OS_LINUX
        const qint64 pos = m_file.pos();
        if (pos - m_started < Step || !m_file.flush() || m_file.handle() < 0)
            return;
        ::sync_file_range(m_file.handle(), m_started, pos - m_started, SYNC_FILE_RANGE_WRITE);
        m_started = pos;
#endif
    }

private:
    static constexpr qint64 Step = 4 * 1024 * 1024;
    QFileDevice &m_file;
    qint64 m_started = 0;
};

} // namespace ExportWorkers
