pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// The 32 CAN digital inputs of the power module or of the dash: each one bit,
// or a masked group of bits, of one byte of a received CAN message. A row
// names the input, ties it to an enabled receive message and sums up where
// it lies and what it does when the message times out; its button slides in
// the settings panel with the frame window and the placement controls.
BasicDialog {
    id: page

    property int parentDev: VelmoEnums.Device_Rokta
    property var customCanSettings: parentDev === VelmoEnums.Device_Rokta ? DevSettings.pdm.customCan
                                                                          : DevSettings.dash.extra.customCan
    property VelmoKernel kernel: null
    property bool inited: false
    property int lastRowFocusedIndex: 0

    readonly property bool isPdm: parentDev === VelmoEnums.Device_Rokta
    readonly property var _owner: isPdm ? DevSettings.pdm : DevSettings.dash
    readonly property real _s: AppStyle.pixelScale
    readonly property int _receiveMessages: 8
    // Stored chain indexes above this are reset on opening; the spin box
    // stops here too, so opening never changes a value entered on screen.
    readonly property int maxChainIndex: 60

    readonly property alias canDiModel: inputsModel
    readonly property alias canInputMessagesModel: messagesModel
    readonly property alias listOfMessages: list
    readonly property alias settingsPopUp: popUp
    readonly property alias content: contentRect
    readonly property alias setupModeModel: modeModel

    fullScreen: true
    customBackButtonFunction: false
    dialogTitle.text: "Настройка цифровых Can входов"
    headerIcon: "qrc:/VELMO/images/icons/settings/ecu_white.svg"
    applyButtonRight.visible: _owner ? _owner.hasChanges : false

    function inputAt(t) {
        var inputs = customCanSettings ? customCanSettings.canDigitalInputs : []
        return t >= 0 && t < inputs.length ? inputs[t] : null
    }

    // The receive message an input reads; null when its index names none.
    function messageOf(input) {
        var messages = customCanSettings ? customCanSettings.canInMessages : []
        var i = input ? Number(input.canInMessageIndex) : -1
        return i >= 0 && i < _receiveMessages && i < messages.length ? messages[i] : null
    }

    function lowestBit(mask) {
        for (var b = 0; b < 8; ++b) {
            if ((mask >> b) & 1)
                return b
        }
        return 0
    }

    function updateAll() {
        inited = false
        inputsModel.clear()
        messagesModel.clear()
        var inputs = customCanSettings ? customCanSettings.canDigitalInputs : []
        for (var i = 0; i < inputs.length; ++i)
            inputsModel.append({ title: "#" + (i + 1) })
        var messages = customCanSettings ? customCanSettings.canInMessages : []
        for (var m = 0; m < messages.length; ++m) {
            if (messages[m].isMessageEnabled)
                messagesModel.append({ text: messages[m].getCanIdStr(), idd: m })
        }
        inited = true
    }

    function makeDescriptionText(t) {
        var input = inputAt(t)
        if (!input)
            return ""
        var value = function(v) { return "<font color='#000000'>" + v + "</font>" }
        var mask = Number(input.dataMask)
        var text = "БАЙТ: " + value("#" + Number(input.dataByteIndex))
        if (input.isSetupByMask)
            text += " ПО МАСКЕ: " + value("0x" + mask.toString(16).toUpperCase())
        else
            text += " БИТ: " + value("#" + lowestBit(mask))
        text += "<br>ПРИ ТАЙМАУТЕ: " + value(input.isResetOnTimeout ? "СБРОС"
                                                                    : input.isSetOnTimeout ? "АКТИВНЫЙ" : "ПОСЛЕДНЕЕ СОСТ.")
        var message = messageOf(input)
        if (message && message.isFrameSet)
            text += "<br>ИНДЕКС В ЦЕПОЧКЕ КАДРОВ: " + value(Number(input.frameId))
        return text
    }

    // An edit of the pop-up, stored in the edited input through its field.
    function store(name, value) {
        panelField.property = name
        panelField.edit(value)
    }

    function openSettings(r) {
        if (messagesModel.count === 0) {
            ScreenOpener.open("InfoDialog", App.window, {
                infoMessageText: "Нужен хотя бы один настроенный CAN входящий пакет",
                busyTimeout: 20000,
                ignoreHideBusy: true
            })
            return
        }
        var input = inputAt(r)
        if (!input)
            return
        lastRowFocusedIndex = r
        popUp.currentItemIndex = r
        customBackButtonFunction = true

        popUp.byteOffsetSpinBox.enabled = false
        popUp.hexMaskField.enabled = false
        popUp.bitOffsetSpinBox.enabled = false
        popUp.setupModeCombo.enabled = false
        var b = Number(input.dataByteIndex)
        popUp.byteOffsetSpinBox.value = b <= 7 ? b : 0
        if (Number(input.dataMask) === 0)
            store("dataMask", 1)
        popUp.hexMaskField.intValue = Number(input.dataMask)
        popUp.hexMaskField.writeValueText()
        popUp.bitOffsetSpinBox.value = lowestBit(Number(input.dataMask))
        popUp.setupModeCombo.currentIndex = input.isSetupByMask ? 1 : 0
        popUp.bitOffsetSpinBox.visible = !input.isSetupByMask
        popUp.hexMaskField.visible = input.isSetupByMask
        popUp.byteOffsetSpinBox.enabled = true
        popUp.hexMaskField.enabled = true
        popUp.bitOffsetSpinBox.enabled = true
        popUp.setupModeCombo.enabled = true

        popUp.lastStateRadioBtn.enabled = false
        popUp.resetStateRadioBtn.enabled = false
        popUp.forceStateRadioBtn.enabled = false
        if (input.isResetOnTimeout)
            popUp.resetStateRadioBtn.checked = true
        else if (input.isSetOnTimeout)
            popUp.forceStateRadioBtn.checked = true
        else
            popUp.lastStateRadioBtn.checked = true
        popUp.lastStateRadioBtn.enabled = true
        popUp.resetStateRadioBtn.enabled = true
        popUp.forceStateRadioBtn.enabled = true

        popUp.frameIdSpinBox.enabled = false
        if (Number(input.frameId) > maxChainIndex)
            store("frameId", 0)
        popUp.frameIdSpinBox.value = Number(input.frameId)
        var message = messageOf(input)
        popUp.frameIdSpinBox.enabled = message !== null && message.isFrameSet

        popUp.isActive = true
    }

    function customBackButtonAction() {
        endEdit()
        popUp.isActive = false
        customBackButtonFunction = false
    }

    function setupModeChosen(row) {
        if (!popUp.setupModeCombo.enabled || row < 0 || row > 1)
            return
        store("isSetupByMask", row === 1)
        popUp.hexMaskField.enabled = false
        popUp.bitOffsetSpinBox.enabled = false
        popUp.bitOffsetSpinBox.value = 0
        popUp.hexMaskField.intValue = 1
        popUp.hexMaskField.writeValueText()
        store("dataMask", 1)
        popUp.bitOffsetSpinBox.visible = row === 0
        popUp.hexMaskField.visible = row === 1
        popUp.hexMaskField.enabled = true
        popUp.bitOffsetSpinBox.enabled = true
    }

    function bitChosen(bit) {
        if (!popUp.bitOffsetSpinBox.enabled || popUp.setupModeCombo.currentIndex !== 0 || bit < 0 || bit > 7)
            return
        store("dataMask", 1 << bit)
        popUp.hexMaskField.enabled = false
        popUp.hexMaskField.intValue = 1 << bit
        popUp.hexMaskField.writeValueText()
        popUp.hexMaskField.enabled = true
    }

    function maskEntered(mask) {
        if (!popUp.hexMaskField.enabled || popUp.setupModeCombo.currentIndex !== 1 || mask < 0 || mask > 0xFF)
            return
        store("dataMask", mask)
        if ((mask & 0xFF) !== 0) {
            popUp.bitOffsetSpinBox.enabled = false
            popUp.bitOffsetSpinBox.value = lowestBit(mask)
            popUp.bitOffsetSpinBox.enabled = true
        }
    }

    function timeoutChosen(button, reset, active) {
        if (button.checked && button.enabled) {
            store("isResetOnTimeout", reset)
            store("isSetOnTimeout", active)
        }
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() {
            if (!page.kernel)
                return
            if (page.isPdm)
                page.kernel.applyNewPdmSettings()
            else
                page.kernel.applyNewVelmoSettings()
        }
    }

    Component.onCompleted: {
        if (!kernel)
            kernel = App.kernel
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.connect(updateAll)
        updateAll()
    }
    Component.onDestruction: {
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.disconnect(updateAll)
    }

    // The input open in the panel.
    SettingField {
        id: panelField
        target: page.inputAt(popUp.currentItemIndex)
    }

    ListModel { id: inputsModel }
    ListModel { id: messagesModel }
    ListModel {
        id: modeModel
        ListElement { text: "по номеру бита" }
        ListElement { text: "по маске" }
    }

    Rectangle {
        id: contentRect
        parent: page.backgroundItem
        anchors.fill: parent
        color: popUp.isActive ? "#333" : "#F4F5F7"

        ListView {
            id: list
            anchors.fill: parent
            clip: true
            enabled: !popUp.isActive
            cacheBuffer: AppStyle.basicRowHeight * 50
            model: inputsModel
            delegate: CanInputRow {
                id: inputRow
                customCan: page.customCanSettings
                input: page.inputAt(index)
                messagesModel: page.canInputMessagesModel
                inited: page.inited
                descriptionText: page.makeDescriptionText(index)
                opacity: !popUp.isActive || index === page.lastRowFocusedIndex ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250 } }
                turnOnDefaults: ({ dataMask: 1 })
                onConfigure: page.openSettings(inputRow.index)
            }
        }

        // Left of the open panel: its shadow, and a click closes it.
        MouseArea {
            width: popUp.x
            height: parent.height
            visible: popUp.isActive
            onClicked: page.customBackButtonAction()
        }
        Image {
            x: popUp.x - width
            width: 15 * page._s
            height: parent.height
            visible: popUp.isActive
            opacity: 0.25
            rotation: 180
            source: "qrc:/VELMO/images/gradients/333333_transparent.svg"
        }

        CanDigitalInputPopUp {
            id: popUp
            maxChainIndex: page.maxChainIndex
            modeModel: page.setupModeModel
            onStored: (name, value) => page.store(name, value)
            onModeChosen: (row) => page.setupModeChosen(row)
            onBitChosen: (bit) => page.bitChosen(bit)
            onMaskEntered: (mask) => page.maskEntered(mask)
            onTimeoutChosen: (button, reset, active) => page.timeoutChosen(button, reset, active)
            width: 0.65 * parent.width
            height: parent.height
            x: isActive ? parent.width - width : parent.width
            visible: x < parent.width
            z: 10
        }
    }
}
