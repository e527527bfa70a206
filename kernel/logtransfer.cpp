/*
 * Receives a log in chunks, appends them to a buffer and writes the finished log as a .vlog file
 * in the data folder. requested clears the buffer, binds the name and starts the timer with the
 * longer first-chunk wait. Each accepted chunk is acknowledged with LogPacketVerify and restarts
 * the timer with the between-chunk wait. When the timer runs out, a resend is asked with
 * LogPacketCrcBAD, up to MaxRetries times. Every outside effect goes through a Host callback that
 * is checked before use.
 */
#include "logtransfer.h"

#include "kernellogging.h"
#include "velmofiles.h"
#include "velmoenums.h"
#include "vlogreader.h"

#include <QDir>
#include <QTimer>

LogTransfer::LogTransfer(QObject *parent) : QObject(parent), supervisor(new QTimer(this))
{
    // The interval set here is unscaled; each later start passes a scaled interval.
    supervisor->setInterval(LinkTiming::LogDataMs);
    connect(supervisor, &QTimer::timeout, this, &LogTransfer::timeout);
}

bool LogTransfer::isSupervised() const
{
    return supervisor->isActive();
}

void LogTransfer::begin(const QString &logName)
{
    name = logName;
}

void LogTransfer::requested(const QString &logName)
{
    st.logBuffer.clear();
    begin(logName);
    supervisor->start(scale(LinkTiming::LogDataFirstMs));
}

void LogTransfer::restartTimer()
{
    supervisor->start(scale(LinkTiming::LogDataMs));
}

void LogTransfer::badChecksum()
{
    restartTimer();
    st.logRetryCount = 0;
    send(VelmoEnums::LogPacketCrcBAD);
}

void LogTransfer::send(uint command)
{
    // Every command carries the number of bytes held so far as its parameter.
    if (host.sendCommandNow)
        host.sendCommandNow(command, quint32(st.logBuffer.size()));
}

void LogTransfer::chunkReceived(const QByteArray &chunk, quint32 parameter)
{
    const qint64 n = chunk.size();
    const qint64 r = st.logBuffer.size();
    const quint32 fw = host.firmwareNumber ? host.firmwareNumber() : 0;

    // Firmware above 114 sends the end offset of the chunk. With no firmware callback, fw is 0,
    // which selects the older protocol.
    if (fw > LastOldProtocolFirmware) {
        // The parameter is the offset just after this chunk.
        const qint64 end = qint32(parameter);
        // Example with 1000 bytes held and a 500-byte chunk: a parameter of 1500 is accepted; 1400
        // asks for a resend from byte 1000; a parameter below 500 is dropped silently.
        if (end < n)
            return;
        if (end - n != r) {
            send(VelmoEnums::LogPacketCrcBAD);
            return;
        }
        // A chunk that arrives before GetLogFile announced a length is dropped without an
        // acknowledgement.
        if (st.logTotalSize == 0)
            return;
        accept(chunk);
        return;
    }

    // Older protocol: the first chunk carries the total length.
    if (st.logTotalSize == 0)
        st.logTotalSize = parameter;
    // Only the first nonzero parameter sets the total; later parameters are ignored.
    if (st.logTotalSize == 0)
        return;
    accept(chunk);
}

void LogTransfer::accept(const QByteArray &chunk)
{
    st.logBuffer.append(chunk);
    send(VelmoEnums::LogPacketVerify);
    st.logRetryCount = 0;

    const quint64 r = quint64(st.logBuffer.size());
    if (r < st.logTotalSize) {
        restartTimer();
        // Percent of the total received, with 0 raised to 1. For example, 2000 of 409600 bytes
        // gives 0, which is sent as 1.
        uint p = uint((r * 100 / st.logTotalSize) & 0xFF);
        emit progressMoving(p == 0 ? 1 : p);
        return;
    }
    // A buffer that overran the announced length still completes.
    complete();
}

void LogTransfer::complete()
{
    qCDebug(lcLogTransfer) << "complete:" << st.logBuffer.size() << "bytes for" << name;
    supervisor->stop();
    if (host.restartCheckOnline)
        host.restartCheckOnline(LinkTiming::CheckOnlineMs);

    // Decompressing only checks the buffer; the compressed bytes are what get written.
    if (vlogUncompress(st.logBuffer).isEmpty()) {
        reset();
        emit progressMoving(100);
        emit showInfoMessage(brokenLogText());
        return;
    }

    if (!isUsableName(name)) {
        emit showInfoMessage(badNameText());
        reset();
        return;
    }
    const QString path = targetPath(host.dataFolder ? host.dataFolder() : QString(), name);
    if (path.isEmpty() || !VelmoFiles::writeFile(path, st.logBuffer)) {
        emit showInfoMessage(saveFailedText());
        reset();
        return;
    }
    emit localLogsFileListUpdateSignal();
    reset();
}

void LogTransfer::timeout()
{
    ++st.logRetryCount;
    qCDebug(lcLogTransfer) << "timeout" << st.logRetryCount << "at" << st.logBuffer.size() << "of" << st.logTotalSize;
    // Without an isOffline callback the link counts as offline, so the first timeout ends the
    // transfer.
    const bool offline = host.isOffline ? host.isOffline() : true;
    // The count restarts at each accepted chunk or bad checksum. The sixth timeout in a row, or
    // any timeout while offline, ends the transfer.
    if (st.logRetryCount <= MaxRetries && !offline) {
        send(VelmoEnums::LogPacketCrcBAD);
        return;
    }
    reset();
    emit showInfoMessage(failedText());
}

void LogTransfer::reset()
{
    st.logTotalSize = 0;
    st.logRetryCount = 0;
    // cleared is emitted while the name and buffer still hold their values.
    emit cleared();
    name.clear();
    st.logBuffer.clear();
    supervisor->stop();
    emit progressMoving(100);
}

bool LogTransfer::isUsableName(const QString &name)
{
    // The name comes from the screens: it must stay one plain file name.
    const QString trimmed = name.trimmed();
    // Leading and trailing spaces are ignored only for this check; targetPath still uses the
    // untrimmed name.
    return !(trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String("..")
             || trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\'))
             || trimmed.contains(QLatin1Char(':')) || trimmed.contains(QChar(0)));
}

QString LogTransfer::targetPath(const QString &dataFolder, const QString &name)
{
    if (!isUsableName(name) || dataFolder.isEmpty())
        return QString();
    QString folder = dataFolder;
    // "data" and "data/" both give "data/log1.vlog" for the name log1.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name + QStringLiteral(".vlog");
}
