pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The pulse input panel of the sensor sources page: the input's correction
// coefficient, and for the speed sensor its calibration by GPS.
SensorSidePanel {
    id: freqPopUp

    // The sensor sources page (AllSensorsConfigDialog).
    required property var page
    property int currentSensIndex: 0
    property int inputIndex: 0
    readonly property alias coeffField: coeffField
    readonly property alias speedButton: speedBtn
    readonly property real _s: AppStyle.pixelScale

    width: 1.4 * speedBtn.width

    Column {
        width: 0.8 * parent.width
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 10 * freqPopUp._s
        spacing: 25 * freqPopUp._s
        BasicLabel {
            text: "Коеффициент:"
            topPadding: 30 * freqPopUp._s
            font.pixelSize: 22 * freqPopUp._s
        }
        FloatTextField {
            id: coeffField
            width: speedBtn.width
            floatFrom: 0
            floatTo: 1000
            floatDec: 3
            enabled: freqPopUp.isActive
            onValidFloatEntered: freqPopUp.page.storeCoefficient(floatValue)
        }
        BasicButton {
            id: speedBtn
            text: freqPopUp.page._mobile ? "Калибровать по GPS" : "Калибровать"
            visible: freqPopUp.currentSensIndex === VelmoEnums.Speed_index
            onClicked: freqPopUp.page.calibrateSpeed()
        }
    }
}
