import QtQml

// Stands in for the message dialog: records what the control asked for and
// lets the test accept or cancel it.
QtObject {
    property string dialogTitle: "Внимание!"
    property string dialogText: ""
    property bool isCancelBtnVisible: false
    property bool isIntInput: false
    property bool isFloatInput: false
    property int intValue: 0
    property int intFrom: 0
    property int intTo: 10000
    property real floatValue: 0
    property real floatFrom: 0
    property real floatTo: 10000
    property int floatDec: 2

    signal accepted()
    signal canceled()
}
