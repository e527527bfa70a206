// The kernel's handlers of the commands and data messages a device sends.

#include "velmo.h"

#include "gpsaccelerationmeasuresettings.h"
#include "pdmrealtimedata.h"
#include "pdmsettingsstruct.h"
#include "sendqueue.h"
#include "settingsapply.h"
#include "settingsimages.h"
#include "skinspos.h"
#include "firmwareuploader.h"
#include "outgoingframe.h"
#include <QTcpSocket>
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "velmoenums.h"
#include "velmosettings.h"

#include <QTimer>
#include <cstring>

namespace {
// The client/firmware mismatch of the live data has been reported.
bool incompatibleWarned = false;

constexpr quint8 NoSkinMode = 255;

// A settings answer of the wrong length is asked for again this many times;
// then the user is told and nothing more is asked.
constexpr quint8 SettingsReadRetries = 2;
QString settingsUnreadableText()
{
    return QStringLiteral("Не удалось прочитать настройки устройства, версии клиента и прошивки несовместимы!");
}
constexpr int AnalogCalibrationLast = 31;

qint32 headerI32(const Frame::FrameHeader &h, int offset)
{
    qint32 v;
    std::memcpy(&v, reinterpret_cast<const char *>(&h) + offset, sizeof v);
    return v;
}
} // namespace

void Velmo::updateDeviceId(quint8 id)
{
    if (deviceId == id)
        return;
    deviceId = id;
    emit deviceIdChanged();
}

