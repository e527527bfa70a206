pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// The power module's global functions and counters: add both kinds, rename
// a global function, reorder the list, see each entry's description and
// usage, open its editor, delete an entry that is used nowhere. Adding,
// moving and deleting are the power module's settings' own operations,
// which mark the functions changed; the header's apply button sends them.
//
// Pushed as App.settingsStack.globalFunctionsAndCountersDialog, no properties.
BasicDialog {
    id: page

    readonly property PdmSettings pdm: DevSettings.pdm
    // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions).
    readonly property var functionsList: pdm ? pdm.functions : [] // qmllint disable type
    property var listViewOrder: []
    readonly property int maxCounters: 32
    readonly property string notUsedText: "<br><br><font color='#f54e42'>нигде не используется</font>"
    readonly property string inUseText: "\n\nлогика включения и выключения может поменяться!\nИзмените настройки перед удалением\n\nУдаление отменено!"

    readonly property alias listOfFunctions: list
    readonly property alias workingsModel: rowsModel
    readonly property alias addFunctionButton: addFunctionBtn
    readonly property alias addCounterButton: addCounterBtn

    signal needUpdateSignal()

    readonly property real _s: AppStyle.pixelScale

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/settings_white.svg"
    dialogTitle.text: "Настройка счетчиков и глобальных функций"
    applyButtonRight.visible: pdm !== null && pdm.hasChanges

    function _bit(value, n) { return ((Number(value) >>> n) & 1) === 1 }

    function updateListViewOrder() {
        listViewOrder = pdm.getGlobalFuncListOrder()
    }

    function updateView() {
        updateListViewOrder()
        list.model = 0
        rowsModel.clear()
        for (var i = 0; i < listViewOrder.length; ++i) {
            if (listViewOrder[i].funcId < MyDefines.max_PDM_FUNCTIONS_COUNT)
                rowsModel.append({ thisFunctionID: listViewOrder[i].funcId })
        }
        list.model = rowsModel
    }

    function _appendRow(id) {
        rowsModel.append({ thisFunctionID: id })
        // Qt 6.4's lint takes Qt.callLater for a QJSValue property, not a method.
        Qt.callLater(function() { list.positionViewAtEnd() }) // qmllint disable type
        updateListViewOrder()
    }

    function addFunction() {
        var id = App.window.createNewFuncId(functionsList)
        if (id < 0)
            return
        pdm.startGlobalFunction(id, listViewOrder.length)
        _appendRow(id)
    }

    function addCounter() {
        var countersCount = pdm.reindexCounters()
        if (countersCount >= maxCounters) {
            App.window.infoDialog("Лимит доступного количества счетчиков исчерпан, 32")
            return null
        }
        var id = App.window.createNewFuncId(functionsList)
        if (id < 0)
            return null
        var editor = ScreenOpener.open("CounterFunctionDialog", App.window, {
            thisFunctionId: id, isAddNew: true, listIndex: listViewOrder.length, countersCount: countersCount
        }, page)
        if (editor) {
            editor.onAccepted.connect(function() { page._appendRow(id) })
        }
        return editor
    }

    // Opens a counter's editor or pushes a global function's page.
    function openEntry(id) {
        var editor = null
        if (_bit(functionsList[id].configBits, VelmoEnums.FunctionIsCounter)) {
            editor = ScreenOpener.open("CounterFunctionDialog", App.window, { thisFunctionId: id, isAddNew: false }, page)
        } else if (App.settingsStack) {
            editor = App.settingsStack.push(App.settingsStack.globalFunctionDialog, { parentFuncId: id })
        } else {
            editor = ScreenOpener.open("GlobalFunctionDialog", App.window, { parentFuncId: id }, page)
        }
        if (editor)
            editor.onAccepted.connect(page.needUpdateSignal)
        return editor
    }

    function moveRow(rowItem, up) {
        var i = rowItem.listBtnIndex
        var j = up ? i - 1 : i + 1
        if (j < 0 || j >= listViewOrder.length)
            return
        var a = listViewOrder[Math.min(i, j)].funcId
        var b = listViewOrder[Math.max(i, j)].funcId
        if (a >= MyDefines.max_PDM_FUNCTIONS_COUNT || b >= MyDefines.max_PDM_FUNCTIONS_COUNT)
            return
        pdm.swapListNeighbours(a, b)
        if (j < rowsModel.count)
            rowItem.moveInListView(list, i, j)
        updateListViewOrder()
    }

    function _delete(rowItem) {
        pdm.deleteGlobFunction(rowItem.thisFuncId)
        updateListViewOrder()
        rowItem.removeInListView(list, rowItem.listBtnIndex)
    }

    function deleteRow(rowItem) {
        if (rowItem.thisFunctionUsage !== "") {
            App.window.infoDialog(rowItem.thisFunctionUsage + inUseText)
            return
        }
        if (rowItem.isEmpty) {
            _delete(rowItem)
            return
        }
        var f = functionsList[rowItem.thisFuncId]
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Вы действительно хотите удалить " + (rowItem.isThisFuncGlobal ? "Функцию '" : "Счетчик '")
                        + f.functionName + "' ?",
            isCancelBtnVisible: true,
            acceptBtnText: "Удалить",
            acceptBtnColor: "#975a5a"
        }, {
            accepted: function() {
                page._delete(rowItem)
                page.needUpdateSignal()
            }
        })
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() { App.kernel.applyNewPdmSettings() }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { page.updateView() }
    }

    Component.onCompleted: {
        updateView()
    }

    ListModel { id: rowsModel }

    Rectangle {
        id: bar
        parent: page.backgroundItem
        width: parent.width
        height: AppStyle.basicRowHeight
        color: "#eaeaeb"
        BasicButton {
            id: addFunctionBtn
            anchors.centerIn: undefined
            x: bar.width / 4 - width / 2
            anchors.verticalCenter: parent.verticalCenter
            text: "Добавить функцию"
            color: "#2385b2"
            onClicked: page.addFunction()
        }
        BasicButton {
            id: addCounterBtn
            x: 3 * bar.width / 4 - width / 2
            anchors.verticalCenter: parent.verticalCenter
            text: "Добавить счетчик"
            color: "#2385b2"
            onClicked: page.addCounter()
        }
    }

    ListView {
        id: list
        parent: page.backgroundItem
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        cacheBuffer: 40 * AppStyle.basicRowHeight
        Behavior on contentY { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        move: Transition {
            ParallelAnimation {
                NumberAnimation { property: "x"; from: -20; to: 0; duration: 300 }
                NumberAnimation { property: "opacity"; from: 0.5; to: 1; duration: 300 }
                NumberAnimation { property: "scale"; from: 0.8; to: 1; duration: 300 }
            }
        }

        delegate: MyListViewRow {
            id: row
            required property int index
            required property int thisFunctionID
            readonly property int listBtnIndex: index
            readonly property int thisFuncId: thisFunctionID
            readonly property PdmFunctionSettings func: page.functionsList[thisFuncId]
            readonly property bool isThisFuncGlobal: func !== null && page._bit(func.configBits, VelmoEnums.FunctionIsGlobal)
            readonly property bool isEmpty: isThisFuncGlobal && Number(func.functionsCount) === 0
            readonly property string thisFunctionTitle: isThisFuncGlobal ? "Функция: "
                                                                         : App.window.getPdmFunctionDescription(thisFuncId)
            property string globalFunctionDescription: ""
            property string thisFunctionUsage: ""
            readonly property alias nameField: name
            readonly property alias descriptionText: description
            readonly property alias usageButton: usageBtn
            readonly property alias moveUpButton: upBtn
            readonly property alias moveDownButton: downBtn
            readonly property alias deleteButton: deleteBtn

            function updateRowContent() {
                name.enabled = false
                name.text = func ? func.functionName : ""
                name.enabled = true
                var text = isThisFuncGlobal ? App.window.getGlobalFuncDescription(page.functionsList, thisFuncId)
                                            : App.window.getCounterDescription(page.functionsList, thisFuncId)
                thisFunctionUsage = page.pdm.getFuncUsageInfo(thisFuncId)
                if (thisFunctionUsage === "")
                    text += page.notUsedText
                globalFunctionDescription = text
            }

            function storeName() { nameSetting.edit(name.text.trim()) }
            SettingField {
                id: nameSetting
                target: row.func
                property: "functionName"
            }

            width: list.width
            height: AppStyle.basicRowHeight + description.contentHeight + AppStyle.basicRowHeight / 4
            color: area.pressed ? "white" : "#F4F5F7"
            Component.onCompleted: {
                page.needUpdateSignal.connect(updateRowContent)
                updateRowContent()
            }
            Component.onDestruction: page.needUpdateSignal.disconnect(updateRowContent)

            MouseArea {
                id: area
                anchors.fill: parent
                onClicked: page.openEntry(row.thisFuncId)
            }

            Text {
                id: title
                x: 20 * page._s
                y: AppStyle.basicRowHeight / 4
                text: row.thisFunctionTitle
                textFormat: Text.PlainText
                font.pixelSize: AppStyle.basicFontSize
                color: "#1a1a1a"
            }
            MyTextField {
                id: name
                anchors.left: title.right
                anchors.leftMargin: 10 * page._s
                anchors.verticalCenter: title.verticalCenter
                visible: row.isThisFuncGlobal
                width: 30 * font.pixelSize / 2
                maximumLength: 30
                placeholderText: "название функции"
                borderColor: activeFocus ? "lightGreen" : AppStyle.borderColor
                onActiveFocusChanged: {
                    if (activeFocus && text === "Новая функция")
                        text = ""
                    else if (!activeFocus && text === "")
                        text = "Новая функция"
                }
                onTextChanged: if (enabled && row.isThisFuncGlobal) row.storeName()
                onAccepted: {
                    if (enabled && text !== row.func.functionName)
                        row.storeName()
                    focus = false
                }
                // Near misses of the field open nothing.
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -25 * page._s
                    z: -1
                }
            }

            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 60 * page._s
                y: title.y
                spacing: 10 * page._s
                // Near misses of the buttons open nothing.
                MouseArea {
                    parent: row
                    x: buttons.x - 25 * page._s
                    y: buttons.y - 25 * page._s
                    width: buttons.width + 50 * page._s
                    height: buttons.height + 50 * page._s
                }
                BasicButton {
                    id: usageBtn
                    width: AppStyle.comboHeight
                    height: width
                    color: "#333"
                    icon.source: "qrc:/VELMO/images/icons/information.svg"
                    visible: row.thisFunctionUsage !== ""
                    onClicked: App.window.infoDialog(row.thisFunctionUsage)
                }
                BasicButton {
                    id: upBtn
                    width: AppStyle.comboHeight
                    height: width
                    color: "#2385b2"
                    icon.source: "qrc:/VELMO/images/icons/caret-arrow-up_white.svg"
                    enabled: row.index > 0
                    opacity: enabled ? 1 : 0
                    onClicked: page.moveRow(row, true)
                }
                BasicButton {
                    id: downBtn
                    width: AppStyle.comboHeight
                    height: width
                    color: "#2385b2"
                    icon.source: "qrc:/VELMO/images/icons/caret-down_white.svg"
                    enabled: row.index < list.count - 1
                    opacity: enabled ? 1 : 0
                    onClicked: page.moveRow(row, false)
                }
                BasicButton {
                    id: deleteBtn
                    height: AppStyle.comboHeight
                    color: "#E24147"
                    text: "Удалить"
                    icon.source: "qrc:/VELMO/images/icons/delete.svg"
                    onClicked: page.deleteRow(row)
                }
            }

            Text {
                id: description
                x: 20 * page._s
                y: AppStyle.basicRowHeight
                width: row.width - 100 * page._s
                text: row.globalFunctionDescription
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                font.pixelSize: AppStyle.basicFontSize * 0.9
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: 15 * page._s
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/VELMO/images/icons/settings/listItemRight.svg"
                sourceSize.height: Math.max(1, Math.floor(AppStyle.basicRowHeight * 0.4))
            }
        }
    }
}
