pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../utils/keypadRules.js" as KeypadRules
import "../utils/logicTexts.js" as LogicTexts

// The page reaches the window, its kernel and its helpers through App.

// The buttons of one CAN keypad: each button's name, and for each of its
// three LEDs the condition that lights it. Conditions of a power-module
// keypad are edited in the condition editor, which links them into the
// keypad itself; a removal only clears the LED's active bit (the slot is
// freed by the next apply). Edits stay in the keypad object, its section
// marked changed, until "Применить".
//
// Pushed as App.settingsStack.keypadButtonsSettingsDialog with keypads,
// keypadIndex, isDash and isCanControlLeds.
BasicDialog {
    id: page

    // Qt 6.4's lint has no type for the C++ list QList<PdmKeypadConfig*> (keypads).
    property var keypads: DevSettings.pdm.keypads // qmllint disable type
    property bool isDash: false
    property bool isCanControlLeds: true
    property int keypadIndex: 0
    readonly property QtObject keypadSettings: keypads && keypadIndex < keypads.length ? keypads[keypadIndex] : null
    property bool inited: false

    readonly property var colors: ["green", "blue", "red"]
    readonly property string cannotControlLedsText:
        "Только кейпады Velmo и Grayhill_J1939 поддерживают управление индикаторами с разных устройств.\n\n"
        + "Текущим кейпадом нужно управлять из мастер пдм, где стоит галочка 'Настроить этот кейпад'"
        + (isDash ? "\n\nПриборная панель не может быть мастер устройством, только PDM" : "")

    readonly property alias buttonsList: list
    readonly property alias buttonsModel: buttonsModel
    readonly property real _s: AppStyle.pixelScale

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/button_white.svg"
    dialogTitle.text: "Кнопки, здесь можно здать условия работы ламп"
    applyButtonRight.visible: isDash ? DevSettings.dash.hasChanges : DevSettings.pdm.hasChanges

    function showCannotControlLedsMessage() {
        App.window.createDialog({ dialogTitle: "Внимание", dialogText: cannotControlLedsText })
    }

    function updateAll() {
        inited = false
        buttonsModel.clear()
        // A keypad here is a PdmKeypadConfig or a VelmoKeypad: the lint knows only their common base QObject.
        var count = keypadSettings ? KeypadRules.buttonsCount(Number(keypadSettings.keypadType)) : 0 // qmllint disable type
        for (var i = 0; i < count; ++i)
            buttonsModel.append({ btnBitMask: 1 << i })
        inited = true
    }

    // The colour's active-bit word and id list of the keypad.
    function activeBitsName(color) { return color + "FunctionsActiveBits" }
    function idListName(color) { return "led" + color.charAt(0).toUpperCase() + color.substring(1) + "Function" }
    function isLinked(color, btnIndex) {
        return keypadSettings !== null && ((Number(keypadSettings[activeBitsName(color)]) >>> btnIndex) & 1) === 1
    }
    function linkedId(color, btnIndex) {
        var ids = keypadSettings ? keypadSettings[idListName(color)] : []
        return btnIndex < ids.length ? Number(ids[btnIndex]) : 0
    }

    // The text of a LED's condition: power-module keypads describe the
    // slot in the power module's pool, dash keypads in the dash's own pool.
    function ledDescription(color, btnIndex) {
        if (!isLinked(color, btnIndex))
            return "Не назначено"
        var id = linkedId(color, btnIndex)
        if (!isDash)
            return App.window.getPdmFunctionDescription(id)
        var f = LogicTexts.entryAt(DevSettings.dash.extra.functions, id)
        return f === undefined ? LogicTexts.MissingName : LogicTexts.describeSlot(f, DevSettings.pdm, App.kernel)
    }

    function showInternalFunctionDialog(color, btnIndex) {
        if (!isCanControlLeds) {
            showCannotControlLedsMessage()
            return null
        }
        if (isDash) {
            App.window.createDialog({ dialogTitle: "Внимание", dialogText: "В разработке" })
            return null
        }
        return ScreenOpener.open("InternalFunctionSettingsDialog", App.window, {
            thisFunctionId: linkedId(color, btnIndex),
            isAddNew: !isLinked(color, btnIndex),
            parentKeypad: keypadIndex,
            parentKeypadButtonIndex: btnIndex,
            parentKeypadButtonColor: color,
            functionParent: VelmoEnums.FunctionParent_PdmKeypad
        }, page)
    }

    // The keypad's owner frees the LED (both the keypads and the logic
    // functions are marked: the slot leaves with the next apply).
    function removeCondition(color, btnIndex) {
        var owner = isDash ? DevSettings.dash.extra : DevSettings.pdm
        // The owner is PdmSettings or VelmoExtraSettings: the lint knows only their common base QObject.
        owner.releaseKeypadLed(keypadIndex, color, btnIndex) // qmllint disable type
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() {
            if (page.isDash)
                App.kernel.applyNewVelmoSettings()
            else
                App.kernel.applyNewPdmSettings()
        }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { page.updateAll() }
    }

    Component.onCompleted: {
        backgroundItem.color = "#F4F5F7"
        updateAll()
    }

    ListModel { id: buttonsModel }

    ListView {
        id: list
        parent: page.backgroundItem
        anchors.fill: parent
        clip: true
        cacheBuffer: 150 * AppStyle.basicRowHeight
        model: buttonsModel

        delegate: Rectangle {
            id: row
            required property int index
            required property int btnBitMask
            readonly property alias nameField: nameField
            readonly property alias ledLines: ledLines

            width: list.width
            height: 3 * AppStyle.basicRowHeight
            color: "transparent"
            border.width: 1
            border.color: "lightGray"

            Column {
                id: titleColumn
                width: row.width * 0.3
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10 * page._s
                BasicLabel {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Кнопка #" + (row.index + 1)
                }
                ListNameField {
                    id: nameField
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: titleColumn.width * 0.8
                    target: page.keypadSettings
                    listName: "buttonsNames"
                    entry: row.index
                    active: page.inited
                    placeholderText: "название кнопки"
                    onStored: (name) => console.debug("onTextChanged " + name)
                }
            }

            Column {
                x: titleColumn.width
                width: row.width - x
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    id: ledLines
                    model: page.colors
                    delegate: Row {
                        id: line
                        required property string modelData
                        readonly property string ledColor: modelData
                        readonly property bool linked: page.keypadSettings !== null
                                                      && (Number(page.keypadSettings[page.activeBitsName(ledColor)]) & row.btnBitMask) !== 0
                        readonly property alias editButton: editBtn
                        readonly property alias deleteButton: deleteBtn
                        readonly property alias description: description
                        height: AppStyle.basicRowHeight
                        spacing: 10 * page._s
                        BasicLabel {
                            width: 200 * page._s
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: line.ledColor === "green" ? "Зеленая лампа"
                                  : (line.ledColor === "blue" ? "Синяя лампа" : "Красная лампа")
                        }
                        Rectangle {
                            width: 0.4 * AppStyle.basicRowHeight
                            height: width
                            radius: width / 2
                            anchors.verticalCenter: parent.verticalCenter
                            color: line.ledColor
                            opacity: 0.5
                        }
                        BasicButton {
                            id: editBtn
                            width: AppStyle.comboHeight
                            height: width
                            anchors.verticalCenter: parent.verticalCenter
                            color: page.isCanControlLeds ? "#2385b2" : "#999"
                            icon.source: "qrc:/VELMO/images/icons/settings/settings_white.svg"
                            onClicked: page.showInternalFunctionDialog(line.ledColor, row.index)
                        }
                        BasicButton {
                            id: deleteBtn
                            width: AppStyle.comboHeight
                            height: width
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: line.linked
                            color: "#E24147"
                            icon.source: "qrc:/VELMO/images/icons/delete.svg"
                            onClicked: page.removeCondition(line.ledColor, row.index)
                        }
                        BasicLabel {
                            id: description
                            width: line.parent.width - x - 20 * page._s
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            textFormat: Text.PlainText
                            font.pixelSize: 23 * page._s
                            // Follows the keypad's bits and ids and the described slot.
                            text: line.linked ? page.ledDescription(line.ledColor, row.index) : "Не назначено"
                        }
                    }
                }
            }
        }
    }
}
