import QtQuick
import QtQuick.Controls.Basic
import VELMO

// This document reads the main window's names (scaleX, velmoKernel, ...) from the
// scope it is created in, as every screen does.
// qmllint disable unqualified

// The styled single-line text field; the number fields build on it.
TextField {
    id: field

    property string backColor: "white"
    property string borderColor: AppStyle.borderColor
    property bool autoSelectAll: false

    readonly property bool _mobile: typeof isMobile !== "undefined" && isMobile === true

    implicitHeight: AppStyle.textInputHeight
    implicitWidth: 200 * AppStyle.pixelScale
    font.pixelSize: height / 2
    selectByMouse: true
    color: "#1a1a1a"
    opacity: enabled ? 1 : 0.7

    background: Rectangle {
        color: field.backColor
        radius: 0.03 * height
        border.width: 1 * AppStyle.pixelScale
        border.color: field.borderColor
    }

    onAccepted: field.focus = false
    onActiveFocusChanged: {
        if (activeFocus && autoSelectAll && _mobile)
            selectAll()
    }
}
