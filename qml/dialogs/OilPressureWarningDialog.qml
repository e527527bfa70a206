pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The dialog reaches the window, its kernel and its helpers through App.

// The oil-pressure warning: the sensor's warning switches and auto-hide time,
// and the least oil pressure for each 1000 rpm up to the engine speed's
// maximum (levels in hundredths, shown and entered with one decimal). The
// page's draft holds the edit; Save commits it.
BasicDialog {
    id: oilDialog

    required property VelmoSettings dash
    required property VelmoKernel kernel
    // Save applies the dash settings at once (no apply button in reach).
    property bool applyOnSave: false

    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property TheSensorConfig oilSensor: dash ? dash.sensors[VelmoEnums.OilPressure_index] : null // qmllint disable type
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property TheSensorConfig rpmSensor: dash ? dash.sensors[VelmoEnums.EngineRpm_index] : null // qmllint disable type
    // The number of levels the common settings hold.
    readonly property int levelCount: 20
    readonly property real _s: AppStyle.pixelScale
    // What the user changed, until Save.
    readonly property SettingDraft pageDraft: SettingDraft {}
    // The auto-hide switch: on while a time is set.
    readonly property SettingField autoHide: SettingField {
        draft: oilDialog.pageDraft
        target: oilDialog.oilSensor
        property: "sensorAutoWarningOffDelay"
    }

    readonly property alias warningEnableCheckBox: warningEnableCheck
    readonly property alias isFullScreenWarningCheckBox: fullScreenCheck
    readonly property alias useShiftLight: shiftLightCheck
    readonly property alias autoDisableWarningCheckBox: autoDisableCheck
    readonly property alias autoWarningOffTimeSpinBox: autoOffSpin
    readonly property alias tableRepeater: repeater

    anchors.fill: parent
    isModal: true
    showDialogButtons: true
    centerButtons: true
    backgroundItemHeight: 700 * _s
    dialogTitle.text: "Настройка предупреждения по давлению масла\n с привязкой к оборотам двигателя"

    // The number of level fields: one per whole 1000 rpm of the maximum, at
    // most 15 on a narrow phone screen and never past the last level.
    function fieldCount() {
        let m = Math.floor((rpmSensor ? rpmSensor.maxPossibleValue : 0) / 1000)
        if (App.window.isMobile && App.window.isNarrowScreen && m > 15)
            m = 15
        return Math.min(m, levelCount)
    }

    function updateAll() {
        if (oilSensor)
            repeater.model = fieldCount()
    }

    function saveWarningSettingsAndDestroy() {
        if (pageDraft.commit() && applyOnSave)
            kernel.applyNewVelmoSettings()
        destroyBasicDialog()
    }

    onBackgroundItemHeightChanged: updateBackgroundItemSize()

    Component.onCompleted: {
        backgroundItem.radius = 10 * _s
        updateAll()
        dialogTitle.anchors.topMargin = 0.6 * 25 * _s
    }
    Component.onDestruction: App.window.warningDialogClosed()

    Connections {
        target: oilDialog.saveButton
        function onClicked() { oilDialog.saveWarningSettingsAndDestroy() }
    }
    Connections {
        target: oilDialog.kernel
        function onNewConfigDownloadedFromVelmo() { oilDialog.destroyBasicDialog() }
    }

    // One level of the table: its rpm and the level's field.
    component LevelCell: Item {
        id: cell

        required property int index
        required property ThePreferenceTransport common
        required property SettingDraft draft
        readonly property int thisIndex: index
        readonly property SettingField level: SettingField {
            draft: cell.draft
            target: cell.common
            property: "oilPressWarningLevels"
            index: cell.thisIndex
        }
        // The level Save stores, in hundredths.
        readonly property int thisValue: Number(level.value)
        readonly property alias rpmLabel: label
        readonly property alias field: levelField

        BasicLabel {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            y: contentHeight / 2
            text: cell.thisIndex === 0 ? "до 1000" : String((cell.thisIndex + 1) * 1000)
        }
        FloatTextField {
            id: levelField
            anchors.horizontalCenter: parent.horizontalCenter
            y: label.y + label.contentHeight
            width: 0.8 * cell.width
            floatDec: 1
            floatFrom: 0.1
            floatTo: 16
            autoSelectAll: true
            onValidFloatEntered: cell.level.edit(Math.round(floatValue * 100))
            Component.onCompleted: {
                floatValue = Number((cell.thisValue / 100).toFixed(2))
                enabled = true
            }
        }
    }

    Item {
        id: content
        parent: oilDialog.backgroundItem
        anchors.fill: parent

        readonly property real w: width
        readonly property bool mobile: App.window.isMobile
        readonly property real groupWidth: w / 2 * (mobile ? 0.95 : 0.8)
        readonly property real groupX: (w / 2 - groupWidth) / 1.5
        readonly property real groupTop: oilDialog.dialogTitle.y + oilDialog.dialogTitle.contentHeight
                                         + (mobile ? 25 : 50) * oilDialog._s

        MyGroup {
            id: checkBoxesArea
            x: content.groupX
            y: content.groupTop
            width: content.groupWidth
            height: oilDialog.saveButton.y - 5 * oilDialog._s - oilDialog.saveButton.anchors.bottomMargin - y
            padding: 0

            MyColumn {
                id: column
                anchors.fill: parent
                topPadding: 20 * oilDialog._s
                maxSpacing: 50 * oilDialog._s
                dynamicHeight: true

                SettingCheck {
                    id: warningEnableCheck
                    field: SettingField {
                        draft: oilDialog.pageDraft
                        target: oilDialog.oilSensor
                        property: "isWarningEnable"
                    }
                    width: 0.95 * column.width
                    x: (column.width - width) / 2
                    text: "Предупреждать\nсообщением на экране"
                }
                SettingCheck {
                    id: fullScreenCheck
                    field: SettingField {
                        draft: oilDialog.pageDraft
                        target: oilDialog.oilSensor
                        property: "isFullscreenWarningEnabled"
                    }
                    width: 0.95 * column.width
                    x: (column.width - width) / 2
                    text: "Предупреждение\nна весь экран"
                    enabled: warningEnableCheck.checked
                }
                SettingCheck {
                    id: shiftLightCheck
                    field: SettingField {
                        draft: oilDialog.pageDraft
                        target: oilDialog.oilSensor
                        property: "isUseShiftLight"
                    }
                    width: 0.95 * column.width
                    x: (column.width - width) / 2
                    text: "Предупреждать\nсветодиодными лампами"
                    enabled: warningEnableCheck.checked
                }
                CheckBoxLumo {
                    id: autoDisableCheck
                    width: 0.95 * column.width
                    x: (column.width - width) / 2
                    text: checked ? "Автоматически скрывать\nпредупреждение через:"
                                  : "Автоматически скрывать\nпредупреждение"
                    enabled: warningEnableCheck.checked
                    checked: Number(oilDialog.autoHide.value) >= 1
                    // On: the time shown; off: never.
                    onToggled: {
                        oilDialog.autoHide.edit(checked ? Number(autoOffSpin.field.value) : 0)
                        checked = Qt.binding(() => Number(oilDialog.autoHide.value) >= 1)
                    }
                }
                SettingSpinBox {
                    id: autoOffSpin
                    x: (column.width - width) / 2
                    field: SettingField {
                        draft: oilDialog.pageDraft
                        target: oilDialog.oilSensor
                        property: "sensorAutoWarningOffDelay"
                        minimum: 1
                        maximum: 240
                        substitute: 30
                        substituteFor: 0
                    }
                    units: "сек"
                    enabled: autoDisableCheck.checked && autoDisableCheck.enabled
                }
            }
        }

        Item {
            id: tableArea

            readonly property int oneItemWidth: 170 * oilDialog._s
            readonly property int oneItemHeight: 80 * oilDialog._s
            readonly property int tableRows: Math.ceil(repeater.count / 3)
            readonly property int rowSpacing: (!content.mobile || tableRows <= 3) ? 15 * oilDialog._s : 0
            readonly property int availableHeight: oilDialog.backgroundItem.height - content.groupTop
                                                   - oilDialog.saveButton.height
                                                   - 2 * oilDialog.saveButton.anchors.bottomMargin
            readonly property int tableTopMargin: availableHeight > height
                                                  ? (availableHeight - height) / 2 - oneItemHeight / 3 : 0

            width: content.w / 2
            height: tableRows * oneItemHeight + (tableRows - 1) * rowSpacing
            x: content.w / 2 - (content.w - content.groupWidth - content.groupX - content.w / 2) / 2
            y: tableTopMargin !== 0 ? content.groupTop + tableTopMargin : content.groupTop - oneItemHeight / 4

            Grid {
                anchors.centerIn: parent
                width: tableArea.width * (content.mobile ? 0.95 : 0.8)
                height: tableArea.height
                columns: 3
                rows: tableArea.tableRows
                columnSpacing: (width - 3 * tableArea.oneItemWidth) / 2
                rowSpacing: tableArea.rowSpacing

                Repeater {
                    id: repeater
                    model: 15
                    onModelChanged: oilDialog.backgroundItemHeight = (Number(model) > 10 ? 700 : 600) * oilDialog._s
                    LevelCell {
                        width: tableArea.oneItemWidth
                        height: tableArea.oneItemHeight
                        common: oilDialog.dash.commonSettings
                        draft: oilDialog.pageDraft
                    }
                }
            }
        }
    }
}
