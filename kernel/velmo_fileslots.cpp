// Settings, start-line, reference-lap and logo files, and files handed over
// by a second start of the program.
#include "velmo.h"

#include "boundedinput.h"
#include "framecodec.h"
#include "referencestore.h"
#include "runguard.h"
#include "velmofiles.h"
#include "gps.h"
#include "gpsaccelerationmeasuresettings.h"
#include "pdmimage.h"
#include "thepreferencetransport.h"
#include "velmoenums.h"

#include "settingsimages.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

// Builds the bytes of the chosen export kind, then writes them through VelmoFiles::writeFile. Any
// kind or device that yields no bytes ends in the nothing-to-export message instead of an empty
// file.
void Velmo::exportFile(QString filePath, int deviceId_settings, int fileType)
{
    QByteArray data;
    switch (fileType) {
    case VelmoEnums::Settings_FileType:
        if (deviceId_settings == VelmoEnums::Device_Velmo7) {
            imageStore().storeDashImage();
            data = VelmoFiles::dashSettingsFile(
                QByteArray(reinterpret_cast<const char *>(velmoSettingsImage), int(sizeof velmoSettingsImage)));
        } else if (deviceId_settings == VelmoEnums::Device_Rokta) {
            // The serial number kept in settings (0 when absent) is written into the image before
            // it is stored and exported, so the file carries it.
            PdmImage::view(pdmSettingsImage)->otherSettings.pdmSerialNumber =
                settings.value(SettingsKeys::pdmSerialNumber, 0).toUInt();
            imageStore().storePdmImage();
            data = VelmoFiles::pdmSettingsFile(
                QByteArray(reinterpret_cast<const char *>(pdmSettingsImage), int(sizeof pdmSettingsImage)));
        }
        break;
    case VelmoEnums::StartLine_FileType:
        data = ReferenceStore::dashStartLineFile(settings, dashStartPoint());
        break;
    case VelmoEnums::StartLineInLog_FileType:
        // startLineRecordFile returns empty unless the record is exactly 76 bytes long.
        data = VelmoFiles::startLineRecordFile(StartLine::toBytes(startLine));
        break;
    case VelmoEnums::RefLap_FileType:
        data = ReferenceStore::refLapFile(settings);
        break;
    case VelmoEnums::RefLapInLog_FileType:
        data = gps->bestLapData();
        break;
    // Any other file type leaves data empty.
    default:
        break;
    }
    // This also catches a settings export for a device other than the two above, since neither
    // branch fills data then.
    if (data.isEmpty()) {
        emit showInfoMessage(VelmoFiles::Texts::nothingToExport());
        return;
    }
    // Written to a temporary file and committed: an existing file is
    // replaced only by a complete new one.
    const QString path = VelmoFiles::localPath(filePath);
    // writeFile fills cause only on failure; when cause is empty, saveFailedBecause shows just the
    // general text.
    QString cause;
    if (!VelmoFiles::writeFile(path, data, &cause)) {
        emit showInfoMessage(VelmoFiles::Texts::saveFailedBecause(cause));
        return;
    }
    emit showInfoMessage(VelmoFiles::Texts::savedTo(path));
}

