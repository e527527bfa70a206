pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The dialog reaches the window, its kernel and its helpers through App.

// The rpm shift lights: lamps used, the top of the lamp scale, where the
// green, yellow and red stages begin (spin boxes and the bar below the top),
// which of green and yellow are used, and the lamps' brightness. The engine
// speed sensor's warning fields carry these settings; the page's draft holds
// the edit and Save commits it. The brightness goes to the dash while the
// slider moves.
BasicDialog {
    id: rpmDialog

    required property VelmoSettings dash
    required property VelmoKernel kernel
    // Save applies the dash settings at once (no apply button in reach).
    property bool applyOnSave: false

    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property TheSensorConfig tachoConfig: dash ? dash.sensors[VelmoEnums.EngineRpm_index] : null // qmllint disable type
    // What the user changed, until Save.
    readonly property SettingDraft pageDraft: SettingDraft {}
    readonly property SettingField maxField: SettingField {
        draft: rpmDialog.pageDraft
        target: rpmDialog.tachoConfig
        property: "maxPossibleValue"
    }
    readonly property SettingField greenField: SettingField {
        draft: rpmDialog.pageDraft
        target: rpmDialog.tachoConfig
        property: "preWarningValue"
    }
    readonly property SettingField yellowField: SettingField {
        draft: rpmDialog.pageDraft
        target: rpmDialog.tachoConfig
        property: "warningValueMin"
    }
    readonly property SettingField redField: SettingField {
        draft: rpmDialog.pageDraft
        target: rpmDialog.tachoConfig
        property: "warningValueMax"
    }
    readonly property int maxRpm: tachoConfig ? Number(maxField.value) : 7000
    readonly property int minRpm: maxRpm - 4000
    readonly property int visibleRpm: maxRpm - minRpm
    readonly property int greenStart: tachoConfig ? Number(greenField.value) : 0
    readonly property int yellowStart: tachoConfig ? Number(yellowField.value) : 0
    readonly property int redStart: tachoConfig ? Number(redField.value) : 0
    // No stage starts below 0: the starts are unsigned 16-bit fields.
    readonly property int stageFloor: Math.max(minRpm, 0)
    // The standard spin box height every row is sized by.
    readonly property real h: redSpinLine.height
    readonly property real _s: AppStyle.pixelScale
    readonly property bool _narrowMobile: App.window.isMobile && App.window.isNarrowScreen

    readonly property alias enableCheckBox: enableCheck
    readonly property alias greenEnableCheckBox: greenCheck
    readonly property alias yellowEnableCheckBox: yellowCheck
    readonly property alias brightnessSlider: brightness
    readonly property alias brightnessLabel: brightnessLbl
    readonly property alias redLineSpinBox: redSpinLine
    readonly property alias greenSpinBox: greenSpin
    readonly property alias yellowSpinBox: yellowSpin
    readonly property alias redSpinBox: redSpin
    readonly property alias greenLamp: greenLampDot
    readonly property alias yellowLamp: yellowLampDot
    readonly property alias redLamp: redLampDot
    readonly property alias shiftLightCustomSlider: bar
    readonly property alias greenButton: greenBtn
    readonly property alias yellowButton: yellowBtn
    readonly property alias redButton: redBtn
    readonly property alias pathNumbers: numbers
    readonly property alias pathLines: lines

    anchors.fill: parent
    isModal: true
    showDialogButtons: true
    backgroundItemHeight: 650 * _s
    dialogTitle.text: "Лампы индикации оборотов"

    function setStarts(green, yellow, red) {
        greenField.edit(Math.max(green, 0))
        yellowField.edit(Math.max(yellow, 0))
        redField.edit(Math.max(red, 0))
    }
    function redlinePlus() {
        if (maxRpm + 1000 <= 15000)
            maxField.edit(maxRpm + 1000)
        if (greenStart <= minRpm)
            setStarts(minRpm + 1000, minRpm + 1400, minRpm + 1800)
    }
    function redlineMinus() {
        if (maxRpm - 1000 > 3000)
            maxField.edit(maxRpm - 1000)
        if (greenStart >= maxRpm || yellowStart >= maxRpm || redStart >= maxRpm)
            setStarts(maxRpm - 2000, maxRpm - 1000, maxRpm - 500)
    }
    // One 50-rpm step of a stage start within its bounds, never cut short.
    function stepped(start, delta, lower, upper) {
        const next = start + delta
        return (next >= lower && next <= upper) ? next : start
    }
    function greenStep(delta) { greenField.edit(stepped(greenStart, delta, stageFloor, yellowStart - 50)) }
    function yellowStep(delta) { yellowField.edit(stepped(yellowStart, delta, greenStart + 50, redStart - 50)) }
    function redStep(delta) { redField.edit(stepped(redStart, delta, yellowStart + 50, maxRpm - 50)) }

    // The brightness slider starts at the stored brightness and goes live
    // from then on.
    function load() {
        if (!tachoConfig)
            return
        brightness.value = dash.commonSettings.shiftLightPwmDuty
        brightness.enabled = true
    }

    function save() {
        if (pageDraft.commit() && applyOnSave)
            kernel.applyNewVelmoSettings()
        destroyBasicDialog()
    }

    Component.onCompleted: {
        backgroundItem.radius = 10 * _s
        load()
    }
    Component.onDestruction: App.window.warningDialogClosed()

    Connections {
        target: rpmDialog.saveButton
        function onClicked() { rpmDialog.save() }
    }
    Connections {
        target: rpmDialog.kernel
        function onNewConfigDownloadedFromVelmo() { rpmDialog.destroyBasicDialog() }
    }

    Item {
        id: content
        parent: rpmDialog.backgroundItem
        anchors.fill: parent

        readonly property real w: width

        BasicLabel {
            id: enableLbl
            text: "Использовать лампы"
            x: content.w / 6 - width / 2
            y: 5 * height
        }
        BasicLabel {
            id: redlineLbl
            text: "Максимальные обороты "
            x: content.w / 2 - width / 2
            y: 5 * height
        }
        BasicLabel {
            id: brightnessLbl
            text: "Яркость " + Math.round(brightness.value) + "%"
            x: 5 * content.w / 6 - width / 2
            y: 5 * height
        }

        SettingCheck {
            id: enableCheck
            field: SettingField {
                draft: rpmDialog.pageDraft
                target: rpmDialog.tachoConfig
                property: "isWarningEnable"
            }
            height: rpmDialog.h
            width: 2.5 * rpmDialog.h
            x: content.w / 6 - width / 2
            anchors.verticalCenter: redSpinLine.verticalCenter
        }
        RpmSpinBox {
            id: redSpinLine
            width: 250 * rpmDialog._s
            x: content.w / 2 - width / 2
            y: redlineLbl.y + redlineLbl.height + height / 3
            shows: rpmDialog.maxRpm
            spinStepSize: 1000
            onStepped: (direction) => direction > 0 ? rpmDialog.redlinePlus() : rpmDialog.redlineMinus()
        }
        Slider {
            id: brightness
            from: 0
            to: 100
            stepSize: 10
            height: rpmDialog.h
            width: 2 * brightnessLbl.width
            x: 5 * content.w / 6 - width / 2
            anchors.verticalCenter: redSpinLine.verticalCenter
            enabled: false
            onValueChanged: {
                if (enabled)
                    rpmDialog.kernel.setPwmDuty(Math.floor(value), 1, 1)
            }
            handle: Rectangle {
                width: 0.85 * rpmDialog.h
                height: width
                radius: width / 2
                x: brightness.leftPadding + brightness.visualPosition * (brightness.availableWidth - width)
                y: brightness.topPadding + (brightness.availableHeight - height) / 2
                color: brightness.pressed ? "#f0f0f0" : "#ffffff"
                border.color: "#777"
            }
        }

        // The lamp scale: the top 4000 rpm below the maximum.
        Item {
            id: bar

            readonly property real barW: 0.9 * content.w
            readonly property real barH: 2 * rpmDialog.h
            readonly property real b: barH / 2 / 2.2
            readonly property real step50: barW / 80
            function xOf(v) { return (v - rpmDialog.minRpm) / rpmDialog.visibleRpm * barW }

            width: barW
            height: barH
            x: (content.w - width) / 2
            y: redSpinLine.y + redSpinLine.height + (rpmDialog._narrowMobile ? barH / 4 : barH / 2)
            clip: true

            Rectangle {
                id: grayBg
                width: bar.barW
                height: bar.barH / 6
                y: bar.barH / 2 - height
                color: "#646368"
            }
            Rectangle {
                anchors.right: grayBg.right
                y: grayBg.y
                height: grayBg.height
                width: Math.max(0, bar.barW - greenBtn.x - bar.b / 2)
                color: "#8fe852"
            }
            Rectangle {
                anchors.right: grayBg.right
                y: grayBg.y
                height: grayBg.height
                width: Math.max(0, bar.barW - yellowBtn.x - bar.b / 2)
                color: "#fcfc0e"
            }
            Rectangle {
                anchors.right: grayBg.right
                y: grayBg.y
                height: grayBg.height
                width: Math.max(0, bar.barW - redBtn.x - bar.b / 2)
                color: "#e73e3b"
            }
            Repeater {
                id: lines
                model: Math.max(0, rpmDialog.visibleRpm / 50)
                Rectangle {
                    required property int index
                    x: (index + 0.5) * bar.step50
                    y: grayBg.y
                    width: bar.step50
                    height: grayBg.height
                    color: "transparent"
                    border.width: 1
                    border.color: "black"
                    opacity: 0.1
                }
            }
            RpmStageButton {
                id: greenBtn
                barWidth: bar.barW
                barHeight: bar.barH
                minRpm: rpmDialog.minRpm
                visibleRpm: rpmDialog.visibleRpm
                start: rpmDialog.greenStart
                lowestX: bar.xOf(rpmDialog.stageFloor)
                highestX: bar.xOf(rpmDialog.yellowStart) - bar.b
                onMoved: (value) => { rpmDialog.greenField.edit(Math.max(value, rpmDialog.stageFloor)) }
            }
            RpmStageButton {
                id: yellowBtn
                barWidth: bar.barW
                barHeight: bar.barH
                minRpm: rpmDialog.minRpm
                visibleRpm: rpmDialog.visibleRpm
                start: rpmDialog.yellowStart
                lowestX: greenBtn.x + bar.b
                highestX: bar.xOf(rpmDialog.redStart) - bar.b
                onMoved: (value) => { rpmDialog.yellowField.edit(Math.max(value, rpmDialog.stageFloor)) }
            }
            RpmStageButton {
                id: redBtn
                barWidth: bar.barW
                barHeight: bar.barH
                minRpm: rpmDialog.minRpm
                visibleRpm: rpmDialog.visibleRpm
                start: rpmDialog.redStart
                lowestX: yellowBtn.x + bar.b
                highestX: bar.barW - bar.b
                onMoved: (value) => { rpmDialog.redField.edit(Math.max(value, rpmDialog.stageFloor)) }
            }
            Repeater {
                id: numbers
                model: Math.max(0, rpmDialog.visibleRpm / 500)
                Text {
                    required property int index
                    x: index * bar.barW / 8 - bar.barW / 16 + bar.step50
                    y: bar.barH / 2
                    width: bar.barW / 8
                    height: bar.barH / 4
                    visible: index > 0
                    text: String(rpmDialog.minRpm + 500 * index)
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignBottom
                    font.family: App.window.displayFontFamily
                    font.pixelSize: Math.max(1, Math.floor(0.8 * height))
                    opacity: 0.8
                }
            }
        }

        SettingCheck {
            id: greenCheck
            field: SettingField {
                draft: rpmDialog.pageDraft
                target: rpmDialog.tachoConfig
                property: "isUseShiftLight"
            }
            text: "зеленые"
            height: rpmDialog.h
            width: 4.5 * rpmDialog.h
            clip: true
            x: content.w / 6 - width / 2
            y: bar.y + bar.height + (rpmDialog._narrowMobile ? 0 : 10 * rpmDialog._s)
        }
        Rectangle {
            id: greenLampDot
            width: greenCheck.height / 2
            height: width
            radius: width / 2
            x: greenCheck.x + greenCheck.width
            anchors.verticalCenter: greenCheck.verticalCenter
            opacity: 0.5
            color: greenCheck.checked ? "green" : "gray"
        }
        SettingCheck {
            id: yellowCheck
            field: SettingField {
                draft: rpmDialog.pageDraft
                target: rpmDialog.tachoConfig
                property: "isWarningIfMore"
            }
            text: "желтые"
            height: rpmDialog.h
            width: 4.5 * rpmDialog.h
            clip: true
            x: content.w / 2 - width / 2
            y: greenCheck.y
        }
        Rectangle {
            id: yellowLampDot
            width: yellowCheck.height / 2
            height: width
            radius: width / 2
            x: yellowCheck.x + yellowCheck.width
            anchors.verticalCenter: yellowCheck.verticalCenter
            opacity: 0.5
            color: yellowCheck.checked ? "yellow" : "gray"
        }
        Text {
            id: redEnableCheckBox
            text: "красные"
            textFormat: Text.PlainText
            font.family: App.window.displayFontFamily
            font.capitalization: Font.AllUppercase
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            height: 0.8 * rpmDialog.h
            width: 1.3 * contentWidth
            x: 5 * content.w / 6 - width / 2
            anchors.verticalCenter: greenCheck.verticalCenter
        }
        Rectangle {
            id: redLampDot
            width: redEnableCheckBox.height / 2
            height: width
            radius: width / 2
            x: redEnableCheckBox.x + redEnableCheckBox.width
            anchors.verticalCenter: redEnableCheckBox.verticalCenter
            opacity: 0.5
            color: "red"
        }

        RpmSpinBox {
            id: greenSpin
            width: 250 * rpmDialog._s
            x: content.w / 6 - width / 2
            y: greenCheck.y + greenCheck.height + (rpmDialog._narrowMobile ? rpmDialog.h / 3 : rpmDialog.h / 2)
            shows: rpmDialog.greenStart
            spinStepSize: 50
            onStepped: (direction) => rpmDialog.greenStep(50 * direction)
        }
        RpmSpinBox {
            id: yellowSpin
            width: 250 * rpmDialog._s
            x: content.w / 2 - width / 2
            y: greenSpin.y
            shows: rpmDialog.yellowStart
            spinStepSize: 50
            onStepped: (direction) => rpmDialog.yellowStep(50 * direction)
        }
        RpmSpinBox {
            id: redSpin
            width: 250 * rpmDialog._s
            x: 5 * content.w / 6 - width / 2
            y: greenSpin.y
            shows: rpmDialog.redStart
            spinStepSize: 50
            onStepped: (direction) => rpmDialog.redStep(50 * direction)
        }
    }
}
