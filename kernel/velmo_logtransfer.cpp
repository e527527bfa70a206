// The kernel's side of the log download from the dash.
#include "velmo.h"

#include "logtransfer.h"
#include "velmoenums.h"

#include <QTimer>

void Velmo::createLogTransfer()
{
    logTransfer = new LogTransfer(this);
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
    // The screens' chosen name goes with the transfer that ends.
    connect(logTransfer, &LogTransfer::cleared, this, [this] { logNameToSave.clear(); });
    connect(logTransfer, &LogTransfer::progressMoving, this, &Velmo::progressMoving);
    connect(logTransfer, &LogTransfer::showInfoMessage, this, &Velmo::showInfoMessage);
    connect(logTransfer, &LogTransfer::localLogsFileListUpdateSignal, this, &Velmo::localLogsFileListUpdateSignal);
    // A damaged chunk is asked for again from the bytes held so far.
    connect(link, &DeviceLink::logPayloadChecksumBad, this, [this] { logTransferUnit()->badChecksum(); });
}

LogTransfer *Velmo::logTransferUnit()
{
    // Tests change the link's scale after the kernel was made.
    logTransfer->setIntervalScale(link->intervalScale());
    return logTransfer;
}

QTimer *Velmo::logDataTimer() const
{
    return logTransfer->timer();
}

void Velmo::onLogFileData(const QByteArray &chunk, quint32 parameter)
{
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
