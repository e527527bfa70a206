// The kernel's side of what a device sends: the dispatch table and its
// handlers, one per area, and the small updates they share.

#include "velmo.h"

#include "bootloaderhandler.h"
#include "deviceinfohandler.h"
#include "incomingdispatch.h"
#include "livedatahandler.h"
#include "logtransferhandler.h"
#include "settingsapply.h"
#include "settingssynchandler.h"

void Velmo::buildIncomingDispatch()
{
    incoming = std::make_unique<IncomingDispatch>();
    syncHandler = std::make_unique<SettingsSyncHandler>(*this);
    deviceInfoHandler = std::make_unique<DeviceInfoHandler>(*this);
    liveDataHandler = std::make_unique<LiveDataHandler>(*this);
    logListHandler = std::make_unique<LogTransferHandler>(*this);
    bootHandler = std::make_unique<BootLoaderHandler>(*this);
    syncHandler->attach(*incoming);
    deviceInfoHandler->attach(*incoming);
    liveDataHandler->attach(*incoming);
    logListHandler->attach(*incoming);
    bootHandler->attach(*incoming);
    // A data message of a kind the client does not know only ends the wait.
    incoming->setUnknownData([this](quint8) { emit hideBusy(); });
}

void Velmo::updateDeviceId(quint8 id)
{
    if (deviceId == id)
        return;
    deviceId = id;
    emit deviceIdChanged();
}

void Velmo::updatePdmFirmwareVersion(quint32 parameter)
{
    const QString version = DeviceAnswers::versionText(parameter);
    if (version == pdmCurrFirmwareVersion)
        return;
    pdmCurrFirmwareVersion = version;
    settings.setValue(QStringLiteral("pdmCurrFirmwareVersion"), version);
    settings.sync();
    getLocalFirmwaresList();
}
