pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The ECU map indicator of the main and round faces: a dark box with the
// map number and the word under it in the faces' language. The face scales
// it as a whole.
Item {
    id: ecuMap

    width: 77
    height: 77

    readonly property ThePreferenceTransport _common: DevSettings.dash ? DevSettings.dash.commonSettings : null

    Rectangle {
        objectName: "ecuMapBox"
        x: (ecuMap.width - width) / 2
        y: 0
        width: 55
        height: 45
        radius: 8
        color: "#27282d"

        BasicLabel {
            objectName: "ecuMapNumber"
            y: 5
            width: parent.width
            height: parent.height - 5
            text: "1"
            color: "white"
            font.pixelSize: 32
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
    BasicLabel {
        objectName: "ecuMapWord"
        y: 55
        width: ecuMap.width
        height: ecuMap.height - 55
        text: (ecuMap._common && ecuMap._common.isRu !== 0) ? "Карта" : "Map"
        color: "#848b93"
        font.pixelSize: 24
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
