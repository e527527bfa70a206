pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "sensorSources.js" as Rules

// It reaches the window, its kernel and its helpers through App.

// One sensor of the sensor sources page: its source, its input and what the
// source still needs. Building the row writes nothing; each accepted choice
// is stored at once through the page's fields, which mark the sensor's
// section changed. What a row shows only for some sources (the input list,
// the configure button, the fuel, stoichiometry and calibration parts) is
// made only while shown, and so is its input list's model; the source list's
// model is the page's, shared by every row offering the same sources. The row
// is its own background, which shows a press.
Rectangle {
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
    // Made while the source offers inputs.
    property SensorInputCombo channelInComboBox: null
    // The sources offered (the page's model for them) and the inputs offered
    // (made when the row first offers inputs).
    property ListModel channelTypeModel: null
    property ListModel channelInModel: null

    // The input list: offered (hidden for sources without inputs), the
    // entry chosen, whether that input is usable and its calibration
    // chosen, the conflict found and the frame asking for a choice.
    property bool isListShown: false
    property int inputPosition: -1
    property bool isChannelOk: true
    property bool isSensorChoosed: true
    property string conflictString: ""
    property bool inputHighlight: false
    onInputPositionChanged: if (channelInComboBox) channelInComboBox.currentIndex = inputPosition
    onInputHighlightChanged: if (channelInComboBox) channelInComboBox.focusHighlight = inputHighlight
    readonly property alias infoLabel: info
    // Made only while the source has something to configure.
    property SensorConfigButton configButton: null
    // Return, Enter and Space press it when the keyboard is on the row.
    readonly property SensorConfigButton mainButton: configButton
    // The parts only some rows have are made only there.
    property FuelAveragingTime fuelLevelSettings: null
    property StoichiometryField stoichiometryLabel: null
    property ManualCalibrationButtons _calibration: null
    readonly property var fuelLevelSpinBox: fuelLevelSettings ? fuelLevelSettings.spin : null
    readonly property var stoichiometryField: stoichiometryLabel ? stoichiometryLabel.textField : null
    readonly property var calibrationButton: _calibration ? _calibration.calibrate : null
    readonly property var calibrationMinButton: _calibration ? _calibration.min : null
    readonly property var calibrationMaxButton: _calibration ? _calibration.max : null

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

    // The height the row's source asks for; a change the user makes is
    // animated by the page (one animation for every row).
    readonly property real _wantedHeight: {
        if (Rules.isWithoutInput(_type))
            return _rowH
        if (_isFuelLevel && isCalibrationAvailable)
            return 2.2 * _rowH + _margin
        return 1.5 * _rowH + _margin
    }
    on_WantedHeightChanged: page.setRowHeight(sensorItem, _wantedHeight, _ready)

    // While a side panel is open only the row that opened it stays; the
    // others fade as the page's fade goes.
    readonly property bool _shown: !page.customBackButtonFunction || rowIndex === page.lastRowFocusedIndex
    opacity: rowIndex === page.lastRowFocusedIndex ? 1 : page.otherRowsOpacity
    enabled: _shown

    // The parts a row has only for some sources: made when wanted, taken
    // away when no longer wanted (and made again from the stored settings).
    readonly property bool _wantsInput: isListShown
    readonly property bool _wantsConfig: _type === VelmoEnums.InputSourceFrequency || _type === VelmoEnums.InputSourceAnalog
                                         || _type === VelmoEnums.InputSourceDigital_IO
                                         || _type === VelmoEnums.InputSourceCalculated
                                         || (_type === VelmoEnums.InputSourceCustomCan && isListShown)
    readonly property bool _wantsFuel: _ready && _isFuelLevel
    readonly property bool _wantsCalibration: _ready && isCalibrationAvailable
    readonly property bool _wantsStoichiometry: _ready && idd === VelmoEnums.Afr_index
    // (The page holds what makes them, one for all rows.)
    on_WantsInputChanged: {
        channelInComboBox = _part(channelInComboBox, _wantsInput, page.rowInputPart) as SensorInputCombo
    }
    on_WantsConfigChanged: configButton = _part(configButton, _wantsConfig, page.rowConfigPart) as SensorConfigButton
    on_WantsFuelChanged: fuelLevelSettings = _part(fuelLevelSettings, _wantsFuel, page.rowFuelPart) as FuelAveragingTime
    on_WantsCalibrationChanged: {
        _calibration = _part(_calibration, _wantsCalibration, page.rowCalibrationPart) as ManualCalibrationButtons
    }
    on_WantsStoichiometryChanged: {
        stoichiometryLabel = _part(stoichiometryLabel, _wantsStoichiometry, page.rowStoichiometryPart) as StoichiometryField
    }
    function _part(current: Item, wanted: bool, component: Component): Item {
        if (wanted && !current)
            return component.createObject(sensorItem, { row: sensorItem }) as Item
        if (!wanted && current) {
            current.destroy()
            return null
        }
        return current
    }

    function _build() {
        var s = currentSensor
        _ready = false
        typeCombo.enabled = false
        var offered = Rules.offeredSources(s, sensId, page._common ? Number(page._common.currEcuProtocol) : -1,
                                           page.ecuName)
        channelTypeModel = page.sourcesModel(offered)
        var pos = Rules.storedSourcePosition(offered, s)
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
        if (t === VelmoEnums.InputSourceAnalog && isChannelOk
                && !Rules.storedCalibrationExists(s, page.dash ? page.dash.customAnalogSensors : []))
            isSensorChoosed = false
        _ready = true
    }

    // The page was rebuilt: the row starts again from its sensor's stored
    // settings, as a row made now would.
    function reload() {
        if (_stale)
            return
        // (A list's popup is made when it is first opened: only an open one is closed.)
        if (typeCombo.down)
            typeCombo.popup.close()
        if (channelInComboBox && channelInComboBox.down)
            channelInComboBox.popup.close()
        typeCombo.isInited = false
        typeCombo.focusHighlight = false
        isChannelOk = true
        isSensorChoosed = true
        conflictString = ""
        inputHighlight = false
        _build()
    }

    // Refills the input list for the source at position currChannelType.
    function changeChannelInCombo(currChannelType, isInit) {
        if (currChannelType < 0 || currChannelType >= channelTypeModel.count)
            return
        var t = channelTypeModel.get(currChannelType).channelType
        isListShown = false
        if (channelInModel)
            channelInModel.clear()
        _clearConflict()
        var offer = Rules.inputsOffered(t, currentSensor, page, isInit)
        if (offer.entries === null) {
            // No inputs: the sources without one, or CAN without an enabled message.
            if (t === VelmoEnums.InputSourceNo || t === VelmoEnums.InputSourceEcu || t === VelmoEnums.InputSourceCustomCan)
                isSensorChoosed = true
            if (t === VelmoEnums.InputSourceCustomCan && !isInit)
                _noCanMessage()
            return
        }
        if (!channelInModel)
            channelInModel = page.makeRowModel(sensorItem)
        channelInModel.append(offer.entries)
        inputPosition = offer.entries.length > 0 ? offer.position : -1
        if (t === VelmoEnums.InputSourceAnalog && offer.entries.length > 0)
            page.adcInputSettingsPopUp.inputIndex = offer.entries[offer.position].inputIndex
        isListShown = true
        isChannelOk = isInit || t === VelmoEnums.InputSourceCustomCan
        isSensorChoosed = isInit || t !== VelmoEnums.InputSourceAnalog
    }

    // "CAN" picked while no received message is enabled: the row goes back
    // to no source and offers the CAN message page.
    function _noCanMessage() {
        typeCombo.currentIndex = 0
        var p = page
        App.window.createDialog({ dialogTitle: "Не настроен ни один CAN Фильтр", dialogText: "Перейти к настройкам CAN фильтров?",
                       isCancelBtnVisible: true }, function() { p.openCanMessages() })
    }

    function sourceTypeChanged(position) {
        if (position < 0 || position >= channelTypeModel.count)
            return
        var t = channelTypeModel.get(position).channelType
        typeCombo.currentChannelTypeSelected = t
        page.clearGearDigitalInputLampsIfNeeded(sensId, t)
        changeChannelInCombo(position, false)
        if (Rules.isWithoutInput(t))
            page.storeSource(currentSensor, t, 0)
        if (typeCombo.isCanWithSingleFilter)
            setNewSensorSrc(t, channelInModel.get(inputPosition).inputIndex)
        if (t !== VelmoEnums.InputSourceFrequency) {
            checkInputsConflict()
            if (isListShown && !typeCombo.isCanWithSingleFilter)
                isChannelOk = false
        }
    }

    // The user chose entry index of the input list.
    function inputActivated(index) {
        if (channelInModel && index >= 0 && index < channelInModel.count && !channelInModel.get(index).disabled)
            setNewSensorSrc(_type, channelInModel.get(index).inputIndex)
    }

    function setNewSensorSrc(chType, inIndex) {
        checkInputsConflict()
        var analog = chType === VelmoEnums.InputSourceAnalog
        if (!analog)
            isSensorChoosed = true
        if (!analog && isChannelOk) {
            page.storeSource(currentSensor, chType, inIndex)
            if (chType === VelmoEnums.InputSourceCustomCan)
                page.storeCanMessage(sensId, inIndex)
        } else if (analog) {
            page.adcInputSettingsPopUp.inputIndex = inIndex
        }
        if (isChannelOk && (analog || chType === VelmoEnums.InputSourceCustomCan))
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
        var entry = _chosenInput()
        var input = entry ? entry.inputIndex : 0
        if (t === VelmoEnums.InputSourceAnalog) {
            page.customBackButtonFunction = true
            page.openAdcPopUp(sensorItem, sensId, input)
        } else if (t === VelmoEnums.InputSourceFrequency) {
            page.customBackButtonFunction = true
            page.openFreqPopUp(sensId, input)
        } else if (t === VelmoEnums.InputSourceCustomCan) {
            page.customBackButtonFunction = true
            page.customCanPopup.can_id_txt = entry ? entry.text : ""
            page.prepareCustomCanPopup(sensId)
        }
    }

    // The analog pop-up stored the calibration chosen for this row.
    function sensorChoosed() { isSensorChoosed = true }
    // The entry of the input list chosen now, or null.
    function _chosenInput() {
        return channelInModel && inputPosition >= 0 && inputPosition < channelInModel.count
                ? channelInModel.get(inputPosition) : null
    }

    function _clearConflict() {
        if (_stale)
            return
        isChannelOk = true
        conflictString = ""
        page.updateConflict(sensId, false)
    }

    function checkInputsConflict() {
        var t = _type
        var entry = _chosenInput()
        if (_stale || !isListShown || !entry || (t !== VelmoEnums.InputSourceAnalog && t !== VelmoEnums.InputSourceFrequency))
            return _clearConflict()
        var conflict = Rules.inputConflict(page, sensId, currentSensor, t, entry)
        isChannelOk = conflict === ""
        conflictString = conflict
        if (conflict !== "")
            inputHighlight = true
        page.updateConflict(sensId, conflict !== "")
    }

    // The lamps or actions changed: the pulse list shows who reads which
    // input now; a pick not stored yet stays picked.
    function updateDigitalInputsBusyState() {
        if (_stale || _type !== VelmoEnums.InputSourceFrequency)
            return
        var entry = _chosenInput()
        var remembered = entry ? entry.inputIndex : -1
        changeChannelInCombo(typeCombo.currentIndex, true)
        for (var i = 0; remembered >= 0 && channelInModel && i < channelInModel.count; ++i) {
            if (channelInModel.get(i).inputIndex === remembered) {
                inputPosition = i
                break
            }
        }
        checkInputsConflict()
    }

    // What the row says next to its lists.
    function infoText() { return Rules.infoText(sensorItem, page) }
    // Manual calibration: the stored input and table, only for a real input.
    function sendCalibration(command) {
        var parameter = Rules.calibrationParameter(currentSensor, page.velmoDescription,
                                                   page.dash ? page.dash.customAnalogSensors : [])
        if (parameter >= 0 && page.kernel)
            page.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, command, parameter)
    }

    Component.onCompleted: {
        page.checkInputsConflictSignal.connect(checkInputsConflict)
        page.digitalInputsBusyStateChanged.connect(updateDigitalInputsBusyState)
        page.sensorRowsReload.connect(reload)
        _build()
        page.setRowHeight(sensorItem, _wantedHeight, false)
    }
    Component.onDestruction: {
        page.checkInputsConflictSignal.disconnect(checkInputsConflict)
        page.digitalInputsBusyStateChanged.disconnect(updateDigitalInputsBusyState)
        page.sensorRowsReload.disconnect(reload)
    }

    color: backgroundArea.pressed ? "white" : "#F4F5F7"
    border.color: "lightGray"
    border.width: 1
    MouseArea {
        id: backgroundArea
        anchors.fill: parent
    }

    // The sensor's icon where the settings menu rows have theirs (the
    // sensors' icons are square: no check for a wide one).
    Item {
        x: 0.85 * sensorItem._rowH
        y: (sensorItem.height - height) / 2
        width: 1.4 * height
        height: sensorItem._rowH
        Image {
            anchors.centerIn: parent
            width: 0.6 * sensorItem._rowH
            height: width
            sourceSize.width: Math.max(1, Math.floor(width))
            fillMode: Image.PreserveAspectFit
            source: sensorItem.imgSrc
        }
    }

    BasicLabel {
        id: titleLabel
        x: 0.85 * sensorItem._rowH + 1.4 * sensorItem._rowH + 10 * sensorItem._s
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
                                                      && sensorItem.isListShown && sensorItem.channelInModel !== null
                                                      && sensorItem.channelInModel.count === 1
        anchors.left: titleLabel.right
        anchors.leftMargin: 20 * sensorItem._s
        y: sensorItem._margin
        width: 300 * sensorItem._s
        model: sensorItem.channelTypeModel
        comboColor: currentIndex === 0 ? "#717171" : "#2385b2"
        onCurrentIndexChanged: {
            if (isInited && enabled)
                sensorItem.sourceTypeChanged(currentIndex)
        }
        onActivated: function(index) {
            if (index !== currentIndexCache)
                sensorItem.inputHighlight = !isCanWithSingleFilter
        }
        onDownChanged: sensorItem.page._comboOpen = down
    }

    // The right end of the info text: left of the configure button's place.
    readonly property real _infoRight: 2.4 * AppStyle.comboHeight + 30 * _s

    BasicLabel {
        id: info
        anchors.left: typeCombo.right
        anchors.leftMargin: 30 * sensorItem._s
        anchors.right: parent.right
        anchors.rightMargin: sensorItem._infoRight
        anchors.verticalCenter: parent.verticalCenter
        height: 0.8 * sensorItem.height
        visible: !sensorItem._stoichiometryShown && sensorItem._type !== VelmoEnums.InputSourceNo
        textFormat: Text.StyledText
        wrapMode: Text.WordWrap
        color: sensorItem.isChannelOk && sensorItem.isSensorChoosed ? "#333" : "red"
        verticalAlignment: sensorItem._fuelShown || sensorItem.isCalibrationAvailable ? Text.AlignTop : Text.AlignVCenter
        text: sensorItem._ready ? sensorItem.infoText() : ""
    }
    readonly property bool _fuelShown: fuelLevelSettings !== null && fuelLevelSettings.visible
    readonly property bool _stoichiometryShown: stoichiometryLabel !== null && stoichiometryLabel.visible
}
