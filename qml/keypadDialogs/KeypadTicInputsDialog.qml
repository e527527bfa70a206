pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// Mode and name of each of the 20 additional inputs of one power-module
// keypad. Edits go straight into DevSettings.pdm.keypads[keypadIndex] through
// their fields, which raise the keypads flag; "Применить" sends them with the rest of the power
// module's settings. A new configuration from the device closes the page.
//
// Pushed as App.settingsStack.keypadTicInputsDialog with keypadIndex.
BasicDialog {
    id: page

    // Qt 6.4's lint has no type for the C++ list QList<PdmKeypadConfig*> (keypads).
    property var keypadSettings: DevSettings.pdm.keypads // qmllint disable type
    property int keypadIndex: 0
    readonly property PdmKeypadConfig keypad: keypadSettings && keypadIndex < keypadSettings.length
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

    function modesModelOf(row) {
        return row < 10 ? inputs0_9_Model : (row < 16 ? inputs10_15_Model : inputs16_19_Model)
    }
    // The stored value of each entry of a row's list.
    function modeValuesOf(row) {
        var entries = modesModelOf(row)
        var values = new Array(entries.count)
        for (var i = 0; i < entries.count; ++i)
            values[i] = Number(entries.get(i).newConfig)
        return values
    }

    function updateAll() {
        inited = false
        inputsModel.clear()
        var names = keypad ? keypad.doz124InputsNames : []
        for (var i = 0; i < inputsCount; ++i)
            inputsModel.append({ title: "       Вход #" + (i + 1), inputName: i < names.length ? String(names[i]) : "" })
        inited = true
    }

    // Stores a mode chosen for a row; the entry already stored writes nothing.
    function modeChosen(row, value) {
        if (!inited || !keypad)
            return
        modeField.index = row
        modeField.edit(value)
    }
    SettingField {
        id: modeField
        target: page.keypad
        property: "doz124InputsConfig"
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
            // A mode the row's list does not offer shows as "не используется".
            SettingCombo {
                id: modeCombo
                x: label.width
                width: row.width / 4
                anchors.verticalCenter: parent.verticalCenter
                field: SettingField {
                    target: page.keypad
                    property: "doz124InputsConfig"
                    index: row.index
                }
                model: page.modesModelOf(row.index)
                values: page.modeValuesOf(row.index)
                unmatchedIndex: 0
                textRole: "text"
                comboColor: page.modeColors[Math.max(0, currentIndex)]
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
            }
        }
    }
}
