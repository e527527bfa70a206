pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// It reaches the window, its kernel and its helpers through App.

// The dash's three switched outputs: each either does nothing or switches a
// fan with hysteresis on one reading, with a switch-on and a switch-off value.
BasicDialog {
    id: outputPortConfigDialog
    objectName: "OutputPortConfigDialog"

    property VelmoSettings dash: DevSettings.dash
    property VelmoKernel kernel: App.kernel

    readonly property ThePreferenceTransport common: dash ? dash.commonSettings : null
    readonly property real _s: AppStyle.pixelScale
    readonly property alias columns: columnsRepeater

    // The readings a fan output may follow, in the order offered.
    readonly property var fanSources: [VelmoEnums.WaterTemp_index, VelmoEnums.OilTemp_index,
        VelmoEnums.FuelTemp_index, VelmoEnums.RearDiffOil_index, VelmoEnums.TransOilTemp_index,
        VelmoEnums.IntakeAirTemp_index, VelmoEnums.Speed_index, VelmoEnums.GPS_Speed_index]

    fullScreen: true
    dialogTitle.text: "Здесь можно управлять настройками выходов"
    headerIcon: "qrc:/VELMO/images/icons/settings/fans_white.svg"
    applyButtonRight.visible: dash !== null && dash.hasChanges
    applyButtonRight.onClicked: {
        if (kernel)
            kernel.applyNewVelmoSettings()
    }

    // Byte `key` of output `port`'s entry.
    function outputByte(port, key) {
        var fans = common ? common.fansSettings : []
        return port < fans.length ? Number(fans[port][key]) : 0
    }

    // Stores byte `key` of output `port` through the fans field (an edit
    // that leaves the byte as it was stores nothing); true when it changed.
    function storeOutputByte(port, key, value) {
        var fans = fansField.value
        if (!fans || port >= fans.length)
            return false
        var entry = fans[port]
        entry[key] = value
        fans[port] = entry
        return fansField.edit(fans)
    }

    // The entries of the source list for a function, or null for a function
    // this page does not know.
    function sourceEntries(config) {
        if (config === VelmoEnums.Output_No)
            return [{ text: "-------", idd: VelmoEnums.NoSensor_index }]
        if (config !== VelmoEnums.Output_Fan || !dash)
            return null
        var out = []
        for (var i = 0; i < fanSources.length; ++i)
            out.push({ text: String(dash.sensors[fanSources[i]].sensorName), idd: fanSources[i] })
        var custom = dash.customSensors
        for (var c = 0; c < custom.length && c < 32; ++c) {
            var name = String(custom[c].shortSensorName)
            if (name.trim() !== "")
                out.push({ text: name, idd: Number(custom[c].sensorID) })
        }
        return out
    }

    SettingField {
        id: fansField
        target: outputPortConfigDialog.common
        property: "fansSettings"
    }

    Rectangle {
        parent: outputPortConfigDialog.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        Row {
            id: columnsRow
            anchors.centerIn: parent
            width: 0.95 * parent.width
            height: 0.9 * parent.height

            Repeater {
                id: columnsRepeater
                model: outputPortConfigDialog.common ? outputPortConfigDialog.common.fansSettings.length : 0

                delegate: Item {
                    id: fanColumn

                    required property int index
                    readonly property int portN: index
                    property bool inited: false

                    readonly property alias sourceModel: sourceModel
                    readonly property alias combo1: combo1
                    readonly property alias combo2: combo2
                    readonly property alias onTemp: onTemp
                    readonly property alias offTemp: offTemp

                    width: columnsRow.width / 3
                    height: columnsRow.height

                    function loadSourceModel(config) {
                        combo2.enabled = false
                        var entries = outputPortConfigDialog.sourceEntries(config)
                        if (entries !== null) {
                            sourceModel.clear()
                            for (var i = 0; i < entries.length; ++i)
                                sourceModel.append(entries[i])
                        }
                        var stored = outputPortConfigDialog.outputByte(portN, VelmoEnums.Output_SourceIndex)
                        var row = -1
                        for (var r = 0; r < sourceModel.count; ++r) {
                            if (sourceModel.get(r).idd === stored) {
                                row = r
                                break
                            }
                        }
                        if (row < 0 && sourceModel.count > 0) {
                            row = 0
                            outputPortConfigDialog.storeOutputByte(portN, VelmoEnums.Output_SourceIndex,
                                                                   sourceModel.get(0).idd)
                        }
                        combo2.currentIndex = row
                        combo2.enabled = combo1.currentIndex > 0
                    }

                    function reloadData() {
                        inited = false
                        combo1.enabled = false
                        var config = outputPortConfigDialog.outputByte(portN, VelmoEnums.Output_Config)
                        combo1.currentIndex = config < combo1.count ? config : -1
                        combo1.enabled = true
                        combo2.currentIndex = 0
                        loadSourceModel(combo1.currentIndex >= 0 ? combo1.currentIndex : config)
                        onTemp.intValue = outputPortConfigDialog.outputByte(portN, VelmoEnums.Output_OnValue)
                        offTemp.intValue = outputPortConfigDialog.outputByte(portN, VelmoEnums.Output_OffValue_Interval)
                        onTemp.text = String(onTemp.intValue)
                        offTemp.text = String(offTemp.intValue)
                        inited = true
                    }

                    Component.onCompleted: reloadData()

                    ListModel { id: sourceModel }

                    Rectangle {
                        visible: fanColumn.index < 2
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2 * outputPortConfigDialog._s
                        height: 0.85 * parent.height
                        color: "#9e9fa1"
                        opacity: 0.3
                    }

                    Column {
                        anchors.centerIn: parent
                        width: parent.width
                        spacing: 30 * outputPortConfigDialog._s

                        BasicLabel {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Выход #" + (fanColumn.index + 1)
                        }
                        MyComboBox {
                            id: combo1
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 0.7 * fanColumn.width
                            height: width / 5
                            enabled: false
                            model: ListModel {
                                ListElement { text: "--------" }
                                ListElement { text: "Вентилятор(Гистерезис)" }
                            }
                            onActivated: function(row) {
                                if (!fanColumn.inited || !enabled)
                                    return
                                outputPortConfigDialog.storeOutputByte(fanColumn.portN, VelmoEnums.Output_Config, row)
                                fanColumn.loadSourceModel(row)
                            }
                        }
                        BasicLabel {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Работает по показаниям: "
                        }
                        MyComboBox {
                            id: combo2
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 0.7 * fanColumn.width
                            height: width / 5
                            enabled: false
                            model: sourceModel
                            onActivated: function(row) {
                                if (!fanColumn.inited || !enabled || row < 0 || row >= sourceModel.count)
                                    return
                                outputPortConfigDialog.storeOutputByte(fanColumn.portN, VelmoEnums.Output_SourceIndex,
                                                                       sourceModel.get(row).idd)
                            }
                        }
                        Grid {
                            anchors.horizontalCenter: parent.horizontalCenter
                            columns: 2
                            columnSpacing: 20 * outputPortConfigDialog._s
                            readonly property real cellWidth: (0.85 * fanColumn.width - columnSpacing) / 2
                            readonly property real cellHeight: 2.5 * combo1.height / 2

                            BasicLabel {
                                width: parent.cellWidth
                                height: parent.cellHeight
                                horizontalAlignment: Text.AlignHCenter
                                text: "Температура\nвключения"
                            }
                            BasicLabel {
                                width: parent.cellWidth
                                height: parent.cellHeight
                                horizontalAlignment: Text.AlignHCenter
                                text: "Температура\nвыключения"
                            }
                            IntTextField {
                                id: onTemp
                                width: parent.cellWidth
                                height: Math.min(parent.cellHeight, AppStyle.textInputHeight)
                                enabled: fanColumn.inited
                                onValidIntEntered: {
                                    if (fanColumn.inited)
                                        outputPortConfigDialog.storeOutputByte(fanColumn.portN,
                                                                               VelmoEnums.Output_OnValue, intValue)
                                }
                            }
                            IntTextField {
                                id: offTemp
                                width: parent.cellWidth
                                height: Math.min(parent.cellHeight, AppStyle.textInputHeight)
                                enabled: fanColumn.inited
                                onValidIntEntered: {
                                    if (fanColumn.inited)
                                        outputPortConfigDialog.storeOutputByte(fanColumn.portN,
                                                                               VelmoEnums.Output_OffValue_Interval, intValue)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
