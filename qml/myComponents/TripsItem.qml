pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The line takes its scale (scaleX) from the face that shows it, which passes
// its own.

// The odometer line of the face preview: the word and the trip readings as
// the dash places them (the preview shows no live values). A click opens
// the trip settings.
Item {
    id: tripsItem
    // The scale of the face that shows it (the face passes its own).
    property real scaleX: AppStyle.pixelScale

    property int fontSize: 30 * tripsItem.scaleX
    // True: trip A and trip B; false: the word and one reading.
    property bool showBoth: false

    readonly property alias tripLabel: tripLabel
    readonly property alias mouseArea: tripsMouseArea

    readonly property ThePreferenceTransport _common: DevSettings.dash ? DevSettings.dash.commonSettings : null

    Row {
        anchors.fill: parent
        spacing: 7 * tripsItem.scaleX
        layoutDirection: Qt.RightToLeft

        BasicLabel {
            id: bTrip
            text: "000000"
            color: "#ffffff"
            font.pixelSize: tripsItem.fontSize
            anchors.verticalCenter: parent.verticalCenter
            visible: tripsItem.showBoth
        }
        BasicLabel {
            text: "B "
            color: "#0D69FF"
            font.pixelSize: tripsItem.fontSize
            anchors.verticalCenter: parent.verticalCenter
            visible: tripsItem.showBoth
        }
        BasicLabel {
            text: "| "
            color: "#616266"
            font.pixelSize: tripsItem.fontSize
            anchors.verticalCenter: parent.verticalCenter
            visible: tripsItem.showBoth
        }
        BasicLabel {
            text: "000000"
            color: "#ffffff"
            font.pixelSize: tripsItem.fontSize
            anchors.verticalCenter: parent.verticalCenter
        }
        BasicLabel {
            id: aTrip
            text: "A "
            color: "#0D69FF"
            font.pixelSize: tripsItem.fontSize
            anchors.verticalCenter: parent.verticalCenter
            visible: tripsItem.showBoth
        }
        BasicLabel {
            id: tripLabel
            text: tripsItem._common && Number(tripsItem._common.isRu) !== 0 ? "одометр " : "trip"
            color: "#616266"
            font.pixelSize: Math.floor(0.8 * tripsItem.fontSize)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        id: tripsMouseArea
        anchors.fill: parent
        onClicked: App.window.showTripConfigDialog()
    }
}
