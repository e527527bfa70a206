import QtQuick
import VELMO

// The icon box at the left end of a settings menu row: sizes and centres an
// icon so that all rows line up, with or without an icon.
Item {
    id: wrapper

    property string icon_src: ""

    implicitHeight: AppStyle.basicRowHeight
    implicitWidth: 1.4 * height
    anchors.left: parent ? parent.left : undefined
    anchors.leftMargin: 0.85 * height
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

    Image {
        id: iconImage
        objectName: "iconImage"
        property bool _wideFixed: false
        anchors.centerIn: parent
        height: 0.6 * wrapper.height
        width: height
        sourceSize.width: Math.max(1, Math.floor(width))
        fillMode: Image.PreserveAspectFit
        source: wrapper.icon_src

        // A wide icon gets a larger box, once and for good.
        function checkWide() {
            if (_wideFixed || status !== Image.Ready || implicitHeight <= 0)
                return
            if (implicitWidth / implicitHeight > 1.8) {
                _wideFixed = true
                height = 0.8 * wrapper.height
            }
        }
        // Deferred: a load can finish inside the width binding itself. The
        // timer goes with the icon, so a check never outlives it.
        onStatusChanged: wideCheck.restart()
        Component.onCompleted: checkWide()
    }
    Timer {
        id: wideCheck
        interval: 0
        onTriggered: iconImage.checkWide()
    }
}
