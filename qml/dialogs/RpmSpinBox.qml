pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// A spin box that shows one of the dialog's values exactly: its own
// bounds never touch the number, and its buttons act only through the
// dialog's handlers (stepped).
MySpinBox {
    id: spin
    required property int shows
    // A press of plus (1) or minus (-1).
    signal stepped(int direction)

    minimumValue: -1000000
    maximumValue: 1000000
    units: ""
    customBtnFunctions: true
    isTextInputAvailable: false
    // Bound once the bounds stand, so that no clamp breaks the binding.
    Component.onCompleted: value = Qt.binding(() => shows)

    Connections {
        target: spin.plusButton
        function onClicked() { spin.stepped(1) }
    }
    Connections {
        target: spin.minusButton
        function onClicked() { spin.stepped(-1) }
    }
}
