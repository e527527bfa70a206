import QtQuick
import QtQuick.Controls.Basic
import VELMO

// A whole number between a minus and a plus button. A click steps it, a held
// button repeats faster and faster, a tap on the number opens number entry.
Item {
    id: rootParent

    property int spinStepSize: 50
    property int maximumValue: 15000
    property int minimumValue: 1000
    property int value: 1000
    property string units: ""
    property real fontSize: AppStyle.basicFontSize
    property bool pseudoFloat: false
    property int precision: 1000
    property bool customBtnFunctions: false
    property bool uppercase: true
    property bool isTextInputAvailable: true
    property alias centerSpinBox: centerRect
    property alias minusButton: minusBtn
    property alias plusButton: plusBtn

    signal newInputValueAccepted()

    implicitHeight: AppStyle.spinboxHeight
    implicitWidth: 5 * height
    opacity: enabled ? 1 : 0.5

    Behavior on opacity { NumberAnimation { duration: 500 } }

    onMinimumValueChanged: if (value < minimumValue) value = minimumValue
    onMaximumValueChanged: if (value > maximumValue) value = maximumValue
    onValueChanged: {
        if (maximumValue > minimumValue) {
            if (value < minimumValue)
                value = minimumValue
            else if (value > maximumValue)
                value = maximumValue
        }
    }

    function stepPlus() {
        if (value + spinStepSize < maximumValue)
            value = value + spinStepSize
        else
            value = maximumValue
    }

    function stepMinus() {
        if (value - spinStepSize > minimumValue)
            value = value - spinStepSize
        else
            value = minimumValue
    }

    function valueText() {
        var number = pseudoFloat ? (value / precision).toFixed(2) : String(value)
        return number + " " + units
    }

    // Rounds halves away from zero.
    function roundHalfAway(x) {
        return x < 0 ? -Math.round(-x) : Math.round(x)
    }

    function openNumberEntry() {
        if (!isTextInputAvailable || !enabled)
            return
        if (App.window === null)
            return
        var props = {
            dialogTitle: "Ввод значения",
            dialogText: "",
            isCancelBtnVisible: true
        }
        if (pseudoFloat) {
            props.isFloatInput = true
            props.floatValue = value / precision
            props.floatFrom = minimumValue / precision
            props.floatTo = maximumValue / precision
            props.floatDec = spinStepSize === 100 ? 1 : 2
            App.window.createDialog(props, function(dialog) {
                rootParent.value = rootParent.roundHalfAway(dialog.floatValue * rootParent.precision)
                rootParent.newInputValueAccepted()
            })
        } else {
            props.isIntInput = true
            props.intValue = value
            props.intFrom = minimumValue
            props.intTo = maximumValue
            App.window.createDialog(props, function(dialog) {
                rootParent.value = dialog.intValue
                rootParent.newInputValueAccepted()
            })
        }
    }

    Timer {
        id: thisTimer
        objectName: "thisTimer"
        interval: 200
        repeat: true
        running: false
        onTriggered: {
            if (interval > 75)
                interval = interval - 20
            if (rootParent.customBtnFunctions)
                return
            if (plusBtn.pressed)
                rootParent.stepPlus()
            else if (minusBtn.pressed)
                rootParent.stepMinus()
        }
    }

    Rectangle {
        id: centerRect
        width: 3 * rootParent.height
        height: rootParent.height
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        border.width: 1
        border.color: "gray"

        Text {
            anchors.centerIn: parent
            text: rootParent.valueText()
            font.pixelSize: rootParent.fontSize
            font.family: (App.window !== null ? App.window.displayFontFamily : "")
            font.capitalization: rootParent.uppercase ? Font.AllUppercase : Font.MixedCase
        }

        MouseArea {
            id: tapArea
            objectName: "tapArea"
            width: parent.width * 2 / 3
            height: parent.height
            anchors.centerIn: parent
            onClicked: rootParent.openNumberEntry()
        }
    }

    Button {
        id: minusBtn
        objectName: "minusButton"
        width: rootParent.height
        height: rootParent.height
        x: 0.06 * width
        visible: rootParent.enabled
        padding: 0
        contentItem: Item {}
        background: Rectangle {
            color: minusBtn.pressed ? "lightGray" : "white"
            border.width: 1
            border.color: "gray"
            radius: 0.08 * width

            Rectangle {
                width: parent.width / 3
                height: parent.height / 15
                anchors.centerIn: parent
                color: "#2584b4"
            }
        }
        onClicked: if (!rootParent.customBtnFunctions) rootParent.stepMinus()
        // A minus hold goes on at the interval the timer holds.
        onPressAndHold: thisTimer.start()
        onReleased: thisTimer.stop()
        onCanceled: thisTimer.stop()
    }

    Button {
        id: plusBtn
        objectName: "plusButton"
        width: rootParent.height
        height: rootParent.height
        x: rootParent.width - width - 0.06 * width
        visible: rootParent.enabled
        padding: 0
        contentItem: Item {}
        background: Rectangle {
            color: plusBtn.pressed ? "lightGray" : "white"
            border.width: 1
            border.color: "gray"
            radius: 0.08 * width

            Rectangle {
                width: parent.width / 3
                height: parent.width / 15
                anchors.centerIn: parent
                color: "#2584b4"
            }
            Rectangle {
                width: parent.width / 15
                height: parent.width / 3
                anchors.centerIn: parent
                color: "#2584b4"
            }
        }
        onClicked: if (!rootParent.customBtnFunctions) rootParent.stepPlus()
        onPressAndHold: {
            thisTimer.interval = 250
            thisTimer.start()
        }
        onReleased: {
            thisTimer.interval = 250
            thisTimer.stop()
        }
        onCanceled: {
            thisTimer.interval = 250
            thisTimer.stop()
        }
    }
}
