pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// One output of the power module. The left column holds the output's own
// protection and PWM settings; the right side lists the conditions that
// switch it on and, in PWM mode, the condition of each duty step. Every edit
// goes into DevSettings.pdm at once and waits there for "Применить"; the
// conditions themselves are written by the condition editor.
BasicDialog {
    id: page

    // The output's fields are byte lists and uints of the settings objects:
    // types Qt 6.4's lint does not know.
    // Qt 6.4's lint has no type for the C++ list QList<PdmOutputSettings*> (outputs); it does not know the C++ integer types uint8_t (functionsCount), uint32_t (configBits), uint8_t (pwmFunctionsOrder); nor, then, the members of the items they hold.
    // qmllint disable type

    property int currOutput: 0
    readonly property PdmSettings pdm: DevSettings.pdm
    readonly property PdmOutputSettings thisOutput: pdm ? pdm.outputs[currOutput] : null
    readonly property var description: App.window.pdmDescription || ({})
    readonly property bool isOutputPWM: entry("isOutputPwm") === true
    property bool isPwmMode: isOutputPWM && isPwmModeCheckbox.checked
    property bool inited: false
    property bool normalFuncTab: true
    readonly property bool pwmFuncTab: !normalFuncTab
    readonly property int recommendedCurrent: Number(entry("outputsRecommendedCurrent") || 0)
    readonly property int functionsCount: thisOutput ? Number(thisOutput.functionsCount) : 0
    readonly property int maxConditions: 16
    readonly property string limitText: "Лимит 16 строчек!\nНо вы можете вложить логику в глобальные функции\n"
                                        + "после чего применить здесь"
    readonly property real _s: AppStyle.pixelScale

    readonly property alias isPwmModeCheckbox: isPwmModeCheckbox
    readonly property alias isWipersModeCheckbox: isWipersModeCheckbox
    readonly property alias minDutySpinBox: minDutySpinBox
    readonly property alias maximumCurrentSlider: maximumCurrentSlider
    readonly property alias maximumInrushCurrentSlider: maximumInrushCurrentSlider
    readonly property alias inrushDelaySlider: inrushDelaySlider
    readonly property alias alwaysRetryCheckbox: alwaysRetryCheckbox
    readonly property alias retryDelaySlider: retryDelaySlider
    readonly property alias retryCountSpinBox: retryCountSpinBox
    readonly property alias shutdownWithMasterShutdownCheckbox: shutdownWithMasterShutdownCheckbox
    readonly property alias stayAliveDuringStandbyCheckbox: stayAliveDuringStandbyCheckbox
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
    function bit(n) { return (Number(thisOutput.configBits) & (1 << n)) !== 0 }
    // A stored minimum duty shown on the 5 % grid within 10..85, so that
    // every duty step index is whole.
    function gridDuty(v) { return Math.min(85, Math.max(10, Math.ceil(Number(v) / 5) * 5)) }
    // Every change handler acts only on a user's change of a loaded control.
    function live(control) { return inited && control.enabled }

    function clearDutySteps(below) {
        var order = thisOutput.pwmFunctionsOrder.slice()
        var bits = Number(thisOutput.pwmFunctionsActiveBits)
        for (var s = 0; s < below && s < 16; ++s) {
            order[s] = 0
            bits &= ~(1 << s)
        }
        thisOutput.pwmFunctionsOrder = order
        thisOutput.pwmFunctionsActiveBits = bits
    }

    function updateAll() {
        inited = false
        listOfFunctions.model = emptyModel
        listOfPwmFunctions.model = emptyModel
        workingsModel.clear()
        workingsPwmModel.clear()
        isPwmModeCheckbox.checked = bit(VelmoEnums.OutputPwmModeActive)
        isPwmModeCheckbox.enabled = true
        isWipersModeCheckbox.checked = bit(VelmoEnums.OutputWipersMode)
        isWipersModeCheckbox.enabled = true
        minDutySpinBox.value = gridDuty(thisOutput.minDuty)
        minDutySpinBox.enabled = true
        maximumCurrentSlider.value = Number(thisOutput.maxCurrent) || 5
        maximumCurrentSlider.enabled = true
        maximumInrushCurrentSlider.value = Number(thisOutput.maxInrushCurrent) || 40
        maximumInrushCurrentSlider.enabled = true
        inrushDelaySlider.value = Number(thisOutput.inrushDelay) < 100 ? 1000 : Number(thisOutput.inrushDelay)
        inrushDelaySlider.enabled = true
        retryDelaySlider.value = Number(thisOutput.retryDelay) < 100 ? 1000 : Number(thisOutput.retryDelay)
        retryDelaySlider.enabled = true
        var always = Number(thisOutput.retryCount) === 255
        retryCountSpinBox.value = always ? 0 : Number(thisOutput.retryCount)
        retryCountSpinBox.enabled = !always
        shutdownWithMasterShutdownCheckbox.checked = bit(VelmoEnums.OutputShutdownWithMasterShutdown)
        shutdownWithMasterShutdownCheckbox.enabled = true
        stayAliveDuringStandbyCheckbox.checked = bit(VelmoEnums.OutputStayAliveDuringStandby)
        stayAliveDuringStandbyCheckbox.enabled = true
        alwaysRetryCheckbox.checked = always
        alwaysRetryCheckbox.enabled = true
        reloadPwmList()
        reloadFuncList()
        inited = true
    }

    function newConfigDownloadedFromDevice() { destroyBasicDialog() }

    // --- switching conditions ---

    function reloadFuncList() {
        listOfFunctions.model = emptyModel
        workingsModel.clear()
        var count = functionsCount
        if (count <= maxConditions) {
            var order = thisOutput.functionsOrder
            for (var k = 0; k < count; ++k)
                workingsModel.append({ isAddNewButton: false, thisFunctionID: Number(order[k]) })
            console.debug("operatorsBetweenFunctions", Number(thisOutput.operatorsBetweenFunctions))
            workingsModel.append({ isAddNewButton: true, thisFunctionID: 0 })
        }
        listOfFunctions.model = workingsModel
    }

    function setOperator(row, isAnd) {
        var bits = Number(thisOutput.operatorsBetweenFunctions)
        var mask = 1 << (row - 1)
        thisOutput.operatorsBetweenFunctions = isAnd ? (bits | mask) : (bits & ~mask)
        pdm.outputsHasChanges = true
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
            if (k >= 1)
                thisOutput.operatorsBetweenFunctions = Number(thisOutput.operatorsBetweenFunctions) | (1 << (k - 1))
            workingsModel.insert(workingsModel.count - 1, { isAddNewButton: false, thisFunctionID: id })
            Qt.callLater(function() { listOfFunctions.positionViewAtEnd() })
        })
        return editor
    }

    // Acts on the row's own position: a slot may stand in the chain twice.
    function deleteCondition(rowItem) {
        var index = rowItem.listBtnIndex
        pdm.functionsHasChanges = true
        if (!thisOutput.removeChildFunc(index)) {
            console.error("some error with func")
            return
        }
        pdm.outputsHasChanges = true
        rowItem.removeInListView(listOfFunctions, index)
    }

    function moveCondition(rowItem, up) {
        var index = rowItem.listBtnIndex
        if (!(up ? thisOutput.moveUpChildFunc(index) : thisOutput.moveDownChildFunc(index))) {
            console.error("some error with func")
            return
        }
        pdm.outputsHasChanges = true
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
            for (var d = (minDutySpinBox.value - 10) / 5; d < 15; ++d)
                workingsPwmModel.append({ idd: d, duty: (5 * d + 15) + "%" })
            workingsPwmModel.append({ idd: 15, duty: "100%" })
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
        if (!thisOutput.removePwmFunc(rowItem.idd))
            return
        pdm.outputsHasChanges = true
        pdm.functionsHasChanges = true
        rowItem.blinkColor()
    }

    function movePwmCondition(rowItem, up) {
        if (!(up ? thisOutput.moveUpPwmFunc(rowItem.idd) : thisOutput.moveDownPwmFunc(rowItem.idd)))
            return
        pdm.outputsHasChanges = true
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

    Component.onCompleted: updateAll()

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

                Column {
                    id: column
                    width: parent.width
                    spacing: 20
                    topPadding: 2 * spacing
                    readonly property real controlWidth: 0.85 * width
                    readonly property real controlX: (width - controlWidth) / 2

                    CheckBoxLumo {
                        id: isPwmModeCheckbox
                        x: column.controlX
                        width: column.width - x
                        text: "PWM режим"
                        enabled: false
                        visible: page.isOutputPWM
                        onCheckedChanged: {
                            if (!page.live(isPwmModeCheckbox))
                                return
                            if (!checked) {
                                page.clearDutySteps(16)
                                page.pdm.functionsHasChanges = true
                            }
                            page.isPwmMode = page.isOutputPWM && checked
                            page.normalFuncTab = !checked
                            page.thisOutput.changeConfigBit(VelmoEnums.OutputPwmModeActive, checked)
                            page.pdm.outputsHasChanges = true
                            if (checked)
                                page.reloadPwmList()
                        }
                    }
                    CheckBoxLumo {
                        id: isWipersModeCheckbox
                        x: column.controlX
                        width: column.width - x
                        text: "Стеклоочиститель\n(удержание)"
                        enabled: false
                        visible: page.isPwmMode
                        onCheckedChanged: {
                            if (!page.live(isWipersModeCheckbox))
                                return
                            page.thisOutput.changeConfigBit(VelmoEnums.OutputWipersMode, checked)
                            page.pdm.outputsHasChanges = true
                        }
                    }
                    BasicLabel {
                        x: 30
                        width: column.width
                        height: 1.2 * contentHeight
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: 22
                        text: "Минимальная скважность"
                        visible: isPwmModeCheckbox.checked
                    }
                    MySpinBox {
                        id: minDutySpinBox
                        x: column.controlX
                        width: column.controlWidth
                        height: width / 5
                        fontSize: height / 2.2
                        minimumValue: 10
                        maximumValue: 85
                        spinStepSize: 5
                        value: 10
                        units: "%"
                        isTextInputAvailable: false
                        enabled: false
                        visible: isPwmModeCheckbox.checked
                        onValueChanged: {
                            if (!page.live(minDutySpinBox) || value === Number(page.thisOutput.minDuty))
                                return
                            page.thisOutput.minDuty = value
                            page.clearDutySteps((value - 10) / 5)
                            page.pdm.outputsHasChanges = true
                            page.pdm.functionsHasChanges = true
                            page.reloadPwmList()
                        }
                    }
                    MySlider {
                        id: maximumCurrentSlider
                        x: column.controlX
                        width: column.controlWidth
                        text: "Допустимый ток"
                        units: "A"
                        minimumValue: page.recommendedCurrent > 15 ? 5 : 1
                        maximumValue: Number(page.entry("outputsMaxCurrent") || 1)
                        stepSize: 1
                        enabled: false
                        onValueChanged: {
                            if (!page.live(maximumCurrentSlider) || value === Number(page.thisOutput.maxCurrent))
                                return
                            page.thisOutput.maxCurrent = value
                            page.pdm.outputsHasChanges = true
                        }
                    }
                    MySlider {
                        id: maximumInrushCurrentSlider
                        x: column.controlX
                        width: column.controlWidth
                        text: "Допустимый пиковый ток"
                        units: "A"
                        minimumValue: Math.floor(maximumCurrentSlider.value + 1)
                        maximumValue: page.recommendedCurrent < 20 ? 100 : 150
                        stepSize: 1
                        enabled: false
                        onValueChanged: {
                            if (!page.live(maximumInrushCurrentSlider) || value === Number(page.thisOutput.maxInrushCurrent))
                                return
                            page.thisOutput.maxInrushCurrent = value
                            page.pdm.outputsHasChanges = true
                        }
                    }
                    MySlider {
                        id: inrushDelaySlider
                        x: column.controlX
                        width: column.controlWidth
                        text: "Время допустимого \nпикового тока (секунды)"
                        units: " с"
                        pseudoFloat: true
                        minimumValue: 100
                        maximumValue: 12000
                        stepSize: 100
                        enabled: false
                        onValueChanged: {
                            if (!page.live(inrushDelaySlider) || value === Number(page.thisOutput.inrushDelay))
                                return
                            page.thisOutput.inrushDelay = value
                            page.pdm.outputsHasChanges = true
                        }
                    }
                    Separator { width: column.width }
                    CheckBoxLumo {
                        id: alwaysRetryCheckbox
                        x: column.controlX
                        width: column.width - x
                        text: "Всегда\nперезапускать"
                        enabled: false
                        onCheckedChanged: {
                            if (!page.live(alwaysRetryCheckbox))
                                return
                            page.thisOutput.retryCount = checked ? 255 : 3
                            if (!checked)
                                retryCountSpinBox.value = 3
                            retryCountSpinBox.enabled = !checked
                            page.pdm.outputsHasChanges = true
                        }
                    }
                    MySlider {
                        id: retryDelaySlider
                        x: column.controlX
                        width: column.controlWidth
                        text: "Пауза между попытками\nперезапуска (секунды)"
                        units: " с"
                        pseudoFloat: true
                        minimumValue: 100
                        maximumValue: 20000
                        stepSize: 100
                        enabled: false
                        onValueChanged: {
                            if (!page.live(retryDelaySlider) || value === Number(page.thisOutput.retryDelay))
                                return
                            page.thisOutput.retryDelay = value
                            page.pdm.outputsHasChanges = true
                        }
                    }
                    MySlider {
                        id: retryCountSpinBox
                        x: column.controlX
                        width: column.controlWidth
                        text: "Кол-во попыток перезапуска"
                        units: ""
                        minimumValue: 0
                        maximumValue: 25
                        stepSize: 1
                        enabled: false
                        visible: !alwaysRetryCheckbox.checked
                        onValueChanged: {
                            if (!page.live(retryCountSpinBox) || value === Number(page.thisOutput.retryCount))
                                return
                            page.thisOutput.retryCount = value
                            page.pdm.outputsHasChanges = true
                        }
                    }
                    Separator { width: column.width }
                    CheckBoxLumo {
                        id: shutdownWithMasterShutdownCheckbox
                        x: column.controlX
                        width: column.width - x
                        text: "Выкл. вместе с\nразмыкателем"
                        enabled: false
                        onCheckedChanged: {
                            if (!page.live(shutdownWithMasterShutdownCheckbox))
                                return
                            page.thisOutput.changeConfigBit(VelmoEnums.OutputShutdownWithMasterShutdown, checked)
                            page.pdm.outputsHasChanges = true
                        }
                    }
                    CheckBoxLumo {
                        id: stayAliveDuringStandbyCheckbox
                        x: column.controlX
                        width: column.width - x
                        text: "Запитан в режиме\nожидания"
                        enabled: false
                        visible: false
                        onCheckedChanged: {
                            if (!page.live(stayAliveDuringStandbyCheckbox))
                                return
                            page.thisOutput.changeConfigBit(VelmoEnums.OutputStayAliveDuringStandby, checked)
                            page.pdm.outputsHasChanges = true
                        }
                    }
                }
            }
        }

        Rectangle {
            height: parent.height
            width: 2 * maximumCurrentSlider.x + maximumCurrentSlider.width + 2 * leftFlickable.x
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

    component Separator: Item {
        height: 20
        Rectangle {
            width: parent.width
            height: 5
            radius: height / 2
            color: "#333"
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
