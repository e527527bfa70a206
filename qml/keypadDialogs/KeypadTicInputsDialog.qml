pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// Mode and name of each of the 20 additional inputs of one power-module
// keypad. Edits go straight into DevSettings.pdm.keypads[keypadIndex] and
// raise the keypads flag; "Применить" sends them with the rest of the power
// module's settings. A new configuration from the device closes the page.
//
// Pushed as App.settingsStack.keypadTicInputsDialog with keypadIndex.
BasicDialog {
    id: page

    // The keypad list and its fields are types of the settings model that
    // Qt 6.4's lint does not resolve through list properties.
    // qmllint disable type

    property var keypadSettings: DevSettings.pdm.keypads
    property int keypadIndex: 0
    readonly property QtObject keypad: keypadSettings && keypadIndex < keypadSettings.length
                                       ? keypadSettings[keypadIndex] : null
    property bool inited: false
    readonly property int inputsCount: 20
    readonly property var modeColors: ["#717171", "#83221d", "#2385b2"]

    readonly property alias inputsModel: inputsModel
    readonly property alias inputsList: list
    readonly property real _s: AppStyle.pixelScale

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/button_white.svg"
    dialogTitle.text: "Настройка дополнительных входов кейпад"
    applyButtonRight.visible: DevSettings.pdm.hasChanges

    function markHasChanges() { DevSettings.pdm.keypadsHasChanges = true }

    function modesModelOf(row) {
        return row < 10 ? inputs0_9_Model : (row < 16 ? inputs10_15_Model : inputs16_19_Model)
    }

    function updateAll() {
        inited = false
        inputsModel.clear()
        var names = keypad ? keypad.doz124InputsNames : []
        for (var i = 0; i < inputsCount; ++i)
            inputsModel.append({ title: "       Вход #" + (i + 1), inputName: i < names.length ? String(names[i]) : "" })
        inited = true
    }

    // Stores a mode chosen by the user; the entry already stored writes nothing.
    function modeChosen(row, value) {
        if (!inited || !keypad)
            return
        var modes = keypad.doz124InputsConfig
        if (Number(modes[row]) === value)
            return
        var list = []
        for (var i = 0; i < modes.length; ++i)
            list.push(Number(modes[i]))
        list[row] = value
        keypad.doz124InputsConfig = list
        markHasChanges()
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() { App.kernel.applyNewPdmSettings() }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { page.destroyBasicDialog() }
    }

    Component.onCompleted: {
        backgroundItem.color = "#F4F5F7"
        updateAll()
    }

    ListModel { id: inputsModel }
    ListModel {
        id: inputs0_9_Model
        ListElement { text: "не используется"; newConfig: 0 }
        ListElement { text: "Подтяжка к питанию"; newConfig: 4 }
        ListElement { text: "Подтяжка к 0 В"; newConfig: 1 }
    }
    ListModel {
        id: inputs10_15_Model
        ListElement { text: "не используется"; newConfig: 0 }
        ListElement { text: "Подтяжка к питанию"; newConfig: 4 }
    }
    ListModel {
        id: inputs16_19_Model
        ListElement { text: "не используется"; newConfig: 0 }
        ListElement { text: "Подтяжка к питанию"; newConfig: 4 }
        ListElement { text: "Аналоговый вход"; newConfig: 2 }
    }

    ListView {
        id: list
        parent: page.backgroundItem
        anchors.fill: parent
        clip: true
        cacheBuffer: 20 * AppStyle.basicRowHeight
        model: inputsModel

        delegate: Rectangle {
            id: row
            required property int index
            required property string title
            required property string inputName
            readonly property alias modeCombo: modeCombo
            readonly property alias nameField: nameField

            width: list.width
            height: AppStyle.basicRowHeight
            color: "transparent"
            border.width: 1
            border.color: "lightGray"

            BasicLabel {
                id: label
                width: row.width * 0.3
                height: parent.height
                horizontalAlignment: Text.AlignLeft
                text: row.title
            }
            MyComboBox {
                id: modeCombo
                x: label.width
                width: row.width / 4
                anchors.verticalCenter: parent.verticalCenter
                model: page.modesModelOf(row.index)
                textRole: "text"
                comboColor: page.modeColors[Math.max(0, currentIndex)]
                enabled: false
                onActivated: (index) => page.modeChosen(row.index, Number(page.modesModelOf(row.index).get(index).newConfig))
                Component.onCompleted: {
                    var modes = page.keypad ? page.keypad.doz124InputsConfig : []
                    var stored = row.index < modes.length ? Number(modes[row.index]) : 0
                    var entries = page.modesModelOf(row.index)
                    currentIndex = 0
                    for (var i = 0; i < entries.count; ++i) {
                        if (Number(entries.get(i).newConfig) === stored) {
                            currentIndex = i
                            break
                        }
                    }
                    enabled = true
                }
            }
            ListNameField {
                id: nameField
                x: modeCombo.x + modeCombo.width + 20 * page._s
                width: row.width / 4
                anchors.verticalCenter: parent.verticalCenter
                target: page.keypad
                listName: "doz124InputsNames"
                entry: row.index
                active: page.inited
                placeholderText: "название входа"
                onStored: page.markHasChanges()
            }
        }
    }
}
