pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// One duty step of an output in PWM mode: the step's duty and, when the step
// has a condition, its text with delete and move buttons; otherwise a button
// that adds one. The rows follow the output through their bindings; the
// owning page does the work.
MyListViewRow {
    id: listPwmBtn

    // The output's fields are byte lists: types Qt 6.4's lint does not
    // know.

    required property int index
    required property int idd
    required property string duty
    // The output settings page and its duty list.
    required property var owner
    required property var listView

    readonly property int listPwmBtnIndex: index
    readonly property var _output: owner.thisOutput
    readonly property int thisFunctionID: _output ? Number(_output.pwmFunctionsOrder[idd]) : 0
    readonly property bool isFunctionActive: _output ? ((Number(_output.pwmFunctionsActiveBits) >>> idd) & 1) === 1 : false
    readonly property string thisFunctionTitle: isFunctionActive ? App.window.getPdmFunctionDescription(thisFunctionID) : ""

    property alias dutyLabel: dutyLabel
    property alias addPwmFunctionBtn: addPwmFunctionBtn
    property alias deletePwmFuncBtn: deletePwmFuncBtn
    property alias movePwmFuncUpBtn: movePwmFuncUpBtn
    property alias movePwmFuncDownBtn: movePwmFuncDownBtn

    width: listView.width
    height: listView.rowHeight

    MouseArea {
        height: listPwmBtn.height
        width: Math.max(0, pwmFuncRow.x + deletePwmFuncBtn.x - 10)
        onClicked: if (listPwmBtn.isFunctionActive) listPwmBtn.owner.showPwmFuncDialog(listPwmBtn, false)
    }

    Row {
        id: pwmFuncRow
        readonly property real buttonWidth: AppStyle.comboHeight
        readonly property real fontSize: Math.floor(height / 4.5)
        width: listPwmBtn.width
        height: 0.97 * listPwmBtn.height
        anchors.verticalCenter: parent.verticalCenter
        spacing: (width - dutyLabel.width - 3 * buttonWidth - 0.5 * width) / 6
        leftPadding: spacing
        rightPadding: 2 * spacing

        BasicLabel {
            id: dutyLabel
            font.pixelSize: pwmFuncRow.fontSize
            width: 4 / 1.5 * font.pixelSize
            height: pwmFuncRow.height
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            color: "#1a1a1a"
            text: listPwmBtn.duty
        }
        BasicLabel {
            font.pixelSize: pwmFuncRow.fontSize
            width: 0.4 * listPwmBtn.width + pwmFuncRow.spacing
            height: pwmFuncRow.height
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: "#1a1a1a"
            visible: listPwmBtn.isFunctionActive
            text: listPwmBtn.thisFunctionTitle
        }
        BasicButton {
            id: addPwmFunctionBtn
            anchors.verticalCenter: parent.verticalCenter
            visible: !listPwmBtn.isFunctionActive
            text: "+  Добавить условие"
            onClicked: listPwmBtn.owner.showPwmFuncDialog(listPwmBtn, true)
        }
        BasicButton {
            id: deletePwmFuncBtn
            width: pwmFuncRow.buttonWidth
            height: width
            anchors.verticalCenter: parent.verticalCenter
            visible: listPwmBtn.isFunctionActive
            enabled: visible
            color: "#E24147"
            icon.source: "qrc:/VELMO/images/icons/delete.svg"
            onClicked: listPwmBtn.owner.deletePwmCondition(listPwmBtn)
        }
        BasicButton {
            id: movePwmFuncUpBtn
            width: pwmFuncRow.buttonWidth
            height: width
            anchors.verticalCenter: parent.verticalCenter
            visible: listPwmBtn.isFunctionActive
            opacity: listPwmBtn.listPwmBtnIndex > 0 ? 1 : 0
            enabled: visible && opacity > 0
            color: "#2385b2"
            icon.source: "qrc:/VELMO/images/icons/caret-arrow-up_white.svg"
            onClicked: listPwmBtn.owner.movePwmCondition(listPwmBtn, true)
        }
        BasicButton {
            id: movePwmFuncDownBtn
            width: pwmFuncRow.buttonWidth
            height: width
            anchors.verticalCenter: parent.verticalCenter
            visible: listPwmBtn.isFunctionActive
            opacity: listPwmBtn.idd < 15 ? 1 : 0
            enabled: visible && opacity > 0
            color: "#2385b2"
            icon.source: "qrc:/VELMO/images/icons/caret-down_white.svg"
            onClicked: listPwmBtn.owner.movePwmCondition(listPwmBtn, false)
        }
    }

    Image {
        anchors.right: parent.right
        anchors.rightMargin: pwmFuncRow.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: listPwmBtn.isFunctionActive
        source: "qrc:/VELMO/images/icons/settings/listItemRight.svg"
        sourceSize.height: Math.max(1, Math.floor(0.3 * listPwmBtn.height))
    }
}
