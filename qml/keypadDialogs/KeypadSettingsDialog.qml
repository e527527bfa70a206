pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.platform as Platform
import VELMO
import "../utils/keypadRules.js" as KeypadRules

// The page reaches the window, its kernel and its helpers through App.

// The CAN keypads of one device, one tab per keypad slot: model, CAN ID and
// keypad ID, use and configuration, brightness and backlight colour. Every
// edit goes straight into the keypad object and raises the device's keypads
// flag; "Применить" sends the settings. The "кнопки" button opens the
// buttons page of the selected keypad.
//
// Pushed as App.settingsStack.keypadSettinsDialog; the dash passes
// parentDev = Device_Velmo7.
BasicDialog {
    id: page

    // The keypad lists and their fields are types of the settings model that
    // Qt 6.4's lint does not resolve through list properties.
    // Qt 6.4's lint has no type for the C++ list QList<VelmoKeypad*> (keypads); nor, then, the members of the items they hold.
    // qmllint disable type

    property int parentDev: VelmoEnums.Device_Rokta
    readonly property bool isDash: parentDev === VelmoEnums.Device_Velmo7
    readonly property var keypads: isDash ? DevSettings.dash.extra.keypads : DevSettings.pdm.keypads
    readonly property int maxKeypads: isDash ? 2 : 4
    property int selectedKeypadIndex: 0
    property QtObject selectedKeypad: null
    property bool inited: false

    readonly property int _type: selectedKeypad ? Number(selectedKeypad.keypadType) : 0
    readonly property bool isVelmoKeypads: KeypadRules.isVelmoKeypad(_type)
    readonly property bool isSlaveAvailable: KeypadRules.isSlaveAvailable(_type)
    readonly property bool isBackBrighnessAvailable: KeypadRules.isBackBrightnessAvailable(_type)
    readonly property bool isLedsBrighnessAvailable: KeypadRules.isLedsBrightnessAvailable(_type)
    readonly property bool isEcumasterKeypad: KeypadRules.isEcumasterKeypad(_type)
    readonly property bool isSerialChangeable: KeypadRules.isSerialChangeable(_type)
    readonly property bool isCanIdChangeable: KeypadRules.isCanIdChangeable(_type)
    readonly property bool isColorChangeable: KeypadRules.isColorChangeable(_type)
    readonly property bool isFullConfigAllowed: !isDash

    property color swatchColor: "white"

    readonly property string serialHelpText: "\nДля кейпадов Velmo:\n0xFFFF если кейпад один.\n"
        + "Eсли кейпадов несколько,\nнужно указать серийник кейпада\n\n"
        + "В случае использования пары Blink Marine или Grayhill,\nдля второго кейпад нужно изменить Keypad ID\n\n"
        + "Стандартный Keypad ID Ecumaster: 0x15\n\n"
        + "Для кейпадов GrayGill CANOpen Keypad ID:\nDefault 0xA\nMotec 0xA\nHaltech 0xC"
    readonly property string useHelpText: "\nНАСТРОЙКА ЛЮБОГО КЕЙПАДА ДОЛЖНА ПРОИСХОДИТЬ ТОЛЬКО В ОДНОМ УСТРОЙСТВЕ, например в Velmo, Rokta, ECU...\n\n"
        + "Но некоторые модели кейпадов позволяют после настройки использовать его с разных устройст, т.е. считывать кнопки и зажигать лампы над этими кнопками.\n"
        + "Например, первую кнопку можно настроить в Rokta, вторую кнопку настроить в Velmo, третью кнопку настроить во втором Rokta, а также лампочки кнопок тоже можно выборочно влючать с разных устройств, без конфликтов между собой.\n\n"
        + "Кейпады которые МОГУТ работать одновременно с несколькими устройствами:\nVelmo 1x7\nVelmo 1x8\nGrayHill-J1939\n\n"
        + "ПРОЧИЕ КЕЙПАДЫ, могут работать только с одним устройством, если настроить такой кейпад одновременно например в двух Rokta, то будет конфликт, т.е первый Rokta будет тушить лампы, которые зажег второй Rokta и наоборот.\n"
        + "В таком случае, необходимо настроить кейпад только в одном устройстве и самостоятельно принимать и передавать данные через шину CAN в другое устройство\n"

    readonly property alias tabsRepeater: tabs
    readonly property alias keypadTypeCombo: keypadTypeCombo
    readonly property alias buttonsSetBtn: buttonsSetBtn
    readonly property alias canIdField: canIdField
    readonly property alias keyPadSerial: keyPadSerial
    readonly property alias keypadSlaveEnableCheckbox: keypadSlaveEnableCheckbox
    readonly property alias keypadEnableCheckbox: keypadEnableCheckbox
    readonly property alias backlightBrigthnessSlider: backlightBrigthnessSlider
    readonly property alias ledsBrigthnessSlider: ledsBrigthnessSlider
    readonly property alias ecumasterColorCombo: ecumasterColorCombo
    readonly property alias colorChangeBtn: colorChangeBtn
    readonly property alias backColor: backColor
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

    function markHasChanges() {
        if (isDash)
            DevSettings.dash.extra.keypadsHasChanges = true
        else
            DevSettings.pdm.keypadsHasChanges = true
    }

    function _showColor() {
        swatchColor = Qt.rgba(Number(selectedKeypad.redColor) / 255, Number(selectedKeypad.greenColor) / 255,
                              Number(selectedKeypad.blueColor) / 255, 1)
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

    function refreshDialog() {
        inited = false
        selectedKeypad = keypads[selectedKeypadIndex]
        var pad = selectedKeypad
        if (isEcumasterKeypad && Number(pad.keypadSerial) === 0xFFFF && Number(pad.canId) === 0x195) {
            pad.keypadSerial = 0x15
            pad.canId = 0x180
            markHasChanges()
        }
        _showColor()
        canIdField.text = KeypadRules.hexText(pad.canId, 2)
        keyPadSerial.text = KeypadRules.hexText(pad.keypadSerial, 4)
        var brightness = Number(pad.ledsAndWs2812bBrightness)
        backlightBrigthnessSlider.value = brightness & 0x0F
        ledsBrigthnessSlider.value = (brightness >> 4) & 0x0F
        for (var i = 0; i < keypadTypeModel.count; ++i) {
            if (Number(keypadTypeModel.get(i).idd) === _type) {
                keypadTypeCombo.currentIndex = i
                break
            }
        }
        var code = Number(pad.blueColor)
        ecumasterColorCombo.currentIndex = (code >= 1 && code <= 9) ? code - 1 : 6
        var bits = Number(pad.keypadConfigBits)
        keypadEnableCheckbox.checked = (bits & KeypadRules.ConfigureBit) !== 0
        keypadSlaveEnableCheckbox.checked = (bits & KeypadRules.UseBit) !== 0 || keypadEnableCheckbox.checked
        inited = true
    }

    function selectKeypad(index) {
        selectedKeypadIndex = index
        refreshDialog()
    }

    function changeModel(row) {
        if (!inited || row < 0 || row >= App.window.keypadTypeModel.count)
            return
        var entry = App.window.keypadTypeModel.get(row)
        var pad = selectedKeypad
        inited = false
        pad.keypadConfigBits = Number(pad.keypadConfigBits) & ~(KeypadRules.ConfigureBit | KeypadRules.UseBit)
        keypadSlaveEnableCheckbox.checked = false
        keypadEnableCheckbox.checked = false
        pad.keypadType = Number(entry.idd)
        pad.canId = Number(entry.defaultCanId)
        pad.keypadSerial = Number(entry.defaultSerial)
        canIdField.text = KeypadRules.hexText(pad.canId, 1)
        keyPadSerial.text = KeypadRules.hexText(pad.keypadSerial, 1)
        if (isEcumasterKeypad) {
            ecumasterColorCombo.currentIndex = 6
            pad.blueColor = 7
        } else {
            pad.redColor = 3
            pad.greenColor = 253
            pad.blueColor = 181
        }
        _showColor()
        inited = true
        markHasChanges()
        console.debug("keypadTypeCombo changed " + pad.keypadType)
    }

    function useToggled() {
        if (!inited)
            return
        var pad = selectedKeypad
        if (keypadSlaveEnableCheckbox.checked) {
            pad.keypadConfigBits = Number(pad.keypadConfigBits) | KeypadRules.UseBit
        } else {
            pad.keypadConfigBits = Number(pad.keypadConfigBits) & ~KeypadRules.UseBit
            if (isSlaveAvailable)
                keypadEnableCheckbox.checked = false
        }
        if (isDash)
            keypadEnableCheckbox.checked = false
        else if (!isSlaveAvailable)
            keypadEnableCheckbox.checked = keypadSlaveEnableCheckbox.checked
        markHasChanges()
    }
    function configureToggled() {
        if (!inited)
            return
        var pad = selectedKeypad
        if (keypadEnableCheckbox.checked)
            pad.keypadConfigBits = Number(pad.keypadConfigBits) | KeypadRules.ConfigureBit
        else
            pad.keypadConfigBits = Number(pad.keypadConfigBits) & ~KeypadRules.ConfigureBit
        markHasChanges()
    }

    // A value typed within the field's limit is stored; any other text is not.
    function hexEntered(field, propertyName) {
        if (!inited || !field.enabled || !isHexAcceptable(field))
            return
        var n = hexValue(field)
        if (Number(selectedKeypad[propertyName]) === n)
            return
        selectedKeypad[propertyName] = n
        markHasChanges()
    }

    function backlightMoved(value) {
        if (!inited)
            return
        selectedKeypad.ledsAndWs2812bBrightness = KeypadRules.withBacklight(selectedKeypad.ledsAndWs2812bBrightness, value)
        markHasChanges()
    }
    function indicationMoved(value) {
        if (!inited)
            return
        selectedKeypad.ledsAndWs2812bBrightness = KeypadRules.withIndication(selectedKeypad.ledsAndWs2812bBrightness, value)
        markHasChanges()
    }

    // Only while the list is shown: a Blink Marine keypad that is configured.
    function namedColorChosen(row) {
        if (!inited || !colorCell.enabled || !isEcumasterKeypad || !keypadEnableCheckbox.checked)
            return
        selectedKeypad.blueColor = row + 1
        markHasChanges()
    }
    // What the colour dialog hands back on acceptance.
    function colorChosen(color) {
        selectedKeypad.redColor = KeypadRules.colorByte(color.r)
        selectedKeypad.greenColor = KeypadRules.colorByte(color.g)
        selectedKeypad.blueColor = KeypadRules.colorByte(color.b)
        _showColor()
        markHasChanges()
    }
    function openColorDialog() {
        var dialog = colorDialogComponent.createObject(page, { color: swatchColor, currentColor: swatchColor })
        dialog.accepted.connect(function() { page.colorChosen(dialog.color) })
        dialog.open()
        return dialog
    }

    function isCanControlLeds() {
        return (Number(selectedKeypad.keypadConfigBits) & KeypadRules.ConfigureBit) !== 0 || isSlaveAvailable
    }
    function openButtonsPage() {
        var props = {
            keypads: keypads,
            keypadIndex: selectedKeypadIndex,
            isDash: isDash,
            isCanControlLeds: isCanControlLeds()
        }
        console.debug("isCanControlLeds", props.isCanControlLeds, "keypadConfigBits", selectedKeypad.keypadConfigBits,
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

    ListModel {
        id: ecumasterColors
        ListElement { text: "Красный" }
        ListElement { text: "Зеленый" }
        ListElement { text: "Синий" }
        ListElement { text: "Желтый" }
        ListElement { text: "Голубой" }
        ListElement { text: "Фиолетовый" }
        ListElement { text: "Белый" }
        ListElement { text: "Янтарь" }
        ListElement { text: "Желтый / Зеленый" }
    }

    // Both help buttons pulse whenever the model shown changes.
    SequentialAnimation {
        id: pulse
        NumberAnimation { target: serialHelpBtn; property: "scale"; from: 1; to: 1.4; duration: 600; easing.type: Easing.InExpo }
        NumberAnimation { target: serialHelpBtn; property: "scale"; from: 1.4; to: 1; duration: 700; easing.type: Easing.OutBounce }
    }

    Row {
        id: tabStrip
        parent: page.backgroundItem
        width: parent.width
        height: 0.07 * parent.width
        Repeater {
            id: tabs
            model: page.maxKeypads
            delegate: Rectangle {
                id: tab
                required property int index
                readonly property QtObject pad: page.keypads[index]
                readonly property string subtitle: KeypadRules.useText(pad ? pad.keypadConfigBits : 0)
                readonly property bool selected: page.selectedKeypadIndex === index
                width: tabStrip.width / page.maxKeypads
                height: tabStrip.height
                color: selected ? "#F4F5F7" : "#ebebeb"
                Rectangle {
                    // faint shadow next to the selected tab
                    visible: !tab.selected
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 1
                    border.color: "#14000000"
                }
                Column {
                    anchors.centerIn: parent
                    BasicLabel {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Кейпад " + (tab.index + 1)
                    }
                    BasicLabel {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.subtitle
                        color: "#67AA43"
                        font.pixelSize: 0.7 * AppStyle.basicFontSize
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.selectKeypad(tab.index)
                }
            }
        }
    }

    Column {
        id: grid
        parent: page.backgroundItem
        anchors.top: tabStrip.bottom
        anchors.topMargin: 20 * page._s
        width: parent.width
        readonly property real cellWidth: width / 3
        readonly property real rowHeight: AppStyle.basicRowHeight * 1.3

        Item {
            width: grid.width
            height: grid.rowHeight
            BasicLabel {
                width: grid.cellWidth - 20 * page._s
                height: parent.height
                horizontalAlignment: Text.AlignRight
                text: "Модель кейпада"
            }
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
        Item {
            width: grid.width
            height: grid.rowHeight
            BasicLabel {
                width: grid.cellWidth - 20 * page._s
                height: parent.height
                horizontalAlignment: Text.AlignRight
                text: "CAN ID (hex)"
                opacity: canIdField.enabled ? 1 : 0.5
            }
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
                onTextChanged: page.hexEntered(canIdField, "canId")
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
                onClicked: page.showHelp(page.useHelpText, 120000)
            }
        }
        Item {
            width: grid.width
            height: grid.rowHeight
            BasicLabel {
                id: serialLabel
                width: grid.cellWidth - 20 * page._s
                height: parent.height
                horizontalAlignment: Text.AlignRight
                text: "Кейпад ID (HEX)"
                opacity: keyPadSerial.enabled ? 1 : 0.5
            }
            BasicButton {
                id: serialHelpBtn
                x: serialLabel.width - serialLabel.contentWidth - 35 * page._s - width
                anchors.verticalCenter: parent.verticalCenter
                width: AppStyle.comboHeight
                height: width
                color: "#333"
                icon.source: "qrc:/VELMO/images/icons/information.svg"
                onClicked: page.showHelp(page.serialHelpText, 60000)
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
                onTextChanged: page.hexEntered(keyPadSerial, "keypadSerial")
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
        Item {
            id: backlightRow
            width: grid.width
            height: grid.rowHeight
            visible: keypadEnableCheckbox.checked && page.isBackBrighnessAvailable
            BasicLabel {
                width: grid.cellWidth - 20 * page._s
                height: parent.height
                horizontalAlignment: Text.AlignRight
                text: "Яркость подсветки"
            }
            MySlider {
                id: backlightBrigthnessSlider
                x: grid.cellWidth
                width: grid.cellWidth
                height: parent.height
                stepSize: 1
                minimumValue: 0
                maximumValue: KeypadRules.backlightMaximum(page._type)
                onValueChanged: page.backlightMoved(value)
            }
            Row {
                id: colorCell
                x: 2 * grid.cellWidth + 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10 * page._s
                enabled: page.isColorChangeable
                BasicLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "цвет подсветки"
                    opacity: colorCell.enabled ? 1 : 0.5
                }
                MyComboBox {
                    id: ecumasterColorCombo
                    width: grid.cellWidth * 0.5
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.isEcumasterKeypad
                    model: ecumasterColors
                    textRole: "text"
                    onActivated: (index) => page.namedColorChosen(index)
                }
                BasicButton {
                    id: colorChangeBtn
                    width: AppStyle.comboHeight
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !page.isEcumasterKeypad
                    color: "#2385b2"
                    icon.source: "qrc:/VELMO/images/icons/settings/settings_white.svg"
                    onClicked: page.openColorDialog()
                }
                Rectangle {
                    id: backColor
                    width: AppStyle.comboHeight
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !page.isEcumasterKeypad
                    color: page.swatchColor
                    border.width: 1
                    border.color: "darkGray"
                    opacity: colorCell.enabled ? 1 : 0.5
                }
            }
        }
        Item {
            id: ledsRow
            width: grid.width
            height: grid.rowHeight
            visible: keypadEnableCheckbox.checked && page.isLedsBrighnessAvailable
            BasicLabel {
                width: grid.cellWidth - 20 * page._s
                height: parent.height
                horizontalAlignment: Text.AlignRight
                text: "Яркость индикации"
            }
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