void Velmo::loadDataFromFile(QString filePath, int deviceId_settings, int fileType)
{
    const QString path = VelmoFiles::localPath(filePath);
    // Checked before anything else, so a missing file gets notFound rather than readFailed.
    if (!QFileInfo::exists(path)) {
        emit showInfoMessage(VelmoFiles::Texts::notFound());
        return;
    }
    // Dash logs are not read here; only the path goes out with incomingVlog_signal.
    if (fileType == VelmoEnums::Vlog_FileType && deviceId_settings == VelmoEnums::Device_Velmo7) {
        emit incomingVlog_signal(path);
        return;
    }
    // A file larger than any valid one of its kind is not read at all.
    QByteArray bytes;
    const BoundedInput::Read read =
        BoundedInput::readFile(path, VelmoFiles::maxImportFileSize(deviceId_settings, fileType), bytes);
    // TooLarge is not a read failure here: the file was refused unread, and planOversizedImport
    // decides what that means.
    if (read == BoundedInput::Read::CannotOpen || read == BoundedInput::Read::Failed) {
        emit showInfoMessage(VelmoFiles::Texts::readFailed());
        return;
    }
    // Example: a dash logo above MaxUserLogoFileSize gets the logoTooLarge message, while an
    // oversized settings file is planned as one with no bytes and ends in a message.
    const VelmoFiles::ImportPlan plan = read == BoundedInput::Read::TooLarge
                                            ? VelmoFiles::planOversizedImport(deviceId_settings, fileType)
                                            : VelmoFiles::planImport(bytes, deviceId_settings, fileType);
    switch (plan.action) {
    case VelmoFiles::ImportAction::Nothing:
    case VelmoFiles::ImportAction::Vlog:   // logs are handed to the log screens above
        return;
    case VelmoFiles::ImportAction::Message:
        emit showInfoMessage(plan.message);
        return;
    case VelmoFiles::ImportAction::PdmSettings: {
        // The plan's data is the whole 40960-byte image with a good CRC and its password cleared,
        // so the copy fills the image completely.
        std::memcpy(pdmSettingsImage, plan.data.constData(), sizeof pdmSettingsImage);
        commitPdmSettingsImage(false);
        if (currentPdmSettings)
            currentPdmSettings->fromStruct(*PdmImage::view(pdmSettingsImage));
        emit newConfigDownloadedFromVelmo();
        emit showInfoMessage(VelmoFiles::Texts::pdmLoaded());
        return;
    }
    case VelmoFiles::ImportAction::DashSettings:
    case VelmoFiles::ImportAction::DashShortSettings: {
        skipSkinModeSync = 1;
        // Copies plan.data.size() bytes: 28876 for a full image, but 16588 for a short one, which
        // overwrites only the start of velmoSettingsImage.
        std::memcpy(velmoSettingsImage, plan.data.constData(), size_t(plan.data.size()));
        // For a short image, loadDefaultExtraSettings and transferOldExtraSettings run before the
        // image is loaded.
        if (plan.action == VelmoFiles::ImportAction::DashShortSettings) {
            loadDefaultExtraSettings();
            transferOldExtraSettings();
        }
        loadVelmoSettingsImage(true);
        emit showInfoMessage(VelmoFiles::Texts::dashLoaded());
        emit configChangedSignal();
        emit newConfigDownloadedFromVelmo();
        // Only when the link is not offline and the connected device is the dash: the queue is
        // discarded first, so the full flash and the screen change are the next things queued.
        if (link->velmoStatus() != VelmoEnums::VelmoOffline && deviceId == VelmoEnums::Device_Velmo7) {
            link->queue()->discard();
            sendToVelmoQueue(VelmoEnums::FlashData, VelmoEnums::AllData, 0);
            sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::ChangeScreen, curSkinMode);
        }
        return;
    }
    case VelmoFiles::ImportAction::StartLine: {
        StartLineStruct record;
        std::memcpy(&record, plan.data.constData(), sizeof record);
        ReferenceStore::storeStartPointName(settings, StartLine::nameOf(record));
        // The start point reaches the settings objects only when they exist; dataChanged is
        // emitted once after all three fields are set.
        if (currentVelmoSettings && currentVelmoSettings->commonSettings()) {
            GpsAccelerationMeasureSettings *g = currentVelmoSettings->commonSettings()->gpsAccelerationMeasureSettings();
            g->setStartPointLat(record.startPointLat);
            g->setStartPointLon(record.startPointLon);
            g->setStartPointCourse(record.startPointCourse);
            emit g->dataChanged();
            if (!currentVelmoSettings->commonSettingsHasChanges())
                currentVelmoSettings->setCommonSettingsHasChanges(true);
        }
        emit showInfoMessage(VelmoFiles::Texts::startLineLoaded());
        applyNewVelmoSettings(false);
        return;
    }
    case VelmoFiles::ImportAction::RefLap:
        ReferenceStore::storeRefLap(settings, plan.data);
        emit refLapDataRecieved();
        emit showInfoMessage(VelmoFiles::Texts::refLapLoaded());
        // Unlike dash settings, the lap is queued only when the status is exactly VelmoOnline.
        if (link->velmoStatus() == VelmoEnums::VelmoOnline)
            sendToVelmoQueue(VelmoEnums::FlashData, VelmoEnums::RefLapData, 0);
        return;
    case VelmoFiles::ImportAction::UserLogo:
        // This is set even when the logo was too large: plan.data is then empty, so the previous
        // logo is dropped before the message is shown.
        userLogoData = plan.data;
        if (!plan.message.isEmpty()) {
            emit showInfoMessage(plan.message);
            return;
        }
        if (link->velmoStatus() != VelmoEnums::VelmoOnline) {
            emit showInfoMessage(VelmoFiles::Texts::noDevice());
            return;
        }
        // The logo goes out from userLogoData, set above.
        sendToVelmoQueue(VelmoEnums::FlashData, VelmoEnums::UserLogoData, 0);
        emit showInfoMessage(VelmoFiles::Texts::logoQueued());
        return;
    }
}

void Velmo::parseIncomingFile(QString url)
{
    const QString path = VelmoFiles::localPath(url);
    // The map sent on holds the deviceId and fileType that classify gives by extension; the file
    // itself is not read here.
    if (!QFileInfo::exists(path)) {
        emit showInfoMessage(VelmoFiles::Texts::unknownIncoming());
        return;
    }
    emit incomingFileSignal(VelmoFiles::incomingFileInfo(path));
}

void Velmo::desktop_incomingFileRoutine()
{
    const QString handed = runGuard().takeIncomingFilePath();
    // An empty path means no file was handed over.
    if (handed.isEmpty())
        return;
    // "just_focus" asks only for the window to come forward; any other value is a path or URL.
    // Every non-empty handover ends with the focus signal.
    if (handed != QLatin1String("just_focus"))
        parseIncomingFile(handed);
    emit incomingEvent_focusWindow_signal();
}
