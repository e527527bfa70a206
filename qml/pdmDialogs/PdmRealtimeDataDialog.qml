pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "pdmRealtimeRules.js" as Rules

// The page reaches the window, its kernel and its helpers through App.

// The power module's live data: temperature, total current and battery
// voltage in the header; outputs, inputs, global functions and counters, and
// the CAN data the module receives in four tables. While the page exists it
// keeps the module's live stream running (the root window's restart timer
// asks again when it falls silent) and veils the tables while no message
// arrives; closing it stops the stream. It edits nothing.
BasicDialog {
    id: page

    readonly property real listItemFontSize: 20 * AppStyle.pixelScale
    readonly property real headerItemFontSize: 0.9 * listItemFontSize
    readonly property real rowHeight: 45 * AppStyle.pixelScale
    property PdmRealtimeData pdmRealtimeData: App.kernel.pdmRealtimeData
    property var pdmDescription: App.kernel.pdmDescription
    property bool inited: false
    readonly property bool hasChanges: false
    property bool isOnline: false
    // Raised on every link-state change: the live values are read again then
    // (a zeroing before a start or stop command comes without a signal).
    property int liveStamp: 0

    readonly property alias outputsModel: outputsModel
    readonly property alias inputsModel: inputsModel
    readonly property alias globalFunctionsModel: globalFunctionsModel
    readonly property alias canDataModel: canDataModel
    readonly property alias pdmDataModel: pdmDataModel
    readonly property alias emptyModel: emptyModel
    readonly property alias listOfOutputs: listOfOutputs
    readonly property alias listOfInputs: listOfInputs
    readonly property alias listOfGlobalFunctions: listOfGlobalFunctions
    readonly property alias listCanDataFunctions: listCanDataFunctions
    readonly property alias pdmDataHeader: pdmDataHeader
    readonly property alias pdmDataCells: pdmDataCells
    readonly property alias offlineVeil: offlineVeil
    readonly property alias onlineTimer: onlineTimer

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/speed_white.svg"
    applyButtonRight.visible: false

    // value / divisor with one decimal, a half rounded up.
    function oneDecimal(value, divisor) {
        return (Math.round(Number(value) / divisor * 10) / 10).toFixed(1)
    }

    // The live values; a binding that reads them through live(liveStamp)
    // is evaluated again on every message and every link-state change.
    function live(stamp) {
        return pdmRealtimeData
    }

    // The text of a header value (a row of pdmDataModel).
    function headerValueText(idd, field, units, data) {
        var value = data ? data[field] : 0
        if (idd === VelmoEnums.PdmData_BattVoltage)
            return oneDecimal(value, 1000) + units
        if (idd === VelmoEnums.PdmData_TotalCurrent)
            return oneDecimal(value, 100) + units
        return String(Math.round(Number(value))) + units
    }

    function bitSet(mask, bit) { return Rules.bitSet(mask, bit) }

    function listEntry(list, index) {
        return list && index >= 0 && index < list.length ? Number(list[index]) : 0
    }

    function fill(model, rows) {
        for (var i = 0; i < rows.length; ++i)
            model.append(typeof rows[i] === "number" ? { idd: rows[i] } : rows[i])
    }

    function updateAll() {
        inited = false
        listOfOutputs.model = emptyModel
        listOfInputs.model = emptyModel
        listOfGlobalFunctions.model = emptyModel
        inputsModel.clear()
        outputsModel.clear()
        pdmDataModel.clear()
        globalFunctionsModel.clear()
        canDataModel.clear()

        var pdm = DevSettings.pdm
        // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions).
        var functions = pdm ? pdm.functions : [] // qmllint disable type
        var slots = Math.min(MyDefines.max_PDM_FUNCTIONS_COUNT, functions.length)

        fill(canDataModel, Rules.canRows(pdm, functions, slots, DevSettings.dash ? DevSettings.dash.sensors : [], {
            velmo: VelmoEnums.ChannelType_VelmoCanSensorsData, ecu: VelmoEnums.ChannelType_ECU_CanData,
            digital: VelmoEnums.ChannelType_CanbusDigitalInput, analog: VelmoEnums.ChannelType_CanbusInData,
            internalBit: VelmoEnums.FunctionIsInternal
        }))
        listCanDataFunctions.model = canDataModel
        fill(globalFunctionsModel, Rules.functionRows(functions, slots, VelmoEnums.FunctionIsGlobal,
                                                      VelmoEnums.FunctionIsCounter))

        pdmDataModel.append({ pdmDataName: "Температура", idd: VelmoEnums.PdmData_InternalTemp,
                              pdmDataValue: "boardTemperature", units: "С" })
        pdmDataModel.append({ pdmDataName: "Общий ток", idd: VelmoEnums.PdmData_TotalCurrent,
                              pdmDataValue: "totalCurrent", units: "А" })
        pdmDataModel.append({ pdmDataName: "Напряжение", idd: VelmoEnums.PdmData_BattVoltage,
                              pdmDataValue: "battVoltage", units: "В" })

        var description = App.window.pdmDescription || {}
        fill(inputsModel, Rules.namedFirst(Number(description.inputsCount) || 0, pdm ? pdm.inputs : [], "inputName"))
        fill(outputsModel, Rules.namedFirst(Number(description.outputsCount) || 0, pdm ? pdm.outputs : [], "outputName"))

        listOfOutputs.model = outputsModel
        listOfInputs.model = inputsModel
        listOfGlobalFunctions.model = globalFunctionsModel
        inited = true
    }

    function statusChanged() {
        liveStamp++
        var status = App.kernel.velmoStatus
        if (!isOnline && status === 1) {
            App.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1)
            if (!App.window.pdmStartRealtimeTimer.running)
                App.window.pdmStartRealtimeTimer.start()
        } else if (isOnline && status === 0) {
            isOnline = false
            App.window.pdmStartRealtimeTimer.stop()
        }
    }

    function restartTimer() {
        isOnline = true
        onlineTimer.restart()
        App.window.pdmStartRealtimeTimer.restart()
        App.window.pdmStartRealtimeTimer.errors = 0
    }

    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { page.updateAll() }
        function onVelmoStatusChangedSignal() { page.statusChanged() }
        function onNewPdmRealtimeDataRecieved() { page.restartTimer() }
    }
    Connections {
        target: App.window
        function onApplicationActive() { page.statusChanged() }
    }

    Timer {
        id: onlineTimer
        interval: 500
        repeat: true
        running: true
        onTriggered: page.isOnline = false
    }

    Component.onCompleted: {
        dialogTitle.text = "Текущее состояние PDM"
        App.kernel.isPdmRealtimeModeOn = true
        updateAll()
    }
    Component.onDestruction: {
        App.kernel.isPdmRealtimeModeOn = false
        App.window.pdmStartRealtimeTimer.stop()
        if (App.kernel.velmoStatus === 1)
            App.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 0)
    }

    ListModel { id: outputsModel }
    ListModel { id: inputsModel }
    ListModel { id: globalFunctionsModel }
    ListModel { id: canDataModel }
    ListModel { id: pdmDataModel }
    ListModel { id: emptyModel }

    // Header values: temperature and total current, then voltage.
    Item {
        id: pdmDataHeader
        parent: page.header
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: parent.width / 2
        height: parent.height * 0.95

        Grid {
            anchors.fill: parent
            rows: 2
            columns: 2
            horizontalItemAlignment: Grid.AlignHCenter

            Repeater {
                id: pdmDataCells
                model: pdmDataModel
                delegate: MyRow {
                    id: valueCell
                    required property string pdmDataName
                    required property int idd
                    required property string pdmDataValue
                    required property string units
                    readonly property alias valueLabel: valueLabel
                    width: (pdmDataHeader.width - 0.2 * pdmDataHeader.width) / 2
                    height: (pdmDataHeader.height - 0.05 * pdmDataHeader.height) / 2
                    rightPadding: leftPadding / 2
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 11 / 1.5
                        font.pixelSize: page.listItemFontSize
                        color: "white"
                        text: valueCell.pdmDataName
                    }
                    BasicLabel {
                        id: valueLabel
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 4 / 1.5
                        font.pixelSize: page.listItemFontSize
                        color: "white"
                        text: page.headerValueText(valueCell.idd, valueCell.pdmDataValue, valueCell.units,
                                                   page.live(page.liveStamp))
                    }
                }
            }
        }
    }

    Rectangle {
        id: content
        parent: page.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        // Outputs: name, pin, current, state lamp, load bar.
        ListView {
            id: listOfOutputs
            x: 0
            width: content.width * 0.48
            height: content.height
            clip: true
            cacheBuffer: 50 * page.rowHeight
            topMargin: 0.85 * page.rowHeight
            delegate: PdmRealtimeOutputRow {
                monitor: page
                width: listOfOutputs.width
            }
        }
        PdmRealtimeListHeader {
            list: listOfOutputs
            shaded: true
            PdmRealtimeHeaderCell { monitor: page; span: 15; text: "Выход PDM" }
            PdmRealtimeHeaderCell { monitor: page; span: 9; text: "Пин" }
            PdmRealtimeHeaderCell { monitor: page; span: 5; text: "Ток" }
            PdmRealtimeHeaderCell { monitor: page; span: 5; horizontalAlignment: Text.AlignHCenter; text: "Сост." }
            PdmRealtimeHeaderCell { monitor: page; span: 6; horizontalAlignment: Text.AlignHCenter; text: "Загрузка" }
        }

        // Inputs: name, pin, state lamp.
        ListView {
            id: listOfInputs
            x: listOfOutputs.width
            width: content.width * 0.27
            height: content.height
            clip: true
            cacheBuffer: 50 * page.rowHeight
            topMargin: 0.85 * page.rowHeight
            delegate: PdmRealtimeInputRow {
                monitor: page
                width: listOfInputs.width
            }
        }
        PdmRealtimeListHeader {
            list: listOfInputs
            shaded: true
            padding: 20 * AppStyle.pixelScale
            PdmRealtimeHeaderCell { monitor: page; span: 15; text: "Вход PDM" }
            PdmRealtimeHeaderCell { monitor: page; span: 3; text: "Пин" }
            PdmRealtimeHeaderCell { monitor: page; span: 7; horizontalAlignment: Text.AlignHCenter; text: "Сост." }
        }

        // Global functions and counters.
        ListView {
            id: listOfGlobalFunctions
            width: content.width - listOfInputs.width - listOfOutputs.width
            x: content.width - width
            y: 0
            height: content.height / 2
            clip: true
            cacheBuffer: 50 * page.rowHeight
            topMargin: 0.85 * page.rowHeight
            model: globalFunctionsModel
            delegate: PdmRealtimeFunctionRow {
                monitor: page
                width: listOfGlobalFunctions.width
            }
        }
        PdmRealtimeListHeader {
            list: listOfGlobalFunctions
            padding: 20 * AppStyle.pixelScale
            PdmRealtimeHeaderCell { monitor: page; span: 15; text: "Условия/Счетчики" }
            PdmRealtimeHeaderCell { monitor: page; span: 5; text: "Сост." }
        }

        // CAN data: the dash, the ECU and its sensors, CAN inputs.
        ListView {
            id: listCanDataFunctions
            width: content.width - listOfInputs.width - listOfOutputs.width
            height: content.height / 2
            x: content.width - width
            y: content.height - height
            clip: true
            cacheBuffer: 50 * page.rowHeight
            topMargin: 0.85 * page.rowHeight
            model: emptyModel
            delegate: PdmRealtimeCanRow {
                monitor: page
                width: listCanDataFunctions.width
            }
        }
        PdmRealtimeListHeader {
            list: listCanDataFunctions
            padding: 20 * AppStyle.pixelScale
            PdmRealtimeHeaderCell { monitor: page; span: 15; text: "Can Bus" }
            PdmRealtimeHeaderCell { monitor: page; span: 5; text: "Сост." }
        }

        // The veil while no live message arrives.
        Rectangle {
            id: offlineVeil
            anchors.fill: parent
            z: 2
            visible: !page.isOnline
            color: "#d2d2d2"
            opacity: 0.5
        }
        BasicLabel {
            anchors.fill: parent
            z: 2
            visible: !page.isOnline
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 2 * page.listItemFontSize
            color: "#333"
            text: "нет подключения"
        }
    }
}
