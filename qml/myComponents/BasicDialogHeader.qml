import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The header bar of a full-screen dialog: the back button, the page's icon
// and title, and at the right end the PDM's count of functions in use, the
// apply button or an extra button.
Rectangle {
    id: headerRect
    property alias backButton: backBtn
    readonly property alias extraButton: extraBtn
    readonly property alias applyButton: applyBtn
    readonly property alias title: headerTitleText
    readonly property alias functionCounter: functionCounter
    // The scale and font of the dialog's texts.
    property real s: 1
    property string fontFamily: ""
    property string icon: ""
    // "" (none), "refresh" (the cloud) or an image's source.
    property string extraIcon: ""
    // The PDM's functions in use, shown while a PDM page is on screen.
    property int activeFunctions: 0
    property bool countShown: false
    signal backClicked()

    color: "#1A1A1A"
    opacity: 1

    MouseArea {
        anchors.fill: parent
    }

    Button {
        id: backBtn
        width: headerRect.height
        height: headerRect.height
        anchors.top: parent.top
        anchors.left: parent.left
        background: Rectangle {
            color: "#2385b2"
            opacity: backBtn.pressed ? 0.8 : 1
        }
        contentItem: Item {
            Image {
                anchors.centerIn: parent
                source: "qrc:/VELMO/images/icons/list_left.svg"
                sourceSize.height: Math.max(1, Math.floor(backBtn.height * 0.6))
                fillMode: Image.PreserveAspectFit
            }
        }
        onClicked: headerRect.backClicked()
    }

    Image {
        id: headerIconImage
        anchors.left: backBtn.right
        anchors.leftMargin: 0.25 * headerRect.height
        anchors.verticalCenter: parent.verticalCenter
        source: headerRect.icon
        sourceSize.height: Math.max(1, Math.floor(headerRect.height * 0.55))
        fillMode: Image.PreserveAspectFit
        visible: headerRect.icon !== ""
    }

    Text {
        id: headerTitleText
        x: 2.4 * backBtn.width
        // Ends before whatever stands at the header's right end.
        width: Math.max(0, (functionCounter.visible ? functionCounter.x - 20 * headerRect.s
                            : applyBtn.visible ? applyBtn.x
                            : extraBtn.visible ? extraBtn.x : headerRect.width) - x)
        height: headerRect.height
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.family: headerRect.fontFamily
        font.capitalization: Font.AllUppercase
        font.pixelSize: Math.max(1, headerRect.width / 45)
        color: "white"
    }

    Text {
        id: functionCounter
        anchors.right: parent.right
        anchors.rightMargin: 20 * headerRect.s
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10 * headerRect.s
        horizontalAlignment: Text.AlignRight
        text: "использовано операций " + headerRect.activeFunctions + " / 200"
        font.family: headerRect.fontFamily
        font.capitalization: Font.AllUppercase
        font.pixelSize: Math.max(1, 20 * headerRect.s)
        color: "white"
        opacity: 0.7
        visible: headerRect.countShown && !applyBtn.visible && !extraBtn.visible
    }

    Button {
        id: extraBtn
        width: headerRect.height
        height: headerRect.height
        anchors.top: parent.top
        anchors.right: parent.right
        visible: headerRect.extraIcon !== ""
        background: Rectangle {
            color: "#2385b2"
            opacity: extraBtn.pressed ? 0.8 : 1
        }
        contentItem: Item {
            Image {
                anchors.centerIn: parent
                source: headerRect.extraIcon === "" ? ""
                        : (headerRect.extraIcon === "refresh"
                           ? "qrc:/VELMO/images/icons/settings/cloud_white.svg" : headerRect.extraIcon)
                sourceSize.height: Math.max(1, Math.floor(extraBtn.height * 0.7))
                fillMode: Image.PreserveAspectFit
            }
        }
    }

    Button {
        id: applyBtn
        height: headerRect.height
        width: 3 * height
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.rightMargin: extraBtn.visible ? extraBtn.width + 2 : 0
        visible: false
        background: Rectangle {
            color: applyBtn.enabled ? "#2385b2" : "gray"
            opacity: applyBtn.pressed ? 0.8 : 1
        }
        contentItem: BasicLabel {
            text: "Применить"
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
