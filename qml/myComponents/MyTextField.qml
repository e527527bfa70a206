import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The styled single-line text field; the number fields build on it.
TextField {
    id: field

    property string backColor: "white"
    property string borderColor: AppStyle.borderColor
    property bool autoSelectAll: false
    // Number fields: an edit that ends with a text the field refuses puts
    // back the value the field had when the edit began, and says what the
    // field takes; Return and Enter then end the edit too.
    property bool putsBackRefused: false
    property string refusedNotice: ""
    property string _textAtEditStart: ""

    readonly property bool _mobile: App.window !== null && App.window.isMobile === true

    implicitHeight: AppStyle.textInputHeight
    implicitWidth: 200 * AppStyle.pixelScale
    font.pixelSize: height / 2
    selectByMouse: true
    color: "#1a1a1a"
    opacity: enabled ? 1 : 0.7

    background: Rectangle {
        color: field.backColor
        radius: 0.03 * height
        border.width: 1 * AppStyle.pixelScale
        border.color: field.borderColor
    }

    onAccepted: field.focus = false
    onActiveFocusChanged: {
        if (activeFocus) {
            _textAtEditStart = text
            refusedNotice = ""
        }
        if (activeFocus && autoSelectAll && _mobile)
            selectAll()
    }

    // Was the text changed in the edit that just ended?
    function editChangedText() {
        return text !== _textAtEditStart
    }
    function sayRefused(notice) {
        refusedNotice = notice
        ToolTip.show(notice, 4000)
    }
    function _endRefusedEdit(event) {
        if (putsBackRefused && !acceptableInput) {
            field.focus = false
            event.accepted = true
        } else if (acceptableInput) {
            // The field takes the key that ends its edit: the text input
            // would pass it on to the list or page around it, which would
            // then press the row the field lies in.
            field.accepted()
            event.accepted = true
        } else {
            event.accepted = false
        }
    }
    Keys.onReturnPressed: (event) => field._endRefusedEdit(event)
    Keys.onEnterPressed: (event) => field._endRefusedEdit(event)
}
