pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The overlay reaches the window, its kernel and its helpers through App.

// Where the gear indicator takes its value from and, for a gear the dash
// works out from road and engine speed, the gearbox data it uses: the number
// of gears, the final drive, the ratio of each gear and the dash's gear and
// wheel calibrations. Ratios are kept in thousandths and shown as decimals.
BasicSimpleDialog {
    id: gearSettingsDialog
    objectName: "GearSettingsDialog"

    required property VelmoSettings dash
    required property VelmoKernel kernel
    // Opened by the sensor sources page: its source row and hint are hidden.
    property bool isFromAllSensorsConfigDialog: false
    // Opened outside the settings stack, where no apply button is in reach:
    // "Сохранить" and a wheel calibration answer apply at once.
    property bool applyOnSave: !isFromAllSensorsConfigDialog

    readonly property real margin: 30 * _scale
    // The radio buttons are 650 units wide, less on a column narrower than that.
    readonly property real radioWidth: Math.min(650 * _scale, sourceColumn.width - margin / 2)
    // The button row's font: 21 units; at 25 the three buttons overflow the panel.
    readonly property real buttonsFontSize: 21 * _scale
    // Untyped: their byte-wide and list members are types Qt 6.4's lint does not know.
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property var gearSensor: dash.sensors[VelmoEnums.Gear_index] // qmllint disable type
    readonly property var common: dash.commonSettings
    // The source row "calculated" is selected: the full panel.
    readonly property bool isCalculated: sourceCombo.currentIndex === 1
    // The gear indicator's source, the final drive, the wheel calibration and
    // the ratio of the gear the dash answered for, all written at once.
    readonly property SettingField sourceField: SettingField { target: gearSettingsDialog.gearSensor; property: "inputDataSource" }
    readonly property SettingField diffField: SettingField { target: gearSettingsDialog.common; property: "diffRatio" }
    readonly property SettingField wheelField: SettingField { target: gearSettingsDialog.common; property: "wheelCircleLenght" }
    readonly property SettingField answeredGear: SettingField { target: gearSettingsDialog.common; property: "gearRatios" }

    // Stored ratios are 16-bit thousandths.
    readonly property real ratioMaximum: 65.535
    readonly property int storedRatioMaximum: 65535

    readonly property string offlineText: "нет подключения к Velmo, калибровка возможна только при активном подключении и находясь в движении, со скоростью больше 30 км/ч и оборотами двигателя выше 1000 \n двигаться нужно равномерно, удерживая скорость и обороты примерно в одном значении"
    readonly property string wheelButtonText: "Калибровать по передаче, размер колеса"
    readonly property string helpText: "Внимание, расчет работает только со скоростью взятой с датчика абс или трансмиссии."
        + "\n\n\n" + "Расчет по скорости GPS не работает"
        + "\n\n\n" + "1. Если вам известны главная пара и передаточные числа трансмиссии, то после того как вы заполните все поля, нужно произвести окончальную калибровку, нажав на кнопку \"" + wheelButtonText + "\" находясь в движении"
        + "\n\n\n" + "2. Если вам не известны передаточные числа трансмиссии, то вы можете произвести примерную (внимание, примерную) их калибровку, нажав на кнопку со значком калькулятора, напротив той передачи, на который вы находитесь в движении."
        + "\n\n\n" + "3. Если вам известна одна передача трансмиссии (например 4-я передача 1:1) и главная пара, то вы можете указать известные передаточные числа в соответсвующих полях, после чего нажать на кнопку \"" + wheelButtonText + "\" находясь в движении на известной передаче. Далее калибровать остальные передачи, как описано в варианте 2. Таким образом, полученные числа будут более реальными"
        + "\n\n\n" + "Двигаться во время калибровки нужно равномерно, удерживая скорость и обороты примерно в одном значении"
        + "\n"

    readonly property alias panel: panel
    readonly property alias sourceCombo: sourceCombo
    readonly property alias infoLabel: infoLabel
    readonly property alias gearsCountSpinBox: gearsCountSpinBox
    readonly property alias isUseDiff: isUseDiff
    readonly property alias isNoUseDiff: isNoUseDiff
    readonly property alias isGearsKnown: isGearsKnown
    readonly property alias isNoGearsKnown: isNoGearsKnown
    readonly property alias gearsListView: gearsListView
    readonly property alias gearsListModel: gearsListModel
    readonly property alias inputsListModel: inputsListModel
    readonly property alias gearSelect: gearSelect
    readonly property alias gearSelectModel: gearSelectModel
    readonly property alias wheelButton: wheelButton
    readonly property alias helpButton: helpButton
    readonly property alias saveButton: saveButton

    function _online() { return kernel.velmoStatus === 1 }

    function _apply() {
        if (applyOnSave)
            kernel.applyNewVelmoSettings()
    }

    function calibrateGear(n) {
        if (!_online()) {
            App.window.infoDialog(offlineText)
            return
        }
        kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GearCalibration, n)
    }

    function startWheelCalibration() {
        if (!_online()) {
            App.window.infoDialog(offlineText)
            return
        }
        gearSelect.enabled = false
        gearSelectModel.clear()
        gearSelectModel.append({ text: "Выберите передачу, по которой калибровать размер колеса" })
        for (var i = 1; i <= Number(common.gearsCount); ++i)
            gearSelectModel.append({ text: " по " + i + " передаче" })
        gearSelect.currentIndex = 0
        gearSelect.visible = true
        gearSelect.enabled = true
    }

    function wheelGearChosen(row) {
        if (!gearSelect.enabled || row <= 0)
            return
        kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.AllGearsCalibration, row)
        gearSelect.enabled = false
        gearSelect.visible = false
    }

    // The dash's answer to a gear (isGear) or a wheel calibration. A gear
    // answer is taken only for a gear of the box and a ratio that fits the
    // stored form.
    function newValueRecieved(num, value, isGear) {
        if (isGear) {
            if (num < 1 || num > Number(common.gearsCount) || value < 1 || value > storedRatioMaximum)
                return
            answeredGear.index = num - 1
            answeredGear.edit(value)
            return
        }
        App.window.infoDialog("Калибровка с учетом колеса, по " + num + " передаче произведена успешно")
        wheelField.edit(value)
        _apply()
    }

    function save() {
        _apply()
        hideThisDialog()
    }

    function _fillSources() {
        sourceCombo.enabled = false
        var src = Number(gearSensor.inputDataSource)
        inputsListModel.clear()
        inputsListModel.append({ text: "Не использовать индикатор передачи", inputSource: VelmoEnums.InputSourceNo })
        inputsListModel.append({ text: "Автоматически рассчитывать номер передачи",
                                 inputSource: VelmoEnums.InputSourceCalculated })
        if (src === VelmoEnums.InputSourceAnalog || src === VelmoEnums.InputSourceCustomAnalog)
            inputsListModel.append({ text: "Аналоговый вход #" + (Number(gearSensor.inputSourceIndex) + 1),
                                     inputSource: src })
        if (gearSensor.ecuProtocolsSupport.indexOf(Number(common.currEcuProtocol)) >= 0)
            inputsListModel.append({ text: "Получать номер передачи с ECU", inputSource: VelmoEnums.InputSourceEcu })
        if (src === VelmoEnums.InputSourceDigital_IO)
            inputsListModel.append({ text: "Цифровые входы", inputSource: VelmoEnums.InputSourceDigital_IO })
        if (src === VelmoEnums.InputSourceCustomCan)
            inputsListModel.append({ text: "Custom CAN", inputSource: VelmoEnums.InputSourceCustomCan })
        var row = 0
        for (var i = 0; i < inputsListModel.count; ++i) {
            if (inputsListModel.get(i).inputSource === src) {
                row = i
                break
            }
        }
        sourceCombo.currentIndex = row
        sourceCombo.enabled = true
    }

    function _fillRatios() {
        gearsListModel.clear()
        gearsListModel.append({ gearNum: 0, gearRatio: Number(common.diffRatio) })
        var list = common.gearRatios
        for (var i = 1; i <= Number(common.gearsCount) && i <= list.length; ++i)
            gearsListModel.append({ gearNum: i, gearRatio: Number(list[i - 1]) })
    }

    Component.onCompleted: {
        _fillSources()
        _fillRatios()
        isUseDiff.checked = AppSettings.gear_settings_isUseDiff
        isNoUseDiff.checked = !AppSettings.gear_settings_isUseDiff
        isGearsKnown.checked = AppSettings.gear_settings_isGearsKnown
        isNoGearsKnown.checked = !AppSettings.gear_settings_isGearsKnown
        isUseDiff.enabled = true
        isNoUseDiff.enabled = true
        isGearsKnown.enabled = true
        isNoGearsKnown.enabled = true
        kernel.newConfigDownloadedFromVelmo.connect(hideThisDialog)
        kernel.newGearCalibrationValueRecieved.connect(newValueRecieved)
    }
    Component.onDestruction: {
        kernel.newConfigDownloadedFromVelmo.disconnect(hideThisDialog)
        kernel.newGearCalibrationValueRecieved.disconnect(newValueRecieved)
        App.window.warningDialogClosed()
    }

    ListModel { id: inputsListModel }
    ListModel { id: gearsListModel }
    ListModel { id: gearSelectModel }

    Rectangle {
        id: panel
        readonly property real smallWidth: sourceColumn.width + 2 * gearSettingsDialog.margin
        readonly property real smallHeight: infoLabel.y + infoLabel.height + 2 * gearSettingsDialog.margin
        width: gearSettingsDialog.isCalculated ? 0.8 * gearSettingsDialog.width : smallWidth
        height: gearSettingsDialog.isCalculated ? 0.95 * App.window.dialogsHeight : smallHeight
        x: (gearSettingsDialog.width - width) / 2
        y: (gearSettingsDialog.height - height) / 2
        radius: 0.01 * width
        color: "#F4F5F7"
        clip: true

        Behavior on x { NumberAnimation { duration: 500 } }
        Behavior on y { NumberAnimation { duration: 500 } }
        Behavior on width { NumberAnimation { duration: 250 } }
        Behavior on height { NumberAnimation { duration: 250 } }

        // Clicks on the panel stay here, away from the veil behind it.
        MouseArea { anchors.fill: parent }

        Column {
            id: sourceColumn
            x: gearSettingsDialog.margin
            y: gearSettingsDialog.margin
            width: 0.8 * gearSettingsDialog.width - 3.5 * gearSettingsDialog.margin - gearSettingsPart.width
            spacing: 1.2 * gearSettingsDialog.margin

            MyComboBox {
                id: sourceCombo
                width: parent.width
                height: 50 * gearSettingsDialog._scale
                visible: !gearSettingsDialog.isFromAllSensorsConfigDialog
                enabled: false
                comboColor: "white"
                textColor: "#353637"
                borderColor: "gray"
                model: inputsListModel
                onCurrentTextChanged: {
                    if (!enabled || currentIndex < 0 || currentIndex >= inputsListModel.count)
                        return
                    gearSettingsDialog.sourceField.edit(inputsListModel.get(currentIndex).inputSource)
                }
            }

            BasicLabel {
                id: infoLabel
                width: parent.width
                visible: !gearSettingsDialog.isFromAllSensorsConfigDialog && !gearSettingsDialog.isCalculated
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Данную настройку можно произвести в окне:\n'Настройка данных всех показателей'\nВ меню настроек Velmo"
            }

            Column {
                id: calculatedPart
                width: parent.width
                spacing: 1.2 * gearSettingsDialog.margin
                visible: opacity > 0
                opacity: gearSettingsDialog.isCalculated ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250 } }

                Row {
                    spacing: gearSettingsDialog.margin
                    SettingSpinBox {
                        id: gearsCountSpinBox
                        width: 220 * gearSettingsDialog._scale
                        height: 50 * gearSettingsDialog._scale
                        field: SettingField { target: gearSettingsDialog.common; property: "gearsCount" }
                    }
                    BasicLabel {
                        height: gearsCountSpinBox.height
                        text: "кол-во передач"
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 2.2 * isUseDiff.height
                    color: "lightGray"
                    border.width: 1 * gearSettingsDialog._scale
                    border.color: "gray"
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        MyRadioButton {
                            id: isUseDiff
                            width: gearSettingsDialog.radioWidth
                            height: 50 * gearSettingsDialog._scale
                            enabled: false
                            font.pixelSize: isNoUseDiff.font.pixelSize
                            text: "Использовать в расчетах главную пару"
                            onCheckedChanged: {
                                if (enabled && checked)
                                    AppSettings.gear_settings_isUseDiff = true
                            }
                        }
                        MyRadioButton {
                            id: isNoUseDiff
                            width: gearSettingsDialog.radioWidth
                            height: 50 * gearSettingsDialog._scale
                            enabled: false
                            text: "главная пара не известна, использовать стандартную"
                            onCheckedChanged: {
                                if (!enabled || !checked)
                                    return
                                gearSettingsDialog.diffField.edit(3900)
                                // Choosing the standard drive sends it even when it is stored already.
                                gearSettingsDialog.dash.commonSettingsHasChanges = true
                                AppSettings.gear_settings_isUseDiff = false
                            }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 2.2 * isGearsKnown.height
                    color: "lightGray"
                    border.width: 1 * gearSettingsDialog._scale
                    border.color: "gray"
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        MyRadioButton {
                            id: isGearsKnown
                            width: gearSettingsDialog.radioWidth
                            height: 50 * gearSettingsDialog._scale
                            enabled: false
                            font.pixelSize: isNoUseDiff.font.pixelSize
                            text: "Использовать в расчетах передаточные числа"
                            onCheckedChanged: {
                                if (enabled && checked)
                                    AppSettings.gear_settings_isGearsKnown = true
                            }
                        }
                        MyRadioButton {
                            id: isNoGearsKnown
                            width: gearSettingsDialog.radioWidth
                            height: 50 * gearSettingsDialog._scale
                            enabled: false
                            font.pixelSize: isNoUseDiff.font.pixelSize
                            text: "перед. числа не известны, рассчитать примерные"
                            onCheckedChanged: {
                                if (enabled && checked)
                                    AppSettings.gear_settings_isGearsKnown = false
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: gearSettingsPart
            width: 320 * gearSettingsDialog._scale
            anchors.top: parent.top
            anchors.topMargin: gearSettingsDialog.margin
            anchors.right: parent.right
            anchors.rightMargin: gearSettingsDialog.margin
            anchors.bottom: buttonsRow.top
            anchors.bottomMargin: gearSettingsDialog.margin
            color: "lightGray"
            border.width: 1 * gearSettingsDialog._scale
            border.color: "gray"
            radius: 0.05 * width
            visible: opacity > 0
            opacity: gearSettingsDialog.isCalculated ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: gearSettingsDialog.isCalculated ? 100 : 2000 } }

            ListView {
                id: gearsListView
                anchors.fill: parent
                anchors.topMargin: 15 * gearSettingsDialog._scale
                clip: true
                model: gearsListModel

                delegate: GearRatioRow {
                    common: gearSettingsDialog.common
                    s: gearSettingsDialog._scale
                    margin: gearSettingsDialog.margin
                    ratioMaximum: gearSettingsDialog.ratioMaximum
                    storedRatioMaximum: gearSettingsDialog.storedRatioMaximum
                    onCalibrate: (gearNum) => gearSettingsDialog.calibrateGear(gearNum)
                }
            }
        }

        Row {
            id: buttonsRow
            x: gearSettingsDialog.margin
            anchors.bottom: parent.bottom
            anchors.bottomMargin: gearSettingsDialog.margin
            spacing: gearSettingsDialog.margin / 2
            visible: opacity > 0
            opacity: gearSettingsDialog.isCalculated ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }

            Item {
                width: wheelButton.width
                height: wheelButton.height
                BasicButton {
                    id: wheelButton
                    color: "#2385b2"
                    fontSize: gearSettingsDialog.buttonsFontSize
                    text: gearSettingsDialog.wheelButtonText
                    onClicked: gearSettingsDialog.startWheelCalibration()
                }
                MyComboBox {
                    id: gearSelect
                    anchors.fill: parent
                    visible: false
                    enabled: false
                    comboColor: "#333"
                    model: gearSelectModel
                    onActivated: function(row) { gearSettingsDialog.wheelGearChosen(row) }
                }
            }
            BasicButton {
                id: helpButton
                color: "gray"
                fontSize: gearSettingsDialog.buttonsFontSize
                text: "помощь"
                onClicked: App.window.infoDialog(gearSettingsDialog.helpText)
            }
            BasicButton {
                id: saveButton
                fontSize: gearSettingsDialog.buttonsFontSize
                text: "Сохранить"
                onClicked: gearSettingsDialog.save()
            }
        }
    }
}
