import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The settings panel of one CAN digital input, sliding in from the right:
// the frame window with the input's bits, the byte, bit or mask and chain
// index it reads, and what it does when its message times out. The page
// loads the controls and stores their edits.
Rectangle {
    id: popUp

    property bool isActive: false
    property int currentItemIndex: 0
    // The highest chain index, and the two ways of placing the input.
    property int maxChainIndex: 0
    property ListModel modeModel: null
    // The edits, which the page stores in the input.
    signal stored(string name, var value)
    signal modeChosen(int row)
    signal bitChosen(int bit)
    signal maskEntered(int mask)
    signal timeoutChosen(MyRadioButton button, bool reset, bool active)
    readonly property real s: AppStyle.pixelScale

    readonly property alias frameWindow: map
    readonly property alias byteOffsetSpinBox: byteSpin
    readonly property alias setupModeCombo: modeCombo
    readonly property alias bitOffsetSpinBox: bitSpin
    readonly property alias hexMaskField: maskField
    readonly property alias frameIdSpinBox: frameSpin
    readonly property alias lastStateRadioBtn: lastState
    readonly property alias resetStateRadioBtn: resetState
    readonly property alias forceStateRadioBtn: forceState
    readonly property bool showStartOfPacket: map.showStartOfPacket
    readonly property bool showEndOfPacket: map.showEndOfPacket

    color: "#F4F5F7"
    Behavior on x { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }

    MouseArea { anchors.fill: parent }

    // The group titles' font, which the radio buttons take.
    BasicLabel { id: titleFont; visible: false }

    Column {
        id: column
        anchors.fill: parent
        topPadding: 10 * popUp.s
        spacing: 5 * popUp.s

        CanPayloadMap {
            id: map
            width: 0.7 * popUp.width
            anchors.horizontalCenter: parent.horizontalCenter
            bytesShown: 3
            byteOffset: byteSpin.value
            mask: maskField.intValue
            maskLimit: 0xFF
        }

        Item {
            id: groups
            width: popUp.width
            height: popUp.height - map.height - column.topPadding - column.spacing
            readonly property real groupWidth: 0.4 * width
            readonly property real titleHeight: AppStyle.basicFontSize * 1.5
            readonly property real fieldWidth: 250 * popUp.s
            readonly property real fieldHeight: 50 * popUp.s

            GroupBox {
                id: sourceGroup
                x: (groups.width / 2 - width) / 2
                y: groups.titleHeight
                width: groups.groupWidth
                height: (5 * 50 + 4 * 30) * popUp.s + groups.titleHeight
                label: BasicLabel {
                    width: sourceGroup.width
                    height: groups.titleHeight
                    y: -height
                    color: "#1a1a1a"
                    horizontalAlignment: Text.AlignLeft
                    text: "CAN источник"
                }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 30 * popUp.s
                    MySpinBox {
                        id: byteSpin
                        width: groups.fieldWidth
                        height: groups.fieldHeight
                        units: " Байт"
                        uppercase: false
                        spinStepSize: 1
                        minimumValue: 0
                        maximumValue: 7
                        value: 0
                        enabled: false
                        onValueChanged: {
                            if (enabled)
                                popUp.stored("dataByteIndex", value)
                        }
                    }
                    MyComboBox {
                        id: modeCombo
                        width: groups.fieldWidth
                        height: groups.fieldHeight
                        textRole: "text"
                        model: popUp.modeModel
                        enabled: false
                        onCurrentIndexChanged: popUp.modeChosen(currentIndex)
                    }
                    MySpinBox {
                        id: bitSpin
                        width: groups.fieldWidth
                        height: groups.fieldHeight
                        units: " Бит"
                        uppercase: false
                        spinStepSize: 1
                        minimumValue: 0
                        maximumValue: 7
                        value: 0
                        enabled: false
                        onValueChanged: popUp.bitChosen(value)
                    }
                    HexTextField {
                        id: maskField
                        width: groups.fieldWidth
                        height: groups.fieldHeight
                        visible: false
                        intFrom: 0
                        intTo: 0xFF
                        placeholderText: "HEX"
                        onIntValueChanged: popUp.maskEntered(intValue)
                    }
                    BasicLabel {
                        width: groups.fieldWidth
                        height: 1
                        topPadding: 20 * popUp.s
                        font.pixelSize: 22 * popUp.s
                        horizontalAlignment: Text.AlignLeft
                        text: "Индекс в цепочке:"
                    }
                    MySpinBox {
                        id: frameSpin
                        width: groups.fieldWidth
                        height: groups.fieldHeight
                        uppercase: false
                        spinStepSize: 1
                        minimumValue: 0
                        maximumValue: popUp.maxChainIndex
                        value: 0
                        enabled: false
                        opacity: enabled ? 1 : 0.5
                        minusButton.visible: enabled
                        plusButton.visible: enabled
                        onValueChanged: {
                            if (enabled)
                                popUp.stored("frameId", value)
                        }
                    }
                }
            }

            GroupBox {
                id: timeoutGroup
                x: groups.width / 2 + (groups.width / 2 - width) / 2
                y: groups.titleHeight
                width: groups.groupWidth
                height: (3 * 50 + 3.5 * 30) * popUp.s + groups.titleHeight
                label: BasicLabel {
                    width: timeoutGroup.width
                    height: groups.titleHeight
                    y: -height
                    color: "#1a1a1a"
                    horizontalAlignment: Text.AlignLeft
                    text: "при таймауте пакета"
                }
                Column {
                    width: parent.width
                    spacing: 30 * popUp.s
                    MyRadioButton {
                        id: lastState
                        width: parent.width
                        height: groups.fieldHeight
                        text: "Последнее состояние"
                        font.family: titleFont.font.family
                        font.pixelSize: 20 * popUp.s
                        font.capitalization: Font.AllUppercase
                        onCheckedChanged: popUp.timeoutChosen(lastState, false, false)
                    }
                    MyRadioButton {
                        id: resetState
                        width: parent.width
                        height: groups.fieldHeight
                        text: "Сбросить"
                        font.family: titleFont.font.family
                        font.pixelSize: 20 * popUp.s
                        font.capitalization: Font.AllUppercase
                        onCheckedChanged: popUp.timeoutChosen(resetState, true, false)
                    }
                    MyRadioButton {
                        id: forceState
                        width: parent.width
                        height: groups.fieldHeight
                        text: "Активный"
                        font.family: titleFont.font.family
                        font.pixelSize: 20 * popUp.s
                        font.capitalization: Font.AllUppercase
                        onCheckedChanged: popUp.timeoutChosen(forceState, false, true)
                    }
                }
            }
        }
    }
}