void Velmo::processIncomingCommand()
{
    const Frame::FrameHeader &h = link->rxHeader();
    const quint8 command = h.dataOrCommand;
    const quint8 sender = h.senderModelId;
    const quint32 parameter = h.parameter;
    const quint8 extraByte = h.extraByte;

    if (command != VelmoEnums::AskResendPrevPacket)
        askResendCount = 0;

    auto updatePdmVersion = [this, parameter] {
        const QString version = DeviceAnswers::versionText(parameter);
        if (version == pdmCurrFirmwareVersion)
            return;
        pdmCurrFirmwareVersion = version;
        settings.setValue(QStringLiteral("pdmCurrFirmwareVersion"), version);
        settings.sync();
        getLocalFirmwaresList();
    };

    switch (command) {
    case VelmoEnums::KeepOnline:
        if (sender == VelmoEnums::Device_RoktaBoot) {
            emit popUpSignal(QStringLiteral("PDM в режиме\nобновления"));
            if (link->velmoStatus() > VelmoEnums::VelmoOnline)
                return;
            updateDeviceId(VelmoEnums::Device_RoktaBoot);
            link->setVelmoStatus(VelmoEnums::VelmoBootOnline);
            sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::DeviceSerialNum, 0);
            updatePdmVersion();
        } else if (sender == VelmoEnums::Device_Rokta) {
            if (link->velmoStatus() != VelmoEnums::VelmoOnline) {
                emit popUpSignal(QStringLiteral("есть связь с PDM"));
                link->setKeepOnlineInterval(LinkTiming::KeepOnlineMs);
                link->setVelmoStatus(VelmoEnums::VelmoOnline);
                updateDeviceId(VelmoEnums::Device_Rokta);
                sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::DeviceSerialNum, 0);
            }
            if (extraByte != pdmBoardVariant) {
                pdmBoardVariant = extraByte;
                // The description follows the variant even when the device id stays.
                if (deviceId == sender)
                    emit deviceIdChanged();
                else
                    updateDeviceId(sender);
            }
            updatePdmVersion();
        } else {
            if (link->velmoStatus() != VelmoEnums::VelmoOnline) {
                emit popUpSignal(QStringLiteral("есть связь"));
                link->setKeepOnlineInterval(LinkTiming::KeepOnlineMs);
                link->setVelmoStatus(VelmoEnums::VelmoOnline);
                updateDeviceId(VelmoEnums::Device_Velmo7);
                sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::CheckSettingsSync,
                                 SendQueue::currentLocalTimeSeconds());
            }
            firmwareNumber = DeviceAnswers::firmwareNumber(parameter);
            const QString version = DeviceAnswers::versionText(parameter);
            if (version != currFirmwareVersion) {
                currFirmwareVersion = version;
                settings.setValue(QStringLiteral("currFirmwareVersion"), version);
                settings.sync();
                getLocalFirmwaresList();
            }
        }
        return;

    case VelmoEnums::CheckSettingsSync:
    case VelmoEnums::CheckPdmSettingsSync:
        emit hideBusy();
        if (command == VelmoEnums::CheckSettingsSync) {
            if (extraByte != NoSkinMode && extraByte != curSkinMode) {
                // A mode beyond the six of a skin is not taken over.
                if (!skipSkinModeSync && extraByte < SkinsPos::ModesCount) {
                    curSkinMode = extraByte;
                    emit skinModeChanged(extraByte);
                }
            }
            skipSkinModeSync = 0;
        } else {
            IsPdmEeepromOk = (extraByte & 0x01) != 0;
        }
        if (parameter == 0) {
            emit showSyncDiaglog(false);
        } else {
            link->setSettingsSynced(true);
            emit popUpSignal(QStringLiteral("Подключен и синхронизирован"));
            emit configChangedSignal();
            emit syncCompletedSignal();
            link->restartKeepOnline(LinkTiming::KeepOnlineMs);
        }
        return;

    case VelmoEnums::DeviceSerialNum:
        emit hideBusy();
        if (sender == VelmoEnums::Device_RoktaBoot) {
            uploader->handleBootCommand(command, parameter, extraByte);
        } else if (sender == VelmoEnums::Device_Rokta) {
            const auto *image = reinterpret_cast<const PdmSettingsStruct *>(pdmSettingsImage);
            const uint stored = settings.value(QStringLiteral("pdmSerialNumber"), 0u).toUInt();
            if (parameter != image->otherSettings.pdmSerialNumber || parameter != stored) {
                settings.setValue(QStringLiteral("pdmSerialNumber"), uint(parameter));
                settings.sync();
                emit pdmSerialNumChanged();
            }
            sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::CheckPdmSettingsSync, 0);
        }
        return;

    case VelmoEnums::AskResendPrevPacket: {
        ++askResendCount;
        if (askResendCount < 3) {
            const SendQueueEntry &last = link->queue()->lastSentEntry();
            sendToVelmoQueue(last.action, last.dataOrCommand, last.parameter);
            return;
        }
        emit hideBusy();
        const QString text = DeviceAnswers::resendGiveUpText(parameter);
        if (!text.isEmpty())
            emit showInfoMessage(text);
        askResendCount = 0;
        return;
    }

    case VelmoEnums::AnalogCalibrationCommandMin:
    case VelmoEnums::AnalogCalibrationCommandMax: {
        emit hideBusy();
        emit popUpSignal(QStringLiteral("Ок"));
        if (extraByte > AnalogCalibrationLast)
            return;
        TheCustomAnalogSensor *sensor = currentVelmoSettings->customAnalogSensors().value(extraByte);
        if (!sensor)
            return;
        QVariantList table = sensor->analogTable();
        while (table.size() < 2)
            table.append(QVariant(QVariantList{0.0f, 0.0f}));
        const bool isMin = command == VelmoEnums::AnalogCalibrationCommandMin;
        table[isMin ? 0 : 1] = QVariant(QVariantList{isMin ? 0.0f : 100.0f, float(parameter)});
        sensor->setAnalogTable(table);
        emit sensor->dataChanged();
        currentVelmoSettings->setCustomAnalogSensorsHasChanges(true);
        applyNewVelmoSettings(false);
        return;
    }

    case VelmoEnums::GearCalibration:
    case VelmoEnums::AllGearsCalibration:
        emit hideBusy();
        if (parameter != 0)
            emit newGearCalibrationValueRecieved(extraByte, int(parameter), command == VelmoEnums::GearCalibration);
        else
            emit showInfoMessage(QStringLiteral(
                "для калибровки, вы должны находиться в движении на выбранной передаче\n скорость должна превышать "
                "30км/ч, а обороты двигателя выше 1000об/мин"));
        return;

    case VelmoEnums::SpeedSensor_1_GpsCalibration:
    case VelmoEnums::SpeedSensor_2_GpsCalibration:
    case VelmoEnums::SpeedSensor_3_GpsCalibration:
    case VelmoEnums::SpeedSensor_4_GpsCalibration:
        emit hideBusy();
        if (parameter != 0)
            emit newSpeedInputCorrectionRecieved(extraByte, int(parameter));
        else
            emit showInfoMessage(QStringLiteral(
                "для калибровки, вы должны находиться в движении\n\nлибо проверьте подключение датчика к нужному порту"));
        return;

    case VelmoEnums::AccelerometerCalibration: {
        emit hideBusy();
        GpsAccelerationMeasureSettings *gpsSettings =
            currentVelmoSettings->commonSettings()->gpsAccelerationMeasureSettings();
        gpsSettings->setAccXCalibrationValue(qint16(parameter & 0xFFFF));
        gpsSettings->setAccYCalibrationValue(qint16(parameter >> 16));
        emit gpsSettings->dataChanged();
        if (!currentVelmoSettings->commonSettingsHasChanges())
            currentVelmoSettings->setCommonSettingsHasChanges(true);
        emit accelerometerCalibrationDataRecieved();
        applyNewVelmoSettings(false);
        return;
    }

    case VelmoEnums::StartLineCalibration: {
        GpsAccelerationMeasureSettings *gpsSettings =
            currentVelmoSettings->commonSettings()->gpsAccelerationMeasureSettings();
        const float course = float(headerI32(h, 24)) / 100.0f;
        gpsSettings->setStartPointLat(DeviceAnswers::startPointDegrees(headerI32(h, 16)));
        gpsSettings->setStartPointLon(DeviceAnswers::startPointDegrees(headerI32(h, 20)));
        gpsSettings->setStartPointCourse(course);
        emit gpsSettings->dataChanged();
        if (!currentVelmoSettings->commonSettingsHasChanges())
            currentVelmoSettings->setCommonSettingsHasChanges(true);
        emit hideBusy();
        emit showInfoMessage(QStringLiteral("Настройки стартовой линии применены"));
        applyNewVelmoSettings(false);
        if (course == 0.0f)
            emit showInfoMessage(QStringLiteral("Не удалось распознать курс, калибровку нужно делать в движении!"));
        return;
    }

    case VelmoEnums::VerifiedOk:
        emit hideBusy();
        return;

    case VelmoEnums::GetTrip:
        emit hideBusy();
        emit tripValueRecieved(parameter);
        return;

    case VelmoEnums::SettingsPasswordBad:
        emit hideBusy();
        if (parameter != 0) {
            emit showSyncDiaglog(true);
        } else {
            emit syncCompletedSignal();
            emit showPdmSettingsPasswordDialog(false);
        }
        return;

    case VelmoEnums::ReadyToFlash:
    case VelmoEnums::ErrorMessage:
    case VelmoEnums::FlashPacketVerify:
    case VelmoEnums::FlashPacketTimeout:
    case VelmoEnums::FlashPacketBadCrc:
    case VelmoEnums::FlashingAbort:
        uploader->handleBootCommand(command, parameter, extraByte);
        return;

    case VelmoEnums::GetLogFile:
        // The length of the log that the transfer is about to bring.
        logTotalSize = parameter;
        return;

    default:
        return;
    }
}

