pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// It reaches the window, its kernel and its helpers through App.

// One sensor of the sensor sources page: its source, its input and what the
// source still needs. Building the row writes nothing; each accepted choice
// is stored at once and the sensor's section marked changed.
Item {
    id: sensorItem

    // The sensor sources page (AllSensorsConfigDialog).
    required property var page
    // The list entry.
    required property int idd
    required property string title
    required property string imgSrc
    required property int index

    readonly property int sensId: idd
    readonly property int rowIndex: index
    readonly property var currentSensor: page.sensorObject(idd)
    readonly property bool isCalibrationAvailable: page.isManualCalibration(currentSensor)

    readonly property alias channelTypeComboBox: typeCombo
    readonly property alias channelInComboBox: inCombo
    readonly property alias channelTypeModel: typeModel
    readonly property alias channelInModel: inModel
    readonly property alias infoLabel: info
    // Made only while the source has something to configure.
    readonly property SensorConfigButton configButton: configLoader.item as SensorConfigButton
    // Return, Enter and Space press it when the keyboard is on the row.
    readonly property SensorConfigButton mainButton: configButton
    // The parts only some rows have are made only there.
    readonly property alias fuelLevelSettings: fuelLoader
    readonly property alias stoichiometryLabel: stoichLoader
    readonly property alias calibrationButtons: calibrationLoader
    readonly property var _fuelItem: fuelLoader.item
    readonly property var _stoichItem: stoichLoader.item
    readonly property var _calibrationItem: calibrationLoader.item
    readonly property var fuelLevelSpinBox: _fuelItem ? _fuelItem.spin : null
    readonly property var stoichiometryField: _stoichItem ? _stoichItem.textField : null
    readonly property var calibrationButton: _calibrationItem ? _calibrationItem.calibrate : null
    readonly property var calibrationMinButton: _calibrationItem ? _calibrationItem.min : null
    readonly property var calibrationMaxButton: _calibrationItem ? _calibrationItem.max : null

    readonly property real _s: AppStyle.pixelScale
    readonly property real _rowH: AppStyle.basicRowHeight
    readonly property real _margin: (AppStyle.basicRowHeight - AppStyle.comboHeight) / 2
    readonly property int _type: typeCombo.currentChannelTypeSelected
    readonly property bool _isFuelLevel: idd === VelmoEnums.FuelLevel_index
    // The list has taken the row away: it ignores the page's signals until
    // it is gone.
    property bool _stale: false
    // The row is (re)reading its sensor: what it says is worked out once,
    // when that is done.
    property bool _ready: false
    ListView.onRemove: _stale = true

    height: {
        var t = _type
        if (t === VelmoEnums.InputSourceNo || t === VelmoEnums.InputSourceEcu || t === VelmoEnums.InputSourceCalculated
                || t === VelmoEnums.InputSourceEgtModule || t === VelmoEnums.InputSourceDigital_IO)
            return _rowH
        if (_isFuelLevel && isCalibrationAvailable)
            return 2.2 * _rowH + _margin
        return 1.5 * _rowH + _margin
    }
    Behavior on height {
        enabled: sensorItem._ready
        NumberAnimation { duration: 300; easing.type: Easing.OutBounce; easing.amplitude: 0.5 }
    }

    // While a side panel is open only the row that opened it stays.
    readonly property bool _shown: !page.customBackButtonFunction || rowIndex === page.lastRowFocusedIndex
    opacity: _shown ? 1 : 0
    enabled: _shown
    Behavior on opacity { NumberAnimation { duration: 250 } }

    ListModel { id: typeModel }
    ListModel { id: inModel }


    // --- Building -------------------------------------------------------------
    function _offeredSources() {
        var s = currentSensor
        var id = sensId
        var custom = id > 99
        var list = [{ text: "Нет(другое)", channelType: VelmoEnums.InputSourceNo }]
        if (id !== VelmoEnums.EngineRpm_index && id !== VelmoEnums.Speed_index)
            list[list.length] = ({ text: "Аналоговый датчик", channelType: VelmoEnums.InputSourceAnalog })
        if (id === VelmoEnums.EngineRpm_index || id === VelmoEnums.Speed_index
                || (custom && Number(s.analogGroup) === VelmoEnums.AnalogNone))
            list[list.length] = ({ text: "Импульсный датчик", channelType: VelmoEnums.InputSourceFrequency })
        if (id === VelmoEnums.ExhaustTemp_index || id === VelmoEnums.ExhaustTemp2_index)
            list[list.length] = ({ text: "EGT CAN модуль", channelType: VelmoEnums.InputSourceEgtModule })
        if (id === VelmoEnums.Gear_index) {
            list[list.length] = ({ text: "Расчет из скорости и оборотов", channelType: VelmoEnums.InputSourceCalculated })
            list[list.length] = ({ text: "Цифровые входы", channelType: VelmoEnums.InputSourceDigital_IO })
        }
        var ecu = page._common ? Number(page._common.currEcuProtocol) : -1
        var support = s.ecuProtocolsSupport
        for (var i = 0; i < support.length; ++i) {
            if (Number(support[i]) === ecu) {
                list[list.length] = ({ text: "ECU " + page.ecuName, channelType: VelmoEnums.InputSourceEcu })
                break
            }
        }
        list[list.length] = ({ text: "CAN", channelType: VelmoEnums.InputSourceCustomCan })
        return list
    }

    function _build() {
        var s = currentSensor
        _ready = false
        typeCombo.enabled = false
        typeModel.clear()
        var offered = _offeredSources()
        typeModel.append(offered)
        var stored = Number(s.inputDataSource)
        if (stored === VelmoEnums.InputSourceCustomAnalog)
            stored = VelmoEnums.InputSourceAnalog
        var pos = 0
        for (var p = 0; p < offered.length; ++p) {
            if (offered[p].channelType === stored) {
                pos = p
                break
            }
        }
        typeCombo.currentIndex = pos
        typeCombo.currentChannelTypeSelected = offered[pos].channelType
        changeChannelInCombo(pos, true)

        typeCombo.isInited = true
        typeCombo.enabled = true

        // Conflicts the stored settings already hold show at once.
        var t = typeCombo.currentChannelTypeSelected
        if (t === VelmoEnums.InputSourceAnalog || t === VelmoEnums.InputSourceFrequency
                || t === VelmoEnums.InputSourceCustomCan)
            checkInputsConflict()
        // A stored calibration that does not exist is to be chosen again.
        if (t === VelmoEnums.InputSourceAnalog && inCombo.isChannelOk && !_storedCalibrationExists())
            inCombo.isSensorChoosed = false
        _ready = true
    }

    // The page was rebuilt: the row starts again from its sensor's stored
    // settings, as a row made now would.
    function reload() {
        if (_stale)
            return
        if (typeCombo.down)
            typeCombo.popup.close()
        if (inCombo.down)
            inCombo.popup.close()
        typeCombo.isInited = false
        typeCombo.focusHighlight = false
        inCombo.isChannelOk = true
        inCombo.isSensorChoosed = true
        inCombo.conflictString = ""
        inCombo.focusHighlight = false
        _build()
        _loadParts(true)
    }

    function _storedCalibrationExists() {
        var s = currentSensor
        var src = Number(s.inputDataSource)
        if (src === VelmoEnums.InputSourceCustomAnalog)
            return page.customAnalogOf(s) !== null
        if (src === VelmoEnums.InputSourceAnalog)
            return Number(s.analogTableID) < s.analogGroupListNames.length
        return true
    }

    // Refills the input list for the source at position currChannelType.
    function changeChannelInCombo(currChannelType, isInit) {
        if (currChannelType < 0 || currChannelType >= typeModel.count)
            return
        var t = typeModel.get(currChannelType).channelType
        var s = currentSensor
        inCombo.isListShown = false
        inCombo.enabled = false
        inCombo.uppercase = true
        inModel.clear()
        var pos = 0
        var i
        switch (t) {
        case VelmoEnums.InputSourceNo:
        case VelmoEnums.InputSourceEcu:
            inCombo.isSensorChoosed = true
            return
        case VelmoEnums.InputSourceAnalog: {
            var analog = page.velmoDescription.analogInputs
            var pins = analog ? analog.pin : []
            var inputs = []
            for (i = 0; i < pins.length; ++i)
                inputs.push({ text: "Пин " + pins[i] + ", " + analog.description[i], inputIndex: i, disabled: false })
            inModel.append(inputs)
            pos = isInit ? Number(s.inputSourceIndex) : 0
            if (pos >= inputs.length)
                pos = 0
            inCombo.currentIndex = inputs.length > 0 ? pos : -1
            if (inputs.length > 0)
                page.adcInputSettingsPopUp.inputIndex = inputs[pos].inputIndex
            checkInputsConflict()
            inCombo.isChannelOk = isInit
            inCombo.isSensorChoosed = isInit
            break
        }
        case VelmoEnums.InputSourceFrequency: {
            var freq = page.velmoDescription.freqInputs
            var fpins = freq ? freq.pin : []
            var stored = Number(s.inputSourceIndex)
            var entries = []
            for (i = 0; i < fpins.length; ++i) {
                var n = Number(freq.inputIndex[i])
                var busy = page.getDigitalInputBusyInfo(n)
                entries.push({ text: "Пин " + fpins[i] + ", " + freq.description[i] + busy.comboText,
                               inputIndex: n, disabled: busy.isBusy })
                if (isInit && n === stored && pos === 0)
                    pos = i
            }
            inModel.append(entries)
            inCombo.currentIndex = entries.length > 0 ? pos : -1
            checkInputsConflict()
            inCombo.isChannelOk = isInit
            inCombo.isSensorChoosed = true
            break
        }
        case VelmoEnums.InputSourceCustomCan: {
            inCombo.isSensorChoosed = true
            inCombo.uppercase = false
            var messages = page.customCanSettings ? page.customCanSettings.canInMessages : []
            var storedIndex = Number(s.inputSourceIndex)
            var storedAt = -1
            var offeredMessages = []
            for (i = 0; i < messages.length; ++i) {
                if (!messages[i].isMessageEnabled)
                    continue
                if (i === storedIndex)
                    storedAt = offeredMessages.length
                offeredMessages.push({ text: "CAN ID " + messages[i].getCanIdStr(), inputIndex: i, disabled: false })
            }
            inModel.append(offeredMessages)
            if (inModel.count === 0) {
                if (!isInit)
                    _noCanMessage()
                return
            }
            inCombo.currentIndex = isInit && storedAt >= 0 ? storedAt : 0
            checkInputsConflict()
            inCombo.isChannelOk = true
            inCombo.isSensorChoosed = true
            break
        }
        default:
            return
        }
        inCombo.isListShown = true
        inCombo.enabled = true
    }

    // "CAN" picked while no received message is enabled: the row goes back
    // to no source and offers the CAN message page.
    function _noCanMessage() {
        typeCombo.currentIndex = 0
        var p = page
        createDialog({
            dialogTitle: "Не настроен ни один CAN Фильтр",
            dialogText: "Перейти к настройкам CAN фильтров?",
            isCancelBtnVisible: true
        }, function() { p.openCanMessages() })
    }

    // --- Choosing -------------------------------------------------------------
    function sourceTypeChanged(position) {
        if (position < 0 || position >= typeModel.count)
            return
        var t = typeModel.get(position).channelType
        typeCombo.currentChannelTypeSelected = t
        page.clearGearDigitalInputLampsIfNeeded(sensId, t)
        changeChannelInCombo(position, false)
        if (t === VelmoEnums.InputSourceNo || t === VelmoEnums.InputSourceEcu || t === VelmoEnums.InputSourceEgtModule
                || t === VelmoEnums.InputSourceDigital_IO || t === VelmoEnums.InputSourceCalculated) {
            currentSensor.inputDataSource = t
            currentSensor.inputSourceIndex = 0
            page.dash.setSensorHasChanges(sensId)
        }
        if (typeCombo.isCanWithSingleFilter)
            setNewSensorSrc(t, inModel.get(inCombo.currentIndex).inputIndex)
        if (t !== VelmoEnums.InputSourceFrequency) {
            checkInputsConflict()
            if (inCombo.isListShown && !typeCombo.isCanWithSingleFilter)
                inCombo.isChannelOk = false
        }
    }

    function setNewSensorSrc(chType, inIndex) {
        checkInputsConflict()
        var analog = chType === VelmoEnums.InputSourceAnalog
        if (!analog)
            inCombo.isSensorChoosed = true
        if (!analog && inCombo.isChannelOk) {
            currentSensor.inputDataSource = chType
            currentSensor.inputSourceIndex = inIndex
            page.dash.setSensorHasChanges(sensId)
            if (chType === VelmoEnums.InputSourceCustomCan) {
                var slot = page.canSlot(page.canSlotIdFromSensorId(sensId))
                if (slot) {
                    slot.canInMessageIndex = inIndex
                    page.customCanSettings.hasChanges = true
                }
            }
        } else if (analog) {
            page.adcInputSettingsPopUp.inputIndex = inIndex
        }
        if (inCombo.isChannelOk && (analog || chType === VelmoEnums.InputSourceCustomCan))
            configClickedFunction()
    }

    function configClickedFunction() {
        page.lastRowFocusedIndex = rowIndex
        var t = _type
        if (sensId === VelmoEnums.Gear_index && t === VelmoEnums.InputSourceCalculated) {
            // Made by the page, which leaves applying to the page's button.
            ScreenOpener.open("GearSettingsDialog", App.window, { dash: page.dash, kernel: page.kernel,
                                                            isFromAllSensorsConfigDialog: true }, page)
            return
        }
        if (sensId === VelmoEnums.Gear_index && t === VelmoEnums.InputSourceDigital_IO) {
            page.openGearDigitalInputs()
            return
        }
        var input = inCombo.currentIndex >= 0 && inCombo.currentIndex < inModel.count
                ? inModel.get(inCombo.currentIndex).inputIndex : 0
        if (t === VelmoEnums.InputSourceAnalog) {
            page.customBackButtonFunction = true
            page.openAdcPopUp(sensorItem, sensId, input)
        } else if (t === VelmoEnums.InputSourceFrequency) {
            page.customBackButtonFunction = true
            page.openFreqPopUp(sensId, input)
        } else if (t === VelmoEnums.InputSourceCustomCan) {
            page.customBackButtonFunction = true
            page.customCanPopup.can_id_txt = inCombo.currentText
            page.prepareCustomCanPopup(sensId)
        }
    }

    // The analog pop-up stored the calibration chosen for this row.
    function sensorChoosed() {
        inCombo.isSensorChoosed = true
    }

    // --- Conflicts ---------------------------------------------------------------
    function checkInputsConflict() {
        if (_stale)
            return
        inCombo.isChannelOk = true
        inCombo.conflictString = ""
        var t = _type
        if (!inCombo.isListShown || inModel.count === 0 || inCombo.currentIndex < 0
                || inCombo.currentIndex >= inModel.count
                || (t !== VelmoEnums.InputSourceAnalog && t !== VelmoEnums.InputSourceFrequency)) {
            page.updateConflict(sensId, false)
            return
        }
        var x = inModel.get(inCombo.currentIndex).inputIndex
        var conflict = false
        var holder = page.inputHolder(sensId, t, x)
        if (holder) {
            inCombo.conflictString = inCombo.currentText + " занят " + holder.sensorName
            conflict = true
        } else if (t === VelmoEnums.InputSourceFrequency) {
            var busy = page.getDigitalInputBusyInfo(x)
            if (busy.isBusy) {
                inCombo.conflictString = inCombo.currentText + " " + busy.conflictText
                conflict = true
            }
        }
        if (conflict) {
            inCombo.isChannelOk = false
            inCombo.focusHighlight = true
        } else if (t === VelmoEnums.InputSourceAnalog && !page.checkAvailableSensors(currentSensor, x)) {
            inCombo.conflictString = "нет доступной тарировки, попробуйте другой тип входа или создайте тарировку в пользовательских датчиках"
            inCombo.isChannelOk = false
            inCombo.focusHighlight = true
            conflict = true
        }
        page.updateConflict(sensId, conflict)
    }

    // The lamps or actions changed: the pulse list shows who reads which
    // input now; a pick not stored yet stays picked.
    function updateDigitalInputsBusyState() {
        if (_stale || _type !== VelmoEnums.InputSourceFrequency)
            return
        var remembered = inCombo.currentIndex >= 0 && inCombo.currentIndex < inModel.count
                ? inModel.get(inCombo.currentIndex).inputIndex : -1
        changeChannelInCombo(typeCombo.currentIndex, true)
        if (remembered >= 0) {
            for (var i = 0; i < inModel.count; ++i) {
                if (inModel.get(i).inputIndex === remembered) {
                    inCombo.currentIndex = i
                    break
                }
            }
        }
        checkInputsConflict()
    }

    // --- What the row says ---------------------------------------------------------
    function infoText() {
        var s = currentSensor
        var t = _type
        if (!s)
            return ""
        if (!inCombo.isChannelOk) {
            if (inCombo.conflictString !== "")
                return page.escapeHtml(inCombo.conflictString + ".")
            return page.escapeHtml("<- Выберите нужный " + (t === VelmoEnums.InputSourceCustomCan ? "CAN фильтр" : "вход"))
        }
        if (!inCombo.isSensorChoosed)
            return page.escapeHtml("Выберите тарировку ->")
        switch (Number(s.inputDataSource)) {
        case VelmoEnums.InputSourceAnalog: {
            var names = s.analogGroupListNames
            var n = Number(s.analogTableID)
            return n < names.length ? page.escapeHtml(names[n]) : ""
        }
        case VelmoEnums.InputSourceFrequency: {
            if (inCombo.currentIndex < 0 || inCombo.currentIndex >= inModel.count)
                return "."
            var list = page._extra ? page._extra.inputCaptureCorrection : []
            var k = inModel.get(inCombo.currentIndex).inputIndex
            return "Коеффициент: " + (k < list.length ? (Number(list[k]) / 1000).toFixed(3) : "")
        }
        case VelmoEnums.InputSourceCustomAnalog: {
            var table = page.customAnalogOf(s)
            return table ? page.escapeHtml("Пользовательский датчик #" + (Number(s.analogTableID) + 1) + " " + table.name)
                         : ""
        }
        case VelmoEnums.InputSourceCustomCan: {
            var can = page.customCanSettings // re-read when the CAN pop-up closes
            if (t === VelmoEnums.InputSourceCustomCan && inCombo.isListShown && can)
                return page.makeCanDescriptionText(page.canSlotIdFromSensorId(sensId))
            return "ошибка, настройте CAN фильтры"
        }
        }
        return ""
    }

    // Manual calibration: the stored input and table, only for a real input.
    function sendCalibration(command) {
        var s = currentSensor
        var input = Number(s.inputSourceIndex)
        var analog = page.velmoDescription.analogInputs
        var inputs = analog ? analog.pin.length : 0
        var table = Number(s.analogTableID)
        if (input >= inputs || page.customAnalogOf(s) === null || !page.kernel)
            return
        page.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, command, (table << 4) | input)
    }

    // The parts only some rows have; again after a rebuild they start from
    // the stored settings.
    function _loadParts(again) {
        if (_isFuelLevel) {
            if (again)
                fuelLoader.setSource("")
            fuelLoader.setSource("FuelAveragingTime.qml", { field: page.fuelTimeSetting })
        }
        if (idd === VelmoEnums.Afr_index) {
            if (again)
                stoichLoader.setSource("")
            stoichLoader.setSource("StoichiometryField.qml", { field: page.stoichiometrySetting })
        }
        if (again && calibrationLoader.status !== Loader.Null)
            calibrationLoader.setSource("")
        calibrationLoader._load()
        configLoader._load()
    }

    Component.onCompleted: {
        page.checkInputsConflictSignal.connect(checkInputsConflict)
        page.digitalInputsBusyStateChanged.connect(updateDigitalInputsBusyState)
        page.sensorRowsReload.connect(reload)
        _build()
        _loadParts(false)
    }
    Component.onDestruction: {
        page.checkInputsConflictSignal.disconnect(checkInputsConflict)
        page.digitalInputsBusyStateChanged.disconnect(updateDigitalInputsBusyState)
        page.sensorRowsReload.disconnect(reload)
    }

    // --- Look ------------------------------------------------------------------
    // The row's background: press feedback only.
    Rectangle {
        anchors.fill: parent
        color: backgroundArea.pressed ? "white" : "#F4F5F7"
        border.color: "lightGray"
        border.width: 1
        MouseArea {
            id: backgroundArea
            anchors.fill: parent
        }
    }

    ListIconWrapper {
        id: icon
        anchors.verticalCenter: undefined
        y: (sensorItem.height - height) / 2
        icon_src: sensorItem.imgSrc
    }

    BasicLabel {
        id: titleLabel
        anchors.left: icon.right
        anchors.leftMargin: 10 * sensorItem._s
        anchors.verticalCenter: parent.verticalCenter
        width: 190 * sensorItem._s
        height: 0.85 * sensorItem._rowH
        text: sensorItem.title
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
    }

    MyComboBox {
        id: typeCombo
        property bool isInited: false
        property int currentChannelTypeSelected: 0
        readonly property bool isCanWithSingleFilter: currentChannelTypeSelected === VelmoEnums.InputSourceCustomCan
                                                      && inCombo.isListShown && inModel.count === 1
        anchors.left: titleLabel.right
        anchors.leftMargin: 20 * sensorItem._s
        y: sensorItem._margin
        width: 300 * sensorItem._s
        model: typeModel
        comboColor: currentIndex === 0 ? "#717171" : "#2385b2"
        onCurrentIndexChanged: {
            if (isInited && enabled)
                sensorItem.sourceTypeChanged(currentIndex)
        }
        onActivated: function(index) {
            if (index !== currentIndexCache)
                inCombo.focusHighlight = !isCanWithSingleFilter
        }
        onDownChanged: sensorItem.page._comboOpen = down
    }

    MyComboBox {
        id: inCombo
        property bool isChannelOk: true
        property bool isSensorChoosed: true
        property string conflictString: ""
        // The input list is offered (hidden for sources without inputs).
        property bool isListShown: false
        anchors.left: typeCombo.left
        anchors.bottom: parent.bottom
        anchors.bottomMargin: sensorItem._margin
        width: 300 * sensorItem._s
        model: inModel
        visible: isListShown
        onActivated: function(index) {
            if (!isIndexDisabled(index) && index < inModel.count)
                sensorItem.setNewSensorSrc(typeCombo.currentChannelTypeSelected, inModel.get(index).inputIndex)
        }
        onDownChanged: sensorItem.page._comboOpen = down
    }

    BasicLabel {
        id: info
        anchors.left: typeCombo.right
        anchors.leftMargin: 30 * sensorItem._s
        anchors.right: configLoader.left
        anchors.rightMargin: 30 * sensorItem._s
        anchors.verticalCenter: parent.verticalCenter
        height: 0.8 * sensorItem.height
        visible: !stoichLoader.visible && sensorItem._type !== VelmoEnums.InputSourceNo
        textFormat: Text.StyledText
        wrapMode: Text.WordWrap
        color: inCombo.isChannelOk && inCombo.isSensorChoosed ? "#333" : "red"
        verticalAlignment: fuelLoader.visible || sensorItem.isCalibrationAvailable ? Text.AlignTop : Text.AlignVCenter
        text: sensorItem._ready ? sensorItem.infoText() : ""
    }

    Loader {
        id: configLoader
        readonly property int t: sensorItem._type
        anchors.right: parent.right
        anchors.rightMargin: height
        anchors.verticalCenter: parent.verticalCenter
        width: AppStyle.comboHeight * 1.2
        height: width
        active: t === VelmoEnums.InputSourceFrequency || t === VelmoEnums.InputSourceAnalog
                || t === VelmoEnums.InputSourceDigital_IO || t === VelmoEnums.InputSourceCalculated
                || (t === VelmoEnums.InputSourceCustomCan && inCombo.isListShown)
        onActiveChanged: _load()
        function _load() {
            if (active && status === Loader.Null)
                setSource("SensorConfigButton.qml", { row: sensorItem })
        }
    }

    // The parts only some rows have, made only there.
    Loader {
        id: fuelLoader
        anchors.left: info.left
        anchors.right: info.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: sensorItem._margin
        height: sensorItem._rowH
        visible: status === Loader.Ready && sensorItem._type !== VelmoEnums.InputSourceNo && inCombo.isSensorChoosed
    }

    Loader {
        id: calibrationLoader
        anchors.left: info.left
        y: sensorItem._isFuelLevel ? (sensorItem.height - height) / 2
                                   : sensorItem.height - height - (sensorItem._rowH - height) / 2
        height: AppStyle.comboHeight
        active: sensorItem.isCalibrationAvailable
        onActiveChanged: _load()
        function _load() {
            if (active && status === Loader.Null)
                setSource("ManualCalibrationButtons.qml", { row: sensorItem })
        }
    }

    Loader {
        id: stoichLoader
        anchors.left: typeCombo.right
        anchors.leftMargin: 30 * sensorItem._s
        anchors.verticalCenter: parent.verticalCenter
        visible: status === Loader.Ready && sensorItem._type === VelmoEnums.InputSourceEcu
    }
}
