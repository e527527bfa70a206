pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// It reaches the window, its kernel and its helpers through App.

// The logic-input expansion module: for each of its 16 inputs the lamp it
// drives (or none) and whether it is inverted. One byte per input in the
// common settings: bits 0..6 the lamp, bit 7 the inversion.
BasicDialog {
    id: buttonsSetupDialog
    objectName: "ButtonsSetupDialog"

    property VelmoSettings dash: DevSettings.dash
    property VelmoKernel kernel: App.kernel

    readonly property ThePreferenceTransport common: dash ? dash.commonSettings : null
    readonly property var inputModuleChannelAssigment: common ? common.input16ChannelModuleSettings : []
    // False while updateAll() refills the rows: nothing is stored meanwhile.
    property bool inited: false

    readonly property alias inputsModel: inputsModel
    readonly property alias actionsListModel: actionsListModel
    readonly property alias listOfAnalogInputs: listOfAnalogInputs

    fullScreen: true
    dialogTitle.text: "Настройка кнопок и других логических входов"
    headerIcon: "qrc:/VELMO/images/icons/settings/button_white.svg"
    applyButtonRight.visible: dash !== null && dash.hasChanges
    applyButtonRight.onClicked: {
        if (kernel)
            kernel.applyNewVelmoSettings()
    }

    // The lamps an input can drive: [text, lamp index]. The user lamps
    // (25..31) are not offered, so from the gear lamps on the row is not the
    // lamp index: rows are always looked up by their index.
    readonly property var lampRows: [
        ["----------------", VelmoEnums.Action_No],
        ["Лампа неисправности ABS", VelmoEnums.Lamp_ABS],
        ["Лампа левого поворотника", VelmoEnums.Lamp_LeftTurn],
        ["Лампа правого поворотника", VelmoEnums.Lamp_RightTurn],
        ["Лампа парковочных огней/ближнего света", VelmoEnums.Lamp_ParkingLights],
        ["Лампа дальнего света", VelmoEnums.Lamp_HighBeam_Lights],
        ["Лампа неисправности двигателя", VelmoEnums.Lamp_CheckEngine],
        ["Лампа индикатор передней блокировки дифф.", VelmoEnums.Lamp_FrontDiffOn],
        ["Лампа индикатор меж-осевой блокировки дифф.", VelmoEnums.Lamp_MiddleDiffOn],
        ["Лампа индикатор задней блокировки дифф.", VelmoEnums.Lamp_RearDiffOn],
        ["Лампа индикатор полного привода", VelmoEnums.Lamp_4WdOn],
        ["Лампа неисправности полного привода", VelmoEnums.Lamp_4WdError],
        ["Лампа OverDrive OFF", VelmoEnums.Lamp_OdOff],
        ["Лампа неисправности тормозной системы", VelmoEnums.Lamp_BrakesError],
        ["Лампа открытых дверей", VelmoEnums.Lamp_OpenedDoors],
        ["Лампа низкого давления масла", VelmoEnums.Lamp_LowOilPressure],
        ["Лампа DCCD Auto", VelmoEnums.Lamp_DCCD_AutoMode],
        ["Лампа DCCD Lock", VelmoEnums.Lamp_DCCD_6_Lock],
        ["Лампа DCCD 85%", VelmoEnums.Lamp_DCCD_5],
        ["Лампа DCCD 65%", VelmoEnums.Lamp_DCCD_4],
        ["Лампа DCCD 35%", VelmoEnums.Lamp_DCCD_3],
        ["Лампа DCCD 15%", VelmoEnums.Lamp_DCCD_2],
        ["Лампа DCCD 0%", VelmoEnums.Lamp_DCCD_1],
        ["Лампа Launch", VelmoEnums.Lamp_Launch],
        ["Лампа Nitro", VelmoEnums.Lamp_Nitro],
        ["Передача - N", VelmoEnums.Lamp_Gear_Neutral],
        ["Передача - R", VelmoEnums.Lamp_Gear_Reverse],
        ["Передача - P", VelmoEnums.Lamp_Gear_Parking],
        ["Передача - D", VelmoEnums.Lamp_Gear_Drive],
        ["Передача - M", VelmoEnums.Lamp_Gear_Manuall],
        ["Передача - 1", VelmoEnums.Lamp_Gear_1],
        ["Передача - 2", VelmoEnums.Lamp_Gear_2],
        ["Передача - 3", VelmoEnums.Lamp_Gear_3],
        ["Передача - 4", VelmoEnums.Lamp_Gear_4],
        ["Передача - 5", VelmoEnums.Lamp_Gear_5],
        ["Передача - 6", VelmoEnums.Lamp_Gear_6],
        ["Передача - 7", VelmoEnums.Lamp_Gear_7],
        ["Передача - 8", VelmoEnums.Lamp_Gear_8]
    ]

    // The row of the lamp list showing lamp idd; -1 for a lamp not offered.
    function rowOfLamp(idd) {
        for (var i = 0; i < actionsListModel.count; ++i) {
            if (actionsListModel.get(i).idd === idd)
                return i
        }
        return -1
    }

    function updateAll() {
        inited = false
        inputsModel.clear()
        var list = inputModuleChannelAssigment
        for (var i = 0; i < list.length; ++i) {
            var b = Number(list[i])
            inputsModel.append({ title: "       Логический вход #" + (i + 1), actionIndex: b & 0x7F,
                                 isInverted: (b & 0x80) !== 0 })
        }
        inited = true
    }

    // Input index drives the lamp of list row `row` (inverted or not). A row
    // of -1 (a stored lamp the list does not offer) stores nothing.
    function storeInput(index, row, inverted) {
        if (!inited || !common || row < 0 || row >= actionsListModel.count)
            return
        if (index < 0)
            return
        inputField.index = index
        inputField.edit(actionsListModel.get(row).idd | (inverted ? 0x80 : 0))
    }
    // The entry of an input, set through storeInput().
    SettingField {
        id: inputField
        target: buttonsSetupDialog.common
        property: "input16ChannelModuleSettings"
    }

    Component.onCompleted: {
        for (var i = 0; i < lampRows.length; ++i)
            actionsListModel.append({ text: lampRows[i][0], idd: lampRows[i][1] })
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.connect(updateAll)
        updateAll()
    }
    Component.onDestruction: {
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.disconnect(updateAll)
    }

    ListModel { id: inputsModel }
    ListModel { id: actionsListModel }

    Rectangle {
        parent: buttonsSetupDialog.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        ListView {
            id: listOfAnalogInputs
            anchors.fill: parent
            clip: true
            cacheBuffer: 10 * AppStyle.basicRowHeight
            model: inputsModel

            delegate: Rectangle {
                id: sensBtn

                required property int index
                required property string title
                required property int actionIndex
                required property bool isInverted

                readonly property alias actionSelect: actionSelect
                readonly property alias invertCheckbox: invertCheckbox

                width: ListView.view.width
                height: AppStyle.basicRowHeight
                color: rowArea.pressed ? "white" : "#F4F5F7"
                border.width: 1
                border.color: "lightGray"

                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    onClicked: listOfAnalogInputs.currentIndex = sensBtn.index
                }

                BasicLabel {
                    id: itemTitle
                    anchors.left: parent.left
                    anchors.leftMargin: sensBtn.height / 2
                    anchors.verticalCenter: parent.verticalCenter
                    color: "#1a1a1a"
                    text: sensBtn.title
                }

                MyComboBox {
                    id: actionSelect
                    anchors.left: itemTitle.right
                    anchors.leftMargin: sensBtn.height
                    anchors.verticalCenter: parent.verticalCenter
                    width: sensBtn.width / 4
                    height: 0.55 * sensBtn.height
                    enabled: false
                    model: actionsListModel
                    onActivated: function(row) {
                        if (enabled)
                            buttonsSetupDialog.storeInput(sensBtn.index, row, invertCheckbox.checked)
                    }
                    Component.onCompleted: {
                        currentIndex = buttonsSetupDialog.rowOfLamp(sensBtn.actionIndex)
                        enabled = true
                    }
                }

                CheckBoxLumo {
                    id: invertCheckbox
                    anchors.left: actionSelect.right
                    anchors.leftMargin: sensBtn.height / 2
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Инвертированный"
                    enabled: false
                    onToggled: {
                        if (enabled)
                            buttonsSetupDialog.storeInput(sensBtn.index, actionSelect.currentIndex, checked)
                    }
                    Component.onCompleted: {
                        checked = sensBtn.isInverted
                        enabled = true
                    }
                }
            }
        }
    }
}
