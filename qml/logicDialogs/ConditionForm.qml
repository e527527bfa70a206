pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "logicHelp.js" as LogicHelp

// The condition editor's form: source type and source, operator, edge,
// memory and start state, compare values, delays and invert, each shown
// while the editor's operator uses it. The editor loads and reads the
// controls; a choice by the user calls back into it.
MyFlickable {
    id: form

    // The condition editor this form belongs to (a var: the editor holds the
    // form, and a typed property would make the two documents need each other).
    required property var editor
    readonly property alias typeBox: typeBox
    readonly property alias sourceBox: sourceBox
    readonly property alias operatorBox: operatorBox
    readonly property alias edgeBox: edgeBox
    readonly property alias timeUnitBox: timeUnitBox
    readonly property alias memoryBox: memoryBox
    readonly property alias startBox: startBox
    readonly property alias invertBox: invertBox
    readonly property alias valueField1: valueField1
    readonly property alias valueField2: valueField2
    readonly property alias onDelayBox: onDelayBox
    readonly property alias offDelayBox: offDelayBox
    readonly property alias sourceLabelText: sourceLabelText
    readonly property alias memoryLabelText: memoryLabelText
    readonly property alias valueLabelText: valueLabelText
    readonly property alias onDelayLabelText: onDelayLabelText
    readonly property alias offDelayLabelText: offDelayLabelText

    ListModel {
        id: edgeModel
        ListElement { text: "По заднему фронту" }
        ListElement { text: "По переднему фронту" }
    }
    ListModel {
        id: timeUnitModel
        ListElement { text: "в секундах" }
        ListElement { text: "в минутах" }
    }
    ListModel {
        id: noYesModel
        ListElement { text: "Нет" }
        ListElement { text: "Да" }
    }
    ListModel {
        id: offOnModel
        ListElement { text: "Выкл" }
        ListElement { text: "Вкл" }
    }

    // A compare value: whole, or two decimals stored in hundredths. An entry
    // outside 0..maxPossibleValue is shown in red and not taken.
    component ValueField: FloatTextField {
        id: vf
        // The value a save stores (hundredths when two decimals are shown).
        property int storedValue: 0
        function show(stored) {
            var scale = form.editor.isFloatValue ? 100 : 1
            var v = Math.min(Number(stored) / scale, form.editor.maxPossibleValue)
            enabled = false
            floatValue = v
            text = valueText(v, floatDec)
            storedValue = Math.round(v * scale)
            enabled = true
        }
        width: form.editor.backgroundItem.width * 0.3
        height: AppStyle.comboHeight
        floatDec: form.editor.isFloatValue ? 2 : 0
        floatFrom: 0
        floatTo: form.editor.maxPossibleValue
        floatValue: 0
        onValidFloatEntered: storedValue = Math.round(floatValue * (form.editor.isFloatValue ? 100 : 1))
    }

    component RowLabel: LogicRowLabel { width: form.editor.backgroundItem.width * 0.3 }

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.top: parent.top
    anchors.topMargin: 30 * form.editor._s
    anchors.bottom: parent.bottom
    anchors.bottomMargin: form.editor.saveButton.height + 40 * form.editor._s
    clip: true
    contentWidth: width
    contentHeight: Math.max(600 * form.editor._s, grid.height + 40 * form.editor._s)

    Grid {
        id: grid
        x: (form.width - width) / 2 - 20 * form.editor._s
        columns: 2
        columnSpacing: 30 * form.editor._s
        rowSpacing: 20 * form.editor._s
        verticalItemAlignment: Grid.AlignVCenter

        RowLabel { text: "Выберите тип источника" }
        MyComboBox {
            id: typeBox
            width: form.editor.backgroundItem.width * 0.4
            model: form.editor.channelTypeModel
            onActivated: (index) => form.editor.channelTypeChanged(form.editor._typeAt(index), false)
        }

        RowLabel { id: sourceLabelText; text: "Выберите источник"; visible: form.editor.hasSources }
        MyComboBox {
            id: sourceBox
            width: typeBox.width
            model: form.editor.channelModel
            visible: form.editor.hasSources
            onActivated: form.editor.loadCompareValues()
        }

        RowLabel { text: "выберите оператор условия"; visible: form.editor.hasSources }
        MyComboBox {
            id: operatorBox
            width: typeBox.width
            model: form.editor.operatorModel
            visible: form.editor.hasSources
            onActivated: form.editor.operatorChanged()
        }

        RowLabel { text: " "; visible: form.editor.showsEdge }
        Row {
            visible: form.editor.showsEdge
            spacing: 10 * form.editor._s
            MyComboBox {
                id: edgeBox
                width: typeBox.width - 10 * form.editor._s - AppStyle.comboHeight
                model: edgeModel
                enabled: true
            }
            LogicInfoButton {
                onClicked: form.editor._showInfo(LogicHelp.edgeText)
            }
        }

        RowLabel { text: " "; visible: false }
        MyComboBox {
            id: timeUnitBox
            width: typeBox.width
            model: timeUnitModel
            enabled: true
            visible: false
        }

        RowLabel {
            id: memoryLabelText
            visible: form.editor.isToggle
            textFormat: Text.StyledText
            text: LogicHelp.memoryTitle(App.kernel)
        }
        Row {
            visible: form.editor.isToggle
            spacing: 10 * form.editor._s
            MyComboBox {
                id: memoryBox
                width: typeBox.width - 10 * form.editor._s - AppStyle.comboHeight
                model: noYesModel
                enabled: true
                onCurrentIndexChanged: if (currentIndex === 1) startBox.currentIndex = 0
            }
            LogicInfoButton {
                onClicked: form.editor._showInfo(LogicHelp.memoryText)
            }
        }

        RowLabel { text: "Состояние при старте PDM"; visible: form.editor.isToggle }
        MyComboBox {
            id: startBox
            width: typeBox.width
            model: offOnModel
            visible: form.editor.isToggle
            enabled: memoryBox.currentIndex === 0
        }

        RowLabel {
            id: valueLabelText
            visible: form.editor.hasSources && (form.editor.isValueCompare || form.editor.isHysteresis)
            text: form.editor.isHysteresis ? "Активный если > чем" : "значение для сравнения"
        }
        ValueField {
            id: valueField1
            visible: form.editor.hasSources && (form.editor.isValueCompare || form.editor.isHysteresis)
        }

        RowLabel { text: "Не активный если < чем"; visible: form.editor.hasSources && form.editor.isHysteresis }
        ValueField {
            id: valueField2
            visible: form.editor.hasSources && form.editor.isHysteresis
        }

        RowLabel {
            id: onDelayLabelText
            visible: form.editor.showsOnDelay
            text: (form.editor.isFlash || form.editor.isPulse) ? "Время активности" : "Задержка включения"
        }
        MySpinBox {
            id: onDelayBox
            visible: form.editor.showsOnDelay
            minimumValue: form.editor.onDelayMinimum
            maximumValue: 60000
            spinStepSize: 100
            value: 0
            pseudoFloat: true
            precision: 1000
            units: timeUnitBox.currentIndex === 1 ? "мин" : "сек"
        }

        RowLabel {
            id: offDelayLabelText
            visible: form.editor.showsOffDelay
            text: form.editor.isFlash ? "Время не активности" : "Задержка выключения"
        }
        MySpinBox {
            id: offDelayBox
            visible: form.editor.showsOffDelay
            minimumValue: 0
            maximumValue: 60000
            spinStepSize: 100
            value: 0
            pseudoFloat: true
            precision: 1000
            units: timeUnitBox.currentIndex === 1 ? "мин" : "сек"
        }

        RowLabel { text: "Инвертировать результат"; visible: form.editor.showsInvert }
        MyComboBox {
            id: invertBox
            width: typeBox.width
            model: noYesModel
            enabled: true
            visible: form.editor.showsInvert
        }
    }
}
