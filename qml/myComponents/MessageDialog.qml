import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The customised parts of the control carry ids that its own bindings use.
// qmllint disable deferred-property-id

// The one notice / question / single-value entry overlay. Opens itself when
// created, reports through onAccepted() / onCanceled() and destroys itself
// after either. Escape (and the corner button) remove it without a signal.
Popup {
    id: popup

    property string dialogTitle: "Внимание!"
    property string dialogText: ""
    property string acceptBtnText: "Ок"
    property string acceptBtnColor: "#67AA43"
    property string cancelBtnText: "Отмена"
    property string cancelBtnColor: "#67AA43"
    property int acceptBtnDelay: 0
    property bool isCancelBtnVisible: false
    property bool isTextInput: false
    property bool isIntInput: false
    property bool isFloatInput: false
    property bool isExitBtnVisible: false
    property int intValue: 0
    property real floatValue: 0
    property int intFrom: 0
    property int intTo: 10000
    property real floatFrom: 0
    property real floatTo: 10000
    property int floatDec: 2
    property real minWidth: ((isIntInput || isFloatInput) ? 500 : 400) * _ps
    property real calcWidth: cancelBtn.width + okBtn.width + 125 * _ps

    property alias buttonsRow: buttonsRow
    property alias dialogTitleLbl: dialogTitleLbl
    property alias dialogTextLbl: dialogTextLbl
    property alias textInput: textInput
    property alias intInput: intInput
    property alias floatInput: floatInput
    property alias okBtn: okBtn
    property alias cancelBtn: cancelBtn
    property alias cornerCloseIcon: cornerCloseIcon
    property alias acceptBtnTimer: acceptBtnTimer
    property alias fromLabel: fromLabel
    property alias toLabel: toLabel

    signal onAccepted()
    signal onCanceled()

    readonly property real _ps: AppStyle.pixelScale
    readonly property bool _isEntry: isTextInput || isIntInput || isFloatInput
    readonly property real _numberTopMargin: dialogTextLbl.text === ""
                                             ? 10 * _ps : 40 * _ps + dialogTextLbl.contentHeight
    property bool _delayOver: acceptBtnDelay === 0
    property bool _ended: false

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: isCancelBtnVisible ? Math.max(calcWidth, minWidth) : minWidth
    height: buttonsRow.height + dialogTitleLbl.height
            + (_isEntry ? 2 * AppStyle.textInputHeight : dialogTextLbl.height) + 45 * _ps

    // The keyboard goes back to where it was when the question came, so
    // that Escape and Back reach the page under it again.
    property Item _focusBefore: null
    onAboutToShow: _focusBefore = back.windowFocus
    onAboutToHide: _giveFocusBack()
    function _giveFocusBack() {
        if (_focusBefore && _focusBefore.visible)
            _focusBefore.forceActiveFocus()
        _focusBefore = null
    }

    // An Escape close (or any other close but ours) still removes the dialog.
    onClosed: {
        if (!_ended) {
            _ended = true
            popup.destroy()
        }
    }

    function canAcceptByEnter() {
        return popup.visible && okBtn.enabled && (_isEntry || !isCancelBtnVisible)
    }

    function tryAcceptByEnter(event) {
        if (canAcceptByEnter()) {
            event.accepted = true
            acceptClicked()
        } else {
            event.accepted = false
        }
    }

    function acceptClicked() {
        if (_ended)
            return
        if (isTextInput)
            dialogText = textInput.text.trim()
        intValue = intInput.intValue
        floatValue = floatInput.floatValue
        console.debug("OK clicked")
        popup.onAccepted()
        _finish()
    }

    function cancelClicked() {
        if (_ended)
            return
        popup.onCanceled()
        _finish()
    }

    function _finish() {
        _ended = true
        popup.close()
        popup.destroy()
    }

    background: Rectangle {
        id: back
        readonly property Item windowFocus: Window.activeFocusItem
        color: "#222"
        radius: 30 * popup._ps
        border.width: 1
        border.color: "#555"
        focus: true

        Keys.onReturnPressed: (event) => popup.tryAcceptByEnter(event)
        Keys.onEnterPressed: (event) => popup.tryAcceptByEnter(event)

        BasicLabel {
            id: dialogTitleLbl
            text: popup.dialogTitle
            textFormat: Text.PlainText
            width: parent.width * 0.9
            anchors.horizontalCenter: parent.horizontalCenter
            y: 30 * popup._ps
            color: "white"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: AppStyle.basicTitleSize
            leftPadding: 30 * popup._ps
            rightPadding: 30 * popup._ps
            bottomPadding: 30 * popup._ps
        }

        BasicLabel {
            id: dialogTextLbl
            text: popup.dialogText
            textFormat: Text.PlainText
            width: parent.width
            anchors.top: dialogTitleLbl.bottom
            color: "white"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            leftPadding: 20 * popup._ps
            rightPadding: 20 * popup._ps
            bottomPadding: 20 * popup._ps
            topPadding: -10 * popup._ps
            visible: !popup.isTextInput
        }

        MyTextField {
            id: textInput
            enabled: true
            width: parent.width * 0.7
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: dialogTitleLbl.bottom
            anchors.topMargin: 20 * popup._ps
            visible: popup.isTextInput
            // The field gives up the focus on its own Return: the
            // background takes it, so that later keys still reach it.
            onAccepted: back.forceActiveFocus()
            Keys.onReturnPressed: (event) => popup._fieldEnter(event, true)
            Keys.onEnterPressed: (event) => popup._fieldEnter(event, true)
        }

        IntTextField {
            id: intInput
            enabled: true
            width: 200 * popup._ps
            height: AppStyle.textInputHeight
            font.pixelSize: height / 2
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: dialogTitleLbl.bottom
            anchors.topMargin: popup._numberTopMargin
            visible: popup.isIntInput
            onAccepted: back.forceActiveFocus()
            Keys.onReturnPressed: (event) => popup._numberEnter(event, intInput)
            Keys.onEnterPressed: (event) => popup._numberEnter(event, intInput)
        }

        FloatTextField {
            id: floatInput
            enabled: true
            floatDec: 2
            width: 200 * popup._ps
            height: AppStyle.textInputHeight
            font.pixelSize: height / 2
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: dialogTitleLbl.bottom
            anchors.topMargin: popup._numberTopMargin
            visible: popup.isFloatInput
            onAccepted: back.forceActiveFocus()
            Keys.onReturnPressed: (event) => popup._numberEnter(event, floatInput)
            Keys.onEnterPressed: (event) => popup._numberEnter(event, floatInput)
        }

        Label {
            id: fromLabel
            text: "от " + (popup.isIntInput ? popup.intFrom : popup.floatFrom)
            color: "white"
            opacity: 0.7
            height: AppStyle.textInputHeight
            font.pixelSize: height / 2
            verticalAlignment: Text.AlignVCenter
            x: (parent.width - intInput.width) / 2 - contentWidth - 20 * popup._ps
            anchors.top: dialogTitleLbl.bottom
            anchors.topMargin: popup._numberTopMargin
            visible: popup.isIntInput || popup.isFloatInput
        }

        Label {
            id: toLabel
            text: "до " + (popup.isIntInput ? popup.intTo : popup.floatTo)
            color: "white"
            opacity: 0.7
            height: AppStyle.textInputHeight
            font.pixelSize: height / 2
            verticalAlignment: Text.AlignVCenter
            x: (parent.width - intInput.width) / 2 + intInput.width + 20 * popup._ps
            anchors.top: dialogTitleLbl.bottom
            anchors.topMargin: popup._numberTopMargin
            visible: popup.isIntInput || popup.isFloatInput
        }

        Item {
            id: cornerCloseIcon
            z: 10
            width: 60 * popup._ps
            height: width
            x: parent.width
            y: -height
            visible: popup.isExitBtnVisible

            Rectangle {
                width: parent.width * 0.7
                height: width
                anchors.centerIn: parent
                color: "#efefef"
                border.width: 1
                border.color: "darkGray"
                radius: width * 0.05

                Image {
                    anchors.centerIn: parent
                    source: "qrc:/VELMO/images/icons/close.svg"
                    sourceSize.width: Math.floor(parent.width / 2.5)
                    sourceSize.height: Math.floor(parent.height / 2.5)
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    popup._ended = true
                    popup._giveFocusBack()
                    popup.destroy()
                }
            }
        }
    }

    contentItem: Item {
        Item {
            id: buttonsRow
            width: parent.width
            height: okBtn.height + 15 * popup._ps
            anchors.bottom: parent.bottom

            // Tab reaches the buttons in reading order: "Отмена" on the left first.
            BasicButton {
                id: cancelBtn
                text: popup.cancelBtnText
                color: popup.cancelBtnColor
                textHorizontalAlignment: Text.AlignHCenter
                anchors.left: parent.left
                anchors.leftMargin: 25 * popup._ps
                anchors.verticalCenter: parent.verticalCenter
                visible: popup.isCancelBtnVisible
                onClicked: popup.cancelClicked()
            }

            BasicButton {
                id: okBtn
                text: popup.acceptBtnText
                color: popup.acceptBtnColor
                textHorizontalAlignment: Text.AlignHCenter
                anchors.right: parent.right
                anchors.rightMargin: 25 * popup._ps
                anchors.verticalCenter: parent.verticalCenter
                // A number typed past its range is never accepted unseen.
                enabled: popup._delayOver && (!popup.isTextInput || textInput.text.trim() !== "" || popup.acceptBtnDelay > 0)
                         && (!popup.isIntInput || intInput.acceptableInput)
                         && (!popup.isFloatInput || floatInput.acceptableInput)
                onClicked: popup.acceptClicked()
            }
        }
    }

    Timer {
        id: acceptBtnTimer
        interval: popup.acceptBtnDelay
        repeat: false
        onTriggered: popup._delayOver = true
    }

    // A field's own Return: accept when its content is acceptable; the key
    // travels on either way.
    function _fieldEnter(event, acceptable) {
        event.accepted = false
        if (acceptable && canAcceptByEnter()) {
            event.accepted = true
            acceptClicked()
        }
    }

    // A number field's own Return: a refused entry has just been put back
    // by the field; the user sees the value put back before accepting it.
    function _numberEnter(event, field) {
        if (field.refusedNotice !== "") {
            back.forceActiveFocus()
            event.accepted = true
            return
        }
        _fieldEnter(event, field.acceptableInput)
    }

    Component.onCompleted: {
        textInput.text = dialogText
        if (parent)
            open()
        if (acceptBtnDelay > 0) {
            _delayOver = false
            acceptBtnTimer.start()
        }
        intInput.intFrom = intFrom
        intInput.intTo = intTo
        intInput.intValue = intValue
        intInput.text = String(intValue)
        floatInput.floatFrom = floatFrom
        floatInput.floatTo = floatTo
        floatInput.floatValue = floatValue
        floatInput.writeValueText()
        floatInput.floatDec = floatDec
        floatInput.writeValueText()
        // The shown text is the value rounded to its decimals; when that is
        // acceptable it becomes the field's value.
        if (floatInput.acceptableInput)
            floatInput.floatValue = parseFloat(floatInput.text)
        if (isTextInput) {
            textInput.forceActiveFocus()
            textInput.selectAll()
        }
        if (isIntInput) {
            intInput.forceActiveFocus()
            intInput.selectAll()
        }
        if (isFloatInput) {
            floatInput.forceActiveFocus()
            floatInput.selectAll()
        }
        if (!_isEntry)
            back.forceActiveFocus()
    }
}
