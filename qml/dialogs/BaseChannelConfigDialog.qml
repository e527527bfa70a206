pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../myComponents/rowKeys.js" as RowKeys

// The page reaches the window, its kernel and its helpers through App.

// The base of the pages that bind a dash function (a lamp, a built-in
// action, a gear lamp) to the signal that drives it. It shows nothing of its
// own: a page derived from it lists one row per function, each with a source
// type, an input and two switches. The base keeps what the pages share: who
// holds a dash digital input, the names used in those owner texts, the
// source lists, the busy refresh between rows, the question before leaving
// with an unfinished choice, the apply button and the rebuild when the dash
// sends its settings.
BasicDialog {
    id: channelPage

    // What the page edits; the settings stack pushes it without properties,
    // so these are the window's settings and kernel unless an opener hands
    // over others.
    property VelmoSettings dash: DevSettings.dash
    property VelmoKernel kernel: null

    readonly property var _extra: dash ? dash.extra : null
    // The power module's settings, for the names of its outputs.
    readonly property var _pdm: DevSettings.pdm
    readonly property var lampsInfo: kernel && kernel.lampsInfo ? kernel.lampsInfo : []
    readonly property var lampsConfig: _extra ? _extra.lamps : []
    readonly property var actionsConfig: _extra ? _extra.actions : []
    readonly property var velmoDescription: kernel && kernel.velmoDescription ? kernel.velmoDescription : ({})
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property var velmoStandartSensors: dash ? dash.sensors : [] // qmllint disable type
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (customSensors).
    readonly property var velmoCustomSensors: dash ? dash.customSensors : [] // qmllint disable type
    // The source types the page offers, rows {text, channelTypeIndex}.
    property ListModel channelTypeModel: ListModel {}
    // The page's rows (its ChannelRowsView); arrows that reach the page
    // itself go to them.
    property Item rowList: null

    Keys.onUpPressed: (event) => RowKeys.handle(event, rowList)
    Keys.onDownPressed: (event) => RowKeys.handle(event, rowList)

    // A row changed which input it holds: every row lists the digital
    // inputs again with fresh busy marks.
    signal digitalInputsBusyStateChanged()

    fullScreen: true
    customBackButtonFunction: true
    applyButtonRight.visible: !!dash && dash.hasChanges

    // Height of one row of the derived pages.
    readonly property real rowHeight: 1.5 * AppStyle.basicRowHeight + (AppStyle.basicRowHeight - AppStyle.comboHeight) / 2

    readonly property int _typeNone: VelmoEnums.ChannelType_DisabledFunction
    readonly property int _typeDigital: VelmoEnums.ChannelType_VelmoInputsState
    readonly property int _typeCan: VelmoEnums.ChannelType_VelmoCanbusDigitalInput
    readonly property int _typeOutput: VelmoEnums.ChannelType_PdmOutputState
    // The dash digital inputs that no page offers (the inductive pulse inputs).
    readonly property var _hiddenInputs: [1, 2]
    readonly property int _canInputsShown: 32
    readonly property int _outputsShown: 30

    function notifyDigitalInputsBusyStateChanged() {
        digitalInputsBusyStateChanged()
    }

    // (Re)builds the page's rows from the settings objects; each page has its own.
    function updateAll() {
    }

    // True while some row holds an unfinished (red) choice; each page has its own.
    function checkProblems() {
        return false
    }

    // The page's own warning about a busy input chosen anyway.
    function showBusyInputWarning(ownerName) {
    }

    // --- Choices of a row ---------------------------------------------------------
    function _entry(combo, model) {
        var i = combo ? combo.currentIndex : -1
        return model && i >= 0 && i < model.count ? model.get(i) : null
    }

    function selectedChannelType(channelTypeCombo, channelTypeModel) {
        var e = _entry(channelTypeCombo, channelTypeModel)
        return e && e.channelTypeIndex !== undefined ? Number(e.channelTypeIndex) : _typeNone
    }

    function selectedChannelIndex(channelInCombo, channelInModel) {
        var e = _entry(channelInCombo, channelInModel)
        return e && e.channelIndex !== undefined ? Number(e.channelIndex) : 0
    }

    // The row of model whose role equals value, or -1.
    function indexOfRole(model, role, value) {
        for (var i = 0; model && i < model.count; ++i) {
            if (Number(model.get(i)[role]) === Number(value))
                return i
        }
        return -1
    }

    // True when some row of list (a ChannelRowsView) is unfinished; rows
    // not made are skipped.
    function anyRowUnfinished(list) {
        for (var i = 0; list && i < list.count; ++i) {
            var row = list.itemAtIndex(i) as Item
            if (row && row["hasUnselectedCombo"] === true)
                return true
        }
        return false
    }

    // The types every page offers first.
    function appendCommonTypes(channelTypeModel) {
        channelTypeModel.append({ text: "Нет", channelTypeIndex: _typeNone })
        channelTypeModel.append({ text: "Цифровые входы Velmo", channelTypeIndex: _typeDigital })
        channelTypeModel.append({ text: "CAN цифровые входы Velmo", channelTypeIndex: _typeCan })
    }

    // Adds the power-module output type to channelTypeModel once some lamp
    // reads an output and the list has no such entry yet.
    function offerOutputTypeIfUsed(channelTypeModel) {
        if (indexOfRole(channelTypeModel, "channelTypeIndex", _typeOutput) >= 0)
            return
        for (var i = 0; i < lampsConfig.length; ++i) {
            if (Number(lampsConfig[i].inChannelType) === _typeOutput) {
                channelTypeModel.append({ text: "Состояние выходов Rokta", channelTypeIndex: _typeOutput })
                return
            }
        }
    }

    // --- Names -----------------------------------------------------------------
    function getStandardActionName(actionIndex) {
        switch (actionIndex) {
        case VelmoEnums.DefBtn_Action: return "Кнопка 3 в 1, листать, сбрасывать варнинги и пики"
        case VelmoEnums.ResetWarnings_Action: return "Сброс предупреждений"
        case VelmoEnums.ResetPeaks_Action: return "Сброс пиков"
        case VelmoEnums.ChangeScreenF_Action: return "Следующий экран"
        case VelmoEnums.ChangeScreenB_Action: return "Предыдущий экран"
        }
        return "действие #" + (actionIndex + 1)
    }

    function catalogueLampName(lampIndex) {
        for (var i = 0; i < lampsInfo.length; ++i) {
            if (Number(lampsInfo[i].lampIndex) === lampIndex)
                return String(lampsInfo[i].lampName)
        }
        return ""
    }

    function getLampNameByIndex(lampIndex) {
        var name = catalogueLampName(lampIndex)
        return name !== "" ? name : "лампа #" + (lampIndex + 1)
    }

    // --- Who holds a dash digital input ------------------------------------------
    // The first holder of digital input inputIndex: a pulse sensor, then a
    // lamp (but skipLampIndex), then an action (but skipActionIndex).
    function getVelmoInputBusyInfo(inputIndex, skipLampIndex, skipActionIndex) {
        var sensorLists = [velmoStandartSensors, velmoCustomSensors]
        for (var l = 0; l < sensorLists.length; ++l) {
            for (var s = 0; s < sensorLists[l].length; ++s) {
                var sensor = sensorLists[l][s]
                if (Number(sensor.inputDataSource) === VelmoEnums.InputSourceFrequency
                        && Number(sensor.inputSourceIndex) === inputIndex) {
                    var sensorName = String(sensor.sensorName)
                    return { isBusy: true, ownerName: sensorName, text: " — занят датчиком: " + sensorName }
                }
            }
        }
        var reads = function(item) {
            return Number(item.inChannelType) === _typeDigital && Number(item.inChannel) === inputIndex
        }
        for (var lamp = 0; lamp < lampsConfig.length; ++lamp) {
            if (lamp !== skipLampIndex && reads(lampsConfig[lamp])) {
                var lampName = channelPage.getLampNameByIndex(lamp)
                return { isBusy: true, ownerName: lampName, text: " — занят индикатором: " + lampName }
            }
        }
        for (var a = 0; a < actionsConfig.length; ++a) {
            if (a !== skipActionIndex && reads(actionsConfig[a])) {
                var actionName = getStandardActionName(a)
                return { isBusy: true, ownerName: actionName, text: " — занят действием: " + actionName }
            }
        }
        return { isBusy: false, ownerName: "", text: "" }
    }

    // --- Source lists ------------------------------------------------------------
    // The dash digital inputs a row may take, with the holder of each busy
    // one; busyInfo(i) is the row's own lookup.
    function digitalInputEntries(busyInfo) {
        var pins = velmoDescription["DI"] || []
        var out = []
        for (var i = 0; i < pins.length; ++i) {
            if (_hiddenInputs.indexOf(i) >= 0)
                continue
            var info = busyInfo(i)
            out.push({ text: "Пин " + pins[i] + ", вход #" + (i + 1) + info.text, channelIndex: i,
                       disabled: info.isBusy })
        }
        return out
    }

    function canDigitalInputEntries() {
        var can = _extra ? _extra.customCan : null
        var inputs = can && can.canDigitalInputs ? can.canDigitalInputs : []
        var out = []
        for (var i = 0; i < inputs.length && i < _canInputsShown; ++i) {
            var name = inputs[i] && inputs[i].inputName ? String(inputs[i].inputName) : ""
            out.push({ text: "#" + (i + 1) + " " + (name !== "" ? name : "без имени"), channelIndex: i,
                       disabled: false })
        }
        return out
    }

    function pdmOutputEntries() {
        var outputs = _pdm ? _pdm.outputs : []
        var out = []
        for (var n = 1; n <= _outputsShown; ++n) {
            var name = n - 1 < outputs.length ? String(outputs[n - 1].outputName) : ""
            out.push({ text: "Выход #" + n + " " + name, channelIndex: n - 1, disabled: false })
        }
        return out
    }

    function fillModel(model, entries) {
        for (var i = 0; i < entries.length; ++i)
            model.append(entries[i])
    }

    // --- Busy refresh of one row --------------------------------------------------
    function updateDigitalInputsBusyState(savedChannelIndex, channelInCombo, channelInModel, channelTypeChanged) {
        var wasRed = channelInCombo.focusHighlight
        channelTypeChanged(true)
        var i = indexOfRole(channelInModel, "channelIndex", savedChannelIndex)
        if (i >= 0)
            channelInCombo.currentIndex = i
        var shown = _entry(channelInCombo, channelInModel)
        channelInCombo.focusHighlight = shown !== null && shown.disabled === true ? true : wasRed
    }

    // --- Leaving -------------------------------------------------------------------
    function customBackButtonAction() {
        if (!checkProblems()) {
            destroyBasicDialog()
            return
        }
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Некоторые изменения не будут применены\n\nВы не выбрали пункт списка\n"
                        + "(отмечено красным цветом)!\n\nВсе равно выйти?",
            isCancelBtnVisible: true
        }, function() { channelPage.destroyBasicDialog() })
    }

    function _rebuild() {
        updateAll()
    }

    Connections {
        target: channelPage.applyButtonRight
        function onClicked() {
            if (channelPage.kernel)
                channelPage.kernel.applyNewVelmoSettings()
        }
    }

    Component.onCompleted: {
        if (!kernel)
            kernel = App.kernel
        if (kernel && kernel.newConfigDownloadedFromVelmo)
            kernel.newConfigDownloadedFromVelmo.connect(_rebuild)
        updateAll()
    }
    Component.onDestruction: {
        if (kernel && kernel.newConfigDownloadedFromVelmo)
            kernel.newConfigDownloadedFromVelmo.disconnect(_rebuild)
    }
}
