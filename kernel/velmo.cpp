#include "velmo.h"

#include "framecodec.h"
#include "runguard.h"
#include "velmoenums.h"

#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <cstring>

const QStringList Velmo::unitNamesEn{
    QString(), QStringLiteral("C"), QStringLiteral(" kPa"), QStringLiteral(" Bar"), QStringLiteral("%"),
    QStringLiteral("V"), QString(), QStringLiteral("km.h"), QStringLiteral("G")};
const QStringList Velmo::unitNamesRu{
    QString(), QStringLiteral("C"), QStringLiteral(" кПа"), QStringLiteral(" Бар"), QStringLiteral("%"),
    QStringLiteral("В"), QString(), QStringLiteral("км/ч"), QStringLiteral("G")};

const qint8 Velmo::ecuDefaultCanBaud[Velmo::EcuDefaultCanBaudCount] = {
    -1, 2, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 3, 3, 3, 3, 2, 2, 3, 3, -1};

Velmo::Velmo(QObject *parent)
    : QObject(parent)
    , velmoClientVersion(QStringLiteral("1.85"))
{
    // The images start zeroed; the settings store part loads them.
    std::memset(linkedDevicesImages, 0, sizeof linkedDevicesImages);
    std::memset(velmoSettingsImage, 0, sizeof velmoSettingsImage);
    std::memset(pdmSettingsImage, 0, sizeof pdmSettingsImage);

    analogGroupsNames = {
        QStringLiteral("нет(или другое..)"),
        QStringLiteral("Давление(Относительное)"),
        QStringLiteral("Давление(Абсолютное)"),
        QStringLiteral("Температура жидкости с подтяжкой к 5В"),
        QStringLiteral("Температура жидкости"),
        QStringLiteral("Топливо воздушная смесь 0-5В"),
        QStringLiteral("Температура выхлопа 0-5В"),
        QStringLiteral("Температура воздуха с подтяжкой к 5В"),
        QStringLiteral("Температура воздуха"),
        QStringLiteral("Датчик положения 5В"),
        QStringLiteral("Датчик положения с подтяжкой"),
        QStringLiteral("Высокое давление 5В"),
    };
    inputSourceNames = {
        QStringLiteral("нет(или другое)"),
        QStringLiteral("ECU"),
        QStringLiteral("Аналоговый вход"),
        QStringLiteral("Вход для импульсных датчиков"),
        QStringLiteral("Вход/Выход общего назначения"),
        QStringLiteral("Аналоговый вход"),
        QStringLiteral("GPS модуль"),
        QStringLiteral("(расчет из скорости и оборотов)"),
        QStringLiteral("Встроенный"),
        QStringLiteral("EGT -> CAN модуль"),
        QStringLiteral("CAN"),
    };

    currFirmwareVersion = QStringLiteral("S0.00");
    pdmCurrFirmwareVersion = QStringLiteral("S0.00");
    dataFolderPath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Velmo/");

    logTimer = new QTimer(this);
    logTimer->setInterval(LinkTiming::LogDataMs);

    link = new DeviceLink(this);
    connect(link, &DeviceLink::velmoStatusChangedSignal, this, &Velmo::velmoStatusChangedSignal);
    connect(link, &DeviceLink::popUpSignal, this, &Velmo::popUpSignal);
    connect(link, &DeviceLink::showInfoMessage, this, &Velmo::showInfoMessage);
    connect(link, &DeviceLink::showBusy, this, &Velmo::showBusy);
    connect(link, &DeviceLink::hideBusy, this, &Velmo::hideBusy);
    connect(link, &DeviceLink::progressMoving, this, &Velmo::progressMoving);
    connect(link, &DeviceLink::showBusyWithTimeout, this, &Velmo::showBusyWithTimeout);
    attachLink();

    // Only the primary instance opens the link; a second one has no socket
    // and no link timers.
    if (runGuard().isPrimaryInstance())
        wifi_init();

    readStoredValues();
}

Velmo::~Velmo() = default;

void Velmo::readStoredValues()
{
    currFirmwareVersion = settings.value(QStringLiteral("currFirmwareVersion"), QStringLiteral("S0.00")).toString();
    pdmCurrFirmwareVersion = settings.value(QStringLiteral("pdmCurrFirmwareVersion"), QStringLiteral("S0.00")).toString();
    velmoBoardVer = quint8(settings.value(QStringLiteral("velmoBoardVer"), 4).toUInt());
    updatesHistory = settings.value(QStringLiteral("updatesHistory"), QString()).toString();
    pdmUpdatesHistory = settings.value(QStringLiteral("pdmUpdatesHistory"), QString()).toString();
}

void Velmo::wifi_init()
{
    link->open();
}

