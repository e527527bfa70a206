pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// One custom analog calibration of the page's list: its head line (name,
// type, the line's factors or the table's size) and below it the table area.
// Edits go straight into the calibration through its fields.
Rectangle {
    id: listBtn

    required property int index
    // What the row edits, and the page's measures.
    property VelmoSettings dash: null
    property VelmoKernel kernel: null
    property int tableRowHeight: 40
    property real pageWidth: 0
    property string helpText: ""
    // The table sizes the row offers.
    property ListModel sizesModel: null
    // The raw-value panel covers the list.
    property bool popUpActive: false

    // An info overlay to show (its properties).
    signal infoWanted(var props)
    // The table opened: the page scrolls the row into view.
    signal tableShown()
    // The settings' object list is a type Qt 6.4's lint does not know.
    // (A row being taken down has no index any more.)
    readonly property TheCustomAnalogSensor thisSensor: listBtn.dash && index >= 0
        // Qt 6.4's lint has no type for the C++ list QList<TheCustomAnalogSensor*> (customAnalogSensors).
        ? listBtn.dash.customAnalogSensors[index] || null : null // qmllint disable type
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
    readonly property real tableAreaHeight: 1.5 * rowH + listBtn.tableRowHeight * shownTableSize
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
    opacity: listBtn.popUpActive ? 0 : 1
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
        var dash = listBtn.dash
        var kernel = listBtn.kernel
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
            listBtn.infoWanted({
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
                listBtn.tableShown()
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
        model: listBtn.sizesModel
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
        height: 0.03 * listBtn.pageWidth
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
        height: listBtn.tableRowHeight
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
        onClicked: listBtn.infoWanted({ infoMessageText: listBtn.helpText,
                                                          busyTimeout: 60000, ignoreHideBusy: true })
    }

    // Column headers over the table.
    BasicLabel {
        id: resultHeader
        anchors.right: parent.horizontalCenter
        anchors.rightMargin: listBtn.tableRowHeight / 2
        anchors.bottom: sensorAnalogTable.top
        height: 0.03 * listBtn.pageWidth
        horizontalAlignment: Text.AlignHCenter
        text: "Результат"
        color: "gray"
        font.pixelSize: Math.max(1, height / 2)
        visible: sensorAnalogTable.visible
    }
    BasicLabel {
        id: unitsHeader
        anchors.left: parent.horizontalCenter
        anchors.leftMargin: listBtn.tableRowHeight / 2
        anchors.bottom: sensorAnalogTable.top
        height: 0.03 * listBtn.pageWidth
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
        anchors.bottomMargin: listBtn.tableRowHeight / 4
        width: 0.8 * listBtn.width
        height: listBtn.tableRowHeight * count
        interactive: false
        visible: listBtn.tableOpen
        model: sensorTableListModel
        delegate: CustomAnalogPoint {
            rowHeight: listBtn.tableRowHeight
            pageWidth: listBtn.pageWidth
            inputTop: listBtn.state === "showVoltTableState" ? 5000 : 999999
            units: listBtn.tableUnits
            tolerance: toleranceField.intValue
            toleranceShown: toleranceField.visible
            onStored: (point, column, number) => listBtn.storePoint(point, column, number)
        }
    }
}
