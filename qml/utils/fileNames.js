.pragma library
.import VELMO 1.0 as Velmo

// The texts of the file dialogs and of the question about a file the
// system hands the program: names, filters, extensions and folders.

var E = Velmo.VelmoEnums

// The question before a file the system hands the program is loaded.
function incomingFileQuestion(fileInfo) {
    var n = fileInfo.fileName
    switch (fileInfo.fileType) {
    case E.Settings_FileType:
        var d = fileInfo.deviceId === E.Device_Velmo7 ? "Velmo"
              : (fileInfo.deviceId === E.Device_Rokta ? "Rokta" : "")
        return "Настройки " + d + " будут загружены из файла\n " + n
    case E.StartLine_FileType:
        return "Координаты стартовой линии будут загружены из файла\n " + n
    case E.RefLap_FileType:
        return "Лучший круг будет загружен из файла\n " + n
    case E.UserLogoSvg_FileType:
        return "Изображение будет загружено из файла\n " + n
    case E.Vlog_FileType:
        return "Лог будет загружен из файла\n " + n
    default:
        return "Загрузить файл " + n + "?"
    }
}

// Folder and name filter of the file dialog for a file type; settings
// holds the folders last used (AppSettings), or is null.
function fileDialogSetup(devId, fileType, settings) {
    var folder = function(key) { return settings ? settings[key] : "" }
    switch (fileType) {
    case E.Settings_FileType:
        return { folder: folder("lastSettingsFolder"),
                 filter: devId === E.Device_Velmo7 ? "файлы настроек Velmo 7 (*.velmo7)"
                                                   : "файлы настроек Rokta (*.rokta)" }
    case E.Vlog_FileType:
        return { folder: folder("lastLogsFolder"), filter: "файлы логов Velmo (*.vlog)" }
    case E.StartLine_FileType:
    case E.StartLineInLog_FileType:
        return { folder: folder("lastStartPointFolder"), filter: "файлы настроек Velmo (*.vsl)" }
    case E.RefLap_FileType:
    case E.RefLapInLog_FileType:
        return { folder: folder("lastRefLapFolder"), filter: "файлы настроек Velmo (*.vrl)" }
    case E.UserLogoSvg_FileType:
        return { folder: folder("lastUserLogoFolder"), filter: "файлы SVG (*.svg)" }
    default:
        return null
    }
}

// The access point's name as a part of a file name: blanks and characters
// that file systems refuse become "_", and no leading dot remains.
function fileNameSafe(text) {
    return String(text).replace(/[\s\\\/:*?"<>|\x00-\x1f\x7f]/g, "_").replace(/^\.+/, "")
}

// The proposed export name: the access point's name `name` (made safe for a
// file name) and "_" in front of a settings file's name. A settings
// export without either gets the device's name, never an empty name (the
// save dialog would propose the folder's own name).
function exportFileName(fileType, isImport, fileName, devId, name) {
    if (name !== "" && !isImport && fileType === E.Settings_FileType)
        return fileNameSafe(name) + "_" + fileName
    if (!isImport && fileType === E.Settings_FileType && (fileName === undefined || fileName === ""))
        return devId === E.Device_Rokta ? "Rokta" : "Velmo7"
    return fileName
}

// The extension of a dialog name filter such as "... (*.rokta)", "" for none.
function filterExtension(filter) {
    var m = /\(\*(\.[A-Za-z0-9]+)\)$/.exec(String(filter))
    return m ? m[1] : ""
}

// A chosen file name without the filter's extension gets it, so that the
// import dialog lists the file again.
function withExtension(fileUrl, extension) {
    var text = String(fileUrl)
    if (extension === "" || text.endsWith(extension))
        return text
    return text + extension
}
