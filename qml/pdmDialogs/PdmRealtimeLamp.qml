pragma ComponentBehavior: Bound
import QtQuick

// A state lamp of the live monitor's tables: a circle a third of its
// holder's height, centred in it, green while active and gray otherwise,
// always at half opacity.
Item {
    id: holder

    property bool active: false
    // What is shown: "green", "gray", or the colour a table gives.
    property color lampColor: active ? "green" : "gray"
    readonly property alias circle: circle

    Rectangle {
        id: circle
        anchors.centerIn: parent
        height: holder.height / 3
        width: height
        radius: height / 2
        color: holder.lampColor
        opacity: 0.5
    }
}
