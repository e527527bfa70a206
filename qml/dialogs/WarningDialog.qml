pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The dialog reaches the window, its kernel and its helpers through App.

// The warning of one sensor: message on the dash screen, full screen, the red
// lamps, hiding after a time and the limit or limits that set it off. The
// page's draft holds the edit; Save commits it. Opened by the main window's opener (applyOnSave set: no apply
// button is in reach, so Save applies at once) or by the warnings list page
// (its apply button sends the change later).
BasicDialog {
    id: warningDialog

    required property VelmoSettings dash
    required property VelmoKernel kernel
    // Id of the edited sensor.
    property int currIndex: 0
    // Save applies the dash settings at once.
    property bool applyOnSave: false

    readonly property TheSensorConfig currentSensor: kernel ? kernel.getSensor(currIndex) : null
    readonly property bool isSensBoost: currIndex === VelmoEnums.BoostPressure_index
                                        || currIndex === VelmoEnums.BoostPressure_index2
    readonly property real _s: AppStyle.pixelScale
    // What the user changed, until Save.
    readonly property SettingDraft pageDraft: SettingDraft {}
    // The auto-hide switch: on while a time is set.
    readonly property SettingField autoHide: SettingField {
        draft: warningDialog.pageDraft
        target: warningDialog.currentSensor
        property: "sensorAutoWarningOffDelay"
    }
    // The limits' range: up to the sensor's maximum.
    readonly property int limitTop: currentSensor ? currentSensor.maxPossibleValue : 0

    readonly property alias warningEnableCheckBox: warningEnableCheck
    readonly property alias isFullScreenWarningCheckBox: fullScreenCheck
    readonly property alias useShiftLight: shiftLightCheck
    readonly property alias autoDisableWarningCheckBox: autoDisableCheck
    readonly property alias autoWarningOffTimeSpinBox: autoOffSpin
    readonly property alias ifMoreWarningSpinbox: ifMoreSpin
    readonly property alias ifLowerWarningSpinbox: ifLowerSpin
    readonly property alias ifMoreLabel: ifMoreLbl
    readonly property alias ifLowerLabel: ifLowerLbl

    anchors.fill: parent
    isModal: true
    showDialogButtons: true
    backgroundItemHeight: 700 * _s
    dialogTitle.text: "Настройка предупреждения"

    // The sensor records' fields are quint8/quint16 and the sensor list a
    // QList<TheSensorConfig*>, types Qt 6.4's lint does not know.
    // Shapes the limits' spin boxes and the title for the sensor.
    function reloadWithNewSensor() {
        const s = currentSensor
        if (!s)
            return
        const step = s.isFloat ? 10 : 1
        ifMoreSpin.spinStepSize = step
        ifMoreSpin.pseudoFloat = s.isFloat
        ifMoreSpin.precision = 100

        ifLowerSpin.units = s.units
        ifLowerSpin.spinStepSize = isSensBoost ? 5 : step
        ifLowerSpin.pseudoFloat = s.isFloat
        ifLowerSpin.precision = 100

        if (s.custom || currIndex === VelmoEnums.FuelPress_index) {
            ifMoreSpin.visible = true
            ifLowerSpin.visible = true
        } else if (isSensBoost) {
            const sensors = dash.sensors
            ifMoreSpin.visible = sensors[VelmoEnums.BoostPressure_index].enable
                                 || sensors[VelmoEnums.BoostPressure_index2].enable
            ifLowerSpin.visible = true
        } else {
            ifMoreSpin.visible = s.isWarningIfMore
            ifLowerSpin.visible = !s.isWarningIfMore
        }

        dialogTitle.text = "Настройка предупреждения: " + s.sensorName
    }

    // Stores the edit into the sensor (applies it outside the settings
    // stack), then closes.
    function saveWarningSettingsAndDestroy() {
        if (pageDraft.commit() && applyOnSave)
            kernel.applyNewVelmoSettings()
        destroyBasicDialog()
    }

    // qmllint enable type

    Component.onCompleted: {
        backgroundItem.radius = 10 * _s
        reloadWithNewSensor()
    }
    Component.onDestruction: App.window.warningDialogClosed()

    // The base's own handler of the button has started closing already.
    Connections {
        target: warningDialog.saveButton
        function onClicked() { warningDialog.saveWarningSettingsAndDestroy() }
    }
    // New settings from the dash end the edit.
    Connections {
        target: warningDialog.kernel
        function onNewConfigDownloadedFromVelmo() { warningDialog.destroyBasicDialog() }
    }

    Item {
        id: availableBgItem
        parent: warningDialog.backgroundItem
        y: 65 * warningDialog._s
        width: parent.width
        height: parent.height - warningDialog.saveButton.height - warningDialog.saveButton.anchors.bottomMargin - y

        Component.onCompleted: {
            warningDialog.backgroundItemHeight = y + checkBoxGroup.height + 2 * warningDialog.saveButton.height
            warningDialog.backgroundItemWidth = 900 * warningDialog._s
            warningDialog.updateBackgroundItemSize()
        }

        MyGroup {
            id: checkBoxGroup
            width: 0.9 * parent.width
            height: 4 * warningEnableCheck.height + (3 * 20 + 4 * 25) * warningDialog._s
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            padding: 0

            Item {
                id: frameContent
                anchors.fill: parent

                MyColumn {
                    id: checkBoxColumn
                    anchors.fill: parent
                    topPadding: 20 * warningDialog._s
                    maxSpacing: 25 * warningDialog._s
                    dynamicHeight: true

                    SettingCheck {
                        id: warningEnableCheck
                        field: SettingField {
                            draft: warningDialog.pageDraft
                            target: warningDialog.currentSensor
                            property: "isWarningEnable"
                        }
                        x: 0.05 * checkBoxColumn.width
                        width: 350 * warningDialog._s
                        textPixelSize: 0.34 * height
                        text: "Предупреждать\nсообщением на экране"
                    }
                    SettingCheck {
                        id: fullScreenCheck
                        field: SettingField {
                            draft: warningDialog.pageDraft
                            target: warningDialog.currentSensor
                            property: "isFullscreenWarningEnabled"
                        }
                        x: 0.05 * checkBoxColumn.width
                        width: 350 * warningDialog._s
                        textPixelSize: 0.34 * height
                        text: "Предупреждение\nна весь экран"
                        enabled: warningEnableCheck.checked
                    }
                    SettingCheck {
                        id: shiftLightCheck
                        field: SettingField {
                            draft: warningDialog.pageDraft
                            target: warningDialog.currentSensor
                            property: "isUseShiftLight"
                        }
                        x: 0.05 * checkBoxColumn.width
                        width: 350 * warningDialog._s
                        textPixelSize: 0.34 * height
                        text: "Предупреждать\nподсветкой(Крас. лампы)"
                        enabled: warningEnableCheck.checked
                    }
                    Rectangle {
                        x: 0.025 * checkBoxColumn.width
                        width: 0.95 * checkBoxColumn.width
                        height: 2
                        color: "gray"
                    }
                    CheckBoxLumo {
                        id: autoDisableCheck
                        x: 0.05 * checkBoxColumn.width
                        width: 350 * warningDialog._s
                        textPixelSize: 0.34 * height
                        text: checked ? "Автоматически скрывать\nпредупреждение через:"
                                      : "Автоматически скрывать\nпредупреждение"
                        enabled: warningEnableCheck.checked
                        checked: Number(warningDialog.autoHide.value) >= 1
                        // On: the time shown; off: never.
                        onToggled: {
                            warningDialog.autoHide.edit(checked ? Number(autoOffSpin.field.value) : 0)
                            checked = Qt.binding(() => Number(warningDialog.autoHide.value) >= 1)
                        }
                    }
                }

                SettingSpinBox {
                    id: ifMoreSpin
                    x: frameContent.width - width - 90 * warningDialog._s
                    y: warningEnableCheck.y + warningEnableCheck.height / 2
                    field: SettingField {
                        draft: warningDialog.pageDraft
                        target: warningDialog.currentSensor
                        property: "warningValueMax"
                        minimum: 0
                        maximum: warningDialog.limitTop
                    }
                    units: ""
                    enabled: warningEnableCheck.checked
                }
                SettingSpinBox {
                    id: ifLowerSpin
                    x: frameContent.width - width - 90 * warningDialog._s
                    y: warningEnableCheck.y + 2 * warningEnableCheck.height + 20 * warningDialog._s
                    field: SettingField {
                        draft: warningDialog.pageDraft
                        target: warningDialog.currentSensor
                        property: "warningValueMin"
                        minimum: 0
                        maximum: warningDialog.limitTop
                    }
                    enabled: warningEnableCheck.checked
                }
                SettingSpinBox {
                    id: autoOffSpin
                    x: frameContent.width - width - 90 * warningDialog._s
                    y: autoDisableCheck.y
                    field: SettingField {
                        draft: warningDialog.pageDraft
                        target: warningDialog.currentSensor
                        property: "sensorAutoWarningOffDelay"
                        minimum: 1
                        maximum: 240
                        substitute: 30
                        substituteFor: 0
                    }
                    units: "СЕК"
                    enabled: autoDisableCheck.checked && autoDisableCheck.enabled
                }

                BasicLabel {
                    id: ifMoreLbl
                    x: ifMoreSpin.x
                    y: ifMoreSpin.y - 1.1 * contentHeight
                    font.pixelSize: Math.max(1, 18 * warningDialog._s)
                    visible: ifMoreSpin.visible
                    opacity: ifMoreSpin.opacity
                    text: warningDialog.currIndex === VelmoEnums.FuelPress_index ? "Допустимая разница с наддувом"
                                                                                 : "Если значение выше"
                }
                BasicLabel {
                    id: ifLowerLbl
                    x: ifLowerSpin.x
                    y: ifLowerSpin.y - 1.1 * contentHeight
                    font.pixelSize: Math.max(1, 18 * warningDialog._s)
                    visible: ifLowerSpin.visible
                    opacity: ifLowerSpin.opacity
                    text: warningDialog.isSensBoost ? "Мин. наддув для старта(зел. лампы)" : "Если значение ниже"
                }
            }
        }
    }
}
