pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.platform as Platform
import VELMO

// The card reaches the window, its kernel and its helpers through App.

// The phone's settings file card: confirms the import of a chosen settings
// file, or asks for the name of an export. An export is a bare file name
// written into the program's own data folder with the device's extension.
BasicDialog {
    id: fileDialogCard

    property bool isImport: true
    property string url: ""
    property string fileName: ""
    property int deviceId: VelmoEnums.Device_Rokta
    property int fileType: VelmoEnums.Unknown_FileType
    property VelmoKernel kernel: App.kernel
    // Where exports go.
    property string exportFolder: localPath(Platform.StandardPaths.writableLocation(
                                                Platform.StandardPaths.GenericDataLocation)) + "/Velmo/"

    readonly property alias exportFileNameTxtField: exportFileNameTxtField
    readonly property real _scale: AppStyle.pixelScale

    isModal: true
    fullScreen: false
    showDialogButtons: true
    backgroundItemWidth: 0.7 * width
    backgroundItemHeight: (isImport ? 0.45 : 0.6) * height
    backgroundItem.radius: 10 * _scale

    function deviceWord(id) {
        return id === VelmoEnums.Device_Velmo7 ? "Velmo" : (id === VelmoEnums.Device_Rokta ? "Rokta" : "")
    }

    function extension(id) {
        return id === VelmoEnums.Device_Velmo7 ? ".velmo7" : (id === VelmoEnums.Device_Rokta ? ".rokta" : "")
    }

    // A name that stays a plain file name in the export folder.
    function isBareName(name) {
        return name.length >= 3 && name.length <= 30 && !/[\/\\:]/.test(name) && name.indexOf("..") < 0
    }

    function localPath(folderUrl) {
        return decodeURIComponent(String(folderUrl).replace(/^file:\/\//, ""))
    }

    function act() {
        if (fileType !== VelmoEnums.Settings_FileType || !kernel)
            return
        if (isImport) {
            kernel.loadDataFromFile(url, deviceId, VelmoEnums.Settings_FileType)
        } else {
            var name = exportFileNameTxtField.text
            if (isBareName(name))
                kernel.exportFile(exportFolder + name + extension(deviceId), deviceId, VelmoEnums.Settings_FileType)
        }
    }

    Connections {
        target: fileDialogCard.saveButton
        function onClicked() { fileDialogCard.act() }
    }
    Connections {
        target: App.window
        function onApplicationSuspended() { fileDialogCard.destroyBasicDialog() }
        function onApplicationHidden() { fileDialogCard.destroyBasicDialog() }
    }

    Component.onCompleted: {
        dialogTitle.text = isImport ? "Загрузить файл настроек?" : "Сохранение файла настроек"
        dialogText.text = isImport ? "Настройки " + deviceWord(deviceId) + " будут загружены из файла\n " + fileName
                                   : "укажите имя файла для сохранения"
        saveButton.text = isImport ? "Загрузить" : "Сохранить"
        saveButton.enabled = Qt.binding(function() {
            return fileDialogCard.isImport || fileDialogCard.isBareName(exportFileNameTxtField.text)
        })
    }

    MyTextField {
        id: exportFileNameTxtField
        parent: fileDialogCard.backgroundItem
        anchors.centerIn: parent
        height: 60 * fileDialogCard._scale
        width: 10 * height
        maximumLength: 30
        placeholderText: "имя файла"
        visible: !fileDialogCard.isImport
    }
}
