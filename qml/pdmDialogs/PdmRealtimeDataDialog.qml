pragma ComponentBehavior: Bound
import QtQuick
import VELMO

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

    function bitSet(mask, bit) {
        return bit >= 0 && bit < 32 && ((Number(mask) >>> bit) & 1) === 1
    }

    function listEntry(list, index) {
        return list && index >= 0 && index < list.length ? Number(list[index]) : 0
    }

    // Named entries first, then the unnamed, each in number order.
    function appendNamedFirst(model, count, list, nameRole) {
        var unnamed = []
        for (var i = 0; i < count; ++i) {
            var entry = list && i < list.length ? list[i] : null
            if (entry && String(entry[nameRole]) !== "")
                model.append({ idd: i })
            else
                unnamed.push(i)
        }
        for (var j = 0; j < unnamed.length; ++j)
            model.append({ idd: unnamed[j] })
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

        // CAN rows.
        canDataModel.append({ canDataType: VelmoEnums.ChannelType_VelmoCanSensorsData, canDataName: "Velmo", idd: 0 })
        if (pdm && Number(pdm.other.ecuProtocol) > 0) {
            canDataModel.append({ canDataType: VelmoEnums.ChannelType_ECU_CanData, canDataName: "ECU", idd: 0 })
            var seen = []
            for (var s = 0; s < slots; ++s) {
                var f = functions[s]
                if (bitSet(f.configBits, VelmoEnums.FunctionIsInternal)
                        && Number(f.inChannelType) === VelmoEnums.ChannelType_ECU_CanData
                        && seen.indexOf(Number(f.inChannel)) < 0)
                    seen.push(Number(f.inChannel))
            }
            var sensors = DevSettings.dash ? DevSettings.dash.sensors : []
            for (var e = 0; e < seen.length; ++e) {
                var id = seen[e]
                // A sensor the dash's list lacks is named by its number.
                var sensor = id < sensors.length ? sensors[id] : null
                canDataModel.append({ canDataType: VelmoEnums.ChannelType_ECU_CanData,
                                      canDataName: sensor ? String(sensor.shortSensorName) : String(id), idd: id })
            }
        }
        var can = pdm ? pdm.customCan : null
        var digital = can ? can.canDigitalInputs : []
        for (var d = 0; d < digital.length; ++d) {
            if (digital[d].isInputEnabled)
                canDataModel.append({ canDataType: VelmoEnums.ChannelType_CanbusDigitalInput,
                                      canDataName: String(digital[d].inputName), idd: d })
        }
        var analog = can ? can.canAnalogInputs : []
        for (var a = 0; a < analog.length; ++a) {
            if (analog[a].isInputEnabled)
                canDataModel.append({ canDataType: VelmoEnums.ChannelType_CanbusInData,
                                      canDataName: String(analog[a].inputName), idd: a })
        }
        listCanDataFunctions.model = canDataModel

        // Global functions and counters, in slot order.
        for (var g = 0; g < slots; ++g) {
            var fn = functions[g]
            var counter = bitSet(fn.configBits, VelmoEnums.FunctionIsCounter)
            if (!counter && !bitSet(fn.configBits, VelmoEnums.FunctionIsGlobal))
                continue
            var index = Number(fn.additionalConstValueToCompareWith)
            globalFunctionsModel.append({ idd: g, functionName: String(fn.functionName),
                                          isCounter: counter ? 1 << VelmoEnums.FunctionIsCounter : 0,
                                          counterValueIndex: index < 32 ? index : 0 })
        }

        pdmDataModel.append({ pdmDataName: "Температура", idd: VelmoEnums.PdmData_InternalTemp,
                              pdmDataValue: "boardTemperature", units: "С" })
        pdmDataModel.append({ pdmDataName: "Общий ток", idd: VelmoEnums.PdmData_TotalCurrent,
                              pdmDataValue: "totalCurrent", units: "А" })
        pdmDataModel.append({ pdmDataName: "Напряжение", idd: VelmoEnums.PdmData_BattVoltage,
                              pdmDataValue: "battVoltage", units: "В" })

        var description = App.window.pdmDescription || {}
        appendNamedFirst(inputsModel, Number(description.inputsCount) || 0, pdm ? pdm.inputs : [], "inputName")
        appendNamedFirst(outputsModel, Number(description.outputsCount) || 0, pdm ? pdm.outputs : [], "outputName")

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
            // The header stays over the rows while they scroll (laid over
            // the list rather than given as its header, which a bound
            // document cannot hand to the list).
            Rectangle {
                parent: content
                x: listOfOutputs.x
                y: listOfOutputs.y
                width: listOfOutputs.width
                height: 0.85 * page.rowHeight
                color: "#d5d5d5"
                z: 1
                Image {
                    anchors.right: parent.right
                    height: parent.height
                    width: 15 * AppStyle.pixelScale
                    opacity: 0.1
                    source: "qrc:/VELMO/images/shadows_gradients/d5d5d5.jpg"
                }
                MyRow {
                    id: outputsHeaderRow
                    anchors.fill: parent
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 15 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Выход PDM"
                        onWidthChanged: outputsHeaderRow.calcSpacing()
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 9 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Пин"
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 5 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Ток"
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 5 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        horizontalAlignment: Text.AlignHCenter
                        text: "Сост."
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 15 / 1.5 * 0.4
                        font.pixelSize: page.headerItemFontSize
                        horizontalAlignment: Text.AlignHCenter
                        text: "Загрузка"
                    }
                }
            }
            delegate: PdmRealtimeOutputRow {
                monitor: page
                width: listOfOutputs.width
            }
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
            // The header stays over the rows while they scroll (laid over
            // the list rather than given as its header, which a bound
            // document cannot hand to the list).
            Rectangle {
                parent: content
                x: listOfInputs.x
                y: listOfInputs.y
                width: listOfInputs.width
                height: 0.85 * page.rowHeight
                color: "#d5d5d5"
                z: 1
                Image {
                    anchors.right: parent.right
                    height: parent.height
                    width: 15 * AppStyle.pixelScale
                    opacity: 0.1
                    source: "qrc:/VELMO/images/shadows_gradients/d5d5d5.jpg"
                }
                MyRow {
                    id: inputsHeaderRow
                    anchors.fill: parent
                    leftPadding: 20 * AppStyle.pixelScale
                    rightPadding: 20 * AppStyle.pixelScale
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 15 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Вход PDM"
                        onWidthChanged: inputsHeaderRow.calcSpacing()
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 3 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Пин"
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 7 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        horizontalAlignment: Text.AlignHCenter
                        text: "Сост."
                    }
                }
            }
            delegate: Rectangle {
                id: inputsListItem
                required property int idd
                readonly property int curIndex: idd
                readonly property alias nameLabel: inputName
                readonly property alias lamp: inputLamp
                width: listOfInputs.width
                height: page.rowHeight
                color: "#F4F5F7"
                border.color: "#ecedef"
                border.width: 1
                clip: true
                Image {
                    anchors.right: parent.right
                    height: parent.height
                    width: 15 * AppStyle.pixelScale
                    opacity: 0.1
                    source: "qrc:/VELMO/images/shadows_gradients/F4F5F7.jpg"
                }
                MyRow {
                    id: inputRow
                    anchors.fill: parent
                    leftPadding: 20 * AppStyle.pixelScale
                    rightPadding: 20 * AppStyle.pixelScale
                    BasicLabel {
                        id: inputName
                        // Qt 6.4's lint has no type for the C++ list QList<PdmTicInput*> (inputs).
                        readonly property var input: DevSettings.pdm && inputsListItem.curIndex < DevSettings.pdm.inputs.length // qmllint disable type
                                                     ? DevSettings.pdm.inputs[inputsListItem.curIndex] : null
                        anchors.verticalCenter: parent.verticalCenter
                        width: font.pixelSize * 15 / 1.5
                        font.pixelSize: page.listItemFontSize
                        elide: Text.ElideRight
                        text: input && String(input.inputName) !== "" ? input.inputName : "------"
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: font.pixelSize * 3 / 1.5
                        font.pixelSize: page.listItemFontSize
                        text: App.window.pdmDescription && App.window.pdmDescription.inputsPins
                              ? String(App.window.pdmDescription.inputsPins[inputsListItem.curIndex] ?? "") : ""
                    }
                    PdmRealtimeLamp {
                        id: inputLamp
                        width: page.listItemFontSize * 5 / 1.5
                        height: page.rowHeight
                        active: page.bitSet(page.live(page.liveStamp).inputsState, inputsListItem.curIndex)
                        onWidthChanged: inputRow.calcSpacing()
                    }
                }
            }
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
            // The header stays over the rows while they scroll (laid over
            // the list rather than given as its header, which a bound
            // document cannot hand to the list).
            Rectangle {
                parent: content
                x: listOfGlobalFunctions.x
                y: listOfGlobalFunctions.y
                width: listOfGlobalFunctions.width
                height: 0.85 * page.rowHeight
                color: "#d5d5d5"
                z: 1
                MyRow {
                    id: functionsHeaderRow
                    anchors.fill: parent
                    leftPadding: 20 * AppStyle.pixelScale
                    rightPadding: 20 * AppStyle.pixelScale
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 15 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Условия/Счетчики"
                        onWidthChanged: functionsHeaderRow.calcSpacing()
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 5 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Сост."
                    }
                }
            }
            delegate: Rectangle {
                id: functionListItem
                required property int idd
                required property string functionName
                required property int isCounter
                required property int counterValueIndex
                readonly property int curIndex: idd
                readonly property alias nameLabel: functionLabel
                readonly property alias lamp: functionLamp
                width: listOfGlobalFunctions.width
                height: page.rowHeight
                color: "#F4F5F7"
                border.color: "#ecedef"
                border.width: 1
                clip: true
                MyRow {
                    id: functionRow
                    anchors.fill: parent
                    leftPadding: 15 * AppStyle.pixelScale
                    rightPadding: 15 * AppStyle.pixelScale
                    BasicLabel {
                        id: functionLabel
                        anchors.verticalCenter: parent.verticalCenter
                        width: font.pixelSize * (functionListItem.isCounter !== 0 ? 20 : 16) / 1.5
                        font.pixelSize: page.listItemFontSize
                        elide: Text.ElideMiddle
                        text: functionListItem.isCounter !== 0
                              ? functionListItem.functionName + "   "
                                + page.listEntry(page.live(page.liveStamp).countersValue,
                                                 functionListItem.counterValueIndex)
                              : functionListItem.functionName
                    }
                    PdmRealtimeLamp {
                        id: functionLamp
                        visible: functionListItem.isCounter === 0
                        width: page.listItemFontSize * 5 / 1.5
                        height: page.rowHeight
                        onWidthChanged: functionRow.calcSpacing()
                        function updateState() {
                            if (visible && page.pdmRealtimeData)
                                active = page.pdmRealtimeData.getFuncState(functionListItem.curIndex)
                        }
                        Connections {
                            target: App.kernel
                            function onNewPdmRealtimeDataRecieved() { functionLamp.updateState() }
                        }
                    }
                }
            }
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
            // The header stays over the rows while they scroll (laid over
            // the list rather than given as its header, which a bound
            // document cannot hand to the list).
            Rectangle {
                parent: content
                x: listCanDataFunctions.x
                y: listCanDataFunctions.y
                width: listCanDataFunctions.width
                height: 0.85 * page.rowHeight
                color: "#d5d5d5"
                z: 1
                MyRow {
                    id: canHeaderRow
                    anchors.fill: parent
                    leftPadding: 20 * AppStyle.pixelScale
                    rightPadding: 20 * AppStyle.pixelScale
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 15 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Can Bus"
                        onWidthChanged: canHeaderRow.calcSpacing()
                    }
                    BasicLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.listItemFontSize * 5 / 1.5
                        font.pixelSize: page.headerItemFontSize
                        text: "Сост."
                    }
                }
            }
            delegate: Rectangle {
                id: canDataListItem
                required property int canDataType
                required property string canDataName
                required property int idd
                readonly property alias nameLabel: canLabel
                readonly property alias lamp: canDIIndicator
                readonly property bool lampShown: canDataType === VelmoEnums.ChannelType_CanbusDigitalInput
                    || (canDataType === VelmoEnums.ChannelType_VelmoCanSensorsData && canDataName === "Velmo")
                    || (canDataType === VelmoEnums.ChannelType_ECU_CanData && canDataName === "ECU")
                width: listCanDataFunctions.width
                height: page.rowHeight
                color: "#F4F5F7"
                border.color: "#ecedef"
                border.width: 1
                clip: true
                MyRow {
                    id: canRow
                    anchors.fill: parent
                    leftPadding: 15 * AppStyle.pixelScale
                    rightPadding: 15 * AppStyle.pixelScale
                    BasicLabel {
                        id: canLabel
                        anchors.verticalCenter: parent.verticalCenter
                        width: font.pixelSize * (canDataListItem.lampShown ? 16 : 20) / 1.5
                        font.pixelSize: page.listItemFontSize
                        elide: Text.ElideMiddle
                        text: canDataListItem.canDataType === VelmoEnums.ChannelType_CanbusInData
                              ? canDataListItem.canDataName + "   "
                                + page.listEntry(page.live(page.liveStamp).pdmCAN_AI, canDataListItem.idd)
                              : canDataListItem.canDataName
                        function updateState() {
                            var data = page.pdmRealtimeData
                            if (!data)
                                return
                            var name = canDataListItem.canDataName
                            var index = canDataListItem.idd
                            if (canDataListItem.canDataType === VelmoEnums.ChannelType_ECU_CanData && index > 0)
                                // A sensor beyond the module's list has no value.
                                text = index < data.ecuSensors.length
                                        ? name + "   " + page.listEntry(data.ecuSensors, index) : name
                            else if (canDataListItem.canDataType === VelmoEnums.ChannelType_CanbusInData)
                                text = name + "   " + page.listEntry(data.pdmCAN_AI, index)
                            else
                                text = name
                        }
                        Connections {
                            target: App.kernel
                            function onNewPdmRealtimeDataRecieved() { canLabel.updateState() }
                        }
                    }
                    PdmRealtimeLamp {
                        id: canDIIndicator
                        visible: canDataListItem.lampShown
                        width: page.listItemFontSize * 5 / 1.5
                        height: page.rowHeight
                        onWidthChanged: canRow.calcSpacing()
                        function updateState() {
                            var data = page.pdmRealtimeData
                            if (!visible || !data)
                                return
                            if (canDataListItem.canDataType === VelmoEnums.ChannelType_VelmoCanSensorsData)
                                // Qt 6.4's lint does not know the C++ integer type uint (pdmFlags).
                                active = page.bitSet(data.pdmFlags, VelmoEnums.IsVelmoOnline_PdmFlag) // qmllint disable type
                            else if (canDataListItem.canDataType === VelmoEnums.ChannelType_ECU_CanData)
                                active = page.bitSet(data.pdmFlags, VelmoEnums.IsEcuOnline_PdmFlag)
                            else
                                active = page.bitSet(data.pdmCAN_DI, canDataListItem.idd)
                        }
                        Connections {
                            target: App.kernel
                            function onNewPdmRealtimeDataRecieved() { canDIIndicator.updateState() }
                        }
                    }
                }
            }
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
