pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO
import "logsCards.js" as LogsCards

// One log file kept on this computer, as a card of the logs screen's lower
// row: its name, size and date; or the card that imports log files.
Item {
    id: lcard
    required property bool isAddNew
    required property string name
    required property string path
    required property string date
    required property real size
    // The list's spacing, which the card keeps clear above it.
    property real gap: 0
    signal chosen()

    objectName: isAddNew ? "importCard" : "localCard_" + name
    height: ListView.view ? ListView.view.height : 0
    // Wide enough for the file's name on one line, up to twice the
    // usual width.
    width: Math.max(height / 1.65, Math.min(2 * height / 1.65,
                                            titleMetrics.advanceWidth / 0.95 + 20 * AppStyle.pixelScale))
    TextMetrics {
        id: titleMetrics
        font: localTitle.font
        text: lcard.isAddNew ? "" : lcard.name.toUpperCase()
    }
    readonly property alias localTitle: localTitle
    readonly property alias localFileSize: localFileSize
    readonly property alias localFileDate: localFileDate
    function click() { lbutton.clicked() }
    // Return, Enter and Space press it when the keyboard is on the card.
    readonly property alias mainButton: lbutton

    Button {
        id: lbutton
        anchors.top: parent.top
        anchors.topMargin: lcard.gap
        width: lcard.width
        height: lcard.height - anchors.topMargin
        onClicked: lcard.chosen()
        background: Rectangle {
            width: lbutton.width
            height: 0.8 * lbutton.height
            radius: 5
            color: lbutton.pressed ? "#F0D438" : "#ffffff"
        }
    }
    LogsCardText {
        id: localTitle
        visible: !lcard.isAddNew
        x: (lcard.width - width) / 2
        y: lbutton.y + 10 * AppStyle.pixelScale
        width: 0.95 * lcard.width
        height: Math.max(0, localFileSize.y - 10 * AppStyle.pixelScale - y)
        text: lcard.name
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        lineHeight: 1.1
        clip: true
    }
    Image {
        visible: lcard.isAddNew
        source: "qrc:/VELMO/images/icons/plusIcon.svg"
        width: lcard.width / 3
        height: width
        sourceSize.width: Math.max(1, Math.floor(width))
        fillMode: Image.PreserveAspectFit
        opacity: 0.85
        x: (lcard.width - width) / 2
        y: lbutton.y + (0.8 * lbutton.height - localFileSize.height) / 2 - height / 2
    }
    LogsCardText {
        id: localFileSize
        x: (lcard.width - width) / 2
        y: localFileDate.y - height
        width: 0.95 * lcard.width
        text: lcard.isAddNew ? "Импорт\n(*.vlog)" : LogsCards.sizeText(lcard.size)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    LogsCardText {
        id: localFileDate
        visible: !lcard.isAddNew
        width: lcard.width
        y: lbutton.y + 0.8 * lbutton.height - height
        text: lcard.date
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
