pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// Firmware images of the dash or of the power module: the installed
// version, the update history and one row per image the kernel knows, with
// download, install and delete. The kernel does the work and reports its
// results; the page shows its state and a veil while it works.
BasicDialog {
    id: updatesDialog

    property int parentDevice: VelmoEnums.Device_Velmo7
    property VelmoKernel kernel: App.kernel

    readonly property alias workingModel: workingModel
    readonly property alias listOfUpdates: listOfUpdates
    readonly property alias deviceSelectComboBox: deviceSelectComboBox
    readonly property alias versionLabel: versionLabel
    readonly property alias updateDescriptionLabel: updateDescriptionLabel

    readonly property string offlineNotice: "<p><br/>Пока вы подключены к velmo или к PDM по wifi <br/>доступны только уже загруженные файлы обновлений </p><p> Для того чтобы получить новые обновления,<br/> отключитесь от Velmo и загрузите обновления с сети интернет.</p><p> После этого вы можете подключится по WiFi к Velmo снова и установить обновления.</p>"

    readonly property real _scale: AppStyle.pixelScale
    readonly property string _font: (App.window !== null ? App.window.displayFontFamily : "")
    property bool _ready: false

    fullScreen: true
    extraButton: "refresh"
    headerIcon: "qrc:/VELMO/images/icons/settings/cloud_white.svg"

    // The release label of a version's first letter.
    function releaseLabel(letter) {
        switch (letter) {
        case "S": return "Стабильная"
        case "B": return "Бета"
        case "P": return "Персональная"
        case "T": return "Тестовая"
        }
        return ""
    }

    // An installed version as the page shows it: a release letter, a digit,
    // a point and two digits ("S0.95"), whatever text the device reported
    // (a module may send "S.10", which arrives as "S..10"). The letter is
    // kept when there is one; the digits are read in order, missing leading
    // ones are zeros and only the last three count.
    function versionText(reported) {
        var text = reported === undefined || reported === null ? "" : String(reported)
        var letter = /^[A-Za-z]/.test(text) ? text.charAt(0).toUpperCase() : "?"
        var digits = text.replace(/[^0-9]/g, "")
        digits = ("000" + digits).slice(-3)
        return letter + digits.charAt(0) + "." + digits.substring(1)
    }

    // A size in kilobytes as shown: megabytes with two decimals above 1024.
    function sizeText(kb) {
        var n = Number(kb)
        return n > 1024 ? (n / 1024).toFixed(2) + "Мб" : kb + "Кб"
    }

    // The update history as the page shows it: rich text, but nothing in it
    // makes the page load an image or any other resource.
    function historyText(html) {
        return String(html || "")
            .replace(/<\s*(img|link|object|embed|iframe|script|style)\b[^>]*>/gi, "")
            .replace(/<\s*\/\s*(object|embed|iframe|script|style)\s*>/gi, "")
            .replace(/\s(background|src|href)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+)/gi, "")
            .replace(/url\s*\([^)]*\)/gi, "none")
    }

    function _statusIn(list) {
        return kernel !== null && list.indexOf(kernel.velmoStatus) >= 0
    }

    function refreshModel() {
        if (!_ready || !kernel)
            return
        var rows = kernel.availableFirmwares
        if (kernel.downloadingFileName === "" || rows.length === 0)
            isLoading = false
        var dash = deviceSelectComboBox.currentIndex === 0
        if (_statusIn([1, 2]) && !kernel.isServerOnline)
            updateDescriptionLabel.text = offlineNotice
        else
            updateDescriptionLabel.text = historyText(dash ? kernel.updatesHistory : kernel.pdmUpdatesHistory)
        workingModel.clear()
        for (var i = rows.length - 1; i >= 0; --i) {
            var r = rows[i]
            if (!(r[0] === "firmware" && dash) && !(r[0] === "pdmFirmware" && !dash))
                continue
            workingModel.append({
                title: "Версия " + r[1] + " от " + r[3],
                subTitle: sizeText(r[2]),
                downloaded: r[7] === "true",
                flashed: r[8] === "true",
                fileName: r[6],
                version: String(r[1]).charAt(0)
            })
        }
        if (_statusIn([0, 1, 2]) && workingModel.count > 0 && kernel.downloadingFileName === "") {
            isLoading = false
            loadingProgressValue = 0
        }
    }

    function download(fileName, version) {
        isLoading = true
        kernel.webServerDownloadFile(fileName, version)
    }

    function remove(fileName) {
        isLoading = true
        kernel.deleteLocalFile(fileName)
    }

    function install(fileName) {
        var status = kernel.velmoStatus
        if (status === 1 || status === 2) {
            App.window.createDialog({
                dialogTitle: "Внимание",
                dialogText: "На установку обновления может понадобится несколько минут.\n\nВо время установки не отключайте питание.\n\nВы уверены что хотите продолжить?",
                isCancelBtnVisible: true
            }, function() {
                updatesDialog.kernel.flashFirmware(fileName)
                updatesDialog.isLoading = true
                updatesDialog.loadingProgressValue = 0
            })
        } else if (status === 0) {
            App.window.createDialog({
                dialogTitle: "Внимание",
                dialogText: "Для установки обновления, подключитесь к устройству\nиспользуя WiFi"
            }, function() {})
        }
    }

    Connections {
        target: updatesDialog.kernel
        enabled: updatesDialog._ready
        function onAvailableFirmwaresChanged() { updatesDialog.refreshModel() }
        function onDeviceIdChanged() { updatesDialog.refreshModel() }
        function onVelmoStatusChangedSignal() { updatesDialog.refreshModel() }
        function onProgressMoving(progress) { updatesDialog.progressMove(progress) }
        // Every result of the kernel (stored, installed, or an error) ends
        // what the page waits for.
        function onShowInfoMessage() {
            updatesDialog.isLoading = false
            updatesDialog.loadingProgressValue = 0
        }
    }

    Connections {
        target: updatesDialog.extraButtonRight
        function onClicked() { updatesDialog.kernel.webServerFileListRequest() }
    }

    Component.onCompleted: {
        dialogTitle.text = "Загружайте и устанавливайте обновления"
        if (!(_statusIn([1, 2]) && kernel.downloadingFileName === "" && !kernel.isServerOnline))
            isLoading = true
        _ready = true
        kernel.webServerFileListRequest()
    }

    ListModel {
        id: workingModel
    }

    Rectangle {
        id: content
        parent: updatesDialog.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        Rectangle {
            id: updateInfo
            readonly property real h: updatesDialog._mobile ? 0.45 * content.height : 210
            readonly property real margin: versionLabel.height / 1.4
            readonly property real d: width - h / 1.5 - 2 * margin - 0.1 * h
            width: content.width
            height: h
            color: "#d3d2d7"

            Text {
                id: versionTitle
                anchors.left: parent.left
                anchors.leftMargin: updateInfo.margin
                anchors.bottom: versionLabel.top
                width: 2 * versionLabel.width
                height: updateInfo.h / 5
                text: "Текущая версия"
                color: "gray"
                verticalAlignment: Text.AlignVCenter
                font.family: updatesDialog._font
                font.capitalization: Font.AllUppercase
                font.pixelSize: Math.max(1, Math.floor(updateInfo.h / 10))
                wrapMode: Text.WordWrap
                clip: true
            }
            Text {
                id: versionLabel
                anchors.left: parent.left
                anchors.leftMargin: updateInfo.margin
                anchors.verticalCenter: parent.verticalCenter
                width: updateInfo.h / 1.5
                height: updateInfo.h / 3
                text: updatesDialog.kernel ? updatesDialog.versionText(deviceSelectComboBox.currentIndex === 0
                                              ? updatesDialog.kernel.currFirmwareVersion
                                              : updatesDialog.kernel.pdmCurrFirmwareVersion) : ""
                color: "#1a1a1a"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: updatesDialog._font
                font.capitalization: Font.AllUppercase
                font.pixelSize: Math.max(1, Math.floor(updateInfo.h / 4))
                wrapMode: Text.WordWrap
                clip: true
            }
            Rectangle {
                id: descriptionRect
                anchors.left: versionLabel.right
                anchors.leftMargin: updateInfo.margin
                anchors.verticalCenter: parent.verticalCenter
                width: updateInfo.d
                height: 0.8 * updateInfo.h
                color: "transparent"
                border.color: "lightgray"
                border.width: 2 * updatesDialog._scale
                radius: 0.05 * height

                Image {
                    source: "qrc:/VELMO/images/icons/list_left.svg"
                    width: 0.08 * updateInfo.h
                    height: width
                    fillMode: Image.PreserveAspectFit
                    anchors.horizontalCenter: flickArea.horizontalCenter
                    anchors.bottom: flickArea.top
                    rotation: 90
                }
                Image {
                    source: "qrc:/VELMO/images/icons/list_left.svg"
                    width: 0.08 * updateInfo.h
                    height: width
                    fillMode: Image.PreserveAspectFit
                    anchors.horizontalCenter: flickArea.horizontalCenter
                    anchors.top: flickArea.bottom
                    rotation: -90
                }
                Flickable {
                    id: flickArea
                    anchors.left: parent.left
                    anchors.leftMargin: 0.05 * updateInfo.d
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.88 * updateInfo.d
                    height: 0.76 * updateInfo.h
                    flickableDirection: Flickable.VerticalFlick
                    contentWidth: updateDescriptionLabel.width
                    contentHeight: updateDescriptionLabel.height
                    clip: true

                    TextEdit {
                        id: updateDescriptionLabel
                        width: 0.8 * updateInfo.d
                        readOnly: true
                        selectByMouse: false
                        textFormat: TextEdit.RichText
                        wrapMode: TextEdit.WordWrap
                        color: "#1a1a1a"
                        font.family: updatesDialog._font
                        font.pixelSize: Math.max(1, Math.floor(0.08 * updateInfo.h))
                    }
                }
            }
            MyComboBox {
                id: deviceSelectComboBox
                readonly property real rest: updateInfo.width - updateInfo.d
                anchors.left: parent.left
                anchors.leftMargin: 0.15 * rest
                anchors.bottom: parent.bottom
                anchors.bottomMargin: height / 3
                width: 0.7 * rest
                height: width / 5
                uppercase: false
                model: ListModel {
                    ListElement { text: "Velmo" }
                    ListElement { text: "PDM" }
                }
                enabled: updatesDialog.kernel !== null && updatesDialog.kernel.velmoStatus === 0
                currentIndex: !updatesDialog.kernel ? 0
                              : updatesDialog.kernel.velmoStatus === 0
                                ? (updatesDialog.parentDevice === VelmoEnums.Device_Velmo7 ? 0 : 1)
                                : ((updatesDialog.kernel.deviceId === VelmoEnums.Device_Velmo7
                                    || updatesDialog.kernel.deviceId === VelmoEnums.Device_Velmo7Boot) ? 0 : 1)
                onCurrentIndexChanged: updatesDialog.refreshModel()
            }
        }

        ListView {
            id: listOfUpdates
            anchors.top: updateInfo.bottom
            anchors.bottom: parent.bottom
            width: content.width
            clip: true
            model: workingModel
            cacheBuffer: 20 * AppStyle.basicRowHeight

            delegate: Rectangle {
                id: row
                required property int index
                required property string title
                required property string subTitle
                required property bool downloaded
                required property bool flashed
                required property string fileName
                required property string version

                readonly property real r: AppStyle.basicRowHeight
                readonly property real gap: (width - subTitleLabel.x - subTitleLabel.width - flashButton.width
                                             - downloadButton.width - deleteButton.width) / 4
                readonly property alias marker: marker
                readonly property alias downloadButton: downloadButton
                readonly property alias flashButton: flashButton
                readonly property alias deleteButton: deleteButton

                width: AppStyle.appWindowWidth > 0 ? AppStyle.appWindowWidth : listOfUpdates.width
                height: r
                color: "#F4F5F7"
                border.width: 1
                border.color: "lightGray"
                clip: true

                Text {
                    id: marker
                    width: 1.5 * row.r
                    height: row.r
                    color: "gray"
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    font.family: updatesDialog._font
                    font.capitalization: Font.AllUppercase
                    font.pixelSize: Math.max(1, Math.floor(row.r / 5))
                    wrapMode: Text.WordWrap
                    clip: true
                    Component.onCompleted: text = updatesDialog.releaseLabel(row.version)
                }
                Text {
                    id: titleLabel
                    anchors.left: marker.right
                    anchors.leftMargin: row.r / 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.28 * row.width
                    height: row.r / 2
                    text: row.title
                    color: "#1a1a1a"
                    verticalAlignment: Text.AlignVCenter
                    font.family: updatesDialog._font
                    font.capitalization: Font.AllUppercase
                    font.pixelSize: Math.max(1, Math.floor(row.r / 3.3))
                    wrapMode: Text.WordWrap
                    clip: true
                }
                Text {
                    id: subTitleLabel
                    anchors.left: titleLabel.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.75 * row.r
                    height: row.r / 2
                    text: row.subTitle
                    color: "gray"
                    verticalAlignment: Text.AlignVCenter
                    font.family: updatesDialog._font
                    font.capitalization: Font.AllUppercase
                    font.pixelSize: Math.max(1, Math.floor(row.r / 5))
                    wrapMode: Text.WordWrap
                    clip: true
                }
                BasicButton {
                    id: downloadButton
                    anchors.left: subTitleLabel.right
                    anchors.leftMargin: row.gap
                    anchors.verticalCenter: parent.verticalCenter
                    fontSize: 28 * updatesDialog._scale
                    text: row.downloaded ? "Загружено" : "Загрузить"
                    color: "#2385b2"
                    enabled: !row.downloaded
                    onClicked: updatesDialog.download(row.fileName, row.version)
                }
                BasicButton {
                    id: flashButton
                    anchors.left: downloadButton.right
                    anchors.leftMargin: row.gap
                    anchors.verticalCenter: parent.verticalCenter
                    fontSize: 28 * updatesDialog._scale
                    visible: row.downloaded || row.flashed
                    // Only a stored image can be installed.
                    enabled: row.downloaded
                    text: row.flashed ? "Установлено" : "Установить"
                    color: row.flashed ? "#67AA43" : "#454545"
                    onClicked: updatesDialog.install(row.fileName)
                }
                BasicButton {
                    id: deleteButton
                    anchors.left: flashButton.right
                    anchors.leftMargin: row.gap
                    anchors.verticalCenter: parent.verticalCenter
                    fontSize: 28 * updatesDialog._scale
                    visible: row.downloaded
                    text: "Удалить"
                    color: "#fc5a5a"
                    onClicked: updatesDialog.remove(row.fileName)
                }
            }
        }
    }
}
