pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The logging page's settings tab: logging on/off and ring overwrite; file
// count, rate, file size and pause delay; the two triggers. The controls hold
// what the user chose until the page saves.
Item {
    id: tab

    // The page's scale.
    property real s: 1
    // Logging is switched on: the other controls are enabled.
    property bool active: true
    property real wholeThresholdMax: 15000
    required property ListModel trigger1Model
    required property ListModel trigger2Model

    readonly property int gap: Math.floor(20 * s)
    readonly property int topInset: Math.floor(10 * s)
    readonly property int rowHeight: Math.min(Math.floor(2 * AppStyle.comboHeight),
                                              Math.floor((height - topInset - 3 * gap) / 4))

    readonly property alias rateModel: logRateModel
    readonly property alias onOffCheck: logOnOffCheckbox
    readonly property alias closeloopCheck: logCloseloopCheckbox
    readonly property alias filesAmountSpin: logFilesAmountSpinBox
    readonly property alias rateCombo: logRateCombo
    readonly property alias fileSizeSpin: logFileSizeSpinBox
    readonly property alias delayCombo: logDelayCombo
    readonly property alias orAndCombo: logTriggersOrAndCombo
    readonly property alias trigger1SourceCombo: logTrigger1SourceCombo
    readonly property alias trigger1IfMoreCombo: logTrigger1IfMoreCombo
    readonly property alias trigger1ValueField: logTrigger1ValueField
    readonly property alias trigger2SourceCombo: logTrigger2SourceCombo
    readonly property alias trigger2IfMoreCombo: logTrigger2IfMoreCombo
    readonly property alias trigger2ValueField: logTrigger2ValueField

    // File count or size changed while enabled.
    signal estimateInputChanged()
    signal rateChanged()
    // The user picked a pause delay.
    signal delayPicked()
    // Trigger 1 or 2 has another source.
    signal sourceChanged(int trigger)

    ListModel {
        id: logRateModel
        ListElement { text: "10"; rate: 10 }
        ListElement { text: "25"; rate: 25 }
        ListElement { text: "50"; rate: 50 }
    }
    ListModel {
        id: logDelayModel
        ListElement { text: "1 сек" }
        ListElement { text: "2 сек" }
        ListElement { text: "3 сек" }
        ListElement { text: "4 сек" }
        ListElement { text: "5 сек" }
        ListElement { text: "6 сек" }
        ListElement { text: "7 сек" }
        ListElement { text: "8 сек" }
        ListElement { text: "9 сек" }
        ListElement { text: "10 сек" }
    }
    ListModel {
        id: orAndModel
        ListElement { text: "или" }
        ListElement { text: "и" }
    }
    ListModel {
        id: compareModel
        ListElement { text: "<" }
        ListElement { text: ">" }
    }

    Item {
        id: row1
        y: tab.topInset
        width: tab.width
        height: tab.rowHeight
        readonly property real cell: (width - 0.025 * width) / 2
        Item {
            width: row1.cell
            height: row1.height
            CheckBoxLumo {
                id: logOnOffCheckbox
                anchors.centerIn: parent
                text: "Логировать данные"
            }
        }
        Item {
            x: row1.cell + 0.025 * row1.width
            width: row1.cell
            height: row1.height
            CheckBoxLumo {
                id: logCloseloopCheckbox
                anchors.centerIn: parent
                text: "Перезаписывать файлы по кругу"
                enabled: tab.active
            }
        }
    }

    Item {
        id: row2
        y: row1.y + row1.height + tab.gap
        x: height / 2
        width: tab.width - height
        height: tab.rowHeight
        readonly property real cell: width / 4
        readonly property real labelSize: Math.max(1, 22 * tab.s)

        BasicLabel {
            x: 0; width: row2.cell
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: row2.labelSize
            text: "макс. кол-во файлов"
        }
        MySpinBox {
            id: logFilesAmountSpinBox
            x: (row2.cell - width) / 2
            anchors.bottom: parent.bottom
            height: AppStyle.comboHeight
            width: 5 * height
            minimumValue: 2
            maximumValue: 20
            spinStepSize: 1
            value: 2
            enabled: tab.active
            onValueChanged: if (enabled) tab.estimateInputChanged()
        }
        BasicLabel {
            x: row2.cell; width: row2.cell
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: row2.labelSize
            text: "частота"
        }
        MyComboBox {
            id: logRateCombo
            x: row2.cell + (row2.cell - width) / 2
            anchors.bottom: parent.bottom
            width: 120 * AppStyle.pixelScale
            height: AppStyle.comboHeight
            comboColor: "white"
            textColor: "black"
            borderColor: "gray"
            model: logRateModel
            enabled: tab.active
            onCurrentIndexChanged: tab.rateChanged()
        }
        BasicLabel {
            x: 2 * row2.cell; width: row2.cell
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: row2.labelSize
            text: "макс. размер файла"
        }
        MySpinBox {
            id: logFileSizeSpinBox
            x: 2 * row2.cell + (row2.cell - width) / 2
            anchors.bottom: parent.bottom
            height: AppStyle.comboHeight
            width: 5 * height
            minimumValue: 1
            maximumValue: 24
            spinStepSize: 1
            value: 1
            units: " Мб"
            enabled: tab.active
            onValueChanged: if (enabled) tab.estimateInputChanged()
        }
        BasicLabel {
            x: 3 * row2.cell; width: row2.cell
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: row2.labelSize
            text: "пауза выкл."
        }
        MyComboBox {
            id: logDelayCombo
            x: 3 * row2.cell + (row2.cell - width) / 2
            anchors.bottom: parent.bottom
            width: 0.75 * row2.cell
            height: AppStyle.comboHeight
            comboColor: "white"
            textColor: "black"
            borderColor: "gray"
            model: logDelayModel
            enabled: tab.active
            onActivated: tab.delayPicked()
        }
    }

    // The two trigger rows: cells of 3, 10, 3 and 4 twentieths.
    Item {
        id: triggerRows
        y: row2.y + row2.height + tab.gap
        width: tab.width
        height: 2 * tab.rowHeight + tab.gap
        readonly property real inset: 40 * tab.s
        readonly property real unit: (width - 3 * inset - 2 * inset) / 20
        readonly property real rowH: tab.rowHeight
        readonly property real row2Y: rowH + tab.gap
        readonly property real x1: inset
        readonly property real x2: x1 + 3 * unit + inset
        readonly property real x3: x2 + 10 * unit + inset
        readonly property real x4: x3 + 3 * unit + inset
        readonly property real labelSize: Math.max(1, 22 * tab.s)

        MyComboBox {
            id: logTriggersOrAndCombo
            x: triggerRows.x1
            y: triggerRows.rowH - height + triggerRows.rowH / 1.6
            width: 3 * triggerRows.unit
            height: AppStyle.comboHeight
            comboColor: "white"; textColor: "black"; borderColor: "gray"
            model: orAndModel
            enabled: tab.active
        }
        BasicLabel {
            x: triggerRows.x2; width: 10 * triggerRows.unit
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: triggerRows.labelSize
            text: "Триггер 1"
        }
        MyComboBox {
            id: logTrigger1SourceCombo
            x: triggerRows.x2
            y: triggerRows.rowH - height
            width: 10 * triggerRows.unit
            height: AppStyle.comboHeight
            comboColor: "white"; textColor: "black"; borderColor: "gray"
            model: tab.trigger1Model
            enabled: tab.active
            onCurrentIndexChanged: tab.sourceChanged(1)
        }
        BasicLabel {
            x: triggerRows.x3; width: 3 * triggerRows.unit
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: triggerRows.labelSize
            text: "если"
        }
        MyComboBox {
            id: logTrigger1IfMoreCombo
            x: triggerRows.x3
            y: triggerRows.rowH - height
            width: 3 * triggerRows.unit
            height: AppStyle.comboHeight
            comboColor: "white"; textColor: "black"; borderColor: "gray"
            model: compareModel
            enabled: tab.active
        }
        BasicLabel {
            x: triggerRows.x4; width: 4 * triggerRows.unit
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: triggerRows.labelSize
            text: "значение"
        }
        FloatTextField {
            id: logTrigger1ValueField
            x: triggerRows.x4
            y: triggerRows.rowH - height
            width: 4 * triggerRows.unit
            height: AppStyle.textInputHeight
            floatFrom: 0
            floatTo: tab.wholeThresholdMax
            floatDec: 2
            floatValue: 0
            enabled: tab.active
        }

        BasicLabel {
            x: triggerRows.x2; y: triggerRows.row2Y; width: 10 * triggerRows.unit
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: triggerRows.labelSize
            text: "Триггер 2"
        }
        MyComboBox {
            id: logTrigger2SourceCombo
            x: triggerRows.x2
            y: triggerRows.row2Y + triggerRows.rowH - height
            width: 10 * triggerRows.unit
            height: AppStyle.comboHeight
            comboColor: "white"; textColor: "black"; borderColor: "gray"
            model: tab.trigger2Model
            enabled: tab.active
            onCurrentIndexChanged: tab.sourceChanged(2)
        }
        BasicLabel {
            x: triggerRows.x3; y: triggerRows.row2Y; width: 3 * triggerRows.unit
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: triggerRows.labelSize
            text: "если"
        }
        MyComboBox {
            id: logTrigger2IfMoreCombo
            x: triggerRows.x3
            y: triggerRows.row2Y + triggerRows.rowH - height
            width: 3 * triggerRows.unit
            height: AppStyle.comboHeight
            comboColor: "white"; textColor: "black"; borderColor: "gray"
            model: compareModel
            enabled: tab.active
        }
        BasicLabel {
            x: triggerRows.x4; y: triggerRows.row2Y; width: 4 * triggerRows.unit
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: triggerRows.labelSize
            text: "значение"
        }
        FloatTextField {
            id: logTrigger2ValueField
            x: triggerRows.x4
            y: triggerRows.row2Y + triggerRows.rowH - height
            width: 4 * triggerRows.unit
            height: AppStyle.textInputHeight
            floatFrom: 0
            floatTo: tab.wholeThresholdMax
            floatDec: 2
            floatValue: 0
            enabled: tab.active
        }
    }
}
