pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "pdmOutputRules.js" as Rules

// The left column of an output's page: PWM mode, protection and restart
// settings. Every control edits its setting through a field at once; a
// stored 0 (or a time under the least one) shows the usual value without
// being written. Switching PWM mode off, or raising the minimum duty, empties
// the duty steps it leaves behind.
Column {
    id: column

    required property PdmOutputSettings output
    required property bool isOutputPWM
    required property int recommendedCurrent
    required property int maxCurrentLimit

    // The stored PWM mode, as the switch shows it.
    readonly property bool pwmOn: !!Number(pwmField.value)
    readonly property bool alwaysRetry: Number(retryField.value) === 255
    // The minimum duty as the page shows it and lists the duty steps from.
    readonly property int shownMinDuty: Rules.gridDuty(minDutyField.value)

    readonly property alias isPwmModeCheckbox: isPwmModeCheckbox
    readonly property alias isWipersModeCheckbox: isWipersModeCheckbox
    readonly property alias minDutySpinBox: minDutySpinBox
    readonly property alias maximumCurrentSlider: maximumCurrentSlider
    readonly property alias maximumInrushCurrentSlider: maximumInrushCurrentSlider
    readonly property alias inrushDelaySlider: inrushDelaySlider
    readonly property alias alwaysRetryCheckbox: alwaysRetryCheckbox
    readonly property alias retryDelaySlider: retryDelaySlider
    readonly property alias retryCountSpinBox: retryCountSpinBox
    readonly property alias shutdownWithMasterShutdownCheckbox: shutdownWithMasterShutdownCheckbox
    readonly property alias stayAliveDuringStandbyCheckbox: stayAliveDuringStandbyCheckbox

    readonly property real controlWidth: 0.85 * width
    readonly property real controlX: (width - controlWidth) / 2

    // After the user switched PWM mode or chose a minimum duty.
    signal pwmModeStored(bool on)
    signal minDutyStored()

    spacing: 20
    topPadding: 2 * spacing

    SettingField {
        id: pwmField
        target: column.output
        property: "configBits"
        mask: 1 << VelmoEnums.OutputPwmModeActive
    }
    SettingField {
        id: minDutyField
        target: column.output
        property: "minDuty"
    }
    SettingField {
        id: maxCurrentField
        target: column.output
        property: "maxCurrent"
        substitute: 5
        substituteFor: 0
        minimum: column.recommendedCurrent > 15 ? 5 : 1
        maximum: column.maxCurrentLimit
    }
    // Whether the output restarts for ever (a count of 255) or a number of
    // times; the count's own slider edits through a field of its range.
    SettingField {
        id: retryField
        target: column.output
        property: "retryCount"
    }

    PdmOutputCheck {
        id: isPwmModeCheckbox
        x: column.controlX
        width: column.width - x
        text: "PWM режим"
        visible: column.isOutputPWM
        field: pwmField
        onStored: (on) => {
            if (!on)
                column.output.clearDutySteps(16)
            column.pwmModeStored(on)
        }
    }
    PdmOutputCheck {
        id: isWipersModeCheckbox
        x: column.controlX
        width: column.width - x
        text: "Стеклоочиститель\n(удержание)"
        visible: column.isOutputPWM && column.pwmOn
        field: SettingField {
            target: column.output
            property: "configBits"
            mask: 1 << VelmoEnums.OutputWipersMode
        }
    }
    BasicLabel {
        x: 30
        width: column.width
        height: 1.2 * contentHeight
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: 22
        text: "Минимальная скважность"
        visible: column.pwmOn
    }
    MySpinBox {
        id: minDutySpinBox
        x: column.controlX
        width: column.controlWidth
        height: width / 5
        fontSize: height / 2.2
        minimumValue: 10
        maximumValue: 85
        spinStepSize: 5
        value: column.shownMinDuty
        units: "%"
        isTextInputAvailable: false
        visible: column.pwmOn
        onValueChanged: {
            if (value === column.shownMinDuty)
                return
            minDutyField.edit(value)
            column.output.clearDutySteps(Rules.firstDutyStep(value))
            column.minDutyStored()
        }
    }
    SettingSlider {
        id: maximumCurrentSlider
        x: column.controlX
        width: column.controlWidth
        text: "Допустимый ток"
        field: maxCurrentField
    }
    SettingSlider {
        id: maximumInrushCurrentSlider
        x: column.controlX
        width: column.controlWidth
        text: "Допустимый пиковый ток"
        // The peak stays above the limit: a higher limit lifts it.
        field: SettingField {
            target: column.output
            property: "maxInrushCurrent"
            substitute: 40
            substituteFor: 0
            minimum: Math.floor(maximumCurrentSlider.value + 1)
            maximum: column.recommendedCurrent < 20 ? 100 : 150
        }
    }
    SettingSlider {
        id: inrushDelaySlider
        x: column.controlX
        width: column.controlWidth
        text: "Время допустимого \nпикового тока (секунды)"
        units: " с"
        pseudoFloat: true
        stepSize: 100
        field: SettingField {
            target: column.output
            property: "inrushDelay"
            substitute: 1000
            substituteFor: Rules.belowFloor(column.output ? column.output.inrushDelay : 0, 100)
            minimum: 100
            maximum: 12000
        }
    }
    Separator { width: column.width }
    CheckBoxLumo {
        id: alwaysRetryCheckbox
        x: column.controlX
        width: column.width - x
        text: "Всегда\nперезапускать"
        checked: column.alwaysRetry
        onCheckedChanged: {
            if (checked !== column.alwaysRetry)
                retryField.edit(checked ? 255 : 3)
        }
    }
    SettingSlider {
        id: retryDelaySlider
        x: column.controlX
        width: column.controlWidth
        text: "Пауза между попытками\nперезапуска (секунды)"
        units: " с"
        pseudoFloat: true
        stepSize: 100
        field: SettingField {
            target: column.output
            property: "retryDelay"
            substitute: 1000
            substituteFor: Rules.belowFloor(column.output ? column.output.retryDelay : 0, 100)
            minimum: 100
            maximum: 20000
        }
    }
    SettingSlider {
        id: retryCountSpinBox
        x: column.controlX
        width: column.controlWidth
        text: "Кол-во попыток перезапуска"
        units: ""
        visible: !column.alwaysRetry
        enabled: !column.alwaysRetry
        // Restarting for ever is shown as no count.
        field: SettingField {
            target: column.output
            property: "retryCount"
            substitute: 0
            substituteFor: 255
            maximum: 25
        }
    }
    Separator { width: column.width }
    PdmOutputCheck {
        id: shutdownWithMasterShutdownCheckbox
        x: column.controlX
        width: column.width - x
        text: "Выкл. вместе с\nразмыкателем"
        field: SettingField {
            target: column.output
            property: "configBits"
            mask: 1 << VelmoEnums.OutputShutdownWithMasterShutdown
        }
    }
    PdmOutputCheck {
        id: stayAliveDuringStandbyCheckbox
        x: column.controlX
        width: column.width - x
        text: "Запитан в режиме\nожидания"
        visible: false
        field: SettingField {
            target: column.output
            property: "configBits"
            mask: 1 << VelmoEnums.OutputStayAliveDuringStandby
        }
    }

    component Separator: Item {
        height: 20
        Rectangle {
            width: parent.width
            height: 5
            radius: height / 2
            color: "#333"
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
