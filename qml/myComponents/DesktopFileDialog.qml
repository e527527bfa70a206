import QtQuick
import Qt.labs.platform 1.1 as Platform
import VELMO

// The system's open/save dialog with a folder memory per kind of file: the
// folder the user ends in (chosen or cancelled) is kept in AppSettings under
// the key of the dialog's file type.
Platform.FileDialog {
    id: importExportFileDialog

    property int fileType: 0        // VelmoEnums.Unknown_FileType
    property int currentDevice: 0

    title: "Укажите куда сохранить файл"
    folder: FilePlaces.startFolder()

    // AppSettings key of the remembered folder for a file type, "" for none.
    function folderKey(type) {
        switch (type) {
        case 1: return "lastSettingsFolder"      // Settings_FileType
        case 2: return "lastLogsFolder"          // Vlog_FileType
        case 3:                                  // StartLine_FileType
        case 4: return "lastStartPointFolder"    // StartLineInLog_FileType
        case 5:                                  // RefLap_FileType
        case 6: return "lastRefLapFolder"        // RefLapInLog_FileType
        case 7: return "lastUserLogoFolder"      // UserLogoSvg_FileType
        }
        return ""
    }

    function saveLastFolder(lastFolder) {
        var key = folderKey(fileType)
        if (key !== "")
            AppSettings[key] = String(lastFolder)
    }

    onAccepted: {
        console.log("You choose: " + String(files.length > 0 ? files[0] : "") + " fileMode: " + fileMode)
        saveLastFolder(String(folder))
    }
    onRejected: saveLastFolder(String(folder))

    // Asks for a file to open (true) or for a name to save under (false).
    function chooseFileToOpen(open) {
        fileMode = open ? Platform.FileDialog.OpenFile : Platform.FileDialog.SaveFile
    }
}
