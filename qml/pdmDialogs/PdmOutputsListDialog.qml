pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO
import "../myComponents/rowKeys.js" as RowKeys

// The page reaches the window, its kernel and its helpers through App.

// The power module's outputs: one row per output of the connected hardware
// with its name, a short summary of its protection settings and the buttons
// that open its settings page or delete its settings. Edits go into
// DevSettings.pdm at once and wait there for "Применить".
BasicDialog {
    id: outputsPage

    // Arrows that reach the page itself go to the list.
    Keys.onUpPressed: (event) => RowKeys.handle(event, listOfOutputs)
    Keys.onDownPressed: (event) => RowKeys.handle(event, listOfOutputs)

    property PdmSettings pdm: DevSettings.pdm
    property VelmoKernel kernel: App.kernel
    readonly property var description: App.window.pdmDescription || ({})
    property bool inited: false
    // The settings stack holding the page, or null.
    readonly property var _settingsStack: StackView.view

    readonly property alias workingsModel: workingsModel
    readonly property alias listOfOutputs: listOfOutputs

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/custom_white.svg"
    applyButtonRight.visible: pdm !== null && pdm.hasChanges

    function entry(list, i) {
        var l = description[list]
        return l && i < l.length ? l[i] : undefined
    }

    function seconds(ms) { return (Number(ms) / 1000).toFixed(2) }

    // The rich-text summary of an output's limits.
    function limitSummary(o) {
        var v = "<font color='#000000'>"
        var masterOff = (Number(o.configBits) & (1 << VelmoEnums.OutputShutdownWithMasterShutdown)) !== 0
        return "Лимит: " + v + o.maxCurrent + "A</font> "
                + "Пик: " + v + o.maxInrushCurrent + "A (" + seconds(o.inrushDelay) + "сек)</font><br>"
                + "Макс Кол-во попыток: " + v + (Number(o.retryCount) < 255 ? o.retryCount : "Всегда") + "</font><br>"
                + "Задержка попыток: " + v + seconds(o.retryDelay) + " сек</font><br>"
                + "Выкл с аварийным вык-ем: " + v + (masterOff ? "Да" : "Нет") + "</font><br>"
    }

    function rowAt(i) {
        listOfOutputs.forceLayout()
        return listOfOutputs.itemAtIndex(i)
    }

    function reloadListViewModel() {
        var y = listOfOutputs.contentY
        inited = false
        listOfOutputs.model = emptyModel
        workingsModel.clear()
        for (var i = 0; i < Math.min(Number(description.outputsCount || 0), pdm.outputs.length); ++i)
            workingsModel.append({ idd: i })
        listOfOutputs.model = workingsModel
        listOfOutputs.forceLayout()
        listOfOutputs.contentY = y
        inited = true
    }

    function configure(i) {
        if (_settingsStack) {
            var component = Qt.createComponent(_settingsStack.pdmOutputSettingsDialog)
            if (component.status === Component.Ready)
                _settingsStack.push(component, { currOutput: i })
            else
                ScreenOpener.reportLoadFailure(_settingsStack.pdmOutputSettingsDialog, component.errorString(),
                                               _settingsStack)
        } else {
            ScreenOpener.open("PdmOutputSettingsDialog", App.window, { currOutput: i }, outputsPage)
        }
    }

    function askDelete(i, shownName) {
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Вы действительно хотите удалить настройки выхода " + (i + 1) + " " + shownName + " ?",
            isCancelBtnVisible: true
        }, function() { outputsPage.deleteOutput(i) })
    }

    function deleteOutput(i) {
        // Qt 6.4's lint has no type for the C++ list QList<PdmOutputSettings*> (outputs).
        pdm.outputs[i].clearSettings() // qmllint disable type
        reloadListViewModel()
    }

    Connections {
        target: outputsPage.kernel
        function onNewConfigDownloadedFromVelmo() { outputsPage.reloadListViewModel() }
    }
    Connections {
        target: outputsPage.applyButtonRight
        function onClicked() { outputsPage.kernel.applyNewPdmSettings() }
    }

    Component.onCompleted: {
        dialogTitle.text = "Список выходов PDM"
        reloadListViewModel()
    }

    ListModel { id: workingsModel }
    ListModel { id: emptyModel }

    Rectangle {
        parent: outputsPage.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        ListView {
            id: listOfOutputs
            anchors.fill: parent
            clip: true
            // The arrows move the current row, Return opens it (see rowKeys.js).
            RowKeyFrame { view: listOfOutputs }
            Keys.onPressed: (event) => RowKeys.handle(event, listOfOutputs)

            delegate: Rectangle {
                id: thisItem

                required property int index
                readonly property int curIndex: index
                // Qt 6.4's lint has no type for the C++ list QList<PdmOutputSettings*> (outputs).
                readonly property PdmOutputSettings output: outputsPage.pdm.outputs[curIndex] // qmllint disable type
                readonly property bool named: nameField.text.trim() !== ""
                property alias itemTitle: itemTitle
                property alias itemDescription: itemDescription
                property alias nameField: nameField
                property alias configBtn: configBtn
                // Return, Enter and Space press it when the keyboard is on the row.
                readonly property alias mainButton: configBtn
                property alias clearBtn: clearBtn
                property alias limitLbl: limitLbl

                width: ListView.view.width
                height: 1.5 * AppStyle.basicRowHeight
                color: "#F4F5F7"
                border.width: 1
                border.color: "lightGray"

                BasicLabel {
                    id: itemTitle
                    anchors.left: parent.left
                    anchors.leftMargin: thisItem.height
                    anchors.verticalCenter: parent.verticalCenter
                    text: "  #" + (thisItem.curIndex + 1) + (thisItem.curIndex < 10 ? " " : "")
                    color: "#1a1a1a"
                    font.pixelSize: Math.round(1.5 * AppStyle.basicFontSize)
                }

                BasicLabel {
                    id: itemDescription
                    x: itemTitle.x + thisItem.height / 1.2
                    anchors.verticalCenter: parent.verticalCenter
                    width: font.pixelSize * 11 / 1.5
                    color: "#505050"
                    font.pixelSize: AppStyle.basicFontSize
                    lineHeight: 2
                    text: outputsPage.inited
                          ? "Выход " + outputsPage.entry("outputsRecommendedCurrent", thisItem.curIndex)
                            + (outputsPage.entry("isOutputPwm", thisItem.curIndex) ? "A ШИМ" : "A")
                            + "\nпин " + outputsPage.entry("outputPins", thisItem.curIndex)
                          : ""
                }

                SettingTextField {
                    id: nameField
                    anchors.left: itemDescription.right
                    anchors.leftMargin: thisItem.height / 4.5
                    anchors.verticalCenter: parent.verticalCenter
                    width: 275 * AppStyle.pixelScale
                    enabled: outputsPage.inited
                    placeholderText: "название выхода"
                    maximumLength: 30
                    trimmed: true
                    field: SettingField { target: thisItem.output; property: "outputName" }
                    // Every keystroke counts as an edit, even one that leaves
                    // the trimmed name as it was.
                    onTextChanged: {
                        if (outputsPage.inited && enabled && _ready && !showing)
                            field.touch()
                    }
                    onAccepted: focus = false
                }

                BasicButton {
                    id: configBtn
                    anchors.left: nameField.right
                    anchors.leftMargin: thisItem.height / 4.5
                    anchors.top: parent.top
                    anchors.topMargin: height / 4.5
                    height: thisItem.height * 0.4
                    width: 200 * AppStyle.pixelScale
                    text: "Настроить"
                    icon.source: "qrc:/VELMO/images/icons/settings/custom_white.svg"
                    enabled: thisItem.named
                    onClicked: outputsPage.configure(thisItem.curIndex)
                }

                BasicButton {
                    id: clearBtn
                    anchors.left: configBtn.left
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: configBtn.anchors.topMargin
                    height: configBtn.height
                    width: configBtn.width
                    text: "Удалить"
                    color: "#E24147"
                    icon.source: "qrc:/VELMO/images/icons/delete.svg"
                    enabled: configBtn.enabled
                    onClicked: outputsPage.askDelete(thisItem.curIndex, nameField.text)
                }

                BasicLabel {
                    id: limitLbl
                    anchors.left: configBtn.right
                    anchors.leftMargin: thisItem.height / 4.5
                    anchors.verticalCenter: parent.verticalCenter
                    visible: thisItem.named
                    textFormat: Text.RichText
                    color: "#909090"
                    // Its five lines (the last one empty) stay inside the row.
                    font.pixelSize: Math.max(1, Math.min(Math.round(thisItem.width / 62), Math.floor(thisItem.height / 7.5)))
                    lineHeight: 1.2
                    text: outputsPage.inited ? outputsPage.limitSummary(thisItem.output) : ""
                }
            }
        }
    }
}
