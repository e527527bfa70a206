import QtQuick
import VELMO

// The banner that slides down at the window's top-right corner, rests two
// seconds and slides back up. A new text replaces the shown one; nothing is
// queued. The kernel's popUpSignal is forwarded to popUp().
// It rests within `room`, the band at the top of its parent that it may
// cover: where its usual place (half its height below the top) reaches
// below the band, it rests higher, and where even the top edge does not
// leave it room, it is made smaller.
Rectangle {
    id: popUpRect

    // The kernel object whose popUpSignal is shown (the window's, from App,
    // when not given).
    property VelmoKernel kernel: App.kernel
    property alias popUpLabel: popUpLabel
    property alias iconWrapper: iconWrapper
    property alias popUpAnimationOnShow: popUpAnimationOnShow
    property alias popUpAnimationOnHide: popUpAnimationOnHide
    property alias popUpDelay: popUpDelay
    // Height of the band at the parent's top that the banner may cover.
    property real room: parent ? parent.height : 0
    // Its top margin at rest.
    readonly property real restMargin: Math.max(0, Math.min(_h / 2, room - 1 - _h))

    signal popUp(string popUpText)

    readonly property real _h: height

    color: "black"
    opacity: 0.7
    border.width: 1
    border.color: "white"
    radius: width * 0.05
    smooth: true
    antialiasing: true
    z: 1
    width: parent ? Math.max(0, Math.min(parent.width * 0.3, 6 * (room - 1))) : 0
    height: width / 6
    anchors.top: parent ? parent.top : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.rightMargin: _h / 2
    anchors.topMargin: -2 * _h

    Item {
        id: iconWrapper
        anchors.left: parent.left
        anchors.leftMargin: popUpRect._h / 5
        anchors.verticalCenter: parent.verticalCenter
        height: popUpRect._h
        width: 1.4 * popUpRect._h

        Image {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/icons/settings/wifi_white.svg"
            sourceSize.width: Math.max(1, Math.floor(popUpRect._h * 0.9))
            fillMode: Image.PreserveAspectFit
        }
    }

    Text {
        id: popUpLabel
        anchors.left: iconWrapper.right
        anchors.leftMargin: 0
        anchors.verticalCenter: parent.verticalCenter
        width: popUpRect.width - 2 * anchors.leftMargin - iconWrapper.width - iconWrapper.anchors.leftMargin
        color: "white"
        textFormat: Text.PlainText
        font.family: (App.window !== null ? App.window.displayFontFamily : "")
        font.pixelSize: Math.max(1, popUpRect._h / 2.5)
        font.capitalization: Font.AllUppercase
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        clip: false
        text: "нет связи c\nустройством"
    }

    NumberAnimation {
        id: popUpAnimationOnShow
        target: popUpRect
        property: "anchors.topMargin"
        to: popUpRect.restMargin
        duration: 800
        easing.type: Easing.OutElastic
        running: false
        onStopped: {
            if (!popUpDelay.running)
                popUpDelay.start()
        }
    }

    Timer {
        id: popUpDelay
        interval: 2000
        repeat: false
        onTriggered: popUpAnimationOnHide.start()
    }

    NumberAnimation {
        id: popUpAnimationOnHide
        target: popUpRect
        property: "anchors.topMargin"
        to: -2 * popUpRect._h
        duration: 800
        easing.type: Easing.InElastic
        running: false
    }

    onPopUp: (popUpText) => {
        popUpLabel.text = popUpText
        // Resting in view, the strip only takes the new text: a slide-in
        // from where it stands would move nothing yet repaint the window.
        if (popUpDelay.running)
            return
        if (!popUpAnimationOnShow.running)
            popUpAnimationOnShow.start()
    }

    Component.onCompleted: {
        if (kernel && kernel.popUpSignal)
            kernel.popUpSignal.connect(popUpRect.popUp)
    }
    Component.onDestruction: {
        if (kernel && kernel.popUpSignal)
            kernel.popUpSignal.disconnect(popUpRect.popUp)
    }
}
