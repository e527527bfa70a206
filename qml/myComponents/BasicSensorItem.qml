pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// A cell reaches the window, its kernel and its helpers through App.

// Base of every sensor cell of the dash face preview: which sensor the
// position shows, its preview values and limits, and which sensors the user
// may put there. It draws nothing itself. A click opens the sensor picker
// for the position, or the settings of the sensor shown, and raises the
// cell's warning flag until the window lowers every cell's flag after the
// overlay has closed.
Item {
    id: sensorItem
    // The scale of the face that shows it (the face passes its own).
    property real scaleX: AppStyle.pixelScale

    // The short name of the sensor shown; a creator may replace it. An id
    // that finds no sensor shows the texts of sensor 0.
    property string sensorName: _sensor ? _sensor.shortSensorName : ""
    property string sensorUnits: ""
    property string icon: ""
    property bool warningActive: false
    property bool preWarningActive: false
    property bool isActive: true
    property bool isFloat: false
    // True: a click opens the sensor picker; false: the settings of the sensor shown.
    property bool isCanChangeSensID: true
    property bool isValueLevelVisible: false
    property bool isShowMaxPeak: false
    property bool showMinMax: false
    property int sensID: 0
    property int skinPos: 0
    property int sensorWarningValue: 0
    property int sensorValue: 0
    property int valueLevel: 0
    property int sensorMaxValue: 0
    property int sensorMinValue: 0
    property real sensorValueFloat: 0
    property real sensorMinValueFloat: 0
    property real sensorMaxValueFloat: 0
    // Admission masks of the picker: id n is admitted when bit (n mod 32) is set.
    // Every built-in sensor but the drivetrain indicator (bit 21).
    property var availableStdSensors: 0xFFDFFFFF
    property var availableCustomSensors: 0xFFFFFFFF
    property bool isCircuitSensorsAvailable: true
    // Gear letter by gear number.
    property var gearValues: ["N", "1", "2", "3", "4", "5", "6", "7", "8", "9", "P", "R", "D"]

    readonly property alias mouseArea: thisItemMouseArea

    readonly property TheSensorConfig _found: App.kernel.getSensor(sensID)
    readonly property TheSensorConfig _sensor: _found ? _found : App.kernel.getSensor(VelmoEnums.NoSensor_index)

    on_FoundChanged: {
        if (!_found)
            console.debug("no sensor for id", sensID)
    }

    transformOrigin: Item.Left

    function disableWarning() {
        warningActive = false
    }

    Behavior on sensorValue { NumberAnimation { duration: 2000; easing.type: Easing.Linear } }
    Behavior on sensorValueFloat { NumberAnimation { duration: 2000; easing.type: Easing.Linear } }
    Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.Linear } }
    Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.Linear } }
    Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.Linear } }

    MouseArea {
        id: thisItemMouseArea
        anchors.fill: parent

        onClicked: {
            if (sensorItem.isCanChangeSensID) {
                App.window.sensorMenuShow(sensorItem.skinPos, sensorItem.availableStdSensors,
                               sensorItem.availableCustomSensors, sensorItem.isCircuitSensorsAvailable)
            } else if (sensorItem.sensID === 0) {
                return
            } else if (sensorItem.sensID === VelmoEnums.EngineRpm_index) {
                App.window.showRpmWarningDialog()
            } else if (sensorItem.sensID === VelmoEnums.Gear_index) {
                App.window.gearSettingsDialogShow()
            } else {
                App.window.warningDialogShow(sensorItem.sensID)
            }
            sensorItem.warningActive = true
        }

        Component.onCompleted: App.window.disableAllWarnings.connect(sensorItem.disableWarning)
        Component.onDestruction: App.window.disableAllWarnings.disconnect(sensorItem.disableWarning)
    }
}
