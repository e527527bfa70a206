import QtQuick
import VELMO

// A part of the log (its start line, its best lap) in a group of the log
// page's side: its text at the left, "Экспорт в файл" and "Применить" at
// the right, usable only when the log gives the part.
MyGroup {
    id: group
    property string text: ""
    property bool usable: false
    readonly property alias exportButton: exportBtn
    readonly property alias applyButton: applyBtn
    signal exportClicked()
    signal applyClicked()

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    height: 160 * AppStyle.pixelScale

    BasicLabel {
        height: group.availableHeight
        text: group.text
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }
    MyColumn {
        anchors.right: parent.right
        width: 0.6 * group.availableWidth
        height: group.availableHeight
        BasicButton {
            id: exportBtn
            text: "Экспорт в файл"
            icon.source: "qrc:/VELMO/images/icons/export_white.svg"
            enabled: group.usable
            onClicked: group.exportClicked()
        }
        BasicButton {
            id: applyBtn
            width: exportBtn.width
            text: "Применить"
            enabled: group.usable
            onClicked: group.applyClicked()
        }
    }
}
