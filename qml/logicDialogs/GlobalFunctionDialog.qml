pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// One global function of the power module: its member conditions in their
// stored order, each joined to the one above by "И" (AND) or "Или" (OR).
// Members are added and edited in the condition editor (which links a new
// one in), deleted and moved here through the power module's settings, and
// joined through their operator field; each marks the functions changed. onAccepted() is emitted once, when the page goes.
//
// Pushed as App.settingsStack.globalFunctionDialog with parentFuncId.
BasicDialog {
    id: page

    property int parentFuncId: 0
    property bool inited: false
    readonly property PdmSettings pdm: DevSettings.pdm
    // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions).
    readonly property PdmFunctionSettings thisGlobalFunc: pdm ? pdm.functions[parentFuncId] : null // qmllint disable type
    readonly property int membersCount: thisGlobalFunc ? Number(thisGlobalFunc.functionsCount) : 0
    readonly property int maxMembers: 16
    readonly property string limitText: "Лимит 16 строчек!\nНо вы можете вложить одну глобальную функцию в другую..."

    readonly property alias listOfFunctions: list
    readonly property alias workingsModel: rowsModel

    readonly property real _s: AppStyle.pixelScale

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/file_binary_white.svg"
    dialogTitle.text: "Настройка функции '" + (thisGlobalFunc ? thisGlobalFunc.functionName : "") + "'"
    applyButtonRight.visible: pdm !== null && pdm.hasChanges

    function updateAll() {
        inited = false
        list.model = emptyModel
        rowsModel.clear()
        if (membersCount <= maxMembers) {
            // Qt 6.4's lint has no type for the C++ list QList<uint8_t> (functionsOrder).
            var order = thisGlobalFunc.functionsOrder // qmllint disable type
            for (var i = 0; i < membersCount; ++i)
                rowsModel.append({ isAddNewButton: false, thisFunctionID: Number(order[i]) })
        }
        rowsModel.append({ isAddNewButton: true, thisFunctionID: 0 })
        list.model = rowsModel
        inited = true
    }

    function _indexOf(id) {
        // Qt 6.4's lint has no type for the C++ list QList<uint8_t> (functionsOrder).
        var order = thisGlobalFunc.functionsOrder // qmllint disable type
        for (var i = 0; i < order.length; ++i) {
            if (Number(order[i]) === id)
                return i
        }
        return -1
    }

    function setOperator(row, isAnd) {
        operatorBit.mask = 1 << (row - 1)
        operatorBit.edit(isAnd)
    }
    // The operator bit before a row, set through setOperator().
    SettingField {
        id: operatorBit
        target: page.thisGlobalFunc
        property: "operatorsBetweenFunctions"
    }

    // Opens the condition editor on a member row, or for a new member from
    // the add row; the editor links a new member itself.
    function showInternalFuncDialog(rowItem) {
        var isAdd = rowItem.isAddNewButton
        if (isAdd && membersCount >= maxMembers) {
            App.window.infoDialog(limitText)
            return null
        }
        var k = membersCount
        var editor = ScreenOpener.open("InternalFunctionSettingsDialog", App.window, {
            thisFunctionId: rowItem.thisFunctionID,
            isAddNew: isAdd,
            functionParent: VelmoEnums.FunctionParent_PdmGlobalFunction,
            parentGlobalFunction: parentFuncId,
            parentFunctionsCount: k
        }, page)
        if (!editor)
            return null
        editor.onAccepted.connect(function() {
            if (!isAdd) {
                rowItem.updateRowContent()
                return
            }
            var id = Number(thisGlobalFunc.functionsOrder[Number(thisGlobalFunc.functionsCount) - 1])
            rowsModel.insert(rowsModel.count - 1, { isAddNewButton: false, thisFunctionID: id })
            Qt.callLater(function() { list.positionViewAtEnd() })
        })
        return editor
    }

    function deleteMember(rowItem) {
        var index = _indexOf(rowItem.thisFuncId)
        if (!pdm.removeFunctionMember(parentFuncId, index)) {
            console.error("some error with func")
            return
        }
        rowItem.removeInListView(list, index)
    }

    function moveMember(rowItem, up) {
        var index = _indexOf(rowItem.thisFuncId)
        if (!pdm.moveFunctionMember(parentFuncId, index, up)) {
            console.error("some error with func")
            return
        }
        rowItem.moveInListView(list, index, up ? index - 1 : index + 1)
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
        backgroundItem.color = "#eaeaeb"
        updateAll()
    }
    Component.onDestruction: page.onAccepted()

    ListModel { id: emptyModel }
    ListModel { id: rowsModel }
    ListModel {
        id: ifOrModel
        ListElement { text: "Или" }
        ListElement { text: "И" }
    }

    Rectangle {
        id: caption
        parent: page.backgroundItem
        width: parent.width
        height: AppStyle.basicRowHeight / 2
        color: "gray"
        BasicLabel {
            anchors.fill: parent
            anchors.leftMargin: 20 * page._s
            verticalAlignment: Text.AlignVCenter
            text: "Вложенные условия глобальной функции"
            color: "white"
        }
    }

    ListView {
        id: list
        parent: page.backgroundItem
        anchors.top: caption.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        cacheBuffer: 170 * AppStyle.basicRowHeight
        Behavior on contentY { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        move: Transition {
            NumberAnimation { properties: "x,y"; duration: 300; easing.type: Easing.OutQuad }
        }
        model: emptyModel

        delegate: MyListViewRow {
            id: row
            required property int index
            required property bool isAddNewButton
            required property int thisFunctionID
            readonly property int thisFuncId: thisFunctionID
            readonly property int listBtnIndex: index
            property string thisFunctionTitle: ""
            readonly property bool isAnd: orAnd.currentIndex === 1 && index > 0
            readonly property real step: 20 * page._s
            readonly property alias orAndComboBox: orAnd
            readonly property alias descriptionText: description
            readonly property alias deleteButton: deleteBtn
            readonly property alias moveUpButton: upBtn
            readonly property alias moveDownButton: downBtn
            readonly property alias addButton: addBtn

            function updateRowContent() {
                orAnd.enabled = false
                if (index >= 1 && index < page.membersCount) {
                    orAnd.currentIndex = ((Number(page.thisGlobalFunc.operatorsBetweenFunctions) >>> (index - 1)) & 1) ? 1 : 0
                    orAnd.enabled = true
                }
                thisFunctionTitle = isAddNewButton ? "" : App.window.getPdmFunctionDescription(thisFunctionID)
            }

            width: list.width
            height: Math.max(AppStyle.basicRowHeight, description.contentHeight + 30 * page._s)
            Component.onCompleted: updateRowContent()

            MouseArea {
                anchors.fill: parent
                enabled: row.isAddNewButton
                onClicked: page.showInternalFuncDialog(row)
            }

            MyComboBox {
                id: orAnd
                x: 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                width: 90 * page._s
                model: ifOrModel
                visible: row.index > 0 && !row.isAddNewButton
                onCurrentIndexChanged: if (enabled) page.setOperator(row.index, currentIndex === 1)
            }

            Text {
                id: description
                x: (row.index === 0 ? 20 * page._s : orAnd.x + orAnd.width + 20 * page._s) + (row.isAnd ? row.step : 0)
                anchors.verticalCenter: parent.verticalCenter
                width: row.width * 0.6 - (row.isAnd ? row.step : 0)
                visible: !row.isAddNewButton
                text: row.thisFunctionTitle
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: "#1a1a1a"
                font.pixelSize: AppStyle.basicFontSize
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.showInternalFuncDialog(row)
                }
            }

            Row {
                anchors.right: parent.right
                anchors.rightMargin: 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10 * page._s
                visible: !row.isAddNewButton
                BasicButton {
                    id: deleteBtn
                    width: AppStyle.comboHeight
                    height: width
                    color: "#E24147"
                    icon.source: "qrc:/VELMO/images/icons/delete.svg"
                    onClicked: page.deleteMember(row)
                }
                BasicButton {
                    id: upBtn
                    width: AppStyle.comboHeight
                    height: width
                    color: "#2385b2"
                    icon.source: "qrc:/VELMO/images/icons/caret-arrow-up_white.svg"
                    enabled: row.index > 0 && page.inited
                    opacity: enabled ? 1 : 0
                    onClicked: page.moveMember(row, true)
                }
                BasicButton {
                    id: downBtn
                    width: AppStyle.comboHeight
                    height: width
                    color: "#2385b2"
                    icon.source: "qrc:/VELMO/images/icons/caret-down_white.svg"
                    enabled: row.index < page.membersCount - 1
                    opacity: enabled ? 1 : 0
                    onClicked: page.moveMember(row, false)
                }
            }

            BasicButton {
                id: addBtn
                x: 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                visible: row.isAddNewButton
                text: "+  Добавить условие"
                onClicked: page.showInternalFuncDialog(row)
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: 20 * page._s
                anchors.verticalCenter: parent.verticalCenter
                visible: row.isAddNewButton
                source: "qrc:/VELMO/images/icons/settings/listItemRight.svg"
                sourceSize.height: Math.max(1, Math.floor(row.height * 0.4))
            }
        }
    }
}
