/*
 * Registers the log handlers: the length announced by GetLogFile goes to the log transfer, chunks
 * go to the kernel's onLogFileData, and the log list and reference lap are stored here.
 */
#include "logtransferhandler.h"

#include "incomingdispatch.h"
#include "kerneltexts.h"
#include "logtransfer.h"
#include "reflap.h"
#include "velmo.h"
#include "velmoenums.h"

void LogTransferHandler::attach(IncomingDispatch &d)
{
    d.addCommand(VelmoEnums::GetLogFile, [this](const Frame::FrameHeader &h) {
        // The length of the log that the transfer is about to bring.
        k.logTransfer->setTotalSize(h.parameter);
    });
    d.addData(VelmoEnums::LogsFileListData, [this](const QByteArray &p, quint32, quint8) { logList(p); });
    d.addData(VelmoEnums::RefLapData, [this](const QByteArray &p, quint32, quint8) { refLap(p); });
    d.addData(VelmoEnums::LogFileData,
              [this](const QByteArray &p, quint32 parameter, quint8) { k.onLogFileData(p, parameter); });
}

void LogTransferHandler::logList(const QByteArray &payload)
{
    emit k.hideBusy();
    // A list whose size is not a multiple of 9 is dropped with no signal, though the busy
    // indicator is already hidden.
    if (payload.size() % ListEntrySize == 0) {
        k.logsListData = payload;
        emit k.logsFileListUpdateSignal();
    }
}

void LogTransferHandler::refLap(const QByteArray &payload)
{
    const QString key = QStringLiteral("refLapData");
    // A one-byte payload is a status, not a lap. Only 0x81 shows a notice, but any single byte
    // clears the stored lap.
    if (payload.size() == 1) {
        if (quint8(payload.at(0)) == RefLapMissing)
            emit k.showInfoMessage(KernelTexts::Logs::refLapDownloadFailed());
        k.settings.remove(key);
    } else {
        const QByteArray lap = RefLap::uncompressBlob(payload);
        // A lap that fails to uncompress clears the stored value instead of keeping the old one.
        if (lap.isEmpty())
            k.settings.remove(key);
        else
            k.settings.setValue(key, lap);
    }
    // The store is synced before refLapDataRecieved is emitted.
    k.settings.sync();
    emit k.refLapDataRecieved();
}
