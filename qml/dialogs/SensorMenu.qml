pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import VELMO

// The picker reaches the window, its kernel and its helpers through App.

// Chooses the sensor of one position of the current screen mode: a strip of
// two-entry columns of the sensors the position admits (and the lap values);
// a click stores the sensor for the position at once and closes the picker.
// Above the strip: the warning settings of the position's sensor (and the
// gear settings for the gear); below it: emptying the position.
BasicSimpleDialog {
    id: sensorMenu
    objectName: "SensorMenu"

    required property VelmoSettings dash
    required property VelmoKernel kernel

    // The position's sensor; set to the choice just before it is stored.
    property int currIndex: 0
    // The position being configured (the cell's skinPos).
    property int parent_id: 0
    property var availableStdSensors: 0xFFFFFFFF
    property var availableCustomSensors: 0xFFFFFFFF
    property bool isCircuitSensorsAvailable: true

    readonly property alias panel: setPosDialog
    readonly property alias listView: sensorsListView
    readonly property alias listModel: sensorsModel
    readonly property alias warningsButton: warningsBtn
    readonly property alias extraButton: extraBtn
    readonly property alias removeButton: removeBtn
    readonly property alias scrollBar: scroll

    readonly property color panelColor: "#D9D8DE"
    readonly property color heldColor: "#F0D438"

    // Sensor id n is admitted when bit (n mod 32) of the mask is set.
    function admits(mask, id) {
        return ((Number(mask) | 0) >> (id % 32) & 1) === 1
    }

    function gotoIndex(ind) {
        sensorsListView.currentIndex = ind - ind % 2
    }

    function saveCurSkinPositionsAndDestroy() {
        kernel.saveNewSkinPos(currIndex, parent_id)
        hideThisDialog()
    }

    function _choose(id) {
        currIndex = id
        saveCurSkinPositionsAndDestroy()
    }

    // The sensor id the settings hold for the position.
    function _heldSensor() {
        var skins = dash.skinsPos
        var modes = skins ? skins[kernel.curSkinNum] : undefined
        var cells = modes ? modes[kernel.curSkinMode] : undefined
        var id = cells ? cells[parent_id] : undefined
        return id === undefined ? 0 : Number(id)
    }

    function _entry(sensor) {
        return { title: sensor.sensorName, imgSrc: sensor.icon, idd: sensor.sensorID }
    }

    // Appends the sensors two to a column; returns the column of each id.
    function _appendColumns(sensors, places) {
        for (var i = 0; i < sensors.length; i += 2) {
            var upper = _entry(sensors[i])
            var row = { title: upper.title, imgSrc: upper.imgSrc, idd: upper.idd,
                        title2: "nil", imgSrc2: "", idd2: 0 }
            places[upper.idd] = sensorsModel.count - 1
            if (i + 1 < sensors.length) {
                var lower = _entry(sensors[i + 1])
                row.title2 = lower.title
                row.imgSrc2 = lower.imgSrc
                row.idd2 = lower.idd
                places[lower.idd] = sensorsModel.count - 1 + 1
            }
            sensorsModel.append(row)
        }
    }

    function _build() {
        currIndex = _heldSensor()
        var filler = { title: "", imgSrc: "", idd: 0, title2: "", imgSrc2: "", idd2: 0 }
        sensorsModel.append(filler)

        var offered = []
        var ids = dash.getActiveSensorsList()
        for (var i = 0; i < ids.length; ++i) {
            var s = kernel.getSensor(ids[i])
            if (s && s.enable && admits(s.custom ? availableCustomSensors : availableStdSensors, ids[i]))
                offered.push(s)
        }
        // Measure s of the placement: c for an upper entry of column c,
        // c + 1 for a lower one (column c is model row c + 1).
        var places = ({})
        _appendColumns(offered, places)
        if (isCircuitSensorsAvailable) {
            var laps = []
            var circuit = kernel.circuit_sensors
            for (var j = 0; j < circuit.length; ++j) {
                if (circuit[j] && circuit[j].enable)
                    laps.push(circuit[j])
            }
            _appendColumns(laps, places)
        }
        sensorsModel.append(filler)

        extraBtn.visible = currIndex === VelmoEnums.Gear_index
        var s = places[currIndex] !== undefined && currIndex !== 0 ? places[currIndex] : 0
        gotoIndex(s > 0 ? s - 1 : 0)
        sensorsListView.positionViewAtIndex(sensorsListView.currentIndex, ListView.Beginning)
    }

    Component.onDestruction: App.window.warningDialogClosed()

    Rectangle {
        id: setPosDialog
        width: 0.85 * sensorMenu.width
        height: 0.92 * App.window.dialogsHeight
        anchors.centerIn: parent
        color: sensorMenu.panelColor

        // Takes the wheel turns and the clicks that nothing above takes.
        MouseArea {
            anchors.fill: parent
            onWheel: function(wheel) {
                if (wheel.angleDelta.y > 0)
                    scroll.decrease()
                else
                    scroll.increase()
            }
        }

        Column {
            id: column
            anchors.fill: parent
            readonly property int availableHeight: Math.floor(setPosDialog.height)

            Row {
                id: topRow
                width: setPosDialog.width
                height: column.availableHeight / 4.8
                leftPadding: 0.05 * setPosDialog.width
                spacing: 0.025 * setPosDialog.width

                BasicButton {
                    id: warningsBtn
                    text: "предупреждения"
                    icon.source: "qrc:/VELMO/images/icons/settings/alert_white.svg"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sensorMenu.currIndex !== 0
                    enabled: {
                        if (sensorMenu.currIndex >= VelmoEnums.LastLapSensor_index)
                            return false
                        var sensor = sensorMenu.kernel.getSensor(sensorMenu.currIndex)
                        return sensor !== null && sensor.isWarningPermit
                    }
                    onClicked: {
                        if (sensorMenu.currIndex === VelmoEnums.EngineRpm_index)
                            App.window.showRpmWarningDialog()
                        else if (sensorMenu.currIndex === VelmoEnums.OilPressure_index)
                            App.window.oilPressureWarningDialogShow()
                        else
                            App.window.warningDialogShow(sensorMenu.currIndex)
                        sensorMenu.hideThisDialog()
                    }
                }
                BasicButton {
                    id: extraBtn
                    text: "Настройка передач"
                    icon.source: "qrc:/VELMO/images/icons/settings/settings_white.svg"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: false
                    onClicked: {
                        if (sensorMenu.currIndex === VelmoEnums.Gear_index)
                            App.window.gearSettingsDialogShow()
                        sensorMenu.hideThisDialog()
                    }
                }
            }

            Row {
                id: centerRow
                width: setPosDialog.width
                height: column.availableHeight - 2 * topRow.height

                ListView {
                    id: sensorsListView
                    // Gap between the columns.
                    readonly property real gap: 0.01 * setPosDialog.width
                    // Height of one entry.
                    readonly property real entryHeight: (centerRow.height - gap) / 2

                    width: setPosDialog.width
                    height: 1.1 * centerRow.height
                    orientation: ListView.Horizontal
                    spacing: gap
                    clip: true
                    highlightFollowsCurrentItem: true
                    highlightMoveDuration: 500
                    highlightRangeMode: ListView.ApplyRange

                    ScrollBar.horizontal: ScrollBar {
                        id: scroll
                        policy: ScrollBar.AlwaysOn
                        contentItem: Rectangle {
                            implicitWidth: 200 * AppStyle.pixelScale
                            implicitHeight: 12 * AppStyle.pixelScale
                            radius: height / 2
                            color: "#333"
                            opacity: scroll.hovered || scroll.pressed || scroll.active ? 0.65 : 0.35
                            Behavior on opacity { NumberAnimation { duration: 500 } }
                        }
                    }

                    model: ListModel {
                        id: sensorsModel
                        Component.onCompleted: sensorMenu._build()
                    }

                    delegate: Item {
                        id: columnItem
                        required property int index
                        required property string title
                        required property string imgSrc
                        required property int idd
                        required property string title2
                        required property string imgSrc2
                        required property int idd2

                        height: sensorsListView.entryHeight
                        width: idd !== 0 ? height : height / 2.5
                        visible: index !== 0 && index !== sensorsModel.count - 1

                        Repeater {
                            model: 2
                            Button {
                                id: entry
                                required property int index
                                readonly property bool isUpper: index === 0
                                readonly property int sensorId: isUpper ? columnItem.idd : columnItem.idd2
                                objectName: "entry_" + sensorId

                                width: columnItem.width
                                height: columnItem.height
                                y: isUpper ? 0 : sensorsListView.gap + columnItem.height
                                visible: isUpper ? columnItem.idd !== 0 : columnItem.title2 !== "nil"
                                enabled: columnItem.idd > 0
                                onClicked: sensorMenu._choose(sensorId)

                                // The entry's face: the highlight with the icon and the name.
                                readonly property alias face: entryBack

                                contentItem: Item {}
                                background: null

                                Rectangle {
                                    id: entryBack
                                    width: 0.9 * entry.width
                                    height: entry.height
                                    x: (entry.width - width) / 2
                                    radius: 15 * AppStyle.pixelScale
                                    color: (entry.sensorId === sensorMenu.currIndex || entry.pressed)
                                           && columnItem.idd > 0 ? sensorMenu.heldColor : "transparent"

                                    Image {
                                        id: entryIcon
                                        source: entry.isUpper ? columnItem.imgSrc : columnItem.imgSrc2
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        y: entryBack.width / 2 - height / 1.05
                                        width: 0.4945 * entryBack.width
                                        height: width
                                        fillMode: Image.PreserveAspectFit
                                        horizontalAlignment: Image.AlignHCenter
                                        verticalAlignment: Image.AlignVCenter
                                        smooth: true
                                        antialiasing: true
                                        onStatusChanged: {
                                            if (status !== Image.Ready || implicitHeight <= 0)
                                                return
                                            if (implicitWidth / implicitHeight >= 1)
                                                sourceSize.width = Math.max(1, Math.floor(0.4945 * entryBack.width))
                                            else
                                                sourceSize.height = Math.max(1, Math.floor(0.43 * entryBack.width))
                                        }
                                    }
                                    Text {
                                        text: entry.isUpper ? columnItem.title : columnItem.title2
                                        textFormat: Text.PlainText
                                        color: "black"
                                        font.pixelSize: Math.max(1, Math.floor(18 * AppStyle.pixelScale))
                                        font.family: App.window.displayFontFamily
                                        font.capitalization: Font.AllUppercase
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignTop
                                        wrapMode: Text.WordWrap
                                        width: 0.85 * entryBack.width
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        y: entryIcon.y + entryIcon.height + 20 * AppStyle.pixelScale
                                        height: Math.max(0, entryBack.width - y - 0.1 * entryBack.width)
                                        lineHeight: 1.3
                                        lineHeightMode: Text.ProportionalHeight
                                    }
                                }
                            }
                        }
                    }

                    // The columns fade into the panel towards both edges.
                    Repeater {
                        id: hideRepeater
                        model: 2
                        LinearGradient {
                            id: strip
                            required property int index
                            parent: sensorsListView
                            width: 0.2 * sensorsListView.width
                            height: sensorsListView.height
                            x: index === 0 ? 0 : sensorsListView.width - width
                            z: 2
                            start: Qt.point(0, 0)
                            end: Qt.point(width, 0)
                            gradient: Gradient {
                                GradientStop { position: 0; color: strip.index === 0 ? "#FFD9D8DE" : "#00D9D8DE" }
                                GradientStop { position: 0.7; color: strip.index === 0 ? "#00D9D8DE" : "#FFD9D8DE" }
                            }
                        }
                    }
                }
            }

            Row {
                id: bottomRow
                width: setPosDialog.width
                height: topRow.height
                layoutDirection: Qt.RightToLeft
                rightPadding: 0.05 * setPosDialog.width

                BasicButton {
                    id: removeBtn
                    text: "удалить"
                    icon.source: "qrc:/VELMO/images/icons/delete.svg"
                    color: "#E24147"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sensorMenu.currIndex !== 0
                    onClicked: sensorMenu._choose(0)
                }
            }
        }
    }
}
