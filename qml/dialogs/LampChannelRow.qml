pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// One lamp of the lamp pages (indicator lamps, gear lamps): what lights it
// (a dash digital input, a CAN digital input or a power-module output),
// whether it is inverted and whether the digital input's pull-up is on. The
// left cell shows the lamp's icon or, without one, its short name.
Item {
    id: thisRow

    required property BaseChannelConfigDialog page
    // The lamp slot this row edits (a ButtonsActionIndexes value).
    required property int currentLampIndex
    required property string fullName
    property string iconSource: ""
    property string shortName: ""

    readonly property var lamp: currentLampIndex >= 0 && currentLampIndex < page.lampsConfig.length
                                ? page.lampsConfig[currentLampIndex] : null
    readonly property bool hasUnselectedCombo: channelInCombo.focusHighlight && channelInCombo.visible
    // The type the type combo shows (kept by channelTypeChanged).
    property int shownType: VelmoEnums.ChannelType_DisabledFunction

    readonly property alias channelTypeCombo: typeCombo
    // Return, Enter and Space open its list when the keyboard is on the row.
    readonly property alias mainButton: typeCombo
    readonly property alias channelInCombo: inCombo
    readonly property alias channelInModel: inModel
    readonly property alias invertCheckbox: invertBox
    readonly property alias pulUpCheckbox: pullUpBox

    readonly property real _s: AppStyle.pixelScale
    readonly property real _leftWidth: 150 * _s

    height: page.rowHeight

    function selectedChannelType() { return page.selectedChannelType(typeCombo, page.channelTypeModel) }
    function selectedChannelIndex() { return page.selectedChannelIndex(inCombo, inModel) }
    function getVelmoInputBusyInfo(inputIndex) { return page.getVelmoInputBusyInfo(inputIndex, currentLampIndex, -1) }

    function channelTypeChanged(isInit) {
        inModel.clear()
        inCombo.visible = false
        inCombo.currentIndex = 0
        var type = selectedChannelType()
        shownType = type
        switch (type) {
        case VelmoEnums.ChannelType_VelmoInputsState:
            page.fillModel(inModel, page.digitalInputEntries(getVelmoInputBusyInfo))
            break
        case VelmoEnums.ChannelType_VelmoCanbusDigitalInput:
            page.fillModel(inModel, page.canDigitalInputEntries())
            break
        case VelmoEnums.ChannelType_PdmOutputState:
            page.fillModel(inModel, page.pdmOutputEntries())
            break
        default:
            // "Нет": the lamp is switched off at once by a user's choice.
            if (!isInit && lamp) {
                typeField.edit(VelmoEnums.ChannelType_DisabledFunction)
                channelField.edit(0)
                invertBox.field.edit(false)
                pullUpBox.field.edit(false)
                // A choice counts as an edit even on a row already unassigned.
                typeField.touch()
                page.notifyDigitalInputsBusyStateChanged()
            }
            return
        }
        inCombo.currentIndex = 0
        inCombo.visible = true
        if (isInit && lamp) {
            var i = page.indexOfRole(inModel, "channelIndex", lamp.inChannel)
            if (i >= 0)
                inCombo.currentIndex = i
        }
    }

    // A busy digital input chosen: the page's warning and a red combo.
    function checkIfConflicts() {
        if (shownType !== VelmoEnums.ChannelType_VelmoInputsState || inCombo.currentIndex < 0
                || inCombo.currentIndex >= inModel.count)
            return false
        var info = getVelmoInputBusyInfo(selectedChannelIndex())
        if (!info.isBusy)
            return false
        page.showBusyInputWarning(info.ownerName)
        inCombo.focusHighlight = true
        return true
    }

    function storeChoice() {
        if (!lamp)
            return
        typeField.edit(shownType)
        channelField.edit(selectedChannelIndex())
        if (shownType !== VelmoEnums.ChannelType_VelmoInputsState)
            pullUpBox.field.edit(false)
        // A choice counts as an edit even when it changes nothing.
        typeField.touch()
        page.notifyDigitalInputsBusyStateChanged()
    }

    function updateDigitalInputsBusyState() {
        if (shownType !== VelmoEnums.ChannelType_VelmoInputsState || !lamp)
            return
        page.updateDigitalInputsBusyState(lamp.inChannel, inCombo, inModel, channelTypeChanged)
    }

    Component.onCompleted: page.digitalInputsBusyStateChanged.connect(updateDigitalInputsBusyState)
    Component.onDestruction: page.digitalInputsBusyStateChanged.disconnect(updateDigitalInputsBusyState)

    ListModel { id: inModel }
    SettingField { id: typeField; target: thisRow.lamp; property: "inChannelType" }
    SettingField { id: channelField; target: thisRow.lamp; property: "inChannel" }

    // The icon, or the short name, on the dark left cell.
    Rectangle {
        id: leftCell
        width: thisRow._leftWidth
        height: thisRow.height
        color: "#1a1a1a"

        ListIconWrapper {
            visible: thisRow.iconSource !== ""
            anchors.leftMargin: 30 * thisRow._s
            icon_src: thisRow.iconSource
        }
        Item {
            visible: thisRow.shortName !== ""
            x: 30 * thisRow._s
            anchors.verticalCenter: parent.verticalCenter
            height: AppStyle.basicRowHeight
            width: 1.5 * AppStyle.basicRowHeight
            BasicLabel {
                id: shortLabel
                anchors.centerIn: parent
                height: 0.6 * parent.height
                width: height
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 0.9 * height
                color: "white"
                textFormat: Text.PlainText
                text: thisRow.shortName
            }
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

            BasicLabel {
                width: 250 * thisRow._s
                height: parent.height
                wrapMode: Text.WordWrap
                color: "#1a1a1a"
                textFormat: Text.PlainText
                text: thisRow.fullName
            }

            Item {
                width: 300 * thisRow._s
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
                    Component.onCompleted: {
                        var lamp = thisRow.lamp
                        var i = lamp ? thisRow.page.indexOfRole(thisRow.page.channelTypeModel, "channelTypeIndex",
                                                                lamp.inChannelType) : -1
                        currentIndex = i >= 0 ? i : 0
                        thisRow.channelTypeChanged(true)
                    }
                }
                MyComboBox {
                    id: inCombo
                    width: parent.width
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: (AppStyle.basicRowHeight - height) / 2
                    enabled: true
                    visible: false
                    model: inModel
                    onActivated: {
                        if (!thisRow.checkIfConflicts())
                            thisRow.storeChoice()
                    }
                }
            }

            Item {
                width: invertBox.width
                height: parent.height

                SettingCheck {
                    id: invertBox
                    y: (AppStyle.basicRowHeight - height) / 2
                    text: "Инвертированный"
                    enabled: thisRow.shownType !== VelmoEnums.ChannelType_DisabledFunction && !inCombo.focusHighlight
                    field: SettingField { target: thisRow.lamp; property: "isInverse" }
                }
                SettingCheck {
                    id: pullUpBox
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: (AppStyle.basicRowHeight - height) / 2
                    text: "Подтяжка"
                    enabled: thisRow.shownType === VelmoEnums.ChannelType_VelmoInputsState && !inCombo.focusHighlight
                    field: SettingField { target: thisRow.lamp; property: "isPullUp" }
                }
            }
        }
    }
}
