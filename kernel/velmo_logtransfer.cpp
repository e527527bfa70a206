// The kernel's side of the log download from the dash.
#include "velmo.h"

#include "logtransfer.h"
#include "velmoenums.h"

#include <QTimer>

LogTransfer *Velmo::logTransferUnit()
{
    if (logTransfer)
        return logTransfer;
    logTransfer = new LogTransfer(LogTransfer::State{logNameToSave, logBuffer, logTotalSize, logRetryCount}, logTimer,
                                  this);
    logTransfer->setIntervalScale(link->intervalScale());
    LogTransfer::Host h;
    h.sendCommandNow = [this](uint command, quint32 parameter) {
        sendToVelmo(VelmoEnums::CommandMessage, command, parameter);
    };
    h.isOffline = [this] { return link->velmoStatus() == VelmoEnums::VelmoOffline; };
    h.restartCheckOnline = [this](int ms) { link->restartCheckOnline(ms); };
    h.firmwareNumber = [this] { return firmwareNumber; };
    h.dataFolder = [this] { return dataFolderPath; };
    logTransfer->setHost(h);
    connect(logTransfer, &LogTransfer::progressMoving, this, &Velmo::progressMoving);
    connect(logTransfer, &LogTransfer::showInfoMessage, this, &Velmo::showInfoMessage);
    connect(logTransfer, &LogTransfer::localLogsFileListUpdateSignal, this, &Velmo::localLogsFileListUpdateSignal);
    return logTransfer;
}

void Velmo::onLogFileData(const QByteArray &chunk, quint32 parameter)
{
    logTransferUnit()->setIntervalScale(link->intervalScale());
    logTransferUnit()->chunkReceived(chunk, parameter);
}

void Velmo::logDataTimeout()
{
    logTransferUnit()->timeout();
}

void Velmo::resetLogTransfer()
{
    logTransferUnit()->reset();
}
