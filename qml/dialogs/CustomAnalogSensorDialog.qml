pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The dash's own analog sensors: 20 calibrations, each a line y = a * x + b,
// a table of points (0-5 V, ohms, CAN values or position ranges) or a
// calibration made on an input. Each row edits its calibration through
// fields, at once; "Применить" sends the edits. The header's
// multimeter (shown while the dash is not offline) slides in a panel with
// what the dash reads on its analog inputs right now.
BasicDialog {
    id: customAnalogSensorsDialog

    // What the page edits. The settings stack pushes it without properties,
    // so both default to the window's own; a test may hand in others.
    property VelmoSettings dash: DevSettings.dash
    property VelmoKernel kernel: App.kernel
    // The window the overlays of the page are created on.
    property var window: App.window

    // Rows shown of the 32 calibrations the dash keeps.
    readonly property int rowCount: 20
    readonly property int tableRowHeight: Math.floor(AppStyle.basicRowHeight * 0.75)
    // The dash's pin description. It depends on the board version too, which
    // the kernel's property does not announce; so it is read again when that
    // version changes.
    readonly property var velmoDescription: kernel ? _descriptionFor(kernel.velmoBoardVer) : ({})
    // The raw-value panel waits for an answer.
    property bool rawWaiting: false

    readonly property string helpText: "В случае настройки отображения передач кпп\nвзамен буквенных символов в колонке результат нужно использовать данные цифры\nR = -1 или 11\nN = 0\nP = 10\nD = 12\nM = 13\n\nЕсли данные приходят по CAN и диапозоны не нужны, достаточно выставить отклонение равное нулю и прописать входные и выходные значения соответственно"

    property alias sensorsModel: sensorsModel
    property alias listOfCustomAnalogSensors: listOfCustomAnalogSensors
    property alias content: content
    property alias settingsPopUp: settingsPopUp
    property alias rawListModel: rawListModel
    property alias rawDataList: rawDataList
    property alias refreshRawBtn: refreshRawBtn
    property alias loadingIndicatorElement: loadingIndicatorElement
    property alias closeArea: closeArea

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/analog_white.svg"
    extraButton: kernel && kernel.velmoStatus !== 0 ? "qrc:/VELMO/images/icons/multimeter_white.svg" : ""

    function _descriptionFor(boardVersion) {
        return boardVersion >= 0 ? kernel.velmoDescription : ({})
    }

    // Builds the 20 rows anew from the settings: every table closes.
    function reloadAll() {
        sensorsModel.clear()
        for (var i = 0; i < rowCount; ++i)
            sensorsModel.append({ "calibration": i })
    }

    // Scrolls the list so that row idx starts at its top.
    function gotoIndex(idx) {
        scrollAnim.stop()
        var from = listOfCustomAnalogSensors.contentY
        listOfCustomAnalogSensors.positionViewAtIndex(idx, ListView.Beginning)
        var to = listOfCustomAnalogSensors.contentY
        listOfCustomAnalogSensors.contentY = from
        scrollAnim.from = from
        scrollAnim.to = to
        scrollAnim.start()
    }

    function showInfo(props) {
        return ScreenOpener.open("InfoDialog", window, props)
    }

    // The raw-value panel.
    function openRawPanel() {
        customBackButtonFunction = true
        settingsPopUp.isActive = true
        requestRawData()
    }
    function requestRawData() {
        rawWaiting = true
        if (kernel)
            kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetVelmoADCRawData, 0)
    }
    function customBackButtonAction() {
        endEdit()
        settingsPopUp.isActive = false
        customBackButtonFunction = false
    }
    // A reading's text: volts on the 0-5 V inputs (the first six), kilo-ohms
    // on the inputs with pull-up.
    function rawValueText(value, input) {
        if (input < 6)
            return (value / 1000).toFixed(2) + " В"
        if (value > 2200000)
            return "> 2 МОм"
        return (value / 1000).toFixed(2) + " кОм"
    }
    function rawDataRecieved(rawAdcData) {
        rawWaiting = false
        var inputs = velmoDescription ? velmoDescription["analogInputs"] : undefined
        var pins = inputs ? inputs["pin"] : undefined
        var names = inputs ? inputs["description"] : undefined
        if (!pins || !names || !rawAdcData || rawAdcData.length !== pins.length)
            return
        rawListModel.clear()
        for (var i = 0; i < pins.length; ++i) {
            rawListModel.append({ "dataValue": rawValueText(Number(rawAdcData[i]), i),
                                  "pinText": String(pins[i]), "inputDesc": String(names[i]) })
        }
    }

    dialogTitle.text: "Здесь можно добавить свои датчики"
    applyButtonRight.visible: dash !== null && dash.hasChanges

    Connections {
        target: customAnalogSensorsDialog.applyButtonRight
        function onClicked() {
            if (customAnalogSensorsDialog.kernel)
                customAnalogSensorsDialog.kernel.applyNewVelmoSettings()
        }
    }
    Connections {
        target: customAnalogSensorsDialog.extraButtonRight
        function onClicked() { customAnalogSensorsDialog.openRawPanel() }
    }
    Connections {
        target: customAnalogSensorsDialog.kernel
        ignoreUnknownSignals: true
        function onNewConfigDownloadedFromVelmo() { customAnalogSensorsDialog.reloadAll() }
        function onNewRawAdcDataRecievedFromVelmo(rawAdcData) { customAnalogSensorsDialog.rawDataRecieved(rawAdcData) }
    }

    Component.onCompleted: {
        for (var size = 2; size <= 32; ++size)
            tableSizes.append({ "text": String(size) })
        reloadAll()
    }

    // The table sizes a row offers: 2 to 32 points.
    ListModel { id: tableSizes }
    ListModel { id: sensorsModel }
    ListModel { id: rawListModel }

    Rectangle {
        id: content
        parent: customAnalogSensorsDialog.backgroundItem
        anchors.fill: parent
        color: settingsPopUp.isActive ? "#333" : "#F4F5F7"

        ListView {
            id: listOfCustomAnalogSensors
            anchors.fill: parent
            clip: true
            model: sensorsModel
            cacheBuffer: 50 * AppStyle.basicRowHeight
            enabled: !settingsPopUp.isActive
            interactive: !settingsPopUp.isActive

            NumberAnimation {
                id: scrollAnim
                target: listOfCustomAnalogSensors
                property: "contentY"
                duration: 400
                easing.type: Easing.Linear
            }

            // One calibration: its head line, and below it the table area.
            delegate: CustomAnalogRow {
                id: calibrationRow
                dash: customAnalogSensorsDialog.dash
                kernel: customAnalogSensorsDialog.kernel
                tableRowHeight: customAnalogSensorsDialog.tableRowHeight
                pageWidth: customAnalogSensorsDialog.width
                helpText: customAnalogSensorsDialog.helpText
                popUpActive: settingsPopUp.isActive
                sizesModel: tableSizes
                onInfoWanted: (props) => customAnalogSensorsDialog.showInfo(props)
                onTableShown: customAnalogSensorsDialog.gotoIndex(calibrationRow.index)
            }
        }
    }

    // The raw-value panel and, left of it, the area that closes it.
    MouseArea {
        id: closeArea
        z: 10
        x: 0
        y: 0
        width: customAnalogSensorsDialog.width - settingsPopUp.width
        height: customAnalogSensorsDialog.height
        visible: settingsPopUp.isActive
        onClicked: customAnalogSensorsDialog.customBackButtonAction()
    }

    Rectangle {
        id: settingsPopUp

        property bool isActive: false

        z: 11
        y: 0
        width: 650 * AppStyle.pixelScale
        height: customAnalogSensorsDialog.height
        x: isActive ? customAnalogSensorsDialog.width - width : customAnalogSensorsDialog.width
        visible: x < customAnalogSensorsDialog.width
        color: "#F4F5F7"

        Behavior on x { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }

        // Stops clicks reaching the page under the panel.
        MouseArea { anchors.fill: parent }

        Image {
            x: -width
            width: 15 * AppStyle.pixelScale
            height: parent.height
            source: "qrc:/VELMO/images/gradients/333333_transparent.svg"
            fillMode: Image.Stretch
            rotation: 180
            opacity: 0.25
            visible: settingsPopUp.isActive
        }

        BusyIndicator {
            id: loadingIndicatorElement
            anchors.centerIn: parent
            z: 1
            visible: customAnalogSensorsDialog.rawWaiting
            running: visible
        }

        // The shade along the list's bottom edge.
        Image {
            y: rawColumn.y + rawDataList.y + rawDataList.height
            width: parent.width
            height: 15 * AppStyle.pixelScale
            source: "qrc:/VELMO/images/gradients/333333_transparent_h.svg"
            fillMode: Image.Stretch
            rotation: 180
            opacity: 0.25
            visible: settingsPopUp.isActive
        }

        Column {
            id: rawColumn
            anchors.fill: parent
            topPadding: 15 * AppStyle.pixelScale
            bottomPadding: topPadding
            spacing: topPadding

            BasicLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Состояние аналоговых входов"
            }

            ListView {
                id: rawDataList
                readonly property real lineHeight: Math.floor(AppStyle.basicRowHeight / 2)
                width: settingsPopUp.width
                height: 0.8 * settingsPopUp.height
                clip: true
                model: rawListModel
                cacheBuffer: 50 * lineHeight
                opacity: customAnalogSensorsDialog.rawWaiting ? 0.2 : 1
                topMargin: rawHeader.height

                // The column titles, standing over the lines as they scroll.
                Rectangle {
                    id: rawHeader
                    parent: rawDataList
                    z: 2
                    width: rawDataList.width
                    height: 0.8 * rawDataList.lineHeight
                    color: "#d5d5d5"
                    MyRow {
                        anchors.fill: parent
                        BasicLabel {
                            width: rawDataList.width * 1.5 / 4
                            height: parent.height
                            text: "Вход"
                            font.pixelSize: Math.max(1, 0.9 * 0.4 * rawDataList.lineHeight)
                        }
                        BasicLabel {
                            width: rawDataList.width / 4
                            height: parent.height
                            text: "Пин"
                            font.pixelSize: Math.max(1, 0.9 * 0.4 * rawDataList.lineHeight)
                        }
                        BasicLabel {
                            width: rawDataList.width / 4
                            height: parent.height
                            text: "Состояние"
                            font.pixelSize: Math.max(1, 0.9 * 0.4 * rawDataList.lineHeight)
                        }
                    }
                }

                delegate: Rectangle {
                    id: outputListItem
                    required property string inputDesc
                    required property string pinText
                    required property string dataValue
                    width: rawDataList.width
                    height: rawDataList.lineHeight
                    color: "#F4F5F7"
                    border.width: 1
                    border.color: "#ecedef"

                    Image {
                        anchors.right: parent.right
                        width: 15 * AppStyle.pixelScale
                        height: parent.height
                        source: "qrc:/VELMO/images/shadows_gradients/F4F5F7.jpg"
                        fillMode: Image.Stretch
                        opacity: 0.1
                    }
                    MyRow {
                        anchors.fill: parent
                        BasicLabel {
                            width: rawDataList.width * 1.5 / 4
                            height: parent.height
                            text: outputListItem.inputDesc
                            font.pixelSize: Math.max(1, 0.4 * rawDataList.lineHeight)
                        }
                        BasicLabel {
                            width: rawDataList.width / 4
                            height: parent.height
                            text: outputListItem.pinText
                            font.pixelSize: Math.max(1, 0.4 * rawDataList.lineHeight)
                        }
                        BasicLabel {
                            width: rawDataList.width / 4
                            height: parent.height
                            text: outputListItem.dataValue
                            // "кОм" and "МОм" keep their letter case.
                            font.capitalization: Font.MixedCase
                            font.pixelSize: Math.max(1, 0.4 * rawDataList.lineHeight)
                        }
                    }
                }

            }

            BasicButton {
                id: refreshRawBtn
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Обновить"
                enabled: !customAnalogSensorsDialog.rawWaiting
                onClicked: customAnalogSensorsDialog.requestRawData()
            }
        }
    }
}
