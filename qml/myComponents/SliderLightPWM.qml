import QtQuick
import QtQuick.Controls.Basic

// A bare brightness slider, 0 to 100 in steps of 10, with a round handle.
Slider {
    id: control

    from: 0
    to: 100
    stepSize: 10
    implicitWidth: parent ? parent.width * 0.7 : 0
    implicitHeight: width / 7

    background: Rectangle {
        width: control.width
        height: control.height
        color: "#333"
        radius: height / 2
    }

    handle: Rectangle {
        width: 0.8 * control.height
        height: width
        radius: width / 2
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        color: control.pressed ? "#f0f0f0" : "#f6f6f6"
        border.width: 1
        border.color: "#bdbebf"
    }
}
