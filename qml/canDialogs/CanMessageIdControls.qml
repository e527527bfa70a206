pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "canMessageLists.js" as Lists

// The left part of a CAN message row: the id format selector, the id field
// (decimal or hexadecimal as the DEC/HEX pair chooses) and the pair. The row
// loads it with load(); the user's edits come out as signals, which fire only
// while `live` is true and the control is enabled, so loading writes nothing.
// The id field and the pair are made when the message is first used: a row
// "не используется" shows neither, and most rows of a page are not used.
Row {
    id: ctl

    required property var message
    required property int messageIndex
    required property bool isHex
    property bool isBad: false
    property bool live: false

    readonly property int mode: modeCombo.currentIndex
    readonly property alias idTypeCombo: modeCombo
    // Null until the message is first used; kept from then on.
    property IntTextField decIdField: null
    property HexTextField hexIdField: null
    property MyRadioButton decButton: null
    property MyRadioButton hexButton: null
    property bool _putting: false
    onModeChanged: {
        if (mode > 0 && !decIdField)
            partsComponent.createObject(ctl)
    }

    signal modeChosen(int mode)
    signal idEntered(int value)
    signal hexToggled(bool isHex)

    spacing: 15 * AppStyle.pixelScale

    // Both id fields show the message's id when it lies within their range.
    function putId() {
        if (!decIdField)
            return
        _putting = true
        var id = Number(message.canId)
        if (id <= SettingActions.canIdLimit(mode)) {
            decIdField.intValue = id
            hexIdField.intValue = id
        }
        _putting = false
    }

    // The id field and the pair show the stored id and format; nothing is
    // written while they take them.
    function _loadParts() {
        if (!decIdField)
            return
        var parts = [decIdField, hexIdField, decButton, hexButton]
        for (var i = 0; i < parts.length; ++i)
            parts[i].enabled = false
        putId()
        hexButton.checked = isHex
        decButton.checked = !isHex
        for (var j = 0; j < parts.length; ++j)
            parts[j].enabled = true
    }

    function load() {
        modeCombo.enabled = false
        modeCombo.currentIndex = Lists.idMode(message)
        _loadParts()
        modeCombo.enabled = true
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

    // Made when the message is first used, after the selector.
    Component {
        id: partsComponent
        Row {
            visible: ctl.mode > 0
            spacing: ctl.spacing

            Item {
                width: 230 * AppStyle.pixelScale
                height: ctl.height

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

            Component.onCompleted: {
                ctl.decIdField = decField
                ctl.hexIdField = hexField
                ctl.decButton = decRadio
                ctl.hexButton = hexRadio
                ctl._loadParts()
            }
        }
    }
}
