pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// The power module's physical inputs: one row per input of the connected
// hardware with its mode and its name. Edits go into DevSettings.pdm at once
// and wait there for "Применить".
BasicDialog {
    id: inputsPage

    property PdmSettings pdm: DevSettings.pdm
    property VelmoKernel kernel: App.kernel
    readonly property var description: App.window.pdmDescription || ({})
    property bool inited: false

    readonly property alias inputsModel: inputsModel
    readonly property alias listOfInputs: listOfInputs
    readonly property alias inputsFullModes: inputsFullModes
    readonly property alias inputsHalfModes: inputsHalfModes
    readonly property alias inputsBootMode: inputsBootMode
    // The combo's colour by the position shown.
    readonly property var modeColors: ["#717171", "#83221d", "#717171", "#2385b2"]

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/inputs_white.svg"
    applyButtonRight.visible: pdm !== null && pdm.hasChanges

    function entry(list, i) {
        var l = description[list]
        return l && i < l.length ? l[i] : undefined
    }

    // The mode list for an input's mask of available modes.
    function modesFor(mask) {
        var full = (1 << VelmoEnums.Doz124PullDownModeBit) | (1 << VelmoEnums.Doz124AnalogModeBit)
                   | (1 << VelmoEnums.Doz124PullUpModeBit)
        var half = (1 << VelmoEnums.Doz124AnalogModeBit) | (1 << VelmoEnums.Doz124PullUpModeBit)
        if ((mask & full) === full)
            return inputsFullModes
        if ((mask & half) === half)
            return inputsHalfModes
        return inputsBootMode
    }

    // The values a mode list stores, in row order.
    function storedValues(list) {
        var out = []
        for (var i = 0; i < list.count; ++i)
            out.push(list.get(i).newConfig)
        return out
    }

    // The row of input i, or null while it is not built.
    function rowAt(i) {
        listOfInputs.forceLayout()
        return listOfInputs.itemAtIndex(i)
    }

    function updateAll() {
        inited = false
        inputsModel.clear()
        var n = Math.min(Number(description.inputsCount || 0), pdm.inputs.length)
        for (var i = 0; i < n; ++i) {
            inputsModel.append({ title: "       Вход #" + (i + 1) + " пин " + (entry("inputsPins", i) || ""),
                                 inputName: i === Number(description.bootInputIndex)
                                            ? "Служебная кнопка" : String(pdm.inputs[i].inputName) })
        }
        inited = true
    }

    Connections {
        target: inputsPage.kernel
        function onNewConfigDownloadedFromVelmo() { inputsPage.updateAll() }
    }
    Connections {
        target: inputsPage.applyButtonRight
        function onClicked() { inputsPage.kernel.applyNewPdmSettings() }
    }

    Component.onCompleted: {
        dialogTitle.text = "Настройка физических входов PDM"
        updateAll()
    }

    ListModel { id: inputsModel }

    // Rows: text, the value stored in config, and whether it can be chosen.
    ListModel {
        id: inputsFullModes
        ListElement { text: "не используется"; newConfig: 0; disabled: false }
        ListElement { text: "Подтяжка к питанию"; newConfig: 4; disabled: false }
        ListElement { text: "Аналоговый вход(пока не работает)"; newConfig: 2; disabled: true }
        ListElement { text: "Подтяжка к 0 В"; newConfig: 1; disabled: false }
    }
    ListModel {
        id: inputsHalfModes
        ListElement { text: "не используется"; newConfig: 0 }
        ListElement { text: "Подтяжка к питанию"; newConfig: 4 }
        ListElement { text: "Аналоговый вход(пока не работает)"; newConfig: 2 }
    }
    ListModel {
        id: inputsBootMode
        ListElement { text: "не используется"; newConfig: 0 }
        ListElement { text: "Подтяжка к питанию"; newConfig: 4 }
    }

    Rectangle {
        parent: inputsPage.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        ListView {
            id: listOfInputs
            anchors.fill: parent
            clip: true
            cacheBuffer: 50 * AppStyle.basicRowHeight
            model: inputsModel

            delegate: Rectangle {
                id: inputBtn

                required property int index
                required property string title
                readonly property int curIndex: index
                // Qt 6.4's lint has no type for the C++ list QList<PdmTicInput*> (inputs).
                readonly property PdmTicInput input: inputsPage.pdm.inputs[curIndex] // qmllint disable type
                readonly property bool isBoot: curIndex === Number(inputsPage.description.bootInputIndex)
                readonly property ListModel modes: inputsPage.modesFor(
                                                       Number(inputsPage.entry("inputsAvailableModes", curIndex)))
                property alias itemTitle: itemTitle
                property alias inputConfigCombo: inputConfigCombo
                property alias inputNameField: inputNameField

                width: ListView.view.width
                height: AppStyle.basicRowHeight
                color: "#F4F5F7"
                border.width: 1
                border.color: "lightGray"
                clip: true

                BasicLabel {
                    id: itemTitle
                    anchors.left: parent.left
                    anchors.leftMargin: inputBtn.height / 2
                    anchors.verticalCenter: parent.verticalCenter
                    text: inputBtn.title
                    color: "#1a1a1a"
                }

                SettingCombo {
                    id: inputConfigCombo
                    property bool setUp: false
                    anchors.left: itemTitle.right
                    anchors.leftMargin: inputBtn.height
                    anchors.verticalCenter: parent.verticalCenter
                    width: inputBtn.width / 4
                    height: inputBtn.height * 0.8
                    enabled: setUp && inputsPage.inited
                    textRole: "text"
                    model: inputBtn.modes
                    values: inputsPage.storedValues(inputBtn.modes)
                    unmatchedIndex: 0
                    // The shown "не используется" of a stored value without a
                    // row stores nothing: the selection did not change.
                    acceptChoice: function(value) { return matches() || value !== 0 }
                    comboColor: inputsPage.modeColors[Math.max(0, currentIndex)]
                    field: SettingField { target: inputBtn.input; property: "config" }
                    Component.onCompleted: setUp = true
                }

                SettingTextField {
                    id: inputNameField
                    anchors.left: inputConfigCombo.right
                    anchors.leftMargin: inputBtn.height
                    anchors.verticalCenter: parent.verticalCenter
                    width: inputBtn.width / 4
                    height: inputBtn.height * 0.8
                    enabled: !inputBtn.isBoot && inputsPage.inited
                    placeholderText: "название входа"
                    maximumLength: 30
                    field: SettingField { target: inputBtn.input; property: "inputName" }
                    onAccepted: focus = false
                }
            }
        }
    }
}
