pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The row reaches the window, its kernel and its helpers through App.

// One output of the live monitor: name, pin, current, state lamp and load
// bar. Every cell is a binding on the settings, the hardware description and
// the live values, so the row updates in place with every message.
Rectangle {
    id: outputListItem

    required property int idd
    // The monitor page: its live values, sizes and helpers.
    required property var monitor

    readonly property int curIndex: idd
    readonly property int curOutputBit: 1 << idd
    // Qt 6.4's lint has no type for the C++ list QList<PdmOutputSettings*> (outputs).
    readonly property var output: DevSettings.pdm && curIndex < DevSettings.pdm.outputs.length // qmllint disable type
                                  ? DevSettings.pdm.outputs[curIndex] : null
    readonly property bool pwmMode: output !== null
                                    && ((Number(output.configBits) >>> VelmoEnums.OutputPwmModeActive) & 1) === 1
    readonly property var liveData: monitor.live(monitor.liveStamp)
    readonly property int current: monitor.listEntry(liveData.outputsCurrent, curIndex)
    readonly property int duty: monitor.listEntry(liveData.pwmDuties, curIndex)
    readonly property bool isOn: monitor.bitSet(liveData.outputsState, curIndex)
    readonly property bool isOvercurrent: monitor.bitSet(liveData.outputsOvercurrentFlags, curIndex)
    readonly property bool isFault: monitor.bitSet(liveData.outputsFaultFlags, curIndex)
    readonly property real ratedCurrent: App.window.pdmDescription && App.window.pdmDescription.outputsRecommendedCurrent
                                         ? Number(App.window.pdmDescription.outputsRecommendedCurrent[curIndex] ?? 0) : 0
    // The filled share of the load bar, 0..1.
    readonly property real load: {
        if (pwmMode)
            return Math.min(1, Math.max(0, duty / 100))
        var rating = ratedCurrent * 100
        return current < rating ? current / rating : 1
    }
    readonly property string fillColor: load < 0.6 ? "#60d451"
                                                   : (pwmMode || load < 0.85 ? "#d2d451" : "#d45151")

    readonly property alias outputNameLabel: outputNameLabel
    readonly property alias pinLabel: pinLabel
    readonly property alias currentAmps: currentAmps
    readonly property alias greenLamp: greenLamp
    readonly property alias loadBar: loadBar
    readonly property alias loadFill: loadFill
    readonly property alias percentLabel: percentLabel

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
        id: cells
        anchors.fill: parent

        BasicLabel {
            id: outputNameLabel
            anchors.verticalCenter: parent.verticalCenter
            width: font.pixelSize * 15 / 1.5
            font.pixelSize: outputListItem.monitor.listItemFontSize
            elide: Text.ElideRight
            text: outputListItem.output ? outputListItem.output.outputName : ""
        }
        BasicLabel {
            id: pinLabel
            anchors.verticalCenter: parent.verticalCenter
            width: font.pixelSize * 9 / 1.5
            font.pixelSize: outputListItem.monitor.listItemFontSize
            text: App.window.pdmDescription && App.window.pdmDescription.outputPins
                  ? String(App.window.pdmDescription.outputPins[outputListItem.curIndex] ?? "") : ""
        }
        BasicLabel {
            id: currentAmps
            anchors.verticalCenter: parent.verticalCenter
            width: font.pixelSize * 4 / 1.5
            font.pixelSize: outputListItem.monitor.listItemFontSize
            text: outputListItem.monitor.oneDecimal(outputListItem.current, 100) + "A"
        }
        PdmRealtimeLamp {
            id: greenLamp
            width: outputListItem.monitor.listItemFontSize * 5 / 1.5
            height: outputListItem.height
            active: outputListItem.isOn || outputListItem.isOvercurrent || outputListItem.isFault
            lampColor: !active ? "gray" : outputListItem.isFault ? "red"
                                          : outputListItem.isOvercurrent ? "orange" : "green"
            onWidthChanged: cells.calcSpacing()
        }
        Rectangle {
            id: loadBar
            anchors.verticalCenter: parent.verticalCenter
            width: outputNameLabel.width * 0.4
            height: outputListItem.height / 3
            color: "gray"
            Rectangle {
                id: loadFill
                height: parent.height
                width: outputListItem.load * loadBar.width
                color: outputListItem.fillColor
            }
            BasicLabel {
                id: percentLabel
                anchors.fill: parent
                visible: outputListItem.pwmMode
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18 * AppStyle.pixelScale
                text: "%"
            }
        }
    }
}
