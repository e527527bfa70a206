pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The window opens this overlay with no properties; it works with the
// window's names (App.window, App.kernel, createDialog, scaleX, isMobile).

// How the dash records its logs: on/off, ring overwrite, file count and size,
// rate, pause delay, the two triggers and the channels it records, with an
// estimate of how long one file and all files last. The settings tab and the
// triggers are written into the logging record only by a confirmed save; the
// channel switches write their bits at once.
BasicSimpleDialog {
    id: logsSettingsRoot
    objectName: "LogsSettingsDialog"

    property LogsSettings logsSettings: DevSettings.dash.commonSettings.logsSettings
    property bool logingActive: logOnOffCheckbox.checked
    property bool isSettingsActive: true
    property bool inited: false
    property string logFileDuration: "0"
    property string logDuration: "0"

    // Largest thresholds: a two-decimal value is stored ×100 in 16 bits.
    readonly property real floatThresholdMax: 655.35
    readonly property real wholeThresholdMax: 15000

    readonly property alias logOnOffCheckbox: logOnOffCheckbox
    readonly property alias logCloseloopCheckbox: logCloseloopCheckbox
    readonly property alias logFilesAmountSpinBox: logFilesAmountSpinBox
    readonly property alias logRateCombo: logRateCombo
    readonly property alias logFileSizeSpinBox: logFileSizeSpinBox
    readonly property alias logDelayCombo: logDelayCombo
    readonly property alias logTriggersOrAndCombo: logTriggersOrAndCombo
    readonly property alias logTrigger1SourceCombo: logTrigger1SourceCombo
    readonly property alias logTrigger1IfMoreCombo: logTrigger1IfMoreCombo
    readonly property alias logTrigger1ValueField: logTrigger1ValueField
    readonly property alias logTrigger2SourceCombo: logTrigger2SourceCombo
    readonly property alias logTrigger2IfMoreCombo: logTrigger2IfMoreCombo
    readonly property alias logTrigger2ValueField: logTrigger2ValueField
    readonly property alias saveButton: saveButton
    readonly property alias estimateLabel: estimateLabel
    readonly property alias trigger1ListModel: trigger1ListModel
    readonly property alias trigger2ListModel: trigger2ListModel
    readonly property alias sensorAndModulesListModel: sensorAndModulesListModel
    readonly property alias listOfSensors: listOfSensors
    readonly property alias settingsTab: settingsTab
    readonly property alias sensorsListTab: sensorsListTab

    // The logging record's fields are quint8/quint16/quint32, types Qt 6.4's
    // lint does not know.
    // qmllint disable type

    // --- bits and conversions ---------------------------------------------------

    function bitOf(value, n) { return ((Number(value) >>> n) & 1) === 1 }
    // value with bit n set or cleared, as an unsigned number.
    function withBit(value, n, on) {
        var v = Number(value) >>> 0
        var mask = (1 << n) >>> 0
        return on ? ((v | mask) >>> 0) : ((v & ~mask) >>> 0)
    }
    function setConfigBit(n, on) {
        logsSettings.config = withBit(logsSettings.config, n, on)
    }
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
            var custom = s.custom === true
            var bit = custom ? s.sensorID - 100 : s.sensorID
            var mask = custom ? logsSettings.customSensors : logsSettings.stdSensors
            sensorAndModulesListModel.append({ title: s.sensorName, idd: s.sensorID, imgSrc: String(s.icon),
                                               isLogging: bitOf(mask, bit), isModule: false,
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
            row.isLogging = bitOf(logsSettings.modules, row.idd - 200)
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

    // A channel switch: the channel's bit, then the estimate.
    function channelToggled(idd, on) {
        if (!inited)
            return
        if (idd >= 200)
            logsSettings.modules = withBit(logsSettings.modules, idd - 200, on)
        else if (idd > 99)
            logsSettings.customSensors = withBit(logsSettings.customSensors, idd - 100, on)
        else
            logsSettings.stdSensors = withBit(logsSettings.stdSensors, idd, on)
        calculateRecordTime()
    }
    // Whether a channel is logged now (the record, not the list's copy).
    function isChannelLogged(idd) {
        if (idd >= 200)
            return bitOf(logsSettings.modules, idd - 200)
        if (idd > 99)
            return bitOf(logsSettings.customSensors, idd - 100)
        return bitOf(logsSettings.stdSensors, idd)
    }

    // --- estimate ----------------------------------------------------------------

    function bitCount(v) {
        var n = 0
        v = Number(v) >>> 0
        while (v !== 0) {
            n += v & 1
            v = v >>> 1
        }
        return n
    }
    function durationText(t) {
        var h = Math.floor(t / 3600)
        var m = Math.floor((t - h * 3600) / 60)
        var s = Math.floor(t - h * 3600 - m * 60)
        var two = function(x) { return x < 10 ? "0" + x : String(x) }
        return two(h) + ":" + two(m) + ":" + two(s)
    }
    function calculateRecordTime() {
        var r = logRateModel.get(Math.max(0, logRateCombo.currentIndex)).rate
        var S = bitCount(logsSettings.stdSensors) + bitCount(logsSettings.customSensors)
        var M = 8
        if (bitOf(logsSettings.modules, VelmoEnums.Module_GPS - 200))
            M += 80
        if (bitOf(logsSettings.modules, VelmoEnums.Module_Rokta - 200))
            M += 336
        if (S === 0 && M === 8) {
            logFileDuration = "00:00:00"
            logDuration = "00:00:00"
            return
        }
        var B = r * 2 * S + r * M
        var fileSeconds = logFileSizeSpinBox.value * 1024 * 1024 / B
        logFileDuration = durationText(fileSeconds)
        logDuration = durationText(logFilesAmountSpinBox.value * fileSeconds)
    }

    // --- opening and saving ------------------------------------------------------

    function openingSequence() {
        inited = false
        var cfg = logsSettings.config
        logCloseloopCheckbox.checked = bitOf(cfg, VelmoEnums.Log_Closeloop)
        logFilesAmountSpinBox.value = logsSettings.maxFilesCount >= 2 ? logsSettings.maxFilesCount : 2
        logRateCombo.currentIndex = 0
        for (var i = 0; i < logRateModel.count; ++i) {
            if (logRateModel.get(i).rate === logsSettings.rateHz) {
                logRateCombo.currentIndex = i
                break
            }
        }
        logFileSizeSpinBox.value = logsSettings.logFileSizeMB > 0 ? logsSettings.logFileSizeMB : 1
        logTrigger1IfMoreCombo.currentIndex = bitOf(cfg, VelmoEnums.Log_Trigger1IfMore) ? 1 : 0
        logTrigger2IfMoreCombo.currentIndex = bitOf(cfg, VelmoEnums.Log_Trigger2IfMore) ? 1 : 0
        logTriggersOrAndCombo.currentIndex = bitOf(cfg, VelmoEnums.Log_TriggerIfBoth) ? 1 : 0
        // A delay above the list's ten rows is kept as it is until a user
        // picks another one.
        keptDelay = logsSettings.logPauseDelay > 10 ? logsSettings.logPauseDelay : 0
        logDelayCombo.currentIndex = logsSettings.logPauseDelay === 0 ? 9
                                   : Math.min(9, logsSettings.logPauseDelay - 1)
        loadModels()
        calculateRecordTime()
        var t1 = logsSettings.trigger1Value
        var t2 = logsSettings.trigger2Value
        logTrigger1ValueField.floatValue = isFloatSource(logsSettings.logTrigger1SourceId) ? t1 / 100 : t1
        logTrigger2ValueField.floatValue = isFloatSource(logsSettings.logTrigger2SourceId) ? t2 / 100 : t2
        logTrigger1ValueField.writeValueText()
        logTrigger2ValueField.writeValueText()
        logOnOffCheckbox.checked = bitOf(cfg, VelmoEnums.Log_OnOff)
        inited = true
    }
    property int keptDelay: 0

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

    function saveNewLogsSettings() {
        setConfigBit(VelmoEnums.Log_OnOff, logOnOffCheckbox.checked)
        setConfigBit(VelmoEnums.Log_Closeloop, logCloseloopCheckbox.checked)
        setConfigBit(VelmoEnums.Log_Trigger1IfMore, logTrigger1IfMoreCombo.currentIndex === 1)
        setConfigBit(VelmoEnums.Log_Trigger2IfMore, logTrigger2IfMoreCombo.currentIndex === 1)
        setConfigBit(VelmoEnums.Log_TriggerIfBoth, logTriggersOrAndCombo.currentIndex === 1)
        logsSettings.maxFilesCount = Math.max(2, logFilesAmountSpinBox.value)
        logsSettings.rateHz = logRateModel.get(Math.max(0, logRateCombo.currentIndex)).rate
        logsSettings.logFileSizeMB = Math.max(1, logFileSizeSpinBox.value)
        logsSettings.logTrigger1SourceId = selectedId(logTrigger1SourceCombo, trigger1ListModel)
        logsSettings.logTrigger2SourceId = selectedId(logTrigger2SourceCombo, trigger2ListModel)
        logsSettings.trigger1Value = storedThreshold(logTrigger1ValueField)
        logsSettings.trigger2Value = storedThreshold(logTrigger2ValueField)
        logsSettings.logPauseDelay = keptDelay > 0 ? keptDelay : logDelayCombo.currentIndex + 1
        DevSettings.dash.commonSettingsHasChanges = true
        App.kernel.applyNewVelmoSettings()
        hideThisDialog()
    }

    // qmllint enable type

    Component.onCompleted: openingSequence()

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
        Item {
            id: settingsColumn
            visible: logsSettingsRoot.isSettingsActive
            y: logSettingsDialog.tabHeight
            width: logSettingsDialog.width
            height: logSettingsDialog.columnHeight
            readonly property int gap: Math.floor(20 * logSettingsDialog.s)
            readonly property int topInset: Math.floor(10 * logSettingsDialog.s)
            readonly property int rowHeight: Math.min(Math.floor(2 * AppStyle.comboHeight),
                                                      Math.floor((height - topInset - 3 * gap) / 4))

            Item {
                id: row1
                y: settingsColumn.topInset
                width: settingsColumn.width
                height: settingsColumn.rowHeight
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
                        enabled: logsSettingsRoot.logingActive
                    }
                }
            }

            Item {
                id: row2
                y: row1.y + row1.height + settingsColumn.gap
                x: height / 2
                width: settingsColumn.width - height
                height: settingsColumn.rowHeight
                readonly property real cell: width / 4
                readonly property real labelSize: Math.max(1, 22 * logSettingsDialog.s)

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
                    enabled: logsSettingsRoot.logingActive
                    onValueChanged: if (enabled) logsSettingsRoot.calculateRecordTime()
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
                    enabled: logsSettingsRoot.logingActive
                    onCurrentIndexChanged: if (logsSettingsRoot.inited) logsSettingsRoot.calculateRecordTime()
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
                    enabled: logsSettingsRoot.logingActive
                    onValueChanged: if (enabled) logsSettingsRoot.calculateRecordTime()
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
                    enabled: logsSettingsRoot.logingActive
                    onActivated: logsSettingsRoot.keptDelay = 0
                }
            }

            // The two trigger rows: cells of 3, 10, 3 and 4 twentieths.
            Item {
                id: triggerRows
                y: row2.y + row2.height + settingsColumn.gap
                width: settingsColumn.width
                height: 2 * settingsColumn.rowHeight + settingsColumn.gap
                readonly property real inset: 40 * logSettingsDialog.s
                readonly property real unit: (width - 3 * inset - 2 * inset) / 20
                readonly property real rowH: settingsColumn.rowHeight
                readonly property real row2Y: rowH + settingsColumn.gap
                readonly property real x1: inset
                readonly property real x2: x1 + 3 * unit + inset
                readonly property real x3: x2 + 10 * unit + inset
                readonly property real x4: x3 + 3 * unit + inset
                readonly property real labelSize: Math.max(1, 22 * logSettingsDialog.s)

                MyComboBox {
                    id: logTriggersOrAndCombo
                    x: triggerRows.x1
                    y: triggerRows.rowH - height + triggerRows.rowH / 1.6
                    width: 3 * triggerRows.unit
                    height: AppStyle.comboHeight
                    comboColor: "white"; textColor: "black"; borderColor: "gray"
                    model: orAndModel
                    enabled: logsSettingsRoot.logingActive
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
                    model: trigger1ListModel
                    enabled: logsSettingsRoot.logingActive
                    onCurrentIndexChanged: logsSettingsRoot.sourceChanged(1)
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
                    enabled: logsSettingsRoot.logingActive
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
                    floatTo: logsSettingsRoot.wholeThresholdMax
                    floatDec: 2
                    floatValue: 0
                    enabled: logsSettingsRoot.logingActive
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
                    model: trigger2ListModel
                    enabled: logsSettingsRoot.logingActive
                    onCurrentIndexChanged: logsSettingsRoot.sourceChanged(2)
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
                    enabled: logsSettingsRoot.logingActive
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
                    floatTo: logsSettingsRoot.wholeThresholdMax
                    floatDec: 2
                    floatValue: 0
                    enabled: logsSettingsRoot.logingActive
                }
            }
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
                delegate: channelRow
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

    Component {
        id: channelRow
        Button {
            id: crow
            required property string title
            required property int idd
            required property string imgSrc
            required property bool isModule
            required property string subtitle
            required property int index
            objectName: "channel" + idd
            width: ListView.view ? ListView.view.width : 0
            height: AppStyle.basicRowHeight
            readonly property alias checkBox: enablChkBox
            onPressed: if (ListView.view) ListView.view.currentIndex = index
            background: Rectangle {
                color: crow.pressed ? "white" : "transparent"
                border.width: 1
                border.color: "lightGray"
            }
            contentItem: Item {}

            ListIconWrapper {
                id: icon
                icon_src: crow.imgSrc
            }
            BasicLabel {
                x: icon.x + icon.width + height / 2
                y: crow.isModule ? (crow.height - height) / 2 : 0.1 * height
                height: crow.height / 2
                text: crow.title
                color: "#1a1a1a"
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
            }
            BasicLabel {
                visible: !crow.isModule
                x: icon.x + icon.width + height / 2
                y: crow.height - height - 0.1 * height
                height: crow.height / 2
                text: crow.subtitle
                color: "#666"
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
            }
            // The switch shows the record's bit, also on a row the view made
            // again; only a user's toggle writes it.
            CheckBoxLumo {
                id: enablChkBox
                height: crow.height / 2
                width: 2 * height
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: AppStyle.basicRowHeight
                checked: logsSettingsRoot.isChannelLogged(crow.idd)
                onToggled: logsSettingsRoot.channelToggled(crow.idd, checked)
            }
        }
    }
}
