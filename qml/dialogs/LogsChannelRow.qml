pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// One channel of the logging page's list: icon, name, source and the switch.
// The switch shows `logged` (the record's bit, also on a row the view made
// again); only a user's toggle reports `switched`.
Button {
    id: crow
    required property string title
    required property int idd
    required property string imgSrc
    required property bool isModule
    required property string subtitle
    required property int index
    property bool logged: false
    readonly property alias checkBox: enablChkBox

    signal switched(bool on)

    objectName: "channel" + idd
    width: ListView.view ? ListView.view.width : 0
    height: AppStyle.basicRowHeight
    onPressed: if (ListView.view) ListView.view.currentIndex = index
    background: Rectangle {
        color: crow.pressed ? "white" : "transparent"
        border.width: 1
        border.color: "lightGray"
    }
    contentItem: Item {}

    ListIconWrapper {
        id: icon
        icon_src: crow.imgSrc
    }
    BasicLabel {
        x: icon.x + icon.width + height / 2
        y: crow.isModule ? (crow.height - height) / 2 : 0.1 * height
        height: crow.height / 2
        text: crow.title
        color: "#1a1a1a"
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
    }
    BasicLabel {
        visible: !crow.isModule
        x: icon.x + icon.width + height / 2
        y: crow.height - height - 0.1 * height
        height: crow.height / 2
        text: crow.subtitle
        color: "#666"
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
    }
    CheckBoxLumo {
        id: enablChkBox
        height: crow.height / 2
        width: 2 * height
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: AppStyle.basicRowHeight
        checked: crow.logged
        onToggled: crow.switched(checked)
    }
}
