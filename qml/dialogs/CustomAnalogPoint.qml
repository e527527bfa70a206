pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// One point of a custom analog calibration's table: the result, the point's
// number, the input (millivolts, ohms or a CAN value) and, for a range table,
// the range the tolerance gives the input. An accepted entry is reported;
// the row stores it.
Item {
    id: pointLine

    required property int index
    required property real value
    required property real voltsOrOhms
    property bool inited: false
    // The input column's bound: millivolts of a 0-5 V input, else
    // any whole number up to 999999.
    property int inputTop: 999999
    property int rowHeight: 40
    property real pageWidth: 0
    // The input's units, the placeholder of an empty input.
    property string units: ""
    // The range tolerance, and whether the row's tolerance field is shown.
    property int tolerance: 0
    property bool toleranceShown: false

    // An accepted entry: column 0 the result, 1 the input.
    signal stored(int point, int column, real number)

    property alias valueField: valueField
    property alias voltsOrOhmsField: voltsOrOhmsField
    property alias rangeLabel: rangeLabel

    x: ((ListView.view ? ListView.view.width : 0) - width) / 2
    width: (ListView.view ? ListView.view.width : 0) / 2
    height: pointLine.rowHeight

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
        onValidFloatEntered: pointLine.stored(pointLine.index, 0, floatValue)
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
        placeholderText: pointLine.units
        validator: IntValidator { bottom: 0; top: pointLine.inputTop }
        inputMethodHints: Qt.platform.os === "ios" ? Qt.ImhPreferNumbers : Qt.ImhFormattedNumbersOnly
        color: acceptableInput ? "#1a1a1a" : "red"
        backColor: text.length > 0 ? "white" : "#ff7f7f"
        borderColor: activeFocus ? (acceptableInput ? "lightGreen" : "red") : AppStyle.borderColor
        onTextChanged: {
            if (pointLine.inited && acceptableInput)
                pointLine.stored(pointLine.index, 1, parseInt(text, 10))
        }
    }
    BasicLabel {
        id: rangeLabel
        readonly property int input: parseInt(voltsOrOhmsField.text, 10)
        readonly property int tolerance: pointLine.tolerance
        anchors.left: voltsOrOhmsField.right
        anchors.leftMargin: 20 * AppStyle.pixelScale
        anchors.verticalCenter: voltsOrOhmsField.verticalCenter
        height: 0.03 * pointLine.pageWidth
        horizontalAlignment: Text.AlignHCenter
        color: "gray"
        font.pixelSize: Math.max(1, height / 2)
        // Nothing while the field holds no number.
        text: isNaN(input) ? "" : "Диапазон от " + (input - tolerance) + " до " + (input + tolerance)
        visible: pointLine.toleranceShown && tolerance > 0
    }
}
