#pragma once

#include <QThread>
#include <QtGlobal>

#ifdef Q_OS_LINUX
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

} // namespace ExportWorkers
