pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../myComponents/rowKeys.js" as RowKeys
import "sensorSources.js" as Rules

// The page reaches the window, its kernel and its helpers through App.

// Where every dash sensor takes its value from: one row per named custom
// sensor and per built-in sensor, each with a source, an input and what the
// source still needs. Two sensors never share one physical input, and a
// pulse input that a lamp or an action reads is not offered; "Применить"
// stays grey while any row shows a conflict. Three side pop-ups finish an
// input: the pulse coefficient, the analog calibration and the CAN source.
BasicDialog {
    id: sensorsInputsConfigDialog

    // Arrows that reach the page itself go to the list.
    Keys.onUpPressed: (event) => RowKeys.handle(event, sensorsList)
    Keys.onDownPressed: (event) => RowKeys.handle(event, sensorsList)

    // What the page edits; the settings stack pushes it without properties,
    // so they are the window's settings and kernel unless an opener hands
    // over others.
    property VelmoSettings dash: DevSettings.dash
    property VelmoKernel kernel: null

    property bool isHaveConflicts: false
    property var conflictsMap: ({})
    readonly property var velmoDescription: kernel ? kernel.velmoDescription : ({})
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property var velmoStandartSensors: dash ? dash.sensors : [] // qmllint disable type
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (customSensors).
    readonly property var velmoCustomSensors: dash ? dash.customSensors : [] // qmllint disable type
    readonly property var _extra: dash ? dash.extra : null
    readonly property var _common: dash ? dash.commonSettings : null
    readonly property var actionsConfig: _extra ? _extra.actions : []
    readonly property var lampsConfig: _extra ? _extra.lamps : []
    readonly property var lampsInfo: kernel ? kernel.lampsInfo : []
    property var customCanSettings: _extra ? _extra.customCan : null
    property int lastRowFocusedIndex: 0
    readonly property string ecuName: {
        var list = kernel ? kernel.ecuList_Velmo : []
        var id = _common ? Number(_common.currEcuProtocol) : 0
        return id < list.length ? String(list[id].name) : ""
    }

    // A source list of a row is open: the list does not scroll meanwhile.
    property bool _comboOpen: false
    // The page has shown its first frame (set on the turn after it).
    property bool _shownOnce: false
    function _markShown() { _shownOnce = true }
    Connections {
        target: sensorsInputsConfigDialog.Window.window
        enabled: !sensorsInputsConfigDialog._shownOnce
        function onFrameSwapped() {
            // Qt 6.4's lint takes Qt.callLater for a QJSValue property, not a method.
            Qt.callLater(sensorsInputsConfigDialog._markShown) // qmllint disable type
        }
    }

    readonly property alias listOfSensors: sensorsList
    readonly property alias sensorsListModel: sensorsModel
    readonly property alias analogTablesListModel: tablesModel
    readonly property alias freqInputSettingsPopUp: freqPopUp
    readonly property alias adcInputSettingsPopUp: adcPopUp
    readonly property alias customCanPopup: canPopUp
    readonly property FloatTextField freqCoeffFloatField: freqPopUp.coeffField
    readonly property BasicButton calibrateSpeedBtn: freqPopUp.speedButton
    readonly property alias adcSensorsListModel: adcModel
    readonly property alias content: contentRect

    readonly property real _s: AppStyle.pixelScale

    signal checkInputsConflictSignal()
    signal digitalInputsBusyStateChanged()
    // The rows kept by a rebuild read their sensor's stored settings again.
    signal sensorRowsReload()

    fullScreen: true
    dialogTitle.text: canPopUp.isActive
                      ? "Прием <- " + (dash ? dash.getSensorName(canPopUp.sensID) : "---") + " <- " + canPopUp.can_id_txt
                      : "Настройка данных, для всех активных показателей"
    headerIcon: "qrc:/VELMO/images/icons/settings/custom_white.svg"
    extraButton: "qrc:/VELMO/images/icons/plusIcon_white.svg"
    extraButtonRight.visible: !canPopUp.isActive
    applyButtonRight.visible: dash ? dash.hasChanges : false
    applyButtonRight.enabled: !isHaveConflicts

    readonly property int _gear: VelmoEnums.Gear_index

    // --- Rules (sensorSources.js) over this page's settings -----------------
    function escapeHtml(text) { return Rules.escapeHtml(text) }
    function sensorObject(id) { return Rules.sensorOf(velmoStandartSensors, velmoCustomSensors, id) }
    // Qt 6.4's lint has no type for the C++ list QList<TheCustomAnalogSensor*> (customAnalogSensors).
    function customAnalogOf(sensor) { return Rules.customAnalogOf(dash ? dash.customAnalogSensors : [], sensor) } // qmllint disable type
    function inputHolder(ownId, t, x) { return Rules.inputHolder(velmoStandartSensors, velmoCustomSensors, ownId, t, x) }
    function getLampNameByIndex(lampIndex) { return Rules.lampName(lampsInfo, lampIndex) }
    function getActionNameByIndex(actionIndex) { return Rules.actionName(actionIndex) }
    function getDigitalInputBusyInfo(x) { return Rules.digitalInputBusyInfo(lampsConfig, actionsConfig, lampsInfo, x) }
    function calibrationChoices(sensor, x) {
        // Qt 6.4's lint has no type for the C++ list QList<TheCustomAnalogSensor*> (customAnalogSensors).
        return Rules.calibrationChoices(sensor, dash ? dash.customAnalogSensors : [], x) // qmllint disable type
    }
    function checkAvailableSensors(sensor, x) { return calibrationChoices(sensor, x).length > 0 }

    function isManualCalibration(sensor) {
        if (!sensor || Number(sensor.inputDataSource) !== VelmoEnums.InputSourceCustomAnalog)
            return false
        var table = customAnalogOf(sensor)
        return table !== null && Number(table.sensorType) === VelmoEnums.ManualCalibration_CustomAnalogType
    }

    // --- Conflicts ---------------------------------------------------------------
    function updateConflict(sensorID, isConflict) {
        var map = conflictsMap
        map[sensorID] = isConflict
        conflictsMap = map
        var any = false
        for (var key in map) {
            if (map[key])
                any = true
        }
        isHaveConflicts = any
    }

    function clearConflicts() {
        conflictsMap = ({})
        isHaveConflicts = false
    }

    // A gear that no longer comes from digital inputs frees the gear lamps'
    // inputs; every row hears of it when one was in use.
    function clearGearDigitalInputLampsIfNeeded(sensorId, newInputSource) {
        if (sensorId !== _gear || newInputSource === VelmoEnums.InputSourceDigital_IO || !dash)
            return
        if (SettingActions.freeGearLampInputs(dash)) {
            digitalInputsBusyStateChanged()
            checkInputsConflictSignal()
        }
    }

    // --- Storing a source ----------------------------------------------------------
    // The source and input of a sensor (and its table, when given), each
    // through its field; the sensor's section is marked by the fields.
    function storeSource(sensor, source, input, table) {
        sourceFields.target = sensor
        sourceFields.property = "inputDataSource"
        sourceFields.edit(source)
        if (table !== undefined) {
            sourceFields.property = "analogTableID"
            sourceFields.edit(table)
        }
        sourceFields.property = "inputSourceIndex"
        sourceFields.edit(input)
        sourceFields.target = null
    }

    // The received message a sensor's CAN slot reads.
    function storeCanMessage(sensorId, messageIndex) {
        canMessageField.target = canSlot(canSlotIdFromSensorId(sensorId))
        canMessageField.edit(messageIndex)
        canMessageField.target = null
    }

    // --- CAN source ------------------------------------------------------------
    // The CAN analog input slot that carries a sensor.
    function canSlotIdFromSensorId(sensorId) {
        return sensorId > 99 ? sensorId - 100 + 32 : sensorId
    }

    function canSlot(slotId) {
        return canPopUp.slotAt(slotId)
    }

    // What a CAN-sourced row says about its slot (rich text).
    function makeCanDescriptionText(slotId) {
        return canPopUp.describe(canSlot(slotId))
    }

    // Opens the CAN source pop-up on the slot of a sensor.
    function prepareCustomCanPopup(sensorID) {
        customBackButtonFunction = true
        canPopUp.open(sensorID, canSlotIdFromSensorId(sensorID))
    }

    // --- Pop-ups -----------------------------------------------------------------
    function openFreqPopUp(sensorId, inputIndex) {
        freqPopUp.currentSensIndex = sensorId
        freqPopUp.inputIndex = inputIndex
        var list = _extra ? _extra.inputCaptureCorrection : []
        freqCoeffFloatField.floatValue = inputIndex < list.length ? Number(list[inputIndex]) / 1000 : 0
        freqCoeffFloatField.writeValueText()
        freqPopUp.isActive = true
    }

    function openAdcPopUp(row, sensorId, inputIndex) {
        adcPopUp.currentSensIndex = sensorId
        adcPopUp.inputIndex = inputIndex
        adcModel.clear()
        var rows = calibrationChoices(sensorObject(sensorId), inputIndex)
        for (var i = 0; i < rows.length; ++i)
            adcModel.append(rows[i])
        adcPopUp.chooserRow = row
        adcPopUp.isActive = true
    }

    // A click on calibration i of the analog pop-up.
    function chooseCalibration(i) {
        if (i < 0 || i >= adcModel.count)
            return
        var r = adcModel.get(i)
        var s = sensorObject(adcPopUp.currentSensIndex)
        if (!s)
            return
        clearGearDigitalInputLampsIfNeeded(adcPopUp.currentSensIndex, VelmoEnums.InputSourceAnalog)
        storeSource(s, r.isCustomAnalog ? VelmoEnums.InputSourceCustomAnalog : VelmoEnums.InputSourceAnalog,
                    adcPopUp.inputIndex, r.isCustomAnalog ? r.aidd : r.tableId)
        checkInputsConflictSignal()
        adcPopUp.sensorChoosedSignal()
        customBackButtonAction()
    }

    function storeCoefficient(value) {
        var list = _extra ? _extra.inputCaptureCorrection.slice() : []
        var n = freqPopUp.inputIndex
        if (n < 0 || n >= list.length)
            return
        list[n] = Math.round(value * 1000)
        correctionsField.edit(list)
    }

    function calibrateSpeed() {
        if (kernel && kernel.velmoStatus === 1)
            ScreenOpener.open("SpeedGpsCalibrationDialog", App.window, { kernel: kernel, portN: freqPopUp.inputIndex },
                              sensorsInputsConfigDialog)
        else
            App.window.infoDialog("нет подключения к Velmo, калибровка возможна только при активном подключении и находясь в движении, со скоростью больше 30 км/ч, удерживая скорость примерно в одном значении")
    }

    // --- Pages pushed from here --------------------------------------------------
    // Pushes a page of the settings stack; null when there is no stack or
    // the page is not part of the program.
    function _pushPage(url, props) {
        var stack = _stack()
        if (!stack)
            return null
        var component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.debug("page not available:", url)
            return null
        }
        return stack.push(component, props || {})
    }

    // After the push has completed, signalName of the page on top runs handler.
    function _followTopPage(signalName, handler) {
        var stack = _stack()
        Qt.callLater(function() {
            var top = stack ? stack.currentItem : null
            if (top && top[signalName] && typeof top[signalName].connect === "function")
                top[signalName].connect(handler)
        })
    }

    function openCustomSensorNames() {
        var stack = _stack()
        if (!stack || !_pushPage(stack.userCustomSensorDialog))
            return
        _followTopPage("customHasChangesSignal", function(data) {
            console.debug("customHasChangesSignal", data)
            sensorsInputsConfigDialog.refreshModel()
        })
    }

    function openGearDigitalInputs() {
        var stack = _stack()
        if (!stack || !_pushPage(stack.gearDigitalInputsDialog))
            return
        _followTopPage("digitalInputsBusyStateChanged", function() {
            sensorsInputsConfigDialog.digitalInputsBusyStateChanged()
            sensorsInputsConfigDialog.checkInputsConflictSignal()
        })
    }

    function openCanMessages() {
        var stack = _stack()
        if (stack)
            _pushPage(stack.canInputMessagesDialog, { parentDev: VelmoEnums.Device_Velmo7 })
    }

    // --- The list ------------------------------------------------------------------
    // Brings the list to the sensors' present rows in place: a row whose
    // sensor stays keeps its delegate, only rows that come or go are made or
    // taken away.
    function loadModel() {
        var rows = Rules.rowEntries(velmoStandartSensors, velmoCustomSensors,
                                    kernel ? kernel.analogGroupsNames.length : 0)
        var wanted = ({})
        for (var w = 0; w < rows.length; ++w)
            wanted[rows[w].idd] = true
        var j = 0
        for (var i = 0; i < rows.length; ++i) {
            while (j < sensorsModel.count && !wanted[sensorsModel.get(j).idd])
                sensorsModel.remove(j)
            var kept = j < sensorsModel.count ? sensorsModel.get(j) : null
            if (kept && kept.idd === rows[i].idd) {
                if (kept.title !== rows[i].title)
                    sensorsModel.setProperty(j, "title", rows[i].title)
                if (kept.imgSrc !== rows[i].imgSrc)
                    sensorsModel.setProperty(j, "imgSrc", rows[i].imgSrc)
            } else {
                sensorsModel.insert(j, rows[i])
            }
            ++j
        }
        if (j < sensorsModel.count)
            sensorsModel.remove(j, sensorsModel.count - j)

        tablesModel.clear()
        // Qt 6.4's lint has no type for the C++ list QList<TheCustomAnalogSensor*> (customAnalogSensors).
        tablesModel.append(Rules.canTables(dash ? dash.customAnalogSensors : [])) // qmllint disable type
    }

    function refreshModel() {
        customBackButtonAction()
        clearConflicts()
        loadModel()
        sensorRowsReload()
        // Rows new to the list are made now, so that the conflicts they find
        // are known before anything can be applied (at the page's opening,
        // those beyond the shown ones right after its first frame).
        sensorsList.forceLayout()
        sensorsList.currentIndex = 0
        sensorsList.positionViewAtBeginning()
    }

    function customBackButtonAction() {
        endEdit()
        if (canPopUp.isActive)
            customCanSettingsChanged()
        freqPopUp.isActive = false
        adcPopUp.isActive = false
        adcPopUp.chooserRow = null
        canPopUp.isActive = false
        customBackButtonFunction = false
    }

    Connections {
        target: sensorsInputsConfigDialog.applyButtonRight
        function onClicked() {
            if (sensorsInputsConfigDialog.kernel)
                sensorsInputsConfigDialog.kernel.applyNewVelmoSettings()
        }
    }
    Connections {
        target: sensorsInputsConfigDialog.extraButtonRight
        function onClicked() { sensorsInputsConfigDialog.openCustomSensorNames() }
    }

    Component.onCompleted: {
        if (!kernel)
            kernel = App.kernel
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.connect(refreshModel)
        refreshModel()
    }
    Component.onDestruction: {
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.disconnect(refreshModel)
    }

    // --- What the rows share ---------------------------------------------------
    // The rows' source lists: one model for each different list of sources,
    // shared by every row that offers it (a handful per page).
    property var _sourceModels: ({})
    function sourcesModel(offered) {
        var key = JSON.stringify(offered)
        var model = _sourceModels[key]
        if (!model) {
            model = makeRowModel(sensorsInputsConfigDialog)
            model.append(offered)
            _sourceModels[key] = model
        }
        return model
    }
    // A list model owned by owner (a row's input list).
    function makeRowModel(owner) { return rowModelComponent.createObject(owner) as ListModel }
    Component {
        id: rowModelComponent
        ListModel {}
    }

    // The parts a row has only for some sources, each made in its row
    // (SensorSourceRow) while shown, where the row says.
    readonly property Component rowInputPart: Component {
        SensorInputCombo {
            x: row.channelTypeComboBox.x
            y: row.height - height - row._margin
            width: 300 * row._s
            height: AppStyle.comboHeight
        }
    }
    readonly property Component rowConfigPart: Component {
        SensorConfigButton {
            width: AppStyle.comboHeight * 1.2
            height: width
            // (made in the row, which is its parent)
            anchors.right: parent.right
            anchors.rightMargin: height
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    readonly property Component rowFuelPart: Component {
        FuelAveragingTime {
            required property SensorSourceRow row
            field: sensorsInputsConfigDialog.fuelTimeSetting
            x: row.infoLabel.x
            width: row.infoLabel.width
            height: row._rowH
            y: row.height - height - row._margin
            visible: row._type !== VelmoEnums.InputSourceNo && row.isSensorChoosed
        }
    }
    readonly property Component rowCalibrationPart: Component {
        ManualCalibrationButtons {
            x: row.infoLabel.x
            y: row._isFuelLevel ? (row.height - height) / 2 : row.height - height - (row._rowH - height) / 2
            height: AppStyle.comboHeight
        }
    }
    readonly property Component rowStoichiometryPart: Component {
        StoichiometryField {
            required property SensorSourceRow row
            field: sensorsInputsConfigDialog.stoichiometrySetting
            x: row.infoLabel.x
            anchors.verticalCenter: parent.verticalCenter
            visible: row._type === VelmoEnums.InputSourceEcu
        }
    }

    // While a side panel is open the rows but the one that opened it fade
    // out; they fade in again when it closes.
    property real otherRowsOpacity: customBackButtonFunction ? 0 : 1
    Behavior on otherRowsOpacity { NumberAnimation { duration: 250 } }

    // A row grows and shrinks with the source the user picks; one animation
    // serves every row (a row's change ends the one before it).
    function setRowHeight(row, h, animated) {
        if (rowHeightAnimation.running)
            rowHeightAnimation.complete()
        if (!animated) {
            row.height = h
            return
        }
        rowHeightAnimation.target = row
        rowHeightAnimation.to = h
        rowHeightAnimation.start()
    }
    NumberAnimation {
        id: rowHeightAnimation
        property: "height"
        duration: 300
        easing.type: Easing.OutBounce
        easing.amplitude: 0.5
    }

    ListModel { id: sensorsModel }
    // "нет" is always the first table choice, also before the first load
    // (the CAN pop-up's table list draws its text from the start).
    ListModel {
        id: tablesModel
        ListElement { text: "нет"; tableId: 0 }
    }
    ListModel { id: adcModel }

    // The two common settings single rows edit.
    readonly property SettingField fuelTimeSetting: SettingField {
        target: sensorsInputsConfigDialog._common
        property: "fuelLevelApproxTime"
    }
    readonly property SettingField stoichiometrySetting: SettingField {
        target: sensorsInputsConfigDialog._common
        property: "fuelType_stoichiometry"
    }

    SettingField {
        id: correctionsField
        target: sensorsInputsConfigDialog._extra
        property: "inputCaptureCorrection"
    }
    // Aimed at one sensor or slot for each store (storeSource, storeCanMessage).
    SettingField { id: sourceFields }
    SettingField {
        id: canMessageField
        property: "canInMessageIndex"
    }

    Rectangle {
        id: contentRect
        parent: sensorsInputsConfigDialog.backgroundItem
        anchors.fill: parent
        color: sensorsInputsConfigDialog.customBackButtonFunction ? "#333" : "#F4F5F7"
        clip: true

        ListView {
            id: sensorsList
            anchors.fill: parent
            // The arrows move the current row, Return opens it (see rowKeys.js).
            RowKeyFrame { view: sensorsList }
            Keys.onPressed: (event) => RowKeys.handle(event, sensorsList)
            model: sensorsModel
            // The rows beyond the shown ones are made once the page has
            // shown its first frame; from then on the list keeps 50 of them.
            cacheBuffer: sensorsInputsConfigDialog._shownOnce ? 50 * AppStyle.basicRowHeight : 0
            interactive: !sensorsInputsConfigDialog._comboOpen && !sensorsInputsConfigDialog.customBackButtonFunction
            boundsBehavior: Flickable.StopAtBounds
            delegate: SensorSourceRow {
                page: sensorsInputsConfigDialog
                width: ListView.view ? ListView.view.width : 0
            }
        }

        // The page left of an open side panel closes it.
        MouseArea {
            x: 0
            y: 0
            height: parent.height
            width: freqPopUp.isActive ? freqPopUp.x : adcPopUp.x
            enabled: freqPopUp.isActive || adcPopUp.isActive
            visible: enabled
            onClicked: sensorsInputsConfigDialog.customBackButtonAction()
        }

        SensorPulsePanel {
            id: freqPopUp
            page: sensorsInputsConfigDialog
        }
        SensorCalibrationPanel {
            id: adcPopUp
            page: sensorsInputsConfigDialog
            choices: adcModel
            width: 0.8 * contentRect.width
        }

        // Where the CAN data of a sensor sits in its received message and
        // how it is converted.
        CanSourcePopUp {
            id: canPopUp
            customCanSettings: sensorsInputsConfigDialog.customCanSettings
            tablesModel: sensorsInputsConfigDialog.analogTablesListModel
        }
    }
}