void Velmo::settingsAnswerOfWrongLength()
{
    emit hideBusy();
    if (settingsReadAttempts < SettingsReadRetries) {
        ++settingsReadAttempts;
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
        return;
    }
    // The device keeps answering with an image of another layout: asking
    // again would never end.
    settingsReadAttempts = 0;
    emit showInfoMessage(settingsUnreadableText());
}

void Velmo::processIncomingData(QByteArray payload, quint8 type, quint32 parameter, quint8 extraByte)
{
    switch (type) {
    case VelmoEnums::AllData: {
        const int size = int(payload.size());
        if (size != VelmoImage::Size && size != VelmoImage::ShortSize) {
            // Never copied beyond what arrived: the image stays, the dash is asked again.
            settingsAnswerOfWrongLength();
            return;
        }
        settingsReadAttempts = 0;
        std::memcpy(velmoSettingsImage, payload.constData(), size_t(size));
        SettingsImages store = imageStore();
        const VelmoExtraSettingsStruct *x = DashImageBytes::extra(velmoSettingsImage);
        if (size == VelmoImage::ShortSize || x->initMarker != VelmoExtraSettings::InitMarker) {
            store.loadDefaultExtraSettings();
            if (store.transferOldExtraSettings()) {
                if (link->velmoStatus() != VelmoEnums::VelmoOffline && deviceId == VelmoEnums::Device_Velmo7)
                    sendToVelmoQueue(VelmoEnums::FlashData, VelmoEnums::AllData, 0);
            } else if (OutgoingFrame::dashFirmwareNumber(currFirmwareVersion) > 0.945) {
                sendToVelmoQueue(VelmoEnums::FlashData, VelmoEnums::DashExtraSettingsData, 0);
            }
        }
        store.storeDashImage();
        store.loadVelmoSettingsImage(true);
        link->setSettingsSynced(true);
        emit hideBusy();
        emit popUpSignal(QStringLiteral("все настройки загружены из velmo"));
        emit configChangedSignal();
        emit newConfigDownloadedFromVelmo();
        emit syncCompletedSignal();
        return;
    }

    case VelmoEnums::PdmCommonSettings: {
        if (payload.size() != PdmImage::ImageSize) {
            settingsAnswerOfWrongLength();
            return;
        }
        settingsReadAttempts = 0;
        std::memcpy(pdmSettingsImage, payload.constData(), PdmImage::ImageSize);
        settings.setValue(SettingsKeys::pdmCommonSettings, payload);
        SettingsImages store = imageStore();
        store.flushStore();
        const bool sound = store.loadPdmSettingsImage(true);
        emit hideBusy();
        if (!sound)
            return;   // the defaults stay local; the store told the user
        link->setSettingsSynced(true);
        emit popUpSignal(QStringLiteral("все настройки загружены из PDM"));
        emit configChangedSignal();
        emit newConfigDownloadedFromVelmo();
        emit syncCompletedSignal();
        return;
    }

    case VelmoEnums::LogsFileListData:
        emit hideBusy();
        if (payload.size() % 9 == 0) {
            logsListData = payload;
            emit logsFileListUpdateSignal();
        }
        return;

    case VelmoEnums::VelmoSerialNumData: {
        emit hideBusy();
        velmoBoardVer = extraByte;
        settings.setValue(QStringLiteral("velmoBoardVer"), int(extraByte));
        if (parameter != settings.value(QStringLiteral("serialNum"), 0u).toUInt()) {
            settings.setValue(QStringLiteral("serialNum"), uint(parameter));
            settings.setValue(QStringLiteral("velmoBoardVer"), int(extraByte));
            settings.sync();
            emit velmoSerialNumChanged();
        }
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::CheckSettingsSync,
                         SendQueue::currentLocalTimeSeconds());
        return;
    }

    case VelmoEnums::PdmRealtimeData_MessageType:
        if (pdmRealtimeData->fillFromMessage(payload)) {
            emit newPdmRealtimeDataRecieved();
        } else if (!incompatibleWarned) {
            incompatibleWarned = true;
            emit showInfoMessage(QStringLiteral("Версия клиента и прошивки устройства несовместимы!"));
            // From now on the link no longer hears the socket.
            if (link->tcpSocket())
                link->tcpSocket()->disconnect();
        }
        return;

    case VelmoEnums::BoardInfoData_MessageType:
        emit hideBusy();
        pdmBoardInfoData = payload;
        emit newPdmBoardInfoRecieved();
        return;

    case VelmoEnums::PdmAdcRawData_MessageType:
        emit hideBusy();
        pdmAdcRawData = payload;
        emit newPdmAdcRawDataRecieved();
        return;

    case VelmoEnums::RefLapData:
        if (payload.size() == 1) {
            if (quint8(payload.at(0)) == 0x81)
                emit showInfoMessage(QStringLiteral("Ошибка #178, не могу скачать лучший круг"));
            settings.remove(QStringLiteral("refLapData"));
        } else {
            const QByteArray lap = qUncompress(payload);
            if (lap.isEmpty())
                settings.remove(QStringLiteral("refLapData"));
            else
                settings.setValue(QStringLiteral("refLapData"), lap);
        }
        settings.sync();
        emit refLapDataRecieved();
        return;

    case VelmoEnums::VelmoAdcRawData_MessageType: {
        emit hideBusy();
        if (payload.size() != 32) {
            emit showInfoMessage(QStringLiteral("Ошибка #179"));
            return;
        }
        const auto *p = reinterpret_cast<const uchar *>(payload.constData());
        QVariantList values;
        for (int i = 0; i < 6; ++i)
            values << int(quint16(p[2 * i] | (p[2 * i + 1] << 8)));
        for (int i = 0; i < 5; ++i) {
            quint32 v;
            std::memcpy(&v, p + 12 + 4 * i, 4);
            values << uint(v);
        }
        emit newRawAdcDataRecievedFromVelmo(values);
        return;
    }

    case VelmoEnums::LogFileData:
        onLogFileData(payload, parameter);
        return;

    default:
        emit hideBusy();
        return;
    }
}