void Velmo::attachLink()
{
    DeviceLink::Hooks h;
    h.incomingCommand = [this](const Frame::FrameHeader &) { processIncomingCommand(); };
    h.incomingData = [this](const QByteArray &payload, quint8 type, quint32 parameter, quint8 extraByte) {
        processIncomingData(payload, type, parameter, extraByte);
    };
    h.bootloaderChunk = [this](const QByteArray &chunk) { wifi_parseBootloaderMessage(chunk); };
    h.isMobile = [this] { return IsMobile; };
    h.deviceId = [this] { return deviceId; };
    h.pdmRealtimeModeOn = [this] { return isPdmRealtimeModeOn; };
    h.logBytesHeld = [this] { return quint32(logBuffer.size()); };
    h.logTimerActive = [this] { return logTimer->isActive(); };
    h.restartLogTimer = [this] { logTimer->start(link->intervalScale()(LinkTiming::LogDataMs)); };
    h.logChunkCrcBad = [this] {
        // A damaged log chunk: ask again from the bytes held so far.
        logTimer->start(link->intervalScale()(LinkTiming::LogDataMs));
        logRetryCount = 0;
        link->sendToVelmo(VelmoEnums::CommandMessage, VelmoEnums::LogPacketCrcBAD, quint32(logBuffer.size()));
    };
    h.logTransferRequested = [this] {
        logBuffer.clear();
        logTimer->start(link->intervalScale()(LinkTiming::LogDataFirstMs));
    };
    h.clearPdmRealtimeData = [this] { clearPdmRealtimeData(); };
    h.outgoingContext = [this](quint8 action, quint8 dataOrCommand) { return outgoingContext(action, dataOrCommand); };
    link->setHooks(h);
}

OutgoingFrame::Context Velmo::outgoingContext(quint8 action, quint8 dataOrCommand) const
{
    OutgoingFrame::Context c;
    c.deviceId = deviceId;
    c.curSkinMode = curSkinMode;
    c.currFirmwareVersion = currFirmwareVersion;
    if (OutgoingFrame::needsDashImage(action, dataOrCommand))
        c.dashImage = QByteArray::fromRawData(reinterpret_cast<const char *>(velmoSettingsImage),
                                              sizeof velmoSettingsImage);
    if (OutgoingFrame::needsPdmImage(action, dataOrCommand))
        c.pdmImage = QByteArray::fromRawData(reinterpret_cast<const char *>(pdmSettingsImage),
                                             sizeof pdmSettingsImage);
    if (action == VelmoEnums::FlashData && dataOrCommand == VelmoEnums::RefLapData)
        c.refLapBlob = settings.value(QStringLiteral("refLapData")).toByteArray();
    if (action == VelmoEnums::FlashData && dataOrCommand == VelmoEnums::UserLogoData)
        c.userLogoData = userLogoData;
    return c;
}

void Velmo::processIncomingCommand()
{
    // The command handlers read rxHeader(); they join with their part.
}

void Velmo::processIncomingData(QByteArray, quint8, quint32, quint8)
{
    // Settings images, live data, log lists and log chunks join with their parts.
}

void Velmo::wifi_parseBootloaderMessage(QByteArray)
{
    // The boot-loader dialogue joins with the firmware upload.
}

void Velmo::clearPdmRealtimeData()
{
    // The live-data object joins with the power-module model.
}

// ---------------------------------------------------------------------------
// Lookups

QString Velmo::analogGroupName(int index) const
{
    return analogGroupsNames.value(index);
}

QString Velmo::inputSourceName(int index) const
{
    return inputSourceNames.value(index);
}

QString Velmo::unitName(int index, bool russian)
{
    return (russian ? unitNamesRu : unitNamesEn).value(index);
}

// ---------------------------------------------------------------------------
// Properties: a write changes the member only on a different value, then
// notifies. Members held in 8 bits compare the whole written number and keep
// its low 8 bits.

void Velmo::setIsPdmEeepromOk(bool v)
{
    if (IsPdmEeepromOk == v)
        return;
    IsPdmEeepromOk = v;
    emit syncCompletedSignal();
}

void Velmo::setIsLogsSettingsMustBeChanged(bool v)
{
    if (IsLogsSettingsMustBeChanged == v)
        return;
    IsLogsSettingsMustBeChanged = v;
    emit configChangedSignal();
}

void Velmo::setCurSkinNum(int v)
{
    if (int(curSkinNum) == v)
        return;
    curSkinNum = quint8(v);
    emit configChangedSignal();
}

void Velmo::setCurSkinMode(int v)
{
    if (int(curSkinMode) == v)
        return;
    curSkinMode = quint8(v);
    emit configChangedSignal();
}

void Velmo::writeVelmoStatus(int v)
{
    const quint8 current = link->velmoStatus();
    if (int(current) == v)
        return;
    if (quint8(v) == current)
        emit velmoStatusChangedSignal();   // different number, same low 8 bits
    else
        link->setVelmoStatus(quint8(v));
}

void Velmo::writeDeviceId(int v)
{
    if (int(deviceId) == v)
        return;
    deviceId = quint8(v);
    emit deviceIdChanged();
}

