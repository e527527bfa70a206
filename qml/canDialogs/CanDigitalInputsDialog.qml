pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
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
    property var kernel: null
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

    function _raiseFlag() {
        if (customCanSettings)
            customCanSettings.hasChanges = true
    }

    // An edit of the pop-up: the CAN settings marked changed, then the value
    // stored in the edited input.
    function store(name, value) {
        var input = inputAt(popUp.currentItemIndex)
        if (!input)
            return
        _raiseFlag()
        input[name] = value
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

        byteSpin.enabled = false
        maskField.enabled = false
        bitSpin.enabled = false
        modeCombo.enabled = false
        var b = Number(input.dataByteIndex)
        byteSpin.value = b <= 7 ? b : 0
        if (Number(input.dataMask) === 0) {
            _raiseFlag()
            input.dataMask = 1
        }
        maskField.intValue = Number(input.dataMask)
        maskField.writeValueText()
        bitSpin.value = lowestBit(Number(input.dataMask))
        modeCombo.currentIndex = input.isSetupByMask ? 1 : 0
        bitSpin.visible = !input.isSetupByMask
        maskField.visible = input.isSetupByMask
        byteSpin.enabled = true
        maskField.enabled = true
        bitSpin.enabled = true
        modeCombo.enabled = true

        lastState.enabled = false
        resetState.enabled = false
        forceState.enabled = false
        if (input.isResetOnTimeout)
            resetState.checked = true
        else if (input.isSetOnTimeout)
            forceState.checked = true
        else
            lastState.checked = true
        lastState.enabled = true
        resetState.enabled = true
        forceState.enabled = true

        frameSpin.enabled = false
        if (Number(input.frameId) > maxChainIndex) {
            input.frameId = 0
            _raiseFlag()
        }
        frameSpin.value = Number(input.frameId)
        var message = messageOf(input)
        frameSpin.enabled = message !== null && message.isFrameSet

        popUp.isActive = true
    }

    function customBackButtonAction() {
        endEdit()
        popUp.isActive = false
        customBackButtonFunction = false
    }

    function setupModeChosen(row) {
        if (!modeCombo.enabled || row < 0 || row > 1)
            return
        store("isSetupByMask", row === 1)
        maskField.enabled = false
        bitSpin.enabled = false
        bitSpin.value = 0
        maskField.intValue = 1
        maskField.writeValueText()
        store("dataMask", 1)
        bitSpin.visible = row === 0
        maskField.visible = row === 1
        maskField.enabled = true
        bitSpin.enabled = true
    }

    function bitChosen(bit) {
        if (!bitSpin.enabled || modeCombo.currentIndex !== 0 || bit < 0 || bit > 7)
            return
        store("dataMask", 1 << bit)
        maskField.enabled = false
        maskField.intValue = 1 << bit
        maskField.writeValueText()
        maskField.enabled = true
    }

    function maskEntered(mask) {
        if (!maskField.enabled || modeCombo.currentIndex !== 1 || mask < 0 || mask > 0xFF)
            return
        store("dataMask", mask)
        if ((mask & 0xFF) !== 0) {
            bitSpin.enabled = false
            bitSpin.value = lowestBit(mask)
            bitSpin.enabled = true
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

    // The group titles' font, which the radio buttons take.
    BasicLabel { id: titleFont; visible: false }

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
                messagesModel: messagesModel
                inited: page.inited
                descriptionText: page.makeDescriptionText(index)
                opacity: !popUp.isActive || index === page.lastRowFocusedIndex ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250 } }
                onTurnedOn: inputRow.input.dataMask = 1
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

        Rectangle {
            id: popUp

            property bool isActive: false
            property int currentItemIndex: 0

            readonly property alias frameWindow: map
            readonly property alias byteOffsetSpinBox: byteSpin
            readonly property alias setupModeCombo: modeCombo
            readonly property alias bitOffsetSpinBox: bitSpin
            readonly property alias hexMaskField: maskField
            readonly property alias frameIdSpinBox: frameSpin
            readonly property alias lastStateRadioBtn: lastState
            readonly property alias resetStateRadioBtn: resetState
            readonly property alias forceStateRadioBtn: forceState
            readonly property bool showStartOfPacket: map.showStartOfPacket
            readonly property bool showEndOfPacket: map.showEndOfPacket

            width: 0.65 * parent.width
            height: parent.height
            x: isActive ? parent.width - width : parent.width
            visible: x < parent.width
            color: "#F4F5F7"
            z: 10
            Behavior on x { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }

            MouseArea { anchors.fill: parent }

            Column {
                id: column
                anchors.fill: parent
                topPadding: 10 * page._s
                spacing: 5 * page._s

                CanPayloadMap {
                    id: map
                    width: 0.7 * popUp.width
                    anchors.horizontalCenter: parent.horizontalCenter
                    bytesShown: 3
                    byteOffset: byteSpin.value
                    mask: maskField.intValue
                    maskLimit: 0xFF
                }

                Item {
                    id: groups
                    width: popUp.width
                    height: popUp.height - map.height - column.topPadding - column.spacing
                    readonly property real groupWidth: 0.4 * width
                    readonly property real titleHeight: AppStyle.basicFontSize * 1.5
                    readonly property real fieldWidth: 250 * page._s
                    readonly property real fieldHeight: 50 * page._s

                    GroupBox {
                        id: sourceGroup
                        x: (groups.width / 2 - width) / 2
                        y: groups.titleHeight
                        width: groups.groupWidth
                        height: (5 * 50 + 4 * 30) * page._s + groups.titleHeight
                        label: BasicLabel {
                            width: sourceGroup.width
                            height: groups.titleHeight
                            y: -height
                            color: "#1a1a1a"
                            horizontalAlignment: Text.AlignLeft
                            text: "CAN источник"
                        }
                        Column {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 30 * page._s
                            MySpinBox {
                                id: byteSpin
                                width: groups.fieldWidth
                                height: groups.fieldHeight
                                units: " Байт"
                                uppercase: false
                                spinStepSize: 1
                                minimumValue: 0
                                maximumValue: 7
                                value: 0
                                enabled: false
                                onValueChanged: {
                                    if (enabled)
                                        page.store("dataByteIndex", value)
                                }
                            }
                            MyComboBox {
                                id: modeCombo
                                width: groups.fieldWidth
                                height: groups.fieldHeight
                                textRole: "text"
                                model: modeModel
                                enabled: false
                                onCurrentIndexChanged: page.setupModeChosen(currentIndex)
                            }
                            MySpinBox {
                                id: bitSpin
                                width: groups.fieldWidth
                                height: groups.fieldHeight
                                units: " Бит"
                                uppercase: false
                                spinStepSize: 1
                                minimumValue: 0
                                maximumValue: 7
                                value: 0
                                enabled: false
                                onValueChanged: page.bitChosen(value)
                            }
                            HexTextField {
                                id: maskField
                                width: groups.fieldWidth
                                height: groups.fieldHeight
                                visible: false
                                intFrom: 0
                                intTo: 0xFF
                                placeholderText: "HEX"
                                onIntValueChanged: page.maskEntered(intValue)
                            }
                            BasicLabel {
                                width: groups.fieldWidth
                                height: 1
                                topPadding: 20 * page._s
                                font.pixelSize: 22 * page._s
                                horizontalAlignment: Text.AlignLeft
                                text: "Индекс в цепочке:"
                            }
                            MySpinBox {
                                id: frameSpin
                                width: groups.fieldWidth
                                height: groups.fieldHeight
                                uppercase: false
                                spinStepSize: 1
                                minimumValue: 0
                                maximumValue: page.maxChainIndex
                                value: 0
                                enabled: false
                                opacity: enabled ? 1 : 0.5
                                minusButton.visible: enabled
                                plusButton.visible: enabled
                                onValueChanged: {
                                    if (enabled)
                                        page.store("frameId", value)
                                }
                            }
                        }
                    }

                    GroupBox {
                        id: timeoutGroup
                        x: groups.width / 2 + (groups.width / 2 - width) / 2
                        y: groups.titleHeight
                        width: groups.groupWidth
                        height: (3 * 50 + 3.5 * 30) * page._s + groups.titleHeight
                        label: BasicLabel {
                            width: timeoutGroup.width
                            height: groups.titleHeight
                            y: -height
                            color: "#1a1a1a"
                            horizontalAlignment: Text.AlignLeft
                            text: "при таймауте пакета"
                        }
                        Column {
                            width: parent.width
                            spacing: 30 * page._s
                            MyRadioButton {
                                id: lastState
                                width: parent.width
                                height: groups.fieldHeight
                                text: "Последнее состояние"
                                font.family: titleFont.font.family
                                font.pixelSize: 20 * page._s
                                font.capitalization: Font.AllUppercase
                                onCheckedChanged: page.timeoutChosen(lastState, false, false)
                            }
                            MyRadioButton {
                                id: resetState
                                width: parent.width
                                height: groups.fieldHeight
                                text: "Сбросить"
                                font.family: titleFont.font.family
                                font.pixelSize: 20 * page._s
                                font.capitalization: Font.AllUppercase
                                onCheckedChanged: page.timeoutChosen(resetState, true, false)
                            }
                            MyRadioButton {
                                id: forceState
                                width: parent.width
                                height: groups.fieldHeight
                                text: "Активный"
                                font.family: titleFont.font.family
                                font.pixelSize: 20 * page._s
                                font.capitalization: Font.AllUppercase
                                onCheckedChanged: page.timeoutChosen(forceState, false, true)
                            }
                        }
                    }
                }
            }
        }
    }
}
