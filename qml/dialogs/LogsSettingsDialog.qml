pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "logsRules.js" as LogsRules

// The window opens this overlay with no properties; it works with the
// window's names (App.window, App.kernel, createDialog, scaleX, isMobile).

// How the dash records its logs: on/off, ring overwrite, file count and size,
// rate, pause delay, the two triggers and the channels it records, with an
// estimate of how long one file and all files last. The settings tab keeps
// the user's choice in its controls; a confirmed save stages it into the
// page's draft and commits it. The channel switches write their bits at once.
BasicSimpleDialog {
    id: logsSettingsRoot
    objectName: "LogsSettingsDialog"

    property LogsSettings logsSettings: DevSettings.dash.commonSettings.logsSettings
    property bool logingActive: logOnOffCheckbox.checked
    property bool isSettingsActive: true
    property bool inited: false
    property string logFileDuration: "0"
    property string logDuration: "0"
    // A delay above the list's ten rows is kept as it is until a user picks
    // another one.
    property int keptDelay: 0

    // Largest thresholds: a two-decimal value is stored ×100 in 16 bits.
    readonly property real floatThresholdMax: 655.35
    readonly property real wholeThresholdMax: 15000

    // The settings tab's edit, until a confirmed save.
    readonly property SettingDraft pageDraft: SettingDraft {}
    readonly property SettingField configField: SettingField { draft: logsSettingsRoot.pageDraft; target: logsSettingsRoot.logsSettings; property: "config" }
    readonly property SettingField filesCountField: SettingField { draft: logsSettingsRoot.pageDraft; target: logsSettingsRoot.logsSettings; property: "maxFilesCount" }
    readonly property SettingField rateField: SettingField { draft: logsSettingsRoot.pageDraft; target: logsSettingsRoot.logsSettings; property: "rateHz" }
    readonly property SettingField fileSizeField: SettingField { draft: logsSettingsRoot.pageDraft; target: logsSettingsRoot.logsSettings; property: "logFileSizeMB" }
    // A kept delay is its own display: not limited to the list's range, and
    // stored again only when the user picks a delay.
    readonly property SettingField delayField: SettingField {
        draft: logsSettingsRoot.pageDraft
        target: logsSettingsRoot.logsSettings
        property: "logPauseDelay"
        substitute: logsSettingsRoot.keptDelay
        substituteFor: logsSettingsRoot.keptDelay
    }
    readonly property SettingField source1Field: SettingField { draft: logsSettingsRoot.pageDraft; target: logsSettingsRoot.logsSettings; property: "logTrigger1SourceId" }
    readonly property SettingField source2Field: SettingField { draft: logsSettingsRoot.pageDraft; target: logsSettingsRoot.logsSettings; property: "logTrigger2SourceId" }
    readonly property SettingField value1Field: SettingField { draft: logsSettingsRoot.pageDraft; target: logsSettingsRoot.logsSettings; property: "trigger1Value" }
    readonly property SettingField value2Field: SettingField { draft: logsSettingsRoot.pageDraft; target: logsSettingsRoot.logsSettings; property: "trigger2Value" }

    readonly property alias logOnOffCheckbox: settingsColumn.onOffCheck
    readonly property alias logCloseloopCheckbox: settingsColumn.closeloopCheck
    readonly property alias logFilesAmountSpinBox: settingsColumn.filesAmountSpin
    readonly property alias logRateCombo: settingsColumn.rateCombo
    readonly property alias logFileSizeSpinBox: settingsColumn.fileSizeSpin
    readonly property alias logDelayCombo: settingsColumn.delayCombo
    readonly property alias logTriggersOrAndCombo: settingsColumn.orAndCombo
    readonly property alias logTrigger1SourceCombo: settingsColumn.trigger1SourceCombo
    readonly property alias logTrigger1IfMoreCombo: settingsColumn.trigger1IfMoreCombo
    readonly property alias logTrigger1ValueField: settingsColumn.trigger1ValueField
    readonly property alias logTrigger2SourceCombo: settingsColumn.trigger2SourceCombo
    readonly property alias logTrigger2IfMoreCombo: settingsColumn.trigger2IfMoreCombo
    readonly property alias logTrigger2ValueField: settingsColumn.trigger2ValueField
    readonly property alias saveButton: saveButton
    readonly property alias estimateLabel: estimateLabel
    readonly property alias trigger1ListModel: trigger1ListModel
    readonly property alias trigger2ListModel: trigger2ListModel
    readonly property alias sensorAndModulesListModel: sensorAndModulesListModel
    readonly property alias listOfSensors: listOfSensors
    readonly property alias settingsTab: settingsTab
    readonly property alias sensorsListTab: sensorsListTab

    function isFloatSource(id) {
        var s = App.kernel.getSensor(id)
        return s !== null && s.isFloat === true
    }
    // A threshold as the record keeps it: ×100 for a two-decimal field,
    // rounded, within the field's range.
    function storedThreshold(field) {
        var v = Math.min(Math.max(0, field.floatValue), field.floatTo)
        return Math.round(field.floatDec > 0 ? v * 100 : v)
    }
    function setDecimals(field, id) {
        var dec = isFloatSource(id) ? 2 : 0
        field.floatTo = dec > 0 ? floatThresholdMax : wholeThresholdMax
        field.floatDec = dec
    }
    function selectedId(combo, model) {
        var i = combo.currentIndex
        return (i >= 0 && i < model.count) ? model.get(i).idd : 0
    }

    // --- lists -------------------------------------------------------------------

    function moduleRows() {
        return [
            { title: "GPS модуль", idd: VelmoEnums.Module_GPS, imgSrc: "qrc:/VELMO/images/icons/settings/gps.svg" },
            { title: "GPS Gain-Loss(Дельта)", idd: VelmoEnums.Module_GPS_GainLoss,
              imgSrc: "qrc:/VELMO/images/icons/settings/gps.svg" },
            { title: "Rokta", idd: VelmoEnums.Module_Rokta, imgSrc: "qrc:/VELMO/images/icons/settings/graph.svg" }
        ]
    }

    function loadModels() {
        sensorAndModulesListModel.clear()
        trigger1ListModel.clear()
        trigger2ListModel.clear()
        trigger2ListModel.append({ text: "нет", idd: 0 })
        var t1 = -1
        var t2 = -1
        var p = 0
        var ids = DevSettings.dash.getActiveSensorsList()
        for (var i = 0; i < ids.length; ++i) {
            var s = App.kernel.getSensor(ids[i])
            if (s === null || !s.enable)
                continue
            sensorAndModulesListModel.append({ title: s.sensorName, idd: s.sensorID, imgSrc: String(s.icon),
                                               isLogging: isChannelLogged(s.sensorID), isModule: false,
                                               subtitle: sourceText(s) })
            trigger1ListModel.append({ text: s.sensorName, idd: s.sensorID })
            trigger2ListModel.append({ text: s.sensorName, idd: s.sensorID })
            if (s.sensorID === logsSettings.logTrigger1SourceId)
                t1 = p
            if (s.sensorID === logsSettings.logTrigger2SourceId)
                t2 = p + 1
            ++p
        }
        var modules = moduleRows()
        for (var m = 0; m < modules.length; ++m) {
            var row = modules[m]
            row.isLogging = isChannelLogged(row.idd)
            row.isModule = true
            row.subtitle = ""
            sensorAndModulesListModel.append(row)
        }
        logTrigger1SourceCombo.currentIndex = trigger1ListModel.count > 0 ? Math.max(0, t1) : -1
        logTrigger2SourceCombo.currentIndex = Math.max(0, t2)
        sourceChanged(1)
        sourceChanged(2)
    }

    // The subtitle of a sensor row: its source, with the input number where
    // the source has numbered inputs.
    function sourceText(s) {
        if (s.sensorID === VelmoEnums.BatteryVolts_index)
            return "Встроенный"
        var src = s.inputDataSource
        var numbered = src === VelmoEnums.InputSourceAnalog || src === VelmoEnums.InputSourceCustomAnalog
                || src === VelmoEnums.InputSourceFrequency || src === VelmoEnums.InputSourceDigital_IO
        return s.dataSourceName + (numbered ? " #" + (s.inputSourceIndex + 1) : "")
    }

    function sourceChanged(trigger) {
        if (trigger === 1) {
            if (trigger1ListModel.count > 0)
                setDecimals(logTrigger1ValueField, selectedId(logTrigger1SourceCombo, trigger1ListModel))
        } else if (trigger2ListModel.count > 0) {
            setDecimals(logTrigger2ValueField, selectedId(logTrigger2SourceCombo, trigger2ListModel))
        }
    }

    // A channel switch: the channel's bit, then the estimate. The one write
    // by hand: a switch writes the record at once but raises no change flag
    // (the save raises it), which no field does.
    function channelToggled(idd, on) {
        if (!inited)
            return
        var p = LogsRules.channelProperty(idd)
        logsSettings[p] = LogsRules.withBit(logsSettings[p], LogsRules.channelBit(idd), on)
        calculateRecordTime()
    }
    // Whether a channel is logged now (the record, not the list's copy).
    function isChannelLogged(idd) {
        return LogsRules.bitOf(logsSettings[LogsRules.channelProperty(idd)], LogsRules.channelBit(idd))
    }

    function calculateRecordTime() {
        var e = LogsRules.estimate(settingsColumn.rateModel.get(Math.max(0, logRateCombo.currentIndex)).rate,
                                   logFileSizeSpinBox.value, logFilesAmountSpinBox.value,
                                   logsSettings.stdSensors, logsSettings.customSensors, logsSettings.modules,
                                   VelmoEnums.Module_GPS - 200, VelmoEnums.Module_Rokta - 200)
        logFileDuration = e.file
        logDuration = e.all
    }

    // --- opening and saving ------------------------------------------------------

    function openingSequence() {
        inited = false
        var cfg = logsSettings.config
        logCloseloopCheckbox.checked = LogsRules.bitOf(cfg, VelmoEnums.Log_Closeloop)
        logFilesAmountSpinBox.value = logsSettings.maxFilesCount >= 2 ? logsSettings.maxFilesCount : 2
        var rates = settingsColumn.rateModel
        logRateCombo.currentIndex = 0
        for (var i = 0; i < rates.count; ++i) {
            if (rates.get(i).rate === logsSettings.rateHz) {
                logRateCombo.currentIndex = i
                break
            }
        }
        logFileSizeSpinBox.value = logsSettings.logFileSizeMB > 0 ? logsSettings.logFileSizeMB : 1
        logTrigger1IfMoreCombo.currentIndex = LogsRules.bitOf(cfg, VelmoEnums.Log_Trigger1IfMore) ? 1 : 0
        logTrigger2IfMoreCombo.currentIndex = LogsRules.bitOf(cfg, VelmoEnums.Log_Trigger2IfMore) ? 1 : 0
        logTriggersOrAndCombo.currentIndex = LogsRules.bitOf(cfg, VelmoEnums.Log_TriggerIfBoth) ? 1 : 0
        var delay = logsSettings.logPauseDelay
        keptDelay = delay > 10 ? delay : 0
        logDelayCombo.currentIndex = delay === 0 ? 9 : Math.min(9, delay - 1)
        loadModels()
        calculateRecordTime()
        var t1 = logsSettings.trigger1Value
        var t2 = logsSettings.trigger2Value
        logTrigger1ValueField.floatValue = isFloatSource(logsSettings.logTrigger1SourceId) ? t1 / 100 : t1
        logTrigger2ValueField.floatValue = isFloatSource(logsSettings.logTrigger2SourceId) ? t2 / 100 : t2
        logTrigger1ValueField.writeValueText()
        logTrigger2ValueField.writeValueText()
        logOnOffCheckbox.checked = LogsRules.bitOf(cfg, VelmoEnums.Log_OnOff)
        inited = true
    }

    function askSave() {
        App.window.createDialog({
            dialogTitle: "Внимание",
            isCancelBtnVisible: true,
            dialogText: "при изменении настроек логирования, все файлы логов находящиеся в памяти Velmo будут удалены"
                        + "\n\nесли вы не скачали нужные файлы на "
                        + (App.window.isMobile ? "мобильное устройство" : "компьютер")
                        + ", сделайте это перед изменением настроек логирования"
        }, function() { logsSettingsRoot.saveNewLogsSettings() })
    }

    // The settings tab's controls, staged into the draft.
    function stageControls() {
        var cfg = configField.value
        cfg = LogsRules.withBit(cfg, VelmoEnums.Log_OnOff, logOnOffCheckbox.checked)
        cfg = LogsRules.withBit(cfg, VelmoEnums.Log_Closeloop, logCloseloopCheckbox.checked)
        cfg = LogsRules.withBit(cfg, VelmoEnums.Log_Trigger1IfMore, logTrigger1IfMoreCombo.currentIndex === 1)
        cfg = LogsRules.withBit(cfg, VelmoEnums.Log_Trigger2IfMore, logTrigger2IfMoreCombo.currentIndex === 1)
        cfg = LogsRules.withBit(cfg, VelmoEnums.Log_TriggerIfBoth, logTriggersOrAndCombo.currentIndex === 1)
        configField.edit(cfg)
        filesCountField.edit(Math.max(2, logFilesAmountSpinBox.value))
        rateField.edit(settingsColumn.rateModel.get(Math.max(0, logRateCombo.currentIndex)).rate)
        fileSizeField.edit(Math.max(1, logFileSizeSpinBox.value))
        source1Field.edit(selectedId(logTrigger1SourceCombo, trigger1ListModel))
        source2Field.edit(selectedId(logTrigger2SourceCombo, trigger2ListModel))
        value1Field.edit(storedThreshold(logTrigger1ValueField))
        value2Field.edit(storedThreshold(logTrigger2ValueField))
        if (keptDelay === 0)
            delayField.edit(logDelayCombo.currentIndex + 1)
    }

    function saveNewLogsSettings() {
        stageControls()
        pageDraft.commit()
        // Every confirmed save sends the logging record, changed or not.
        DevSettings.dash.commonSettingsHasChanges = true
        App.kernel.applyNewVelmoSettings()
        hideThisDialog()
    }

    Component.onCompleted: openingSequence()

    ListModel { id: trigger1ListModel }
    ListModel { id: trigger2ListModel }
    ListModel { id: sensorAndModulesListModel }

    Rectangle {
        id: logSettingsDialog
        width: 0.77 * logsSettingsRoot.width
        height: 0.92 * App.window.dialogsHeight
        anchors.centerIn: parent
        color: "#D9D8DE"

        readonly property real tabHeight: 0.15 * height
        readonly property real columnHeight: height - tabHeight - saveButton.height - 2 * saveButton.bottomMargin
        readonly property real s: AppStyle.pixelScale

        MouseArea { anchors.fill: parent }

        Rectangle {
            id: settingsTab
            width: logSettingsDialog.width / 2
            height: logSettingsDialog.tabHeight
            readonly property bool shown: logsSettingsRoot.isSettingsActive || settingsTabArea.pressed
            color: shown ? "transparent" : "#2385b2"
            BasicLabel {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                text: "Настройки логирования"
                color: settingsTab.shown ? "black" : "white"
                font.pixelSize: Math.max(1, 22 * logSettingsDialog.s)
            }
            MouseArea {
                id: settingsTabArea
                anchors.fill: parent
                onClicked: logsSettingsRoot.isSettingsActive = true
            }
        }
        Rectangle {
            id: sensorsListTab
            x: logSettingsDialog.width / 2
            width: logSettingsDialog.width / 2
            height: logSettingsDialog.tabHeight
            readonly property bool shown: !logsSettingsRoot.isSettingsActive || sensorsTabArea.pressed
            color: shown ? "transparent" : "#2385b2"
            BasicLabel {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                text: "Данные для логирования"
                color: sensorsListTab.shown ? "black" : "white"
                font.pixelSize: Math.max(1, 22 * logSettingsDialog.s)
            }
            MouseArea {
                id: sensorsTabArea
                anchors.fill: parent
                onClicked: logsSettingsRoot.isSettingsActive = false
            }
        }

        // --- settings tab ---
        LogsSettingsTab {
            id: settingsColumn
            visible: logsSettingsRoot.isSettingsActive
            y: logSettingsDialog.tabHeight
            width: logSettingsDialog.width
            height: logSettingsDialog.columnHeight
            s: logSettingsDialog.s
            active: logsSettingsRoot.logingActive
            wholeThresholdMax: logsSettingsRoot.wholeThresholdMax
            trigger1Model: trigger1ListModel
            trigger2Model: trigger2ListModel
            onEstimateInputChanged: logsSettingsRoot.calculateRecordTime()
            onRateChanged: if (logsSettingsRoot.inited) logsSettingsRoot.calculateRecordTime()
            onDelayPicked: logsSettingsRoot.keptDelay = 0
            onSourceChanged: (trigger) => logsSettingsRoot.sourceChanged(trigger)
        }

        // --- channel tab ---
        Item {
            id: sensorListColumn
            visible: !logsSettingsRoot.isSettingsActive
            y: logSettingsDialog.tabHeight
            width: logSettingsDialog.width
            height: logSettingsDialog.columnHeight

            ListView {
                id: listOfSensors
                y: 30 * logSettingsDialog.s
                width: sensorListColumn.width
                height: sensorListColumn.height - y
                clip: true
                cacheBuffer: Math.max(0, Math.floor(20 * AppStyle.basicRowHeight))
                enabled: logsSettingsRoot.logingActive
                opacity: enabled ? 1 : 0.5
                model: sensorAndModulesListModel
                delegate: LogsChannelRow {
                    id: channel
                    logged: logsSettingsRoot.isChannelLogged(channel.idd)
                    onSwitched: (on) => logsSettingsRoot.channelToggled(channel.idd, on)
                }
            }

            Rectangle {
                width: logSettingsDialog.width
                height: 0.03 * logSettingsDialog.height
                anchors.bottom: parent.bottom
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 0.9; color: "#AAA" }
                    GradientStop { position: 1.0; color: "#AAA" }
                }
            }
        }

        BasicButton {
            id: saveButton
            readonly property real bottomMargin: height / 2
            anchors.right: parent.right
            anchors.rightMargin: height
            anchors.bottom: parent.bottom
            anchors.bottomMargin: bottomMargin
            text: "Сохранить"
            onClicked: logsSettingsRoot.askSave()
        }
        BasicLabel {
            id: estimateLabel
            x: saveButton.height
            anchors.verticalCenter: saveButton.verticalCenter
            text: "± вместимость файла  " + logsSettingsRoot.logFileDuration + "  общая  "
                  + logsSettingsRoot.logDuration
        }
    }
}
