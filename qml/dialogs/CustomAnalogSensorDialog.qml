pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The dash's own analog sensors: 20 calibrations, each a line y = a * x + b,
// a table of points (0-5 V, ohms, CAN values or position ranges) or a
// calibration made on an input. Edits go straight into the settings objects
// and raise their section's flag; "Применить" sends them. The header's
// multimeter (shown while the dash is not offline) slides in a panel with
// what the dash reads on its analog inputs right now.
BasicDialog {
    id: customAnalogSensorsDialog

    // What the page edits. The settings stack pushes it without properties,
    // so both default to the window's own; a test may hand in others.
    property VelmoSettings dash: DevSettings.dash
    property var kernel: App.kernel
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
            delegate: Rectangle {
                id: listBtn

                required property int index
                // The settings' object list is a type Qt 6.4's lint does not know.
                // (A row being taken down has no index any more.)
                readonly property TheCustomAnalogSensor thisSensor: customAnalogSensorsDialog.dash && index >= 0
                    ? customAnalogSensorsDialog.dash.customAnalogSensors[index] || null : null // qmllint disable type
                property bool tableHidden: true
                property bool inited: false
                readonly property string tableUnits: ({
                    "showVoltTableState": "милливольты",
                    "showOhmTableState": "омы",
                    "showCanTable": "Входное значение",
                    "showRangeTable": "омы, милливольты, другое.."
                })[state] || ""
                // A table size beyond the 32 points is shown and used as 32.
                readonly property int shownTableSize: Math.max(2, Math.min(32, Number(tableSizeField.value) || 0))
                readonly property bool hasTable: state === "showVoltTableState" || state === "showOhmTableState"
                                                 || state === "showCanTable" || state === "showRangeTable"
                readonly property bool tableOpen: hasTable && !tableHidden

                readonly property real rowH: AppStyle.basicRowHeight
                readonly property real leftGap: rowLabel.height * 2 / 1.5
                readonly property real shadowHeight: rowH / 8
                readonly property real tolLabelTextHeight: toleranceLbl.contentHeight
                readonly property real tolFieldGap: tolLabelTextHeight / 4
                readonly property real tableAreaHeight: 1.5 * rowH + customAnalogSensorsDialog.tableRowHeight * shownTableSize
                                                        + shadowHeight
                readonly property real toleranceAreaHeight: 2 * tolLabelTextHeight + toleranceField.height + 3 * tolFieldGap

                property alias rowLabel: rowLabel
                property alias sensorNameField: sensorNameField
                property alias sensorTypeCombo: sensorTypeCombo
                property alias sensorTableSizeCombo: sensorTableSizeCombo
                property alias linearAField: linearAField
                property alias linearBField: linearBField
                property alias toleranceField: toleranceField
                property alias showTable: showTable
                property alias helpButton: helpButton
                property alias infoLabel: infoLabel
                property alias sensorAnalogTable: sensorAnalogTable
                property alias sensorTableListModel: sensorTableListModel

                width: ListView.view ? ListView.view.width : 0
                height: !tableOpen ? rowH : (state === "showRangeTable" ? tableAreaHeight + toleranceAreaHeight
                                                                         : tableAreaHeight)
                clip: true
                color: sensorTypeCombo.currentIndex > 0 ? "#F4F5F7" : "#dedede"
                border.width: 1
                border.color: "lightGray"
                opacity: settingsPopUp.isActive ? 0 : 1
                state: stateOf(Number(typeField.value) || 0)

                Behavior on height { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
                Behavior on opacity { NumberAnimation { duration: 250 } }

                states: [
                    State { name: "disabledState" },
                    State { name: "linearState" },
                    State { name: "showVoltTableState" },
                    State { name: "showOhmTableState" },
                    State { name: "calibrateState" },
                    State { name: "showCanTable" },
                    State { name: "showRangeTable" }
                ]

                function stateOf(type) {
                    return ["disabledState", "linearState", "showVoltTableState", "showOhmTableState", "calibrateState",
                            "showCanTable", "showRangeTable"][type] || "disabledState"
                }

                // Whether the type may change to newType: a calibration that an
                // analog input uses keeps to its kind of input (0-5 V or
                // resistance) and cannot be removed. A refusal is told in an info
                // overlay.
                function changeSensorType(newType) {
                    if (!inited || !thisSensor)
                        return true
                    var prevType = Number(typeField.value)
                    var fromVolts = [1, 2, 4].indexOf(prevType) >= 0 && [0, 3, 5].indexOf(newType) >= 0
                    var fromOhms = [3, 5].indexOf(prevType) >= 0 && [0, 1, 2, 4].indexOf(newType) >= 0
                    if (!fromVolts && !fromOhms)
                        return true
                    var dash = customAnalogSensorsDialog.dash
                    var kernel = customAnalogSensorsDialog.kernel
                    if (!dash || !kernel)
                        return true
                    var ids = dash.getActiveSensorsList()
                    for (var i = 0; i < ids.length; ++i) {
                        var sensor = kernel.getSensor(ids[i])
                        if (!sensor || sensor.inputDataSource !== VelmoEnums.InputSourceCustomAnalog
                                || sensor.analogTableID !== index)
                            continue
                        var kinds = fromVolts ? "c '0-5В датчик' на 'термистор, варистор'"
                                              : "c 'термистор, варистор' на '0-5В датчик'"
                        customAnalogSensorsDialog.showInfo({
                            infoMessageText: "Аналоговый вход №" + sensor.inputSourceIndex
                                             + " уже использует этот датчик,\nнельзя удалить или сменить его тип\n" + kinds
                                             + "\nЧтобы изменить тип, освободите аналоговый вход"
                        })
                        return false
                    }
                    return true
                }

                // Refills the table lines from the sensor's points (the argument is
                // the row's index and is not needed).
                function reloadAnalogTableModel(inIndex) {
                    sensorTableListModel.clear()
                    if (!thisSensor)
                        return
                    var table = tableField.value
                    for (var ia = 0; ia < shownTableSize; ++ia)
                        sensorTableListModel.append({ "value": Number(table[ia][0]), "voltsOrOhms": Number(table[ia][1]) })
                }

                // One point's result (column 0) or input (column 1).
                function storePoint(point, column, number) {
                    if (!inited || !thisSensor || point < 0 || point >= 32)
                        return
                    var table = tableField.value
                    table[point][column] = number
                    tableField.edit(table)
                }

                Component.onCompleted: {
                    if (thisSensor && Number(tableSizeField.value) < 2)
                        tableSizeField.edit(2)
                    inited = true
                }

                SettingField { id: tableField; target: listBtn.thisSensor; property: "analogTable" }
                SettingField { id: tableSizeField; target: listBtn.thisSensor; property: "tableSize" }
                SettingField { id: typeField; target: listBtn.thisSensor; property: "sensorType" }
                ListModel { id: sensorTableListModel }

                BasicLabel {
                    id: rowLabel
                    x: listBtn.leftGap
                    y: (listBtn.rowH - height) / 2
                    height: listBtn.rowH / 2
                    // As wide as two digits in every row, so that row 10
                    // lines up with rows 1 to 9.
                    width: height
                    horizontalAlignment: Text.AlignRight
                    text: String(listBtn.index + 1)
                    color: "gray"
                    font.pixelSize: Math.max(1, height / 2)
                }

                SettingTextField {
                    id: sensorNameField
                    anchors.left: rowLabel.right
                    anchors.leftMargin: listBtn.leftGap / 2
                    y: (listBtn.rowH - height) / 2
                    width: listBtn.width / 6
                    height: sensorTypeCombo.height
                    maximumLength: 30
                    placeholderText: "без имени"
                    field: SettingField { target: listBtn.thisSensor; property: "name" }

                    Behavior on anchors.leftMargin { NumberAnimation { duration: 800; easing.type: Easing.OutElastic } }
                }

                SettingCombo {
                    id: sensorTypeCombo
                    anchors.left: sensorNameField.right
                    anchors.leftMargin: listBtn.leftGap / 2
                    y: (listBtn.rowH - height) / 2
                    width: listBtn.width / 4
                    height: width / 6
                    values: [0, 1, 2, 3, 4, 5, 6]
                    acceptChoice: listBtn.changeSensorType
                    field: SettingField { target: listBtn.thisSensor; property: "sensorType" }
                    model: ListModel {
                        ListElement { text: "-----" }
                        ListElement { text: "Функция, линейная, 0-5 вольт" }
                        ListElement { text: "Таблица, 0-5 вольт" }
                        ListElement { text: "Таблица, Омы(Термистор, Варистор)" }
                        ListElement { text: "Ручная калибровка 0-100%" }
                        ListElement { text: "Данные CAN Bus" }
                        ListElement { text: "Датчик положения(КПП, Триммер, CAN Bus и т.д.)" }
                    }
                }

                // y = a * x + b
                Row {
                    id: linear
                    readonly property real fontSize: Math.max(1, sensorNameField.height / 2)
                    anchors.left: sensorTypeCombo.right
                    anchors.leftMargin: listBtn.leftGap / 2
                    anchors.right: parent.right
                    anchors.rightMargin: listBtn.leftGap / 2
                    y: (listBtn.rowH - height) / 2
                    height: sensorNameField.height
                    spacing: listBtn.leftGap / 4
                    visible: listBtn.state === "linearState"

                    BasicLabel {
                        text: "y = a * x + b"
                        color: "gray"
                        height: parent.height
                        font.pixelSize: linear.fontSize
                    }
                    BasicLabel {
                        text: "a = "
                        color: "gray"
                        height: parent.height
                        font.pixelSize: linear.fontSize
                    }
                    SettingFloatField {
                        id: linearAField
                        width: linear.width / 5
                        height: parent.height
                        placeholderText: "A"
                        field: SettingField { target: listBtn.thisSensor; property: "linearA" }
                    }
                    BasicLabel {
                        text: "b = "
                        color: "gray"
                        height: parent.height
                        font.pixelSize: linear.fontSize
                    }
                    SettingFloatField {
                        id: linearBField
                        width: linear.width / 5
                        height: parent.height
                        placeholderText: "B"
                        field: SettingField { target: listBtn.thisSensor; property: "linearB" }
                    }
                }

                BasicButton {
                    id: showTable
                    anchors.left: sensorTypeCombo.right
                    anchors.leftMargin: listBtn.leftGap / 2
                    y: (listBtn.rowH - height) / 2
                    height: sensorTypeCombo.height
                    text: "таблица"
                    color: "#2385b2"
                    fontSize: 27 * AppStyle.pixelScale
                    visible: opacity > 0
                    opacity: listBtn.hasTable ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 500 } }
                    onClicked: {
                        listBtn.tableHidden = !listBtn.tableHidden
                        if (!listBtn.tableHidden) {
                            listBtn.reloadAnalogTableModel(listBtn.index)
                            customAnalogSensorsDialog.gotoIndex(listBtn.index)
                        }
                    }
                }

                BasicLabel {
                    id: infoLabel
                    readonly property bool isNote: listBtn.state === "calibrateState"
                    x: sensorTypeCombo.x + sensorTypeCombo.width
                       + (isNote ? listBtn.leftGap / 2 : listBtn.leftGap + showTable.width)
                    y: (listBtn.rowH - height) / 2
                    width: Math.max(0, listBtn.width - x - listBtn.leftGap / 2)
                    height: listBtn.rowH
                    color: "gray"
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: Math.max(1, 18 * AppStyle.pixelScale)
                    text: isNote ? "Калибровку можно провести после назначения\nна физический вход, в окне настройки показателей.\nВнимание! 5В входы не имеют внутренней подтяжки"
                                 : "Размер\nтаблицы:"
                    visible: opacity > 0
                    opacity: isNote || listBtn.tableOpen ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 500 } }
                }

                MyComboBox {
                    id: sensorTableSizeCombo
                    x: infoLabel.x + infoLabel.contentWidth + listBtn.leftGap / 2
                    y: (listBtn.rowH - height) / 2
                    width: listBtn.width / 12
                    height: width / 2
                    comboColor: "gray"
                    model: tableSizes
                    // Sizes above 32 are shown as 32.
                    currentIndex: listBtn.shownTableSize - 2
                    visible: opacity > 0
                    opacity: listBtn.tableOpen ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 500 } }
                    onActivated: function(index) {
                        if (!listBtn.inited)
                            return
                        tableSizeField.edit(index + 2)
                        currentIndex = Qt.binding(function() { return listBtn.shownTableSize - 2 })
                        listBtn.reloadAnalogTableModel(listBtn.index)
                    }
                    Component.onCompleted: enabled = true
                }

                Image {
                    id: tableShadow
                    y: listBtn.rowH
                    width: listBtn.width
                    height: listBtn.shadowHeight
                    source: "qrc:/VELMO/images/gradients/333333_transparent_h.svg"
                    fillMode: Image.Stretch
                    opacity: 0.1
                    visible: listBtn.tableOpen
                }

                // The allowed deviation of a position sensor's ranges.
                BasicLabel {
                    id: toleranceLbl
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: listBtn.rowH + listBtn.shadowHeight + listBtn.tolFieldGap
                    height: 0.03 * customAnalogSensorsDialog.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Допустимое отклонение"
                    color: "gray"
                    font.pixelSize: Math.max(1, height / 2)
                    visible: toleranceField.visible
                }
                SettingIntField {
                    id: toleranceField
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: toleranceLbl.bottom
                    anchors.topMargin: listBtn.tolFieldGap
                    width: listBtn.width / 6
                    height: customAnalogSensorsDialog.tableRowHeight
                    visible: listBtn.state === "showRangeTable" && listBtn.tableOpen
                    field: SettingField { target: listBtn.thisSensor; property: "rangeTolerance" }
                }
                BasicButton {
                    id: helpButton
                    anchors.left: toleranceField.right
                    anchors.leftMargin: 30 * AppStyle.pixelScale
                    anchors.verticalCenter: toleranceField.verticalCenter
                    height: toleranceField.height
                    color: "#333"
                    text: "справка по кпп"
                    icon.source: "qrc:/VELMO/images/icons/information.svg"
                    visible: toleranceField.visible
                    onClicked: customAnalogSensorsDialog.showInfo({ infoMessageText: customAnalogSensorsDialog.helpText,
                                                                      busyTimeout: 60000, ignoreHideBusy: true })
                }

                // Column headers over the table.
                BasicLabel {
                    id: resultHeader
                    anchors.right: parent.horizontalCenter
                    anchors.rightMargin: customAnalogSensorsDialog.tableRowHeight / 2
                    anchors.bottom: sensorAnalogTable.top
                    height: 0.03 * customAnalogSensorsDialog.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Результат"
                    color: "gray"
                    font.pixelSize: Math.max(1, height / 2)
                    visible: sensorAnalogTable.visible
                }
                BasicLabel {
                    id: unitsHeader
                    anchors.left: parent.horizontalCenter
                    anchors.leftMargin: customAnalogSensorsDialog.tableRowHeight / 2
                    anchors.bottom: sensorAnalogTable.top
                    height: 0.03 * customAnalogSensorsDialog.width
                    horizontalAlignment: Text.AlignHCenter
                    text: listBtn.tableUnits
                    color: "gray"
                    font.pixelSize: Math.max(1, height / 2)
                    visible: sensorAnalogTable.visible
                }

                // The calibration points: result and input of each.
                ListView {
                    id: sensorAnalogTable
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: customAnalogSensorsDialog.tableRowHeight / 4
                    width: 0.8 * listBtn.width
                    height: customAnalogSensorsDialog.tableRowHeight * count
                    interactive: false
                    visible: listBtn.tableOpen
                    model: sensorTableListModel
                    delegate: Item {
                        id: pointLine

                        required property int index
                        required property real value
                        required property real voltsOrOhms
                        property bool inited: false
                        // The input column's bound: millivolts of a 0-5 V input, else
                        // any whole number up to 999999.
                        readonly property int inputTop: listBtn.state === "showVoltTableState" ? 5000 : 999999

                        property alias valueField: valueField
                        property alias voltsOrOhmsField: voltsOrOhmsField
                        property alias rangeLabel: rangeLabel

                        x: (sensorAnalogTable.width - width) / 2
                        width: sensorAnalogTable.width / 2
                        height: customAnalogSensorsDialog.tableRowHeight

                        Component.onCompleted: {
                            valueField.writeValueText()
                            inited = true
                        }

                        FloatTextField {
                            id: valueField
                            anchors.right: voltsOrOhmsField.left
                            anchors.rightMargin: height
                            anchors.verticalCenter: parent.verticalCenter
                            width: pointLine.width / 3
                            height: 0.8 * pointLine.height
                            floatFrom: -9999
                            floatTo: 9999
                            floatValue: pointLine.value
                            placeholderText: "значение"
                            enabled: pointLine.inited
                            onValidFloatEntered: listBtn.storePoint(pointLine.index, 0, floatValue)
                        }
                        BasicLabel {
                            anchors.left: valueField.right
                            anchors.right: voltsOrOhmsField.left
                            anchors.verticalCenter: parent.verticalCenter
                            height: valueField.height
                            horizontalAlignment: Text.AlignHCenter
                            text: String(pointLine.index + 1)
                            color: "gray"
                            font.pixelSize: Math.max(1, height / 3)
                        }
                        MyTextField {
                            id: voltsOrOhmsField
                            anchors.right: parent.right
                            anchors.rightMargin: (pointLine.width - 2 * width - height) / 2
                            anchors.verticalCenter: parent.verticalCenter
                            width: pointLine.width / 3
                            height: 0.8 * pointLine.height
                            text: String(pointLine.voltsOrOhms)
                            placeholderText: listBtn.tableUnits
                            validator: IntValidator { bottom: 0; top: pointLine.inputTop }
                            inputMethodHints: Qt.platform.os === "ios" ? Qt.ImhPreferNumbers : Qt.ImhFormattedNumbersOnly
                            color: acceptableInput ? "#1a1a1a" : "red"
                            backColor: text.length > 0 ? "white" : "#ff7f7f"
                            borderColor: activeFocus ? (acceptableInput ? "lightGreen" : "red") : AppStyle.borderColor
                            onTextChanged: {
                                if (pointLine.inited && acceptableInput)
                                    listBtn.storePoint(pointLine.index, 1, parseInt(text, 10))
                            }
                        }
                        BasicLabel {
                            id: rangeLabel
                            readonly property int input: parseInt(voltsOrOhmsField.text, 10)
                            readonly property int tolerance: toleranceField.intValue
                            anchors.left: voltsOrOhmsField.right
                            anchors.leftMargin: 20 * AppStyle.pixelScale
                            anchors.verticalCenter: voltsOrOhmsField.verticalCenter
                            height: 0.03 * customAnalogSensorsDialog.width
                            horizontalAlignment: Text.AlignHCenter
                            color: "gray"
                            font.pixelSize: Math.max(1, height / 2)
                            // Nothing while the field holds no number.
                            text: isNaN(input) ? "" : "Диапазон от " + (input - tolerance) + " до " + (input + tolerance)
                            visible: toleranceField.visible && tolerance > 0
                        }
                    }
                }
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
