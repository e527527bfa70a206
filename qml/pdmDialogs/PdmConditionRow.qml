pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// One row of an output's switching conditions: the operator that joins it to
// the row above ("Или"/"И"; AND rows stand one spacing further right), the
// condition's text and its delete and move buttons; the last row adds a
// condition. The owning page does the work.
MyListViewRow {
    id: listBtn

    required property int index
    required property bool isAddNewButton
    required property int thisFunctionID
    // The output settings page and its condition list.
    required property var owner
    required property var listView
    required property ListModel operatorModel

    readonly property int thisFuncId: thisFunctionID
    readonly property int listBtnIndex: index
    property string thisFunctionTitle: ""
    readonly property bool boxShown: !isAddNewButton && index >= 1
    readonly property bool isAnd: boxShown && orAndComboBox.currentIndex === 1

    property alias orAndComboBox: orAndComboBox
    property alias itemTitle: itemTitle
    property alias deleteFuncBtn: deleteFuncBtn
    property alias moveFuncUpBtn: moveFuncUpBtn
    property alias moveFuncDownBtn: moveFuncDownBtn
    property alias addFunctionBtn: addFunctionBtn
    property alias listIcon: listIcon

    function updateRowContent() {
        orAndComboBox.enabled = false
        if (listBtnIndex !== 0 && listBtnIndex < owner.functionsCount) {
            orAndComboBox.currentIndex = ((Number(owner.thisOutput.operatorsBetweenFunctions) >>> (listBtnIndex - 1)) & 1)
            orAndComboBox.enabled = true
        }
        thisFunctionTitle = isAddNewButton ? "" : App.window.getPdmFunctionDescription(thisFuncId)
    }

    width: listView.width
    height: listView.rowHeight
    Component.onCompleted: updateRowContent()

    MouseArea {
        id: rowMouseArea
        x: (listBtn.boxShown ? orAndComboBox.x + orAndComboBox.width : thisListItemRow.leftPadding) + 10
        height: listBtn.height
        width: listBtn.isAddNewButton ? listBtn.width - x
                                      : Math.max(0, thisListItemRow.x + deleteFuncBtn.x - 10 - x)
        onClicked: listBtn.owner.showInternalFuncDialog(listBtn)
    }

    Row {
        id: thisListItemRow
        readonly property real buttonWidth: AppStyle.comboHeight
        readonly property real boxWidth: 90 * listBtn.owner._s
        readonly property real s: (width - 3 * buttonWidth - boxWidth - 0.5 * width) / 6
        width: listBtn.width
        height: 0.97 * listBtn.height
        anchors.verticalCenter: parent.verticalCenter
        spacing: s
        leftPadding: listBtn.isAnd ? 2 * s : s

        MyComboBox {
            id: orAndComboBox
            width: thisListItemRow.boxWidth
            height: 0.55 * thisListItemRow.height
            anchors.verticalCenter: parent.verticalCenter
            visible: listBtn.boxShown
            enabled: false
            model: listBtn.operatorModel
            textRole: "text"
            onCurrentIndexChanged: {
                if (enabled && listBtn.listBtnIndex !== 0)
                    listBtn.owner.setOperator(listBtn.listBtnIndex, currentIndex === 1)
            }
        }
        BasicLabel {
            id: itemTitle
            height: thisListItemRow.height
            width: listBtn.boxShown ? (listBtn.isAnd ? 0.5 * thisListItemRow.width - thisListItemRow.s
                                                      : 0.5 * thisListItemRow.width)
                                    : 0.5 * thisListItemRow.width + thisListItemRow.boxWidth + thisListItemRow.s
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: "#1a1a1a"
            text: listBtn.thisFunctionTitle
        }
        BasicButton {
            id: deleteFuncBtn
            width: thisListItemRow.buttonWidth
            height: width
            anchors.verticalCenter: parent.verticalCenter
            visible: !listBtn.isAddNewButton
            color: "#E24147"
            icon.source: "qrc:/VELMO/images/icons/delete.svg"
            onClicked: listBtn.owner.deleteCondition(listBtn)
        }
        BasicButton {
            id: moveFuncUpBtn
            width: thisListItemRow.buttonWidth
            height: width
            anchors.verticalCenter: parent.verticalCenter
            visible: !listBtn.isAddNewButton
            opacity: listBtn.listBtnIndex >= 1 ? 1 : 0
            enabled: opacity > 0
            color: "#2385b2"
            icon.source: "qrc:/VELMO/images/icons/caret-arrow-up_white.svg"
            onClicked: listBtn.owner.moveCondition(listBtn, true)
        }
        BasicButton {
            id: moveFuncDownBtn
            width: thisListItemRow.buttonWidth
            height: width
            anchors.verticalCenter: parent.verticalCenter
            visible: !listBtn.isAddNewButton
            opacity: listBtn.listBtnIndex < listBtn.owner.functionsCount - 1 ? 1 : 0
            enabled: opacity > 0
            color: "#2385b2"
            icon.source: "qrc:/VELMO/images/icons/caret-down_white.svg"
            onClicked: listBtn.owner.moveCondition(listBtn, false)
        }
    }

    BasicButton {
        id: addFunctionBtn
        x: thisListItemRow.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: listBtn.isAddNewButton
        text: "+  Добавить условие"
        onClicked: listBtn.owner.showInternalFuncDialog(listBtn)
    }
    Image {
        id: listIcon
        anchors.right: parent.right
        anchors.rightMargin: 1.18 * listBtn.height
        anchors.verticalCenter: parent.verticalCenter
        visible: listBtn.isAddNewButton
        source: "qrc:/VELMO/images/icons/settings/listItemRight.svg"
        sourceSize.height: Math.max(1, Math.floor(0.3 * listBtn.height))
    }
}
