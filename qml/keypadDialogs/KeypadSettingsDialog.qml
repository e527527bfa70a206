pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.platform as Platform
import VELMO
import "../utils/keypadRules.js" as KeypadRules
import "keypadHelp.js" as KeypadHelp

// The page reaches the window, its kernel and its helpers through App.

// The CAN keypads of one device, one tab per keypad slot: model, CAN ID and
// keypad ID, use and configuration, brightness and backlight colour. Every
// edit goes straight into the keypad object through its fields, which raise
// the device's keypads flag; "Применить" sends the settings. The "кнопки" button opens the
// buttons page of the selected keypad.
//
// Pushed as App.settingsStack.keypadSettinsDialog; the dash passes
// parentDev = Device_Velmo7.
BasicDialog {
    id: page

    property int parentDev: VelmoEnums.Device_Rokta
    readonly property bool isDash: parentDev === VelmoEnums.Device_Velmo7
    // Qt 6.4's lint has no type for the C++ lists QList<VelmoKeypad*> and QList<PdmKeypadConfig*> (keypads).
    readonly property var keypads: isDash ? DevSettings.dash.extra.keypads : DevSettings.pdm.keypads // qmllint disable type
    readonly property int maxKeypads: isDash ? 2 : 4
    property int selectedKeypadIndex: 0
    property QtObject selectedKeypad: null
    property bool inited: false

    // A keypad here is a PdmKeypadConfig or a VelmoKeypad: the lint knows only their common base QObject.
    readonly property int _type: selectedKeypad ? Number(selectedKeypad.keypadType) : 0 // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    readonly property bool isVelmoKeypads: KeypadRules.isVelmoKeypad(_type) // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    readonly property bool isSlaveAvailable: KeypadRules.isSlaveAvailable(_type) // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    readonly property bool isBackBrighnessAvailable: KeypadRules.isBackBrightnessAvailable(_type) // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    readonly property bool isLedsBrighnessAvailable: KeypadRules.isLedsBrightnessAvailable(_type) // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    readonly property bool isEcumasterKeypad: KeypadRules.isEcumasterKeypad(_type) // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    readonly property bool isSerialChangeable: KeypadRules.isSerialChangeable(_type) // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    readonly property bool isCanIdChangeable: KeypadRules.isCanIdChangeable(_type) // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    readonly property bool isColorChangeable: KeypadRules.isColorChangeable(_type) // qmllint disable type
    readonly property bool isFullConfigAllowed: !isDash

    property color swatchColor: "white"

    readonly property alias tabsRepeater: tabStrip.repeater
    readonly property alias keypadTypeCombo: keypadTypeCombo
    readonly property alias buttonsSetBtn: buttonsSetBtn
    readonly property alias canIdField: canIdField
    readonly property alias keyPadSerial: keyPadSerial
    readonly property alias keypadSlaveEnableCheckbox: keypadSlaveEnableCheckbox
    readonly property alias keypadEnableCheckbox: keypadEnableCheckbox
    readonly property alias backlightBrigthnessSlider: backlightBrigthnessSlider
    readonly property alias ledsBrigthnessSlider: ledsBrigthnessSlider
    readonly property MyComboBox ecumasterColorCombo: colorCell.namedCombo
    readonly property BasicButton colorChangeBtn: colorCell.dialogButton
    readonly property Rectangle backColor: colorCell.swatch
    readonly property alias serialHelpBtn: serialHelpBtn
    readonly property alias useKeypadHelpBtn: useKeypadHelpBtn
    readonly property alias backlightRow: backlightRow
    readonly property alias ledsRow: ledsRow
    readonly property alias colorCell: colorCell

    readonly property real _s: AppStyle.pixelScale

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/keypad_white.svg"
    dialogTitle.text: "Настройки клавиатур и кейпадов"
    applyButtonRight.visible: isDash ? DevSettings.dash.hasChanges : DevSettings.pdm.hasChanges

    function _showColor() {
        swatchColor = Qt.rgba(Number(redField.value) / 255, Number(greenField.value) / 255,
                              Number(blueField.value) / 255, 1)
    }
    // The number in a hex field ("0x" and hexadecimal digits), or -1.
    function hexValue(field) {
        if (!field.acceptableInput)
            return -1
        var n = parseInt(field.text.substring(2), 16)
        return isNaN(n) ? -1 : n
    }
    function isHexAcceptable(field) {
        var n = hexValue(field)
        return n >= 0 && n <= field.intTo
    }

    // Loads the controls from the selected keypad. A Blink Marine keypad that
    // still carries the Velmo keypad's identity is given its own at once.
    function refreshDialog() {
        inited = false
        selectedKeypad = keypads[selectedKeypadIndex]
        if (isEcumasterKeypad && Number(serialField.value) === 0xFFFF && Number(canIdSetting.value) === 0x195) {
            serialField.edit(0x15)
            canIdSetting.edit(0x180)
        }
        _showColor()
        canIdField.text = KeypadRules.hexText(canIdSetting.value, 2)
        keyPadSerial.text = KeypadRules.hexText(serialField.value, 4)
        var brightness = Number(brightnessField.value)
        backlightBrigthnessSlider.value = brightness & 0x0F
        ledsBrigthnessSlider.value = (brightness >> 4) & 0x0F
        for (var i = 0; i < App.window.keypadTypeModel.count; ++i) {
            if (Number(App.window.keypadTypeModel.get(i).idd) === _type) {
                keypadTypeCombo.currentIndex = i
                break
            }
        }
        var code = Number(blueField.value)
        ecumasterColorCombo.currentIndex = (code >= 1 && code <= 9) ? code - 1 : 6
        keypadEnableCheckbox.checked = !!configureField.value
        keypadSlaveEnableCheckbox.checked = !!useField.value || keypadEnableCheckbox.checked
        inited = true
    }

    function selectKeypad(index) {
        selectedKeypadIndex = index
        refreshDialog()
    }

    // A model chosen from the catalogue: the keypad is neither used nor
    // configured and takes the model's identity and backlight colour.
    function changeModel(row) {
        if (!inited || row < 0 || row >= App.window.keypadTypeModel.count)
            return
        var entry = App.window.keypadTypeModel.get(row)
        inited = false
        usedBitsField.edit(0)
        keypadSlaveEnableCheckbox.checked = false
        keypadEnableCheckbox.checked = false
        typeField.edit(Number(entry.idd))
        canIdSetting.edit(Number(entry.defaultCanId))
        serialField.edit(Number(entry.defaultSerial))
        // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
        canIdField.text = KeypadRules.hexText(canIdSetting.value, 1) // qmllint disable type
        keyPadSerial.text = KeypadRules.hexText(serialField.value, 1)
        if (isEcumasterKeypad) {
            ecumasterColorCombo.currentIndex = 6
            blueField.edit(7)
        } else {
            setColor(3, 253, 181)
        }
        inited = true
        console.debug("keypadTypeCombo changed " + typeField.value)
    }

    function useToggled() {
        if (!inited)
            return
        var on = keypadSlaveEnableCheckbox.checked
        useField.edit(on ? 1 : 0)
        if (!on && isSlaveAvailable)
            keypadEnableCheckbox.checked = false
        if (isDash)
            keypadEnableCheckbox.checked = false
        else if (!isSlaveAvailable)
            keypadEnableCheckbox.checked = on
    }
    function configureToggled() {
        if (inited)
            configureField.edit(keypadEnableCheckbox.checked ? 1 : 0)
    }

    // A value typed within the field's limit is stored; any other text is not.
    function hexEntered(field, setting) {
        if (inited && field.enabled && isHexAcceptable(field))
            setting.edit(hexValue(field))
    }

    function backlightMoved(value) {
        if (inited)
            // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
            brightnessField.edit(KeypadRules.withBacklight(brightnessField.value, value)) // qmllint disable type
    }
    function indicationMoved(value) {
        if (inited)
            // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
            brightnessField.edit(KeypadRules.withIndication(brightnessField.value, value)) // qmllint disable type
    }

    // Only while the list is shown: a Blink Marine keypad that is configured.
    function namedColorChosen(row) {
        if (inited && colorCell.enabled && isEcumasterKeypad && keypadEnableCheckbox.checked)
            blueField.edit(row + 1)
    }
    function setColor(red, green, blue) {
        redField.edit(red)
        greenField.edit(green)
        blueField.edit(blue)
        _showColor()
    }
    // What the colour dialog hands back on acceptance.
    function colorChosen(color) {
        setColor(KeypadRules.colorByte(color.r), KeypadRules.colorByte(color.g), KeypadRules.colorByte(color.b))
    }
    function openColorDialog() {
        var dialog = colorDialogComponent.createObject(page, { color: swatchColor, currentColor: swatchColor })
        dialog.accepted.connect(function() { page.colorChosen(dialog.color) })
        dialog.open()
        return dialog
    }

    function isCanControlLeds() {
        return !!configureField.value || isSlaveAvailable
    }
    function openButtonsPage() {
        var props = {
            keypads: keypads,
            keypadIndex: selectedKeypadIndex,
            isDash: isDash,
            isCanControlLeds: isCanControlLeds()
        }
        // A keypad here is a PdmKeypadConfig or a VelmoKeypad: the lint knows only their common base QObject.
        console.debug("isCanControlLeds", props.isCanControlLeds, "keypadConfigBits", selectedKeypad.keypadConfigBits, // qmllint disable type
                      "isSlaveAvailable", isSlaveAvailable)
        var stack = _stack()
        if (stack)
            return stack.push(stack.keypadButtonsSettingsDialog, props)
        return ScreenOpener.open("KeypadButtonsSettingsDialog", App.window, props, page)
    }

    function showHelp(text, timeout) {
        return ScreenOpener.open("InfoDialog", App.window, { infoMessageText: text, busyTimeout: timeout,
                                     ignoreHideBusy: true, isAllUppercase: false }, page)
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() {
            if (page.parentDev === VelmoEnums.Device_Rokta)
                App.kernel.applyNewPdmSettings()
            else
                App.kernel.applyNewVelmoSettings()
        }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { page.refreshDialog() }
    }

    Component.onCompleted: {
        backgroundItem.color = "#F4F5F7"
        refreshDialog()
    }

    RegularExpressionValidator {
        id: hexValidator
        regularExpression: /^0x[0-9A-Fa-f]{1,8}$/
    }

    Component {
        id: colorDialogComponent
        Platform.ColorDialog { title: "Please choose a color" }
    }

    // What the page edits of the selected keypad; every edit marks the
    // device's keypads changed.
    SettingField { id: typeField; target: page.selectedKeypad; property: "keypadType" }
    SettingField { id: canIdSetting; target: page.selectedKeypad; property: "canId" }
    SettingField { id: serialField; target: page.selectedKeypad; property: "keypadSerial" }
    SettingField { id: brightnessField; target: page.selectedKeypad; property: "ledsAndWs2812bBrightness" }
    SettingField { id: redField; target: page.selectedKeypad; property: "redColor" }
    SettingField { id: greenField; target: page.selectedKeypad; property: "greenColor" }
    SettingField { id: blueField; target: page.selectedKeypad; property: "blueColor" }
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    SettingField { id: useField; target: page.selectedKeypad; property: "keypadConfigBits"; mask: KeypadRules.UseBit } // qmllint disable type
    // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
    SettingField { id: configureField; target: page.selectedKeypad; property: "keypadConfigBits"; mask: KeypadRules.ConfigureBit } // qmllint disable type
    SettingField {
        id: usedBitsField
        target: page.selectedKeypad
        property: "keypadConfigBits"
        // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
        mask: KeypadRules.UseBit | KeypadRules.ConfigureBit // qmllint disable type
    }

    // Both help buttons pulse whenever the model shown changes.
    SequentialAnimation {
        id: pulse
        NumberAnimation { target: serialHelpBtn; property: "scale"; from: 1; to: 1.4; duration: 600; easing.type: Easing.InExpo }
        NumberAnimation { target: serialHelpBtn; property: "scale"; from: 1.4; to: 1; duration: 700; easing.type: Easing.OutBounce }
    }

    KeypadTabStrip {
        id: tabStrip
        parent: page.backgroundItem
        width: parent.width
        height: 0.07 * parent.width
        keypads: page.keypads
        count: page.maxKeypads
        selectedIndex: page.selectedKeypadIndex
        onChosen: (index) => page.selectKeypad(index)
    }

    Column {
        id: grid
        parent: page.backgroundItem
        anchors.top: tabStrip.bottom
        anchors.topMargin: 20 * page._s
        width: parent.width
        readonly property real cellWidth: width / 3
        readonly property real rowHeight: AppStyle.basicRowHeight * 1.3

        KeypadRow {
            width: grid.width
            height: grid.rowHeight
            cellWidth: grid.cellWidth
            title: "Модель кейпада"
            MyComboBox {
                id: keypadTypeCombo
                x: grid.cellWidth
                width: grid.cellWidth
                anchors.verticalCenter: parent.verticalCenter
                model: App.window.keypadTypeModel
                textRole: "text"
                uppercase: false
                onActivated: (index) => page.changeModel(index)
                onCurrentIndexChanged: pulse.restart()
            }
            BasicButton {
                id: buttonsSetBtn
                x: 2 * grid.cellWidth + 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                text: "кнопки"
                color: "#2385b2"
                icon.source: "qrc:/VELMO/images/icons/settings/keypad_white.svg"
                enabled: keypadSlaveEnableCheckbox.checked
                onClicked: page.openButtonsPage()
            }
        }
        KeypadRow {
            width: grid.width
            height: grid.rowHeight
            cellWidth: grid.cellWidth
            title: "CAN ID (hex)"
            titleOpacity: canIdField.enabled ? 1 : 0.5
            MyTextField {
                id: canIdField
                readonly property int intTo: 0x7FF
                x: grid.cellWidth
                width: grid.cellWidth
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: "HEX"
                validator: hexValidator
                color: page.isHexAcceptable(canIdField) ? "black" : "red"
                enabled: page.isCanIdChangeable
                onTextChanged: page.hexEntered(canIdField, canIdSetting)
            }
            CheckBoxLumo {
                id: keypadSlaveEnableCheckbox
                x: 2 * grid.cellWidth + 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                text: page.isDash ? "Использовать\nно без настройки"
                                  : (page.isSlaveAvailable && !keypadEnableCheckbox.checked
                                     ? "Использовать\nно без настройки" : "Использовать")
                onCheckedChanged: page.useToggled()
            }
            BasicButton {
                id: useKeypadHelpBtn
                anchors.left: keypadSlaveEnableCheckbox.right
                anchors.leftMargin: 35 * page._s
                anchors.verticalCenter: parent.verticalCenter
                width: AppStyle.comboHeight
                height: width
                color: "#333"
                icon.source: "qrc:/VELMO/images/icons/information.svg"
                scale: serialHelpBtn.scale
                onClicked: page.showHelp(KeypadHelp.useText, 120000)
            }
        }
        KeypadRow {
            id: serialRow
            width: grid.width
            height: grid.rowHeight
            cellWidth: grid.cellWidth
            title: "Кейпад ID (HEX)"
            titleOpacity: keyPadSerial.enabled ? 1 : 0.5
            BasicButton {
                id: serialHelpBtn
                x: serialRow.label.width - serialRow.label.contentWidth - 35 * page._s - width
                anchors.verticalCenter: parent.verticalCenter
                width: AppStyle.comboHeight
                height: width
                color: "#333"
                icon.source: "qrc:/VELMO/images/icons/information.svg"
                onClicked: page.showHelp(KeypadHelp.serialText, 60000)
            }
            MyTextField {
                id: keyPadSerial
                readonly property int intTo: 0xFFFF
                x: grid.cellWidth
                width: grid.cellWidth
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: "HEX"
                validator: hexValidator
                color: page.isHexAcceptable(keyPadSerial) ? "black" : "red"
                enabled: page.isSerialChangeable
                onTextChanged: page.hexEntered(keyPadSerial, serialField)
            }
            CheckBoxLumo {
                id: keypadEnableCheckbox
                x: 2 * grid.cellWidth + 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                text: "Настроить этот кейпад"
                enabled: keypadSlaveEnableCheckbox.checked
                visible: enabled && page.isFullConfigAllowed && page.isSlaveAvailable
                onCheckedChanged: page.configureToggled()
            }
        }
        KeypadRow {
            id: backlightRow
            width: grid.width
            height: grid.rowHeight
            cellWidth: grid.cellWidth
            title: "Яркость подсветки"
            visible: keypadEnableCheckbox.checked && page.isBackBrighnessAvailable
            MySlider {
                id: backlightBrigthnessSlider
                x: grid.cellWidth
                width: grid.cellWidth
                height: parent.height
                stepSize: 1
                minimumValue: 0
                // Qt 6.4's lint reads the script library KeypadRules here as a type namespace without members.
                maximumValue: KeypadRules.backlightMaximum(page._type) // qmllint disable type
                onValueChanged: page.backlightMoved(value)
            }
            KeypadColorCell {
                id: colorCell
                x: 2 * grid.cellWidth + 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                enabled: page.isColorChangeable
                named: page.isEcumasterKeypad
                swatchColor: page.swatchColor
                comboWidth: grid.cellWidth * 0.5
                onNamedChosen: (row) => page.namedColorChosen(row)
                onDialogWanted: page.openColorDialog()
            }
        }
        KeypadRow {
            id: ledsRow
            width: grid.width
            height: grid.rowHeight
            cellWidth: grid.cellWidth
            title: "Яркость индикации"
            visible: keypadEnableCheckbox.checked && page.isLedsBrighnessAvailable
            MySlider {
                id: ledsBrigthnessSlider
                x: grid.cellWidth
                width: grid.cellWidth
                height: parent.height
                stepSize: 1
                minimumValue: 1
                maximumValue: 13
                onValueChanged: page.indicationMoved(value)
            }
        }
    }
}
