pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// Which signal lights each of the dash's thirteen gear lamps (N, R, P, D, M
// and gears 1 to 8), opened from the gear sensor of the sensor sources page
// when the gear comes from digital inputs.
BaseChannelConfigDialog {
    id: gearDigitalInputsDialog

    property var customCanSettings: _extra ? _extra.customCan : null
    readonly property var gearShortName: ["N", "R", "P", "D", "M", "1", "2", "3", "4", "5", "6", "7", "8"]
    readonly property var gearFullName: ["Нейтраль", "Задний ход", "Парковка", "Drive", "Ручной режим",
        "Первая передача", "Вторая передача", "Третья передача", "Четвертая передача", "Пятая передача",
        "Шестая передача", "Седьмая передача", "Восьмая передача"]
    // The power-module output type is looked for once, at the first fill.
    property bool isTested: false

    readonly property alias gearsListModel: gearsModel
    readonly property alias lampsList: rowsView

    readonly property int _firstGearLamp: VelmoEnums.Lamp_Gear_Neutral
    readonly property int _lastGearLamp: VelmoEnums.Lamp_Gear_8

    rowList: rowsView
    dialogTitle.text: "Настройка передач"
    headerIcon: "qrc:/VELMO/images/icons/settings/button_white.svg"

    function updateAll() {
        gearsModel.clear()
        if (channelTypeModel.count === 0)
            appendCommonTypes(channelTypeModel)
        if (!isTested) {
            offerOutputTypeIfUsed(channelTypeModel)
            isTested = true
        }
        for (var n = _firstGearLamp; n <= _lastGearLamp; ++n)
            gearsModel.append({ gear_index: n })
            }

    function checkProblems() {
        return anyRowUnfinished(rowsView)
    }

    // Gear lamps by their gear's full name.
    function getLampNameByIndex(lampIndex) {
        if (lampIndex >= _firstGearLamp && lampIndex <= _lastGearLamp)
            return gearFullName[lampIndex - _firstGearLamp]
        var name = catalogueLampName(lampIndex)
        return name !== "" ? name : "лампа #" + (lampIndex + 1)
    }

    function showBusyInputWarning(ownerName) {
        App.window.infoDialog("данный вход занят, " + ownerName + "\n\nизменения не будут сохранены")
    }

    ListModel { id: gearsModel }

    ChannelRowsView {
        id: rowsView
        parent: gearDigitalInputsDialog.backgroundItem
        anchors.fill: parent
        rows: gearsModel
        rowDelegate: LampChannelRow {
            required property int gear_index
            page: gearDigitalInputsDialog
            width: rowsView.width
            currentLampIndex: gear_index
            shortName: gearDigitalInputsDialog.gearShortName[gear_index - gearDigitalInputsDialog._firstGearLamp]
            fullName: gearDigitalInputsDialog.gearFullName[gear_index - gearDigitalInputsDialog._firstGearLamp]
        }
    }
}
