import QtQuick
import QtQuick.Controls.Basic
import VELMO
// The customised parts of the control carry ids that its own bindings use.
// qmllint disable deferred-property-id

// Pages through numbered hint pictures; "Закрыть" on the last page reports
// onAccepted() and removes the dialog. Escape removes it without the signal.
Popup {
    id: popup

    property string acceptBtnText: currIndex < hintsCount ? "Далее" : "Закрыть"
    property string acceptBtnColor: "#67AA43"
    property int currIndex: 1
    property int hintsCount: 0
    property string hintsPath: "qrc:/VELMO/images/hints/gps_hints/gps_hint_"
    property string hintsExt: ".png"
    property alias backBtn: backBtn
    property alias okBtn: okBtn
    property alias img: img

    signal onAccepted()

    property bool _ended: false
    readonly property bool _mobile: App.window !== null && App.window.isMobile === true

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    width: parent ? parent.width * 0.9 : 0
    height: parent ? ((_mobile || App.window === null || !App.window.mainScreenLoader)
                      ? parent.height : App.window.mainScreenLoader.height) : 0
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0

    onClosed: {
        if (!_ended) {
            _ended = true
            popup.destroy()
        }
    }

    background: Rectangle {
        color: "transparent"
        radius: 40 * AppStyle.pixelScale

        Image {
            id: img
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            source: popup.hintsCount > 0 ? popup.hintsPath + popup.currIndex + popup.hintsExt : ""
        }
    }

    contentItem: Item {
        BasicButton {
            id: backBtn
            text: "Назад"
            textHorizontalAlignment: Text.AlignHCenter
            color: popup.acceptBtnColor
            anchors.right: parent.horizontalCenter
            anchors.rightMargin: height
            anchors.bottom: parent.bottom
            anchors.bottomMargin: height / 2
            visible: popup.currIndex > 1
            onClicked: {
                if (popup.currIndex > 1)
                    popup.currIndex--
            }
        }

        BasicButton {
            id: okBtn
            text: popup.acceptBtnText
            textHorizontalAlignment: Text.AlignHCenter
            color: popup.acceptBtnColor
            anchors.left: parent.horizontalCenter
            anchors.leftMargin: popup.currIndex <= 1 ? -width / 2 : height
            anchors.bottom: parent.bottom
            anchors.bottomMargin: height / 2
            onClicked: {
                if (popup.currIndex < popup.hintsCount) {
                    popup.currIndex++
                } else {
                    popup._ended = true
                    popup.onAccepted()
                    popup.close()
                    popup.destroy()
                }
            }
        }
    }

    Component.onCompleted: {
        if (parent)
            open()
    }
}
