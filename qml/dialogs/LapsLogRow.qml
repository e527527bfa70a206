pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The row's face carries ids that its own bindings use.
// qmllint disable deferred-property-id

// One lap of a log: its number, its time (or "Не полный круг") and finish,
// and its gap to the best lap or "Лучший круг".
Button {
    id: row
    required property int lapId
    required property bool isLapValid
    required property string lapTimeString
    required property string finishTime
    required property string finishDate
    required property string diffString
    required property bool isBestLap
    objectName: "lapRow" + lapId
    width: ListView.view ? ListView.view.width : 0
    height: (isLapValid ? 0.75 : 0.5) * AppStyle.basicRowHeight
    readonly property string faceColor: pressed ? "white"
                                                : (!isLapValid ? "#d7d8db"
                                                               : (isBestLap ? "#d1f0d1" : "#F4F5F7"))
    readonly property string rightText: !isLapValid ? "" : (isBestLap ? "Лучший круг" : diffString)
    readonly property string mainText: isLapValid ? lapTimeString : "Не полный круг"
    background: Rectangle {
        color: row.faceColor
        border.width: 1
        border.color: "lightgray"
    }
    contentItem: Item {
        BasicLabel {
            id: lapNum
            x: AppStyle.basicRowHeight - row.leftPadding
            width: 20 * AppStyle.pixelScale
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: String(row.lapId)
            color: "#1a1a1a"
            font.pixelSize: Math.max(1, 1.25 * AppStyle.basicFontSize)
        }
        BasicLabel {
            x: lapNum.x + lapNum.width + AppStyle.basicRowHeight / 2
            height: row.isLapValid ? 2 * parent.height / 3 : parent.height
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            text: row.mainText
            color: "#1a1a1a"
        }
        BasicLabel {
            visible: row.isLapValid
            x: lapNum.x + lapNum.width + AppStyle.basicRowHeight / 2
            y: parent.height / 2
            height: parent.height / 2
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            text: "финиш: " + row.finishTime + " (" + row.finishDate + ")"
            color: "grey"
            font.pixelSize: Math.max(1, 0.8 * AppStyle.basicFontSize)
        }
        BasicLabel {
            visible: row.isLapValid
            anchors.right: parent.right
            anchors.rightMargin: AppStyle.basicRowHeight / 2
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: row.rightText
            color: "#1a1a1a"
        }
    }
}
