pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The header of one table of the live monitor: a gray strip laid over the top
// of its list (rather than given as the list's header, which a bound document
// cannot hand to the list), so that it stays while the rows scroll. Its
// cells are PdmRealtimeHeaderCell items spread over the strip.
Rectangle {
    id: header

    required property ListView list
    // The right edge's shade, as the tables beside another table have it.
    property bool shaded: false
    property real padding: 40 * AppStyle.pixelScale
    default property alias cells: headerRow.data

    x: list.x
    y: list.y
    width: list.width
    height: list.topMargin
    color: "#d5d5d5"
    z: 1

    Image {
        visible: header.shaded
        anchors.right: parent.right
        height: parent.height
        width: 15 * AppStyle.pixelScale
        opacity: 0.1
        source: header.shaded ? "qrc:/VELMO/images/shadows_gradients/d5d5d5.jpg" : ""
    }
    MyRow {
        id: headerRow
        anchors.fill: parent
        leftPadding: header.padding
        rightPadding: header.padding
    }
}
