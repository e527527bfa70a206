pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO
import "pdmOutputRules.js" as Rules

// The page reaches the window, its kernel and its helpers through App.

// One output of the power module. The left column holds the output's own
// protection and PWM settings; the right side lists the conditions that
// switch it on and, in PWM mode, the condition of each duty step. Every edit
// goes into DevSettings.pdm at once and waits there for "Применить"; the
// conditions themselves are written by the condition editor, and the lists'
// edits by the output's own functions.
BasicDialog {
    id: page

    property int currOutput: 0
    readonly property PdmSettings pdm: DevSettings.pdm
    // Qt 6.4's lint has no type for the C++ list QList<PdmOutputSettings*> (outputs).
    readonly property PdmOutputSettings thisOutput: pdm ? pdm.outputs[currOutput] : null // qmllint disable type
    readonly property var description: App.window.pdmDescription || ({})
    readonly property bool isOutputPWM: entry("isOutputPwm") === true
    readonly property bool isPwmMode: isOutputPWM && limits.pwmOn
    property bool inited: false
    property bool normalFuncTab: true
    readonly property bool pwmFuncTab: !normalFuncTab
    readonly property int recommendedCurrent: Number(entry("outputsRecommendedCurrent") || 0)
    readonly property int functionsCount: thisOutput ? Number(thisOutput.functionsCount) : 0
    readonly property int maxConditions: 16
    readonly property string limitText: "Лимит 16 строчек!\nНо вы можете вложить логику в глобальные функции\n"
                                        + "после чего применить здесь"
    readonly property real _s: AppStyle.pixelScale

    readonly property CheckBoxLumo isPwmModeCheckbox: limits.isPwmModeCheckbox
    readonly property CheckBoxLumo isWipersModeCheckbox: limits.isWipersModeCheckbox
    readonly property MySpinBox minDutySpinBox: limits.minDutySpinBox
    readonly property MySlider maximumCurrentSlider: limits.maximumCurrentSlider
    readonly property MySlider maximumInrushCurrentSlider: limits.maximumInrushCurrentSlider
    readonly property MySlider inrushDelaySlider: limits.inrushDelaySlider
    readonly property CheckBoxLumo alwaysRetryCheckbox: limits.alwaysRetryCheckbox
    readonly property MySlider retryDelaySlider: limits.retryDelaySlider
    readonly property MySlider retryCountSpinBox: limits.retryCountSpinBox
    readonly property CheckBoxLumo shutdownWithMasterShutdownCheckbox: limits.shutdownWithMasterShutdownCheckbox
    readonly property CheckBoxLumo stayAliveDuringStandbyCheckbox: limits.stayAliveDuringStandbyCheckbox
    readonly property alias listOfFunctions: listOfFunctions
    readonly property alias listOfPwmFunctions: listOfPwmFunctions
    readonly property alias workingsModel: workingsModel
    readonly property alias workingsPwmModel: workingsPwmModel
    readonly property alias listViewHeaderText: headerLabel
    readonly property alias normalAndPwmFunctionsTabs: normalAndPwmFunctionsTabs

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/outputs_white.svg"
    dialogTitle.text: "Настройка выхода #" + (currOutput + 1) + " " + (thisOutput ? thisOutput.outputName : "")
    applyButtonRight.visible: pdm !== null && pdm.hasChanges

    function entry(list) {
        var l = description[list]
        return l && currOutput < l.length ? l[currOutput] : undefined
    }

    function newConfigDownloadedFromDevice() { destroyBasicDialog() }

    // --- switching conditions ---

    function reloadFuncList() {
        listOfFunctions.model = emptyModel
        workingsModel.clear()
        var count = functionsCount
        if (count <= maxConditions) {
            // Qt 6.4's lint has no type for the C++ list QList<uint8_t> (functionsOrder).
            var order = thisOutput.functionsOrder // qmllint disable type
            for (var k = 0; k < count; ++k)
                workingsModel.append({ isAddNewButton: false, thisFunctionID: Number(order[k]) })
            workingsModel.append({ isAddNewButton: true, thisFunctionID: 0 })
        }
        listOfFunctions.model = workingsModel
    }

    function setOperator(row, isAnd) {
        operatorsField.edit(Rules.withOperator(operatorsField.value, row, isAnd))
    }

    function showInternalFuncDialog(rowItem) {
        var isAdd = rowItem.isAddNewButton
        if (isAdd && functionsCount >= maxConditions) {
            App.window.infoDialog(limitText)
            return null
        }
        var k = rowItem.listBtnIndex
        var editor = ScreenOpener.open("InternalFunctionSettingsDialog", App.window, {
            thisFunctionId: rowItem.thisFuncId,
            isAddNew: isAdd,
            parentOutput: currOutput,
            parentFunctionsCount: functionsCount
        }, page)
        if (!editor)
            return null
        editor.onAccepted.connect(function() {
            if (!isAdd) {
                rowItem.updateRowContent()
                return
            }
            var count = page.functionsCount
            var id = Number(thisOutput.functionsOrder[count - 1])
            // A condition added after others joins them with AND.
            if (k >= 1)
                page.setOperator(k, true)
            workingsModel.insert(workingsModel.count - 1, { isAddNewButton: false, thisFunctionID: id })
            Qt.callLater(function() { listOfFunctions.positionViewAtEnd() })
        })
        return editor
    }

    // Acts on the row's own position: a slot may stand in the chain twice.
    function deleteCondition(rowItem) {
        var index = rowItem.listBtnIndex
        if (!thisOutput.removeCondition(index)) {
            console.error("some error with func")
            return
        }
        rowItem.removeInListView(listOfFunctions, index)
    }

    function moveCondition(rowItem, up) {
        var index = rowItem.listBtnIndex
        if (!thisOutput.moveCondition(index, up)) {
            console.error("some error with func")
            return
        }
        if (up && index > 0)
            rowItem.moveInListView(listOfFunctions, index, index - 1)
        else if (!up && index < workingsModel.count - 1)
            rowItem.moveInListView(listOfFunctions, index, index + 1)
    }

    // --- duty steps ---

    function reloadPwmList() {
        listOfPwmFunctions.model = emptyModel
        workingsPwmModel.clear()
        if (isPwmMode) {
            var rows = Rules.dutyRows(limits.shownMinDuty)
            for (var i = 0; i < rows.length; ++i)
                workingsPwmModel.append(rows[i])
        }
        listOfPwmFunctions.model = workingsPwmModel
    }

    function showPwmFuncDialog(rowItem, isAddNew) {
        return ScreenOpener.open("InternalFunctionSettingsDialog", App.window, {
            thisFunctionId: rowItem.thisFunctionID,
            isAddNew: isAddNew,
            parentOutput: currOutput,
            isPwmModeActive: isPwmMode,
            functionDutyIndex: rowItem.idd
        }, page)
    }

    function deletePwmCondition(rowItem) {
        if (thisOutput.removeDutyStep(rowItem.idd))
            rowItem.blinkColor()
    }

    function movePwmCondition(rowItem, up) {
        if (!thisOutput.moveDutyStep(rowItem.idd, up))
            return
        var target = rowItem.listPwmBtnIndex + (up ? -1 : 1)
        if (target >= 0 && target < workingsPwmModel.count) {
            var other = listOfPwmFunctions.itemAtIndex(target)
            if (other)
                other.blinkColor()
            rowItem.smoothScrollToIndex(listOfPwmFunctions, target)
        }
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() { App.kernel.applyNewPdmSettings() }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { page.newConfigDownloadedFromDevice() }
    }

    Component.onCompleted: {
        reloadPwmList()
        reloadFuncList()
        inited = true
    }

    SettingField {
        id: operatorsField
        target: page.thisOutput
        property: "operatorsBetweenFunctions"
    }
    ListModel { id: workingsModel }
    ListModel { id: workingsPwmModel }
    ListModel { id: emptyModel }
    ListModel {
        id: ifOrModel
        ListElement { text: "Или" }
        ListElement { text: "И" }
    }

    Rectangle {
        id: content
        parent: page.backgroundItem
        anchors.fill: parent
        color: "#eaeaeb"

        Flickable {
            id: leftFlickable
            x: 30 * page._s
            width: outputSettingsItem.width + x
            height: parent.height
            clip: true
            contentWidth: outputSettingsItem.width
            contentHeight: outputSettingsItem.height
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AlwaysOn
            }

            Item {
                id: outputSettingsItem
                width: 0.30 * content.width
                height: 3.6 * width

                PdmOutputLimitsColumn {
                    id: limits
                    width: parent.width
                    output: page.thisOutput
                    isOutputPWM: page.isOutputPWM
                    recommendedCurrent: page.recommendedCurrent
                    maxCurrentLimit: Number(page.entry("outputsMaxCurrent") || 1)
                    onPwmModeStored: (on) => {
                        page.normalFuncTab = !on
                        if (on)
                            page.reloadPwmList()
                    }
                    onMinDutyStored: page.reloadPwmList()
                }
            }
        }

        Rectangle {
            height: parent.height
            width: 2 * page.maximumCurrentSlider.x + page.maximumCurrentSlider.width + 2 * leftFlickable.x
            color: "transparent"
            border.color: "#999"
            border.width: 1
        }

        Item {
            id: rightSide
            x: leftFlickable.x + leftFlickable.width
            width: content.width - x
            height: content.height

            Row {
                id: normalAndPwmFunctionsTabs
                width: parent.width
                height: page.isPwmMode ? 70 * page._s : 0
                visible: page.isPwmMode
                Repeater {
                    model: [["Вкл/выкл", true], ["Скважность", false]]
                    delegate: Rectangle {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool selected: page.normalFuncTab === modelData[1]
                        width: normalAndPwmFunctionsTabs.width / 2
                        height: normalAndPwmFunctionsTabs.height
                        color: selected ? "#F4F5F7" : "#ebebeb"
                        BasicLabel {
                            anchors.fill: parent
                            horizontalAlignment: Text.AlignHCenter
                            text: tab.modelData[0]
                            color: "#333"
                            font.capitalization: Font.AllUppercase
                        }
                        Image {
                            width: 15 * page._s
                            height: parent.height
                            x: tab.index === 0 ? parent.width - width : 0
                            rotation: tab.index === 0 ? 0 : 180
                            opacity: 0.1
                            visible: !tab.selected
                            source: "qrc:/VELMO/images/shadows_gradients/d5d5d5.jpg"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.normalFuncTab = tab.modelData[1]
                        }
                    }
                }
            }

            Rectangle {
                id: listViewHeader
                y: normalAndPwmFunctionsTabs.height
                z: 1
                width: parent.width
                height: AppStyle.basicRowHeight / 2
                color: "gray"
                clip: true
                BasicLabel {
                    id: headerLabel
                    x: parent.height
                    width: parent.width / 2
                    height: parent.height
                    color: "white"
                    font.capitalization: Font.AllUppercase
                    font.pixelSize: Math.floor(parent.height / 2)
                    text: page.isPwmMode ? "Условия назначения скважности выхода PDM" : "Условия включения выхода PDM"
                }
            }

            ListView {
                id: listOfFunctions
                readonly property int rowHeight: Math.floor(1.2 * AppStyle.basicRowHeight)
                y: listViewHeader.y + listViewHeader.height
                width: parent.width
                height: parent.height - y
                clip: true
                visible: page.normalFuncTab
                cacheBuffer: rowHeight > 0 ? rowHeight * 100 : 0
                model: emptyModel
                Behavior on contentY { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                move: Transition {
                    ParallelAnimation {
                        NumberAnimation { property: "y"; duration: 300; easing.type: Easing.OutQuad }
                        NumberAnimation { property: "x"; from: -20; to: 0; duration: 300 }
                        NumberAnimation { property: "opacity"; from: 0.5; to: 1; duration: 200 }
                        NumberAnimation { property: "scale"; from: 0.8; to: 1; duration: 300 }
                    }
                }

                delegate: PdmConditionRow {
                    owner: page
                    listView: listOfFunctions
                    operatorModel: ifOrModel
                }
            }

            ListView {
                id: listOfPwmFunctions
                readonly property int rowHeight: listOfFunctions.rowHeight
                x: listOfFunctions.x
                y: listOfFunctions.y
                width: listOfFunctions.width
                height: listOfFunctions.height
                clip: true
                visible: page.pwmFuncTab && page.isPwmMode
                cacheBuffer: count > 0 ? rowHeight * 100 : 0
                model: emptyModel
                Behavior on contentY { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

                delegate: PdmDutyRow {
                    owner: page
                    listView: listOfPwmFunctions
                }
            }
        }
    }
}
