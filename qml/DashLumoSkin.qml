pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The dash's home screen: the face of the dash's current screen mode, the
// +/- buttons that change the current mode's cell count, and the Wi-Fi,
// serial number and version labels along the bottom edge. While shown it is
// App.facePreview, whose skin and mode the faces follow.
StackView {
    id: dashLumoSkinStack
    anchors.fill: parent

    property int currMode: 0
    readonly property int currModeCellsCountIndex: currMode + VelmoEnums.Mode_0_CellsCount
    // The skin whose cells the faces show: the kernel's current skin, which
    // the sensor picker and the +/- buttons edit (skin 0 when the current
    // skin has no row).
    readonly property int thisSkinNum: App.kernel.curSkinNum >= 0 && App.kernel.curSkinNum < 10
                                       ? App.kernel.curSkinNum : 0

    readonly property real _s: AppStyle.pixelScale
    // Where the current face's lamps begin, down from the top of the preview
    // (its height while no face shows lamps): the window's link banner rests
    // above them.
    readonly property real lampsTop: {
        var face = currentItem
        var kids = face ? face.children : []
        for (var i = 0; i < kids.length; ++i) {
            var header = kids[i]
            if (header.objectName === "dashLumoHeader")
                return header.mapToItem(dashLumoSkinStack, 0, Number(header["lampsTop"])).y
        }
        return height
    }

    // The current mode's cell count of the current skin, -1 when the skin or
    // the mode has no cell-count entry (nothing may be written then).
    function _storedCount() {
        var skin = App.kernel.curSkinNum
        if (skin < 0 || skin > 9 || currMode < 0 || currMode > 9)
            return -1
        var rows = DevSettings.dash ? DevSettings.dash.commonSettings.skinsSettings : undefined
        var row = rows ? rows[skin] : undefined
        return row ? Number(row[currModeCellsCountIndex]) : -1
    }
    function _store(count) {
        if (count >= 0)
            App.kernel.saveNewSkinSettings(currModeCellsCountIndex, count)
    }

    // The face documents by screen mode; a face's document is loaded when
    // its mode is first shown.
    readonly property var _faceDocuments: ["DashLumoMain.qml", "DashLumoRound.qml", "DashLumoTable.qml",
                                           "DashLumoPeaks.qml", "DashLumoRazgon.qml"]

    function currSkinModeChanged(modeIndex) {
        var face = Qt.resolvedUrl(_faceDocuments[modeIndex >= 1 && modeIndex <= 4 ? modeIndex : 0])
        if (depth === 0)
            push(face)
        else
            replace(face)
        currMode = modeIndex
        if (App.window.mainMenu.listButton)
            App.window.mainMenu.listButton.title = "Режим " + (modeIndex + 1)
    }
    function list_right_clicked() {
        var n = _storedCount()
        if (n >= 0)
            _store(n + 1)
    }
    function list_left_clicked() {
        var n = _storedCount()
        if (n >= 0)
            _store(n - 1)
    }
    function table_plus_clicked() {
        var n = _storedCount()
        if (n >= 0)
            _store(n === 6 ? 8 : n === 8 ? 12 : (n === 12 || n === 15) ? 15 : 12)
    }
    function table_minus_clicked() {
        var n = _storedCount()
        if (n >= 0)
            _store(n === 6 || n === 8 ? 6 : n === 12 ? 8 : n === 15 ? 12 : 12)
    }

    BasicLabel {
        objectName: "wifiLabel"
        anchors.right: serialNumLbl.left
        anchors.rightMargin: 17 * dashLumoSkinStack._s
        anchors.bottom: parent.bottom
        z: 999
        color: "white"
        font.pixelSize: 17 * dashLumoSkinStack._s
        text: "WIFI SSID: " + App.window.wifi_device_name
        visible: App.window.wifi_device_name !== ""
    }
    BasicLabel {
        id: serialNumLbl
        objectName: "serialNumLbl"
        anchors.right: clientVerLabel.left
        anchors.rightMargin: 17 * dashLumoSkinStack._s
        anchors.bottom: parent.bottom
        z: 999
        color: "white"
        font.pixelSize: 17 * dashLumoSkinStack._s
        text: "серийный номер Velmo: " + App.kernel.velmoSerialNum
        visible: text !== "серийный номер Velmo: 0"
    }
    BasicLabel {
        id: clientVerLabel
        objectName: "clientVerLabel"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: contentWidth
        z: 999
        color: "white"
        font.pixelSize: 17 * dashLumoSkinStack._s
        text: "версия клиента: v" + App.kernel.velmoClientVersion
    }

    Repeater {
        id: buttons
        objectName: "plusMinusButtons"
        model: 2
        delegate: Item {
            id: plus_minus_buttons
            required property int index
            readonly property bool isPlus: index === 0
            readonly property int cellsCount: {
                var rows = DevSettings.dash ? DevSettings.dash.commonSettings.skinsSettings : undefined
                var skin = App.kernel.curSkinNum
                var row = rows && skin >= 0 && skin < 10 ? rows[skin] : undefined
                return row ? Number(row[dashLumoSkinStack.currModeCellsCountIndex]) : 0
            }
            readonly property bool isListMode: dashLumoSkinStack.currMode === 0 || dashLumoSkinStack.currMode === 1
            objectName: isPlus ? "plusButton" : "minusButton"
            parent: dashLumoSkinStack
            width: 100 * dashLumoSkinStack._s
            height: 179 * dashLumoSkinStack._s
            x: isPlus ? dashLumoSkinStack.width - width : 0
            y: dashLumoSkinStack.height - 0.8 * height
            z: 10
            visible: dashLumoSkinStack.currMode === 4 ? false
                     : isListMode ? (isPlus ? cellsCount < 6 : cellsCount > 2)
                                  : (isPlus ? cellsCount < 15 : cellsCount > 6)

            function click() {
                if (isListMode) {
                    if (isPlus) dashLumoSkinStack.list_right_clicked()
                    else dashLumoSkinStack.list_left_clicked()
                } else {
                    if (isPlus) dashLumoSkinStack.table_plus_clicked()
                    else dashLumoSkinStack.table_minus_clicked()
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: plus_minus_buttons.click()
            }
            Rectangle {
                width: parent.width
                height: width
                radius: width / 2
                color: "black"
                border.width: 5 * dashLumoSkinStack._s
                border.color: "white"
                opacity: 0.5
                anchors.centerIn: imgBtn
            }
            Image {
                id: imgBtn
                objectName: "imgBtn"
                source: plus_minus_buttons.isPlus ? "qrc:/VELMO/images/icons/plus.svg" : "qrc:/VELMO/images/icons/minus.svg"
                sourceSize.width: 50 * dashLumoSkinStack._s
                sourceSize.height: (plus_minus_buttons.isPlus ? 50 : 14.72) * dashLumoSkinStack._s
                width: sourceSize.width
                height: sourceSize.height
                x: plus_minus_buttons.isPlus ? parent.width - width - 25 * dashLumoSkinStack._s : 25 * dashLumoSkinStack._s
                y: (parent.height - height) / 3
            }
        }
    }

    // The kernel this preview follows (the one of its start).
    property VelmoKernel _kernel: null
    Component.onCompleted: {
        App.facePreview = dashLumoSkinStack
        App.previewSkin = Qt.binding(function() { return dashLumoSkinStack.thisSkinNum })
        App.previewMode = Qt.binding(function() { return dashLumoSkinStack.currMode })
        _kernel = App.kernel
        _kernel.skinModeChanged.connect(currSkinModeChanged)
        currSkinModeChanged(_kernel.curSkinMode)
    }
    Component.onDestruction: {
        if (App.facePreview === dashLumoSkinStack) {
            App.facePreview = null
            App.previewSkin = 0
            App.previewMode = 0
        }
        if (_kernel)
            _kernel.skinModeChanged.disconnect(currSkinModeChanged)
    }
}
