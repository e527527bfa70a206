pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// One row of the transmitted message's data items: the item's description
// (pressing it marks its bits in the payload map), its delete and settings
// buttons; or the last row, which adds an item.
Rectangle {
    id: row
    required property int index
    required property bool isAddNew
    required property int idd
    // The page the row belongs to.
    required property var dialog
    readonly property alias description: descriptionLabel
    readonly property alias deleteButton: deleteBtn
    readonly property alias settingsButton: settingsBtn
    readonly property alias addButton: addBtn
    readonly property alias blinkAnimation: blinkAnim

    function blink() {
        if (!isAddNew && idd === row.dialog.lastRowFocusedIndex) {
            blinkTo.to = row.dialog.dataChannelsErrors[idd] === true ? "#FF0000" : "#d1ecff"
            blinkAnim.restart()
        }
    }

    width: ListView.view.width
    height: AppStyle.basicRowHeight
    color: !isAddNew && idd === row.dialog.settingsPopUp.currentItemIndex ? "white" : "#F4F5F7"
    border.width: 1
    border.color: "lightGray"

    SequentialAnimation {
        id: blinkAnim
        ColorAnimation { id: blinkTo; target: row; property: "color"; duration: 600 }
        ColorAnimation { target: row; property: "color"; to: "#F4F5F7"; duration: 600 }
    }

    BasicLabel {
        id: descriptionLabel
        visible: !row.isAddNew
        x: 70 * AppStyle.pixelScale
        anchors.right: deleteBtn.left
        anchors.rightMargin: 15 * AppStyle.pixelScale
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.RichText
        color: "#909090"
        font.pixelSize: 22 * AppStyle.pixelScale
        font.capitalization: Font.MixedCase
        text: row.isAddNew ? "" : row.dialog.describe(row.idd, row.dialog.customCanSettings,
                                                        row.dialog.dataChannelsErrors)
        MouseArea {
            anchors.fill: parent
            onPressed: {
                row.dialog.settingsPopUp.currentItemIndex = row.idd
                row.dialog.updatePacketGraph()
            }
            onReleased: {
                row.dialog.settingsPopUp.currentItemIndex = row.dialog.noItem
                row.dialog.updatePacketGraph()
            }
        }
    }

    BasicButton {
        id: deleteBtn
        visible: !row.isAddNew
        anchors.right: parent.right
        anchors.rightMargin: height + settingsBtn.width + settingsBtn.anchors.rightMargin
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/VELMO/images/icons/delete.svg"
        color: "#E24147"
        onClicked: row.dialog.deleteItem(row.idd)
    }

    BasicButton {
        id: settingsBtn
        visible: !row.isAddNew
        anchors.right: parent.right
        anchors.rightMargin: height
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/VELMO/images/icons/settings/custom_white.svg"
        onClicked: row.dialog.prepareSettingsPopup(row.idd)
    }

    BasicButton {
        id: addBtn
        visible: row.isAddNew
        anchors.centerIn: parent
        text: "Добавить данные"
        enabled: row.dialog.canOutputDataModel.count - 1 < row.dialog.itemSlots
        onClicked: row.dialog.addItem()
    }
}
