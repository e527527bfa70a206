pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// Which signal lights each indicator lamp of the dash: one row per lamp of
// the catalogue, its icon on the left.
BaseChannelConfigDialog {
    id: lampsConfigDialog

    readonly property alias lampsListModel: lampsModel
    readonly property alias lampsList: rowsView

    rowList: rowsView
    dialogTitle.text: "Настройка лампочек"
    headerIcon: "qrc:/VELMO/images/icons/settings/button_white.svg"

    function updateAll() {
        lampsModel.clear()
        if (channelTypeModel.count === 0)
            appendCommonTypes(channelTypeModel)
        offerOutputTypeIfUsed(channelTypeModel)
        for (var i = 0; i < lampsInfo.length; ++i) {
            var entry = lampsInfo[i]
            lampsModel.append({ lampName: String(entry.lampName), lampIndex: Number(entry.lampIndex),
                                lampsIcon: String(entry.icon) })
        }
            }

    function checkProblems() {
        return anyRowUnfinished(rowsView)
    }

    function showBusyInputWarning(ownerName) {
        App.window.createDialog({ dialogTitle: "Внимание",
                       dialogText: "Данный вход занят: " + ownerName + "\n\nизменения не будут сохранены" },
                     function() {})
    }

    ListModel { id: lampsModel }

    ChannelRowsView {
        id: rowsView
        parent: lampsConfigDialog.backgroundItem
        anchors.fill: parent
        rows: lampsModel
        rowDelegate: LampChannelRow {
            required property string lampName
            required property int lampIndex
            required property string lampsIcon
            page: lampsConfigDialog
            width: rowsView.width
            currentLampIndex: lampIndex
            fullName: lampName
            iconSource: lampsIcon
        }
    }
}
