pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// One built-in action of the actions page: what triggers it and, for a dash
// digital input, whether it is inverted and whether its pull-up is on. Its
// four fields are written through setters that store only a changed value.
Item {
    id: thisRow

    // The actions page (its type is not named here: the page names this row).
    required property var page
    required property string actionName
    required property int actionIndex

    readonly property int currentActionIndex: actionIndex
    readonly property var action: currentActionIndex >= 0 && currentActionIndex < page.actionsConfig.length
                                  ? page.actionsConfig[currentActionIndex] : null
    readonly property bool hasUnselectedCombo: inCombo.focusHighlight && inCombo.visible
    // The type the type combo shows (kept by channelTypeChanged).
    property int shownType: VelmoEnums.ChannelType_DisabledFunction

    readonly property alias channelTypeCombo: typeCombo
    // Return, Enter and Space open its list when the keyboard is on the row.
    readonly property alias mainButton: typeCombo
    readonly property alias channelInCombo: inCombo
    readonly property alias channelInModel: inModel
    readonly property alias invertCheckbox: invertBox
    readonly property alias pulUpCheckbox: pullUpBox
    readonly property alias checkboxColumn: boxes

    readonly property real _s: AppStyle.pixelScale
    readonly property real _leftWidth: 80 * _s
    readonly property bool _onDigitalInput: shownType === VelmoEnums.ChannelType_VelmoInputsState

    height: page.rowHeight

    function selectedChannelType() { return page.selectedChannelType(typeCombo, page.channelTypeModel) }
    function selectedChannelIndex() { return page.selectedChannelIndex(inCombo, inModel) }
    function getVelmoInputBusyInfo(inputIndex) { return page.getVelmoInputBusyInfo(inputIndex, -1, currentActionIndex) }

    function setActionInChannelType(value) { typeField.edit(value) }
    function setActionInChannel(value) { channelField.edit(value) }
    function setActionIsInverse(value) { invertBox.field.edit(value) }
    function setActionIsPullUp(value) { pullUpBox.field.edit(value) }
    function resetActionFlags() {
        setActionIsInverse(false)
        setActionIsPullUp(false)
    }

    function initRowFromAction() {
        var i = action ? page.indexOfRole(page.channelTypeModel, "channelTypeIndex", action.inChannelType) : -1
        typeCombo.currentIndex = i >= 0 ? i : 0
        channelTypeChanged(true)
    }

    function fillKeypadButtonsModel(keypadIndex) {
        var keypad = keypadIndex < page.keypads.length ? page.keypads[keypadIndex] : null
        var names = keypad ? keypad.buttonsNames : []
        var count = page.getKeypadButtonsCount(keypadIndex)
        for (var i = 0; i < count; ++i)
            inModel.append({ text: "Кнопка #" + (i + 1) + " " + (i < names.length ? names[i] : ""), channelIndex: i,
                             disabled: false })
    }

    function fillCanDigitalInputsModel() {
        var entries = page.canDigitalInputEntries()
        if (entries.length === 0) {
            for (var n = 1; n <= 32; ++n)
                entries.push({ text: "#" + n + " без имени", channelIndex: n - 1, disabled: false })
        }
        page.fillModel(inModel, entries)
    }

    function fillVelmoInputsModel() {
        page.fillModel(inModel, page.digitalInputEntries(getVelmoInputBusyInfo))
    }

    function channelTypeChanged(isInit) {
        inModel.clear()
        inCombo.visible = false
        inCombo.currentIndex = 0
        var type = selectedChannelType()
        shownType = type
        if (!isInit && type !== VelmoEnums.ChannelType_VelmoInputsState)
            resetActionFlags()
        switch (type) {
        case VelmoEnums.ChannelType_Keypad1:
            fillKeypadButtonsModel(0)
            break
        case VelmoEnums.ChannelType_Keypad2:
            fillKeypadButtonsModel(1)
            break
        case VelmoEnums.ChannelType_VelmoCanbusDigitalInput:
            fillCanDigitalInputsModel()
            break
        case VelmoEnums.ChannelType_VelmoInputsState:
            fillVelmoInputsModel()
            break
        default:
            if (!isInit) {
                setActionInChannelType(VelmoEnums.ChannelType_DisabledFunction)
                setActionInChannel(0)
                resetActionFlags()
                inCombo.focusHighlight = false
                page.notifyDigitalInputsBusyStateChanged()
            }
        }
        if (type !== VelmoEnums.ChannelType_DisabledFunction) {
            inCombo.currentIndex = 0
            inCombo.visible = true
        }
        if (isInit) {
            var i = action ? page.indexOfRole(inModel, "channelIndex", action.inChannel) : -1
            if (i >= 0)
                inCombo.currentIndex = i
            inCombo.focusHighlight = false
        }
    }

    function checkIfConflicts() {
        if (!_onDigitalInput || inCombo.currentIndex < 0 || inCombo.currentIndex >= inModel.count)
            return false
        var info = getVelmoInputBusyInfo(selectedChannelIndex())
        if (!info.isBusy)
            return false
        page.showBusyInputWarning(info.ownerName)
        inCombo.focusHighlight = true
        return true
    }

    function saveSelectedAction() {
        var type = selectedChannelType()
        setActionInChannelType(type)
        if (type === VelmoEnums.ChannelType_DisabledFunction) {
            setActionInChannel(0)
            resetActionFlags()
            inCombo.focusHighlight = false
            page.notifyDigitalInputsBusyStateChanged()
            return
        }
        if (inCombo.currentIndex < 0 || inCombo.currentIndex >= inModel.count) {
            inCombo.focusHighlight = true
            return
        }
        setActionInChannel(selectedChannelIndex())
        if (type !== VelmoEnums.ChannelType_VelmoInputsState)
            resetActionFlags()
        inCombo.focusHighlight = false
        page.notifyDigitalInputsBusyStateChanged()
    }

    function updateDigitalInputsBusyState() {
        if (!_onDigitalInput || !action)
            return
        page.updateDigitalInputsBusyState(action.inChannel, inCombo, inModel, channelTypeChanged)
    }

    Component.onCompleted: page.digitalInputsBusyStateChanged.connect(updateDigitalInputsBusyState)
    Component.onDestruction: page.digitalInputsBusyStateChanged.disconnect(updateDigitalInputsBusyState)

    ListModel { id: inModel }
    // Goes with the row: a row taken away before it ran is never set up.
    Timer {
        id: initLater
        interval: 0
        onTriggered: thisRow.initRowFromAction()
    }
    SettingField { id: typeField; target: thisRow.action; property: "inChannelType" }
    SettingField { id: channelField; target: thisRow.action; property: "inChannel" }

    Rectangle {
        width: thisRow._leftWidth
        height: thisRow.height
        color: "#1a1a1a"
        BasicLabel {
            anchors.centerIn: parent
            color: "#F4F5F7"
            text: String(thisRow.actionIndex + 1)
        }
    }

    Rectangle {
        x: thisRow._leftWidth
        width: thisRow.width - thisRow._leftWidth
        height: thisRow.height
        color: "#F4F5F7"
        border.width: 1
        border.color: "lightGray"

        Row {
            height: parent.height
            spacing: 30 * thisRow._s
            leftPadding: 50 * thisRow._s
            rightPadding: 30 * thisRow._s

            BasicLabel {
                width: 300 * thisRow._s
                height: parent.height
                wrapMode: Text.WordWrap
                color: "#1a1a1a"
                textFormat: Text.PlainText
                text: thisRow.actionName
            }

            Item {
                width: 340 * thisRow._s
                height: parent.height

                MyComboBox {
                    id: typeCombo
                    width: parent.width
                    y: (AppStyle.basicRowHeight - height) / 2
                    enabled: true
                    model: thisRow.page.channelTypeModel
                    onActivated: function(index) {
                        if (index !== currentIndexCache)
                            inCombo.focusHighlight = true
                        thisRow.channelTypeChanged(false)
                    }
                    // Deferred: the row is set up after the event that made it.
                    Component.onCompleted: initLater.start()
                }
                MyComboBox {
                    id: inCombo
                    width: parent.width
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: (AppStyle.basicRowHeight - height) / 2
                    enabled: thisRow.shownType !== VelmoEnums.ChannelType_DisabledFunction
                    visible: false
                    model: inModel
                    onActivated: {
                        if (!thisRow.checkIfConflicts())
                            thisRow.saveSelectedAction()
                    }
                }
            }

            Item {
                id: boxes
                width: invertBox.width
                height: parent.height
                visible: thisRow._onDigitalInput

                SettingCheck {
                    id: invertBox
                    y: (AppStyle.basicRowHeight - height) / 2
                    text: "Инвертированный"
                    enabled: boxes.visible && !inCombo.focusHighlight
                    field: SettingField { target: thisRow.action; property: "isInverse" }
                }
                SettingCheck {
                    id: pullUpBox
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: (AppStyle.basicRowHeight - height) / 2
                    text: "Подтяжка"
                    enabled: boxes.visible && !inCombo.focusHighlight
                    field: SettingField { target: thisRow.action; property: "isPullUp" }
                }
            }
        }
    }
}
