pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// Which signal triggers each of the dash's five built-in actions: a dash
// digital input, a CAN digital input or a button of one of the dash's two
// CAN keypads.
BaseChannelConfigDialog {
    id: actionsConfigDialog

    readonly property alias actionsListModel: actionsModel
    readonly property alias actionsList: rowsView
    readonly property var keypads: _extra ? _extra.keypads : []

    rowList: rowsView
    dialogTitle.text: "Настройка действий"

    function rebuildChannelTypeModel() {
        channelTypeModel.clear()
        appendCommonTypes(channelTypeModel)
        channelTypeModel.append({ text: "Кейпад 1" + App.window.getKeypadName(0, keypads),
                                  channelTypeIndex: VelmoEnums.ChannelType_Keypad1 })
        channelTypeModel.append({ text: "Кейпад 2" + App.window.getKeypadName(1, keypads),
                                  channelTypeIndex: VelmoEnums.ChannelType_Keypad2 })
    }

    function updateAll() {
        rebuildChannelTypeModel()
        actionsModel.clear()
        for (var a = VelmoEnums.DefBtn_Action; a <= VelmoEnums.ChangeScreenB_Action; ++a)
            actionsModel.append({ actionName: getStandardActionName(a), actionIndex: a })
            }

    function checkProblems() {
        return anyRowUnfinished(rowsView)
    }

    // How many buttons keypad keypadIndex has, by its model.
    function getKeypadButtonsCount(keypadIndex) {
        var keypad = keypadIndex >= 0 && keypadIndex < keypads.length ? keypads[keypadIndex] : null
        switch (keypad ? Number(keypad.keypadType) : -1) {
        case VelmoEnums.Device_Keypad7: return 7
        case VelmoEnums.Device_Keypad8: return 8
        case VelmoEnums.Device_EcumasterKeypadUpTo8: return 8
        case VelmoEnums.Device_EcumasterKeypad10: return 10
        case VelmoEnums.Device_EcumasterKeypad12: return 12
        }
        return 16
    }

    function showBusyInputWarning(ownerName) {
        App.window.createDialog({ dialogTitle: "Внимание",
                       dialogText: "Данный вход занят: " + ownerName + "\n\nИзменения не будут сохранены" },
                     function() {})
    }

    ListModel { id: actionsModel }

    ChannelRowsView {
        id: rowsView
        parent: actionsConfigDialog.backgroundItem
        anchors.fill: parent
        rows: actionsModel
        leftCellWidth: 80
        rowDelegate: ActionChannelRow {
            page: actionsConfigDialog
            width: rowsView.width
        }
    }
}
