pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO
import "../myComponents/rowKeys.js" as RowKeys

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
    property var dash: DevSettings.dash
    property var kernel: null

    property bool isHaveConflicts: false
    property var conflictsMap: ({})
    readonly property var velmoDescription: kernel ? kernel.velmoDescription : ({})
    readonly property var velmoStandartSensors: dash ? dash.sensors : []
    readonly property var velmoCustomSensors: dash ? dash.customSensors : []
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

    readonly property alias listOfSensors: sensorsList
    readonly property alias sensorsListModel: sensorsModel
    readonly property alias analogTablesListModel: tablesModel
    readonly property alias freqInputSettingsPopUp: freqPopUp
    readonly property alias adcInputSettingsPopUp: adcPopUp
    readonly property alias customCanPopup: canPopUp
    readonly property alias freqCoeffFloatField: coeffField
    readonly property alias calibrateSpeedBtn: speedBtn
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

    // --- Enumerations used below -------------------------------------------
    readonly property int _srcNo: VelmoEnums.InputSourceNo
    readonly property int _srcEcu: VelmoEnums.InputSourceEcu
    readonly property int _srcAnalog: VelmoEnums.InputSourceAnalog
    readonly property int _srcFreq: VelmoEnums.InputSourceFrequency
    readonly property int _srcDigital: VelmoEnums.InputSourceDigital_IO
    readonly property int _srcCustomAnalog: VelmoEnums.InputSourceCustomAnalog
    readonly property int _srcCalculated: VelmoEnums.InputSourceCalculated
    readonly property int _srcEgt: VelmoEnums.InputSourceEgtModule
    readonly property int _srcCan: VelmoEnums.InputSourceCustomCan
    readonly property int _gear: VelmoEnums.Gear_index
    // Analog inputs from this number on have a pull-up.
    readonly property int _firstPullUpInput: 6
    readonly property int _customAnalogShown: 20

    // --- Text helpers ----------------------------------------------------------
    // Names from the settings go into rich text escaped.
    function escapeHtml(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                .replace(/"/g, "&quot;").replace(/\n/g, "<br>")
    }

    // --- Sensors ---------------------------------------------------------------
    function sensorObject(id) {
        if (id > 99)
            return id - 100 < velmoCustomSensors.length ? velmoCustomSensors[id - 100] : null
        return id < velmoStandartSensors.length ? velmoStandartSensors[id] : null
    }

    // The custom analog sensor a sensor names by its table number, or null
    // when the number is past the list.
    function customAnalogOf(sensor) {
        var list = dash ? dash.customAnalogSensors : []
        var n = sensor ? Number(sensor.analogTableID) : -1
        return n >= 0 && n < list.length ? list[n] : null
    }

    function isManualCalibration(sensor) {
        if (!sensor || Number(sensor.inputDataSource) !== _srcCustomAnalog)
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

    // The first sensor other than ownId that holds input x of type t: the
    // built-in list first, then all custom sensors, named or not.
    function inputHolder(ownId, t, x) {
        var lists = [velmoStandartSensors, velmoCustomSensors]
        for (var l = 0; l < lists.length; ++l) {
            for (var i = 0; i < lists[l].length; ++i) {
                var s = lists[l][i]
                var id = Number(s.sensorID)
                if (id === ownId || (l === 0 && id === VelmoEnums.NoSensor_index))
                    continue
                var src = Number(s.inputDataSource)
                var sameType = src === t || (src === _srcCustomAnalog && t === _srcAnalog)
                if (sameType && Number(s.inputSourceIndex) === x)
                    return s
            }
        }
        return null
    }

    function getLampNameByIndex(lampIndex) {
        for (var i = 0; i < lampsInfo.length; ++i) {
            if (lampsInfo[i].lampIndex === lampIndex)
                return lampsInfo[i].lampName
        }
        return "индикатор #" + lampIndex
    }

    function getActionNameByIndex(actionIndex) {
        switch (actionIndex) {
        case 0: return "Кнопка 3 в 1, листать, сбрасывать варнинги и пики"
        case 1: return "Сброс предупреждений"
        case 2: return "Сброс пиков"
        case 3: return "Следующий экран"
        case 4: return "Предыдущий экран"
        }
        return "действие #" + (actionIndex + 1)
    }

    // Who reads dash digital input x: a lamp (from 1), else an action.
    function getDigitalInputBusyInfo(x) {
        var reads = function(item) {
            return Number(item.inChannelType) === VelmoEnums.ChannelType_VelmoInputsState
                    && Number(item.inChannel) === x
        }
        for (var l = 1; l < lampsConfig.length; ++l) {
            if (reads(lampsConfig[l])) {
                var lamp = getLampNameByIndex(l)
                return { isBusy: true, comboText: " — занят индикатором: " + lamp,
                         conflictText: "занят индикатором\n" + lamp }
            }
        }
        for (var a = 0; a < actionsConfig.length; ++a) {
            if (reads(actionsConfig[a])) {
                var action = getActionNameByIndex(a)
                return { isBusy: true, comboText: " — занят действием: " + action,
                         conflictText: "занят действием\n" + action }
            }
        }
        return { isBusy: false, comboText: "", conflictText: "" }
    }

    // The calibrations analog input x offers sensor: the custom ones that
    // suit the input, then the built-in tables of the sensor's group that
    // suit it. The availability test is whether this list has a row.
    function calibrationChoices(sensor, x) {
        var rows = []
        if (!sensor)
            return rows
        var customs = dash ? dash.customAnalogSensors : []
        var pullUp = x >= _firstPullUpInput
        for (var i = 0; i < Math.min(_customAnalogShown, customs.length); ++i) {
            var t = Number(customs[i].sensorType)
            var suits = t === VelmoEnums.RangeTable_CustomAnalogType
                    || t === VelmoEnums.ManualCalibration_CustomAnalogType
                    || (pullUp ? t === VelmoEnums.TableResistance_CustomAnalogType
                               : (t === VelmoEnums.Linear5V_CustomAnalogType
                                  || t === VelmoEnums.Table5V_CustomAnalogType))
            if (suits)
                rows.push({ title: "Пользовательский датчик #" + (i + 1) + " " + customs[i].name,
                            imgSrc: sensor.icon, isCustomAnalog: true, aidd: i, tableId: i })
        }
        var g = Number(sensor.analogGroup)
        var resistive = g === VelmoEnums.Air_temperature_thermistor_analog
                || g === VelmoEnums.Liquid_temperature_thermistor_analog
                || g === VelmoEnums.Level_varistor_analog
        var names = sensor.analogGroupListNames
        if (pullUp === resistive) {
            for (var n = 0; n < names.length; ++n)
                rows.push({ title: names[n], imgSrc: sensor.icon, isCustomAnalog: false, aidd: 0, tableId: n })
        }
        if (!pullUp && Number(sensor.sensorID) === _gear && g === VelmoEnums.Level_varistor_analog)
            rows.push({ title: "SAMSONAS секвентальная кпп, 5 передач(5В подключение)", imgSrc: sensor.icon,
                        isCustomAnalog: false, aidd: 0, tableId: 0 })
        return rows
    }

    function checkAvailableSensors(sensor, x) {
        return calibrationChoices(sensor, x).length > 0
    }

    // Frees the inputs of the gear lamps; tells every row when one changed.
    function clearGearDigitalInputLamps() {
        var changed = false
        for (var n = VelmoEnums.Lamp_Gear_Neutral; n <= VelmoEnums.Lamp_Gear_8 && n < lampsConfig.length; ++n) {
            var lamp = lampsConfig[n]
            if (Number(lamp.inChannelType) !== VelmoEnums.ChannelType_DisabledFunction
                    || Number(lamp.inChannel) !== 0 || lamp.isInverse || lamp.isPullUp) {
                lamp.inChannelType = VelmoEnums.ChannelType_DisabledFunction
                lamp.inChannel = 0
                lamp.isInverse = false
                lamp.isPullUp = false
                changed = true
            }
        }
        if (!changed)
            return
        dash.extraSettingsHasChanges = true
        digitalInputsBusyStateChanged()
        checkInputsConflictSignal()
    }

    function clearGearDigitalInputLampsIfNeeded(sensorId, newInputSource) {
        if (sensorId === _gear && newInputSource !== _srcDigital)
            clearGearDigitalInputLamps()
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
        coeffField.floatValue = inputIndex < list.length ? Number(list[inputIndex]) / 1000 : 0
        coeffField.writeValueText()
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
        if (adcPopUp.currentSensIndex === _gear)
            clearGearDigitalInputLamps()
        s.inputDataSource = r.isCustomAnalog ? _srcCustomAnalog : _srcAnalog
        s.analogTableID = r.isCustomAnalog ? r.aidd : r.tableId
        s.inputSourceIndex = adcPopUp.inputIndex
        checkInputsConflictSignal()
        adcPopUp.sensorChoosedSignal()
        dash.setSensorHasChanges(s.sensorID)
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
            infoDialog("нет подключения к Velmo, калибровка возможна только при активном подключении и находясь в движении, со скоростью больше 30 км/ч, удерживая скорость примерно в одном значении")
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
    // The rows of the list, in their order: named custom sensors, then the
    // built-in ones by analog group.
    function _rowEntries() {
        var rows = []
        for (var c = 0; c < velmoCustomSensors.length; ++c) {
            var custom = velmoCustomSensors[c]
            if (custom.sensorName !== "")
                rows.push({ title: custom.sensorName, idd: Number(custom.sensorID), imgSrc: custom.icon })
        }
        var hidden = [VelmoEnums.AWD_Indicator_index, VelmoEnums.BatteryVolts_index, VelmoEnums.GPS_Speed_index,
                      VelmoEnums.GSensorX_index, VelmoEnums.GSensorY_index, VelmoEnums.GSensorZ_index]
        var groups = kernel ? kernel.analogGroupsNames.length : 0
        var byGroup = []
        for (var g = 0; g < groups; ++g)
            byGroup.push([])
        for (var p = 1; p < velmoStandartSensors.length; ++p) {
            var s = velmoStandartSensors[p]
            var id = Number(s.sensorID)
            var group = Number(s.analogGroup)
            if (group >= 0 && group < groups && s.sensorName !== "" && hidden.indexOf(id) < 0)
                byGroup[group].push({ title: s.sensorName, idd: id, imgSrc: s.icon })
        }
        for (var b = 0; b < byGroup.length; ++b)
            rows = rows.concat(byGroup[b])
        return rows
    }

    // Brings the list to the sensors' present rows in place: a row whose
    // sensor stays keeps its delegate, only rows that come or go are made or
    // taken away.
    function loadModel() {
        var rows = _rowEntries()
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

        var tables = [{ text: "нет", tableId: 0 }]
        var customs = dash ? dash.customAnalogSensors : []
        for (var t = 0; t < customs.length; ++t) {
            var type = Number(customs[t].sensorType)
            if (type === VelmoEnums.CanData_CustomAnalogType || type === VelmoEnums.RangeTable_CustomAnalogType)
                tables.push({ text: "#" + (t + 1) + " " + customs[t].name, tableId: t + 1 })
        }
        tablesModel.clear()
        tablesModel.append(tables)
    }

    function refreshModel() {
        customBackButtonAction()
        clearConflicts()
        loadModel()
        sensorRowsReload()
        // Rows new to the list are made now, so that the conflicts they find
        // are known before anything can be applied.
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
            cacheBuffer: 50 * AppStyle.basicRowHeight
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

        // Pulse input: the input's correction coefficient, and for the speed
        // sensor its calibration by GPS.
        SidePanel {
            id: freqPopUp
            property int currentSensIndex: 0
            property int inputIndex: 0
            width: 1.4 * speedBtn.width

            Column {
                width: 0.8 * parent.width
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 10 * sensorsInputsConfigDialog._s
                spacing: 25 * sensorsInputsConfigDialog._s
                BasicLabel {
                    text: "Коеффициент:"
                    topPadding: 30 * sensorsInputsConfigDialog._s
                    font.pixelSize: 22 * sensorsInputsConfigDialog._s
                }
                FloatTextField {
                    id: coeffField
                    width: speedBtn.width
                    floatFrom: 0
                    floatTo: 1000
                    floatDec: 3
                    enabled: freqPopUp.isActive
                    onValidFloatEntered: sensorsInputsConfigDialog.storeCoefficient(floatValue)
                }
                BasicButton {
                    id: speedBtn
                    text: sensorsInputsConfigDialog._mobile ? "Калибровать по GPS" : "Калибровать"
                    visible: freqPopUp.currentSensIndex === VelmoEnums.Speed_index
                    onClicked: sensorsInputsConfigDialog.calibrateSpeed()
                }
            }
        }

        // Analog input: the calibrations that suit the input and the sensor.
        SidePanel {
            id: adcPopUp
            property int currentSensIndex: 0
            property int inputIndex: 0
            // The row whose opening the next choice answers.
            property var chooserRow: null
            signal sensorChoosedSignal()
            width: 0.8 * contentRect.width
            onSensorChoosedSignal: {
                if (chooserRow)
                    chooserRow.sensorChoosed()
            }

            ListView {
                id: adcList
                anchors.fill: parent
                clip: true
                model: adcModel
                delegate: Button {
                    id: adcRow
                    required property int index
                    required property string title
                    required property string imgSrc
                    width: ListView.view ? ListView.view.width : 0
                    height: AppStyle.basicRowHeight
                    background: Rectangle {
                        color: adcRow.pressed ? "white" : "#F4F5F7"
                        border.color: "lightGray"
                        border.width: 1
                    }
                    contentItem: Item {}
                    ListIconWrapper {
                        id: adcIcon
                        icon_src: adcRow.imgSrc
                    }
                    BasicLabel {
                        anchors.left: adcIcon.right
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: adcRow.title
                        textFormat: Text.PlainText
                        color: "#1a1a1a"
                        elide: Text.ElideRight
                    }
                    onClicked: sensorsInputsConfigDialog.chooseCalibration(index)
                }
            }
            BasicLabel {
                anchors.centerIn: parent
                visible: adcModel.count === 0
                text: "Нет ни одной доступной тарировки"
            }
        }

        // Where the CAN data of a sensor sits in its received message and
        // how it is converted.
        CanSourcePopUp {
            id: canPopUp
            customCanSettings: sensorsInputsConfigDialog.customCanSettings
            tablesModel: tablesModel
        }
    }

    // A panel that slides in from the right edge of the content.
    component SidePanel: Rectangle {
        id: panel
        property bool isActive: false
        // How far the panel is in: 0 outside, 1 fully in; only this slides,
        // so a page that takes its size later shows no panel passing by.
        property real shown: isActive ? 1 : 0
        readonly property real _outsideX: parent ? parent.width : 0
        height: parent ? parent.height : 0
        x: _outsideX - shown * width
        visible: shown > 0
        color: "#F4F5F7"
        z: 5
        Behavior on shown { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }
        Image {
            visible: panel.isActive
            width: 15 * AppStyle.pixelScale
            height: panel.height
            anchors.right: parent.left
            rotation: 180
            opacity: 0.25
            source: "qrc:/VELMO/images/gradients/333333_transparent.svg"
        }
        MouseArea {
            anchors.fill: parent
            z: -1
        }
    }
}