void Velmo::setAvailableFirmwares(const QVariantList &v)
{
    if (availableFirmwares.size() == v.size()) {
        bool same = true;
        for (qsizetype i = 0; i < v.size() && same; ++i)
            same = availableFirmwares.at(i) == v.at(i);
        if (same)
            return;
    }
    availableFirmwares = v;
    emit availableFirmwaresChanged();
}

void Velmo::setUpdatesHistory(const QString &v)
{
    if (updatesHistory == v)
        return;
    updatesHistory = v;
    emit availableFirmwaresChanged();
}

void Velmo::setPdmUpdatesHistory(const QString &v)
{
    if (pdmUpdatesHistory == v)
        return;
    pdmUpdatesHistory = v;
    emit availableFirmwaresChanged();
}

void Velmo::setCurrFirmwareVersion(const QString &v)
{
    if (currFirmwareVersion == v)
        return;
    currFirmwareVersion = v;
    emit availableFirmwaresChanged();
}

void Velmo::setPdmCurrFirmwareVersion(const QString &v)
{
    if (pdmCurrFirmwareVersion == v)
        return;
    pdmCurrFirmwareVersion = v;
    emit availableFirmwaresChanged();
}

void Velmo::setDownloadingFileName(const QString &v)
{
    if (downloadingFileName == v)
        return;
    downloadingFileName = v;
    emit availableFirmwaresChanged();
}

QVariantMap Velmo::pdmDescription() const
{
    return pdmBoardVariant == 1 ? pdmDescriptionVariant1 : pdmDescriptionVariant2;
}

uint Velmo::velmoSerialNum()
{
    return settings.value(QStringLiteral("serialNum"), 0).toUInt();
}

uint Velmo::pdmSerialNum()
{
    return settings.value(QStringLiteral("pdmSerialNumber"), 0).toUInt() & 0xFFFFu;
}

void Velmo::setVelmoBoardVer(uint v)
{
    if (uint(velmoBoardVer) == v)
        return;
    velmoBoardVer = quint8(v);
    emit velmoSerialNumChanged();
}

void Velmo::setIsServerOnline(bool v)
{
    if (isServerOnline == v)
        return;
    isServerOnline = v;
    emit isServerOnline_Changed(v);
}

// ---------------------------------------------------------------------------
// Slots

void Velmo::saveNewWifiData(QString ssid, QString pass, int parentDevice)
{
    if (parentDevice == VelmoEnums::Device_Rokta) {
        pdmSsidWifi = ssid;
        pdmPassWifi = pass;
        settings.setValue(QStringLiteral("pdmSsidWifi"), pdmSsidWifi);
        settings.setValue(QStringLiteral("pdmPassWifi"), pdmPassWifi);
    } else {
        ssidWifi = ssid;
        passWifi = pass;
        settings.setValue(QStringLiteral("ssidWifi"), ssidWifi);
        settings.setValue(QStringLiteral("passWifi"), passWifi);
    }
    emit configChangedSignal();
}

void Velmo::goWifiOffline()
{
    link->goWifiOffline();
}

void Velmo::setVelmoStatus(uint8_t newStatus)
{
    link->setVelmoStatus(newStatus);
}

void Velmo::setDeviceId(uint newDeviceId)
{
    if (uint(deviceId) == newDeviceId)
        return;
    deviceId = quint8(newDeviceId);
    emit deviceIdChanged();
}

void Velmo::onWifiConnected()
{
    link->onWifiConnected();
}

void Velmo::onWifiDisconnected()
{
    link->onWifiDisconnected();
}

void Velmo::onWifiDataReady()
{
    link->onWifiDataReady();
}

void Velmo::onWifiError(QAbstractSocket::SocketError socketError)
{
    link->onWifiError(socketError);
}

void Velmo::deleteFileWithAbsolutePath(QString filename)
{
    if (QFile::exists(filename))
        QFile::remove(filename);
    emit localLogsFileListUpdateSignal();
}

void Velmo::wifi_keepOnlineTimeout()
{
    link->wifi_keepOnlineTimeout();
}

void Velmo::wifi_checkOnlineTimeout()
{
    link->wifi_checkOnlineTimeout();
}

void Velmo::wifi_gotHeaderTimeout()
{
    link->wifi_gotHeaderTimeout();
}

void Velmo::wifi_sendToVelmoTimeout()
{
    link->queue()->pump();
}

void Velmo::wifi_headerParseTimeout()
{
    link->wifi_headerParseTimeout();
}

uint32_t Velmo::crc32usingGZIPPolynomial(const char *inputData, uint32_t len)
{
    if (!inputData)
        return 0;
    return crc32usingGzipPolynomial(inputData, len);
}

void Velmo::sendToVelmo(uint action, uint dataOrCommand, uint i_parameter)
{
    link->sendToVelmo(action, dataOrCommand, i_parameter);
}

void Velmo::sendToVelmoQueue(uint action, uint dataOrCommand, uint parameter)
{
    link->sendToVelmoQueue(action, dataOrCommand, parameter);
}
