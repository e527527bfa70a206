pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO
import "logsCards.js" as LogsCards

// One log held in the dash's memory, as a card of the logs screen's upper
// row: its number, how full it is and when it ran.
Item {
    id: card
    required property string title
    required property int idd
    required property string startDate
    required property string startTime
    required property string endDate
    required property string endTime
    required property int percent
    // A download is under way: no card can be chosen.
    property bool busy: false
    signal chosen(int idd, int percent)

    objectName: "logCard" + idd
    height: ListView.view ? ListView.view.height : 0
    // Wide enough for its date lines.
    width: Math.max(height / 1.65, Math.max(fileStartDate.implicitWidth, fileEndDate.implicitWidth)
                    + 20 * AppStyle.pixelScale)
    // The list's spacing, which the card's face keeps clear above it.
    property real gap: 0
    readonly property alias fileNum: fileNum
    readonly property alias fileStartDate: fileStartDate
    readonly property alias fileEndDate: fileEndDate
    readonly property alias filePercent: filePercent
    function click() { button.clicked() }
    // Return, Enter and Space press it when the keyboard is on the card.
    readonly property alias mainButton: button

    Button {
        id: button
        anchors.fill: parent
        enabled: !card.busy
        onClicked: card.chosen(card.idd, card.percent)
        background: Rectangle {
            y: card.gap
            width: button.width
            // Tall enough for its date lines, within the list.
            height: Math.min(button.height - y,
                             Math.max(0.8 * button.height,
                                      cardText.y + cardText.height + 8 * AppStyle.pixelScale - y))
            radius: 5
            color: button.pressed ? "#F0D438" : "#ffffff"
        }
    }
    Column {
        id: cardText
        anchors.horizontalCenter: parent.horizontalCenter
        y: card.gap + (App.window.isMobile && App.window.isNarrowScreen ? 0.25 : 0.7) * fileNum.height
        spacing: 5 * AppStyle.pixelScale
        LogsCardText {
            id: fileNum
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.85 * card.width
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            font.pixelSize: Math.max(1, 38 * AppStyle.pixelScale)
        }
        LogsCardText {
            id: filePercent
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.percent + "%"
            font.pixelSize: Math.max(1, 20 * AppStyle.pixelScale)
            color: "#666"
        }
        LogsCardText {
            id: fileStartDate
            anchors.horizontalCenter: parent.horizontalCenter
            text: LogsCards.startLine(card.startDate, card.startTime, card.endDate)
        }
        LogsCardText {
            id: fileEndDate
            anchors.horizontalCenter: parent.horizontalCenter
            text: LogsCards.endLine(card.startDate, card.startTime, card.endDate, card.endTime)
        }
    }
}
