pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "canMessageLists.js" as Lists

// The left part of a CAN message row: the id format selector, the id field
// (decimal or hexadecimal as the DEC/HEX pair chooses) and the pair. The row
// loads it with load(); the user's edits come out as signals, which fire only
// while `live` is true and the control is enabled, so loading writes nothing.
Row {
    id: ctl

    required property var message
    required property int messageIndex
    required property bool isHex
    property bool isBad: false
    property bool live: false

    readonly property int mode: modeCombo.currentIndex
    readonly property alias idTypeCombo: modeCombo
    readonly property alias decIdField: decField
    readonly property alias hexIdField: hexField
    readonly property alias decButton: decRadio
    readonly property alias hexButton: hexRadio
    property bool _putting: false

    signal modeChosen(int mode)
    signal idEntered(int value)
    signal hexToggled(bool isHex)

    spacing: 15 * AppStyle.pixelScale

    // Both id fields show the message's id when it lies within their range.
    function putId() {
        _putting = true
        var id = Number(message.canId)
        if (id <= SettingActions.canIdLimit(mode)) {
            decField.intValue = id
            hexField.intValue = id
        }
        _putting = false
    }

    function load() {
        modeCombo.enabled = false
        decField.enabled = false
        hexField.enabled = false
        decRadio.enabled = false
        hexRadio.enabled = false
        modeCombo.currentIndex = Lists.idMode(message)
        putId()
        hexRadio.checked = isHex
        decRadio.checked = !isHex
        modeCombo.enabled = true
        decField.enabled = true
        hexField.enabled = true
        decRadio.enabled = true
        hexRadio.enabled = true
    }

    Component.onCompleted: load()

    ListModel {
        id: modesModel
        ListElement { text: "не используется" }
        ListElement { text: "Standart ID ->" }
        ListElement { text: "Extended ID ->" }
    }

    MyComboBox {
        id: modeCombo
        anchors.verticalCenter: parent.verticalCenter
        width: 260 * AppStyle.pixelScale
        model: modesModel
        onCurrentIndexChanged: {
            if (enabled && ctl.live)
                ctl.modeChosen(currentIndex)
        }
    }

    Item {
        width: 230 * AppStyle.pixelScale
        height: ctl.height
        visible: ctl.mode > 0

        IntTextField {
            id: decField
            anchors.fill: parent
            anchors.topMargin: (parent.height - AppStyle.textInputHeight) / 2
            anchors.bottomMargin: anchors.topMargin
            visible: !hexRadio.checked
            placeholderText: "CAN ID"
            intFrom: 0
            intTo: SettingActions.canIdLimit(ctl.mode)
            isBad: ctl.isBad
            onValidIntEntered: {
                if (!ctl._putting && visible && ctl.live)
                    ctl.idEntered(intValue)
            }
        }
        HexTextField {
            id: hexField
            anchors.fill: decField
            visible: hexRadio.checked
            placeholderText: "CAN ID"
            intFrom: 0
            intTo: SettingActions.canIdLimit(ctl.mode)
            isBad: ctl.isBad
            onIntValueChanged: {
                if (!ctl._putting && enabled && visible && ctl.live)
                    ctl.idEntered(intValue)
            }
        }
    }

    Row {
        visible: ctl.mode > 0
        anchors.verticalCenter: parent.verticalCenter
        MyRadioButton {
            id: decRadio
            width: 120 * AppStyle.pixelScale
            height: ctl.height
            text: "DEC"
            font.pixelSize: AppStyle.basicFontSize
        }
        MyRadioButton {
            id: hexRadio
            width: 120 * AppStyle.pixelScale
            height: ctl.height
            text: "HEX"
            font.pixelSize: AppStyle.basicFontSize
            onCheckedChanged: {
                if (enabled && ctl.live)
                    ctl.hexToggled(checked)
            }
        }
    }
}
