pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// It reaches the window, its kernel and its helpers through App.

// Manual calibration of a custom analog sensor on its input: "калибровка"
// while the dash is online reveals "мин" and "макс", which ask the dash to
// take the input's present reading as the calibration's end.
Item {
    id: block

    // The sensor sources row (SensorSourceRow).
    required property var row
    readonly property alias calibrate: calibrateBtn
    readonly property alias min: minBtn
    readonly property alias max: maxBtn

    height: AppStyle.comboHeight
    width: maxBtn.x + maxBtn.width

    BasicButton {
        id: calibrateBtn
        property bool isClicked: false
        height: block.height
        color: "#2385b2"
        text: "калибровка"
        opacity: isClicked ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 500 } }
        onClicked: {
            var kernel = block.row.page.kernel
            if (kernel && kernel.velmoStatus === 1)
                isClicked = true
            else
                App.window.infoDialog("Вы не подключены к Velmo")
        }
    }
    BasicButton {
        id: minBtn
        height: block.height
        color: "#2385b2"
        text: "мин"
        opacity: calibrateBtn.isClicked ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 500 } }
        onClicked: block.row.sendCalibration(VelmoEnums.AnalogCalibrationCommandMin)
    }
    BasicButton {
        id: maxBtn
        x: minBtn.width + width / 3
        height: block.height
        color: "#2385b2"
        text: "макс"
        opacity: minBtn.opacity
        visible: opacity > 0
        onClicked: block.row.sendCalibration(VelmoEnums.AnalogCalibrationCommandMax)
    }
}
