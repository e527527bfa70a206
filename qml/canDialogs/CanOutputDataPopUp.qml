pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The settings pop-up of one data item of a transmitted CAN message: its
// source (type and channel, or a constant), its place in the payload (low
// byte, start bit, size, byte order) and its conversion. The page loads the
// controls from the item; each edit goes into the item at once through the
// page's store().
Rectangle {
    id: popUp
    property bool isActive: false
    property int currentItemIndex: 255

    // The page whose items the pop-up edits.
    required property var dialog
    readonly property alias typeCombo: typeCombo
    readonly property alias channelCombo: channelCombo
    readonly property alias constantField: constantField
    readonly property alias byteSpin: byteSpin
    readonly property alias bitSpin: bitSpin
    readonly property alias sizeCombo: sizeCombo
    readonly property alias swapCombo: swapCombo
    readonly property alias multiplier: multiplier
    readonly property alias divider: divider
    readonly property alias offset: offset
    readonly property alias byteLabel: byteLabel

    readonly property real s: AppStyle.pixelScale
    readonly property real third: width / 3

    x: isActive ? 0 : width
    visible: isActive || x < width
    color: "#F4F5F7"
    Behavior on x { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }

    MouseArea { anchors.fill: parent }

    ListModel {
        id: byteOrderModel
        ListElement { text: "младший байт первый(LS first)" }
        ListElement { text: "поменять местами(MS first, старший байт первый)" }
    }

    Column {
        x: 0.2 * popUp.third * 0.8
        y: 10 * popUp.s
        width: 250 * popUp.s
        spacing: 20 * popUp.s
        BasicLabel { text: "CAN передача"; font.pixelSize: 22 * popUp.s }
        BasicLabel { text: "Тип данных:"; font.pixelSize: 22 * popUp.s }
        MyComboBox {
            id: typeCombo
            width: 250 * popUp.s
            height: 50 * popUp.s
            enabled: true
            model: popUp.dialog.inChannelTypeModel
            onCurrentIndexChanged: {
                if (!popUp.dialog._writing() || currentIndex < 0)
                    return
                forceActiveFocus()
                popUp.dialog.takeType(currentIndex)
                popUp.dialog.refresh()
            }
        }
        BasicLabel { text: "Источник данных:"; font.pixelSize: 22 * popUp.s }
        Item {
            width: 250 * popUp.s
            height: 50 * popUp.s
            MyComboBox {
                id: channelCombo
                anchors.fill: parent
                visible: !constantField.visible
                model: popUp.dialog.inChannelModel
                onCurrentIndexChanged: {
                    if (!popUp.dialog._writing() || !enabled || currentIndex < 0)
                        return
                    forceActiveFocus()
                    popUp.dialog.store("inChannel", popUp.dialog.inChannelModel.get(currentIndex).channelIndex)
                    popUp.dialog.refresh()
                }
            }
            IntTextField {
                id: constantField
                anchors.fill: parent
                enabled: true
                visible: false
                intFrom: -32768
                intTo: 32767
                onValidIntEntered: {
                    if (!popUp.dialog._writing())
                        return
                    popUp.dialog.enter("constantData", intValue)
                    popUp.dialog.refresh()
                }
            }
        }
    }

    Column {
        x: popUp.third + (popUp.third - width) / 2
        y: 10 * popUp.s
        width: 250 * popUp.s
        spacing: 20 * popUp.s
        BasicLabel { text: "CAN передача"; font.pixelSize: 22 * popUp.s }
        BasicLabel {
            id: byteLabel
            text: sizeCombo.currentIndex >= 5 ? "Младший байт" : "Байт"
            font.pixelSize: 22 * popUp.s
        }
        MySpinBox {
            id: byteSpin
            width: 250 * popUp.s
            height: 50 * popUp.s
            spinStepSize: 1
            units: "Байт"
            uppercase: false
            minimumValue: swapCombo.enabled && swapCombo.currentIndex === 1 ? 1 : 0
            maximumValue: swapCombo.enabled && swapCombo.currentIndex === 0 ? 6 : 7
            value: 0
            onValueChanged: {
                if (!popUp.dialog._writing())
                    return
                popUp.dialog.store("dataByteIndex", value)
                popUp.dialog.refresh()
            }
        }
        BasicLabel { text: "Начальный бит:"; font.pixelSize: 22 * popUp.s }
        MySpinBox {
            id: bitSpin
            width: 250 * popUp.s
            height: 50 * popUp.s
            spinStepSize: 1
            uppercase: false
            minimumValue: 0
            maximumValue: 7
            value: 0
            enabled: false
            onValueChanged: {
                if (!popUp.dialog._writing() || !enabled)
                    return
                popUp.dialog.store("dataBitIndex", value)
                popUp.dialog.refresh()
            }
        }
        MyComboBox {
            id: sizeCombo
            width: 250 * popUp.s
            height: 50 * popUp.s
            enabled: true
            model: popUp.dialog.dataSizeModel
            onCurrentIndexChanged: {
                if (!popUp.dialog._writing() || currentIndex < 0)
                    return
                forceActiveFocus()
                var size = popUp.dialog.dataSizeModel.get(currentIndex).sizeId
                popUp.dialog.store("dataSize", size)
                popUp.dialog.store("isSignedValue", popUp.dialog.dataSizeModel.get(currentIndex).signed)
                popUp.dialog.store("isSwapBytes", false)
                swapCombo.enabled = false
                swapCombo.currentIndex = 0
                swapCombo.enabled = size > 8
                bitSpin.enabled = false
                bitSpin.value = 0
                bitSpin.maximumValue = popUp.dialog.bitLimit(size)
                popUp.dialog.store("dataBitIndex", 0)
                bitSpin.enabled = size < 8
                popUp.dialog.refresh()
            }
        }
        MyComboBox {
            id: swapCombo
            width: 250 * popUp.s
            height: 50 * popUp.s
            model: byteOrderModel
            onCurrentIndexChanged: {
                if (!popUp.dialog._writing() || !enabled || currentIndex < 0)
                    return
                forceActiveFocus()
                popUp.dialog.store("isSwapBytes", currentIndex === 1)
                popUp.dialog.refresh()
            }
        }
    }

    Column {
        x: 2 * popUp.third + 0.2 * popUp.third * 0.2
        y: 10 * popUp.s
        width: 250 * popUp.s
        spacing: 15 * popUp.s
        BasicLabel { text: "Конвертация данных"; font.pixelSize: 22 * popUp.s }
        BasicLabel { text: "1.Множитель"; font.pixelSize: 22 * popUp.s }
        IntTextField {
            id: multiplier
            width: 250 * popUp.s
            height: 50 * popUp.s
            enabled: true
            placeholderText: "множитель"
            intFrom: -32768
            intTo: 32767
            onValidIntEntered: {
                if (!popUp.dialog._writing() || intValue === 0)
                    return
                popUp.dialog.enter("dataValueMultiplier", intValue)
                popUp.dialog.refresh()
            }
        }
        BasicLabel { text: "2.Делитель"; font.pixelSize: 22 * popUp.s }
        IntTextField {
            id: divider
            width: 250 * popUp.s
            height: 50 * popUp.s
            enabled: true
            placeholderText: "делитель"
            intFrom: -32768
            intTo: 32767
            onValidIntEntered: {
                if (!popUp.dialog._writing() || intValue === 0)
                    return
                popUp.dialog.enter("dataValueDivider", intValue)
                popUp.dialog.refresh()
            }
        }
        BasicLabel { text: "3.Оффсет"; font.pixelSize: 22 * popUp.s }
        IntTextField {
            id: offset
            width: 250 * popUp.s
            height: 50 * popUp.s
            enabled: true
            placeholderText: "смещение"
            intFrom: -32768
            intTo: 32767
            onValidIntEntered: {
                if (!popUp.dialog._writing())
                    return
                popUp.dialog.enter("dataValueOffset", intValue)
                popUp.dialog.refresh()
            }
        }
    }
}
