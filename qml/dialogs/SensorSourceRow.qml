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
// made only while shown. The row is its own background, which shows a press.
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
    readonly property SensorInputCombo channelInComboBox: inLoader.item as SensorInputCombo
    readonly property alias channelTypeModel: typeModel
    readonly property alias channelInModel: inModel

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
    readonly property SensorConfigButton configButton: configLoader.item as SensorConfigButton
    // Return, Enter and Space press it when the keyboard is on the row.
    readonly property SensorConfigButton mainButton: configButton
    // The parts only some rows have are made only there.
    readonly property alias fuelLevelSettings: fuelLoader
    readonly property alias stoichiometryLabel: stoichLoader
    readonly property var fuelLevelSpinBox: fuelLoader.item ? (fuelLoader.item as FuelAveragingTime).spin : null
    readonly property var stoichiometryField: stoichLoader.item ? (stoichLoader.item as StoichiometryField).textField : null
    readonly property ManualCalibrationButtons _calibration: calibrationLoader.item as ManualCalibrationButtons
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

    height: {
        if (Rules.isWithoutInput(_type))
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
    function _build() {
        var s = currentSensor
        _ready = false
        typeCombo.enabled = false
        typeModel.clear()
        var offered = Rules.offeredSources(s, sensId, page._common ? Number(page._common.currEcuProtocol) : -1,
                                           page.ecuName)
        typeModel.append(offered)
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
        if (currChannelType < 0 || currChannelType >= typeModel.count)
            return
        var t = typeModel.get(currChannelType).channelType
        isListShown = false
        inModel.clear()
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
        inModel.append(offer.entries)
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
        if (position < 0 || position >= typeModel.count)
            return
        var t = typeModel.get(position).channelType
        typeCombo.currentChannelTypeSelected = t
        page.clearGearDigitalInputLampsIfNeeded(sensId, t)
        changeChannelInCombo(position, false)
        if (Rules.isWithoutInput(t))
            page.storeSource(currentSensor, t, 0)
        if (typeCombo.isCanWithSingleFilter)
            setNewSensorSrc(t, inModel.get(inputPosition).inputIndex)
        if (t !== VelmoEnums.InputSourceFrequency) {
            checkInputsConflict()
            if (isListShown && !typeCombo.isCanWithSingleFilter)
                isChannelOk = false
        }
    }

    // The user chose entry index of the input list.
    function inputActivated(index) {
        if (index >= 0 && index < inModel.count && !inModel.get(index).disabled)
            setNewSensorSrc(_type, inModel.get(index).inputIndex)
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
        return inputPosition >= 0 && inputPosition < inModel.count ? inModel.get(inputPosition) : null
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
        for (var i = 0; remembered >= 0 && i < inModel.count; ++i) {
            if (inModel.get(i).inputIndex === remembered) {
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
                                                      && sensorItem.isListShown && inModel.count === 1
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
                sensorItem.inputHighlight = !isCanWithSingleFilter
        }
        onDownChanged: sensorItem.page._comboOpen = down
    }

    PartLoader {
        id: inLoader
        anchors.left: typeCombo.left
        anchors.bottom: parent.bottom
        anchors.bottomMargin: sensorItem._margin
        width: 300 * sensorItem._s
        height: AppStyle.comboHeight
        active: sensorItem.isListShown
        doc: "SensorInputCombo.qml"
        props: ({ row: sensorItem })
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
        color: sensorItem.isChannelOk && sensorItem.isSensorChoosed ? "#333" : "red"
        verticalAlignment: fuelLoader.visible || sensorItem.isCalibrationAvailable ? Text.AlignTop : Text.AlignVCenter
        text: sensorItem._ready ? sensorItem.infoText() : ""
    }

    PartLoader {
        id: configLoader
        readonly property int t: sensorItem._type
        anchors.right: parent.right
        anchors.rightMargin: height
        anchors.verticalCenter: parent.verticalCenter
        width: AppStyle.comboHeight * 1.2
        height: width
        active: t === VelmoEnums.InputSourceFrequency || t === VelmoEnums.InputSourceAnalog
                || t === VelmoEnums.InputSourceDigital_IO || t === VelmoEnums.InputSourceCalculated
                || (t === VelmoEnums.InputSourceCustomCan && sensorItem.isListShown)
        doc: "SensorConfigButton.qml"
        props: ({ row: sensorItem })
    }

    // The parts only some rows have, made only there; a rebuild of the row
    // makes them again from the stored settings.
    PartLoader {
        id: fuelLoader
        anchors.left: info.left
        anchors.right: info.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: sensorItem._margin
        height: sensorItem._rowH
        active: sensorItem._ready && sensorItem._isFuelLevel
        visible: status === Loader.Ready && sensorItem._type !== VelmoEnums.InputSourceNo && sensorItem.isSensorChoosed
        doc: "FuelAveragingTime.qml"
        props: ({ field: sensorItem.page.fuelTimeSetting })
    }

    PartLoader {
        id: calibrationLoader
        anchors.left: info.left
        y: sensorItem._isFuelLevel ? (sensorItem.height - height) / 2
                                   : sensorItem.height - height - (sensorItem._rowH - height) / 2
        height: AppStyle.comboHeight
        active: sensorItem._ready && sensorItem.isCalibrationAvailable
        doc: "ManualCalibrationButtons.qml"
        props: ({ row: sensorItem })
    }

    PartLoader {
        id: stoichLoader
        anchors.left: typeCombo.right
        anchors.leftMargin: 30 * sensorItem._s
        anchors.verticalCenter: parent.verticalCenter
        active: sensorItem._ready && sensorItem.idd === VelmoEnums.Afr_index
        visible: status === Loader.Ready && sensorItem._type === VelmoEnums.InputSourceEcu
        doc: "StoichiometryField.qml"
        props: ({ field: sensorItem.page.stoichiometrySetting })
    }

    // Makes its document, with its properties, each time it turns active.
    component PartLoader: Loader {
        property string doc
        property var props
        onActiveChanged: if (active && status === Loader.Null) setSource(doc, props)
        Component.onCompleted: if (active && status === Loader.Null) setSource(doc, props)
    }
}
