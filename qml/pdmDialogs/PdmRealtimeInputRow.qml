pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The row reaches the window and the settings through App and DevSettings.

// One input of the live monitor: name, pin and state lamp.
Rectangle {
    id: inputsListItem

    required property int idd
    // The monitor page: its live values, sizes and helpers.
    required property var monitor

    readonly property int curIndex: idd
    readonly property alias nameLabel: inputName
    readonly property alias lamp: inputLamp

    height: monitor.rowHeight
    color: "#F4F5F7"
    border.color: "#ecedef"
    border.width: 1
    clip: true

    Image {
        anchors.right: parent.right
        height: parent.height
        width: 15 * AppStyle.pixelScale
        opacity: 0.1
        source: "qrc:/VELMO/images/shadows_gradients/F4F5F7.jpg"
    }
    MyRow {
        id: inputRow
        anchors.fill: parent
        leftPadding: 20 * AppStyle.pixelScale
        rightPadding: 20 * AppStyle.pixelScale
        BasicLabel {
            id: inputName
            // Qt 6.4's lint has no type for the C++ list QList<PdmTicInput*> (inputs).
            readonly property var input: DevSettings.pdm && inputsListItem.curIndex < DevSettings.pdm.inputs.length // qmllint disable type
                                         ? DevSettings.pdm.inputs[inputsListItem.curIndex] : null
            anchors.verticalCenter: parent.verticalCenter
            width: font.pixelSize * 15 / 1.5
            font.pixelSize: inputsListItem.monitor.listItemFontSize
            elide: Text.ElideRight
            text: input && String(input.inputName) !== "" ? input.inputName : "------"
        }
        BasicLabel {
            anchors.verticalCenter: parent.verticalCenter
            width: font.pixelSize * 3 / 1.5
            font.pixelSize: inputsListItem.monitor.listItemFontSize
            text: App.window.pdmDescription && App.window.pdmDescription.inputsPins
                  ? String(App.window.pdmDescription.inputsPins[inputsListItem.curIndex] ?? "") : ""
        }
        PdmRealtimeLamp {
            id: inputLamp
            width: inputsListItem.monitor.listItemFontSize * 5 / 1.5
            height: inputsListItem.monitor.rowHeight
            active: inputsListItem.monitor.bitSet(inputsListItem.monitor.live(inputsListItem.monitor.liveStamp).inputsState,
                                                  inputsListItem.curIndex)
            onWidthChanged: inputRow.calcSpacing()
        }
    }
}
