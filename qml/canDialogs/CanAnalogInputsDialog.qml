pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// The power module's 16 CAN analog inputs: values taken out of a received
// CAN message. A row names the input, ties it to an enabled receive message
// and sums up its type and time-out; its button slides in the settings
// panel (frame window, source, conversion and time-out controls).
BasicDialog {
    id: page

    // Named by the opener; the page always edits the power module.
    property int parentDev: VelmoEnums.Device_Rokta
    property var customCan: DevSettings.pdm.customCan
    property VelmoKernel kernel: null
    property bool inited: false
    property int lastRowFocusedIndex: 0
    readonly property alias setupWindowInited: popUp.isInited

    readonly property alias canAiModel: inputsModel
    readonly property alias canInputMessagesModel: messagesModel
    readonly property alias listOfMessages: list
    readonly property alias settingsPopUp: popUp
    readonly property alias content: contentRect

    fullScreen: true
    customBackButtonFunction: false
    dialogTitle.text: "Настройка приема данных кан"
    headerIcon: "qrc:/VELMO/images/icons/settings/ecu_white.svg"
    applyButtonRight.visible: DevSettings.pdm ? DevSettings.pdm.hasChanges : false

    function inputAt(t) {
        var inputs = customCan ? customCan.canAnalogInputs : []
        return t >= 0 && t < inputs.length ? inputs[t] : null
    }

    function updateAll() {
        inited = false
        inputsModel.clear()
        messagesModel.clear()
        var inputs = customCan ? customCan.canAnalogInputs : []
        for (var i = 0; i < inputs.length; ++i)
            inputsModel.append({ title: "#" + (i + 1) })
        var messages = customCan ? customCan.canInMessages : []
        for (var m = 0; m < messages.length; ++m) {
            if (messages[m].isMessageEnabled)
                messagesModel.append({ text: messages[m].getCanIdStr(), idd: m })
        }
        inited = true
    }

    function makeDescriptionText(t) {
        var input = inputAt(t)
        if (!input)
            return ""
        var value = function(v) { return "<font color='#000000'>" + v + "</font>" }
        var text = "БАЙТ: " + value("#" + Number(input.dataByteIndex))
                + " ТИП: " + value((input.isSignedValue ? "SIGNED" : "UNSIGNED") + "_"
                                   + (input.isSize16Bit ? "16bit" : "8bit"))
        if (input.isSetValueOnTimeout)
            text += "<br>ЗНАЧЕНИЕ ПРИ ТАЙМАУТЕ: " + value(Number(input.dataValueOnTimeout))
        else
            text += "<br>ПРИ ТАЙМАУТЕ: " + value("ПОСЛЕДНЕЕ ЗНАЧ.")
        var message = popUp.messageOf(input)
        if (message && message.isFrameSet)
            text += "<br>ИНДЕКС В ЦЕПОЧКЕ КАДРОВ: " + value(Number(input.frameId))
        return text
    }

    function openSettings(r) {
        if (messagesModel.count === 0) {
            ScreenOpener.open("InfoDialog", App.window, {
                infoMessageText: "Нужен хотя бы один настроенный CAN входящий пакет",
                busyTimeout: 20000,
                ignoreHideBusy: true
            })
            return
        }
        lastRowFocusedIndex = r
        customBackButtonFunction = true
        popUp.open(0, r)
    }

    function customBackButtonAction() {
        endEdit()
        popUp.isActive = false
        customBackButtonFunction = false
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() {
            if (page.kernel)
                page.kernel.applyNewPdmSettings()
        }
    }

    Component.onCompleted: {
        if (!kernel)
            kernel = App.kernel
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.connect(updateAll)
        updateAll()
    }
    Component.onDestruction: {
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.disconnect(updateAll)
    }

    ListModel { id: inputsModel }
    ListModel { id: messagesModel }
    ListModel { id: noTables }

    Rectangle {
        id: contentRect
        parent: page.backgroundItem
        anchors.fill: parent
        color: popUp.isActive ? "#333" : "#F4F5F7"

        ListView {
            id: list
            anchors.fill: parent
            clip: true
            enabled: !popUp.isActive
            cacheBuffer: AppStyle.basicRowHeight * 50
            model: inputsModel
            delegate: CanInputRow {
                id: inputRow
                customCan: page.customCan
                input: page.inputAt(index)
                messagesModel: page.canInputMessagesModel
                inited: page.inited
                descriptionText: page.makeDescriptionText(index)
                opacity: !popUp.isActive || index === page.lastRowFocusedIndex ? 1 : 0.01
                Behavior on opacity { NumberAnimation { duration: 250 } }
                turnOnDefaults: ({ dataValueMultiplier: 1, dataValueDivider: 1 })
                onConfigure: page.openSettings(inputRow.index)
            }
        }

        CanSourcePopUp {
            id: popUp
            customCanSettings: page.customCan
            tablesModel: noTables
            showsTable: false
            repairsByteIndex: false
            storesZeroMask: true
        }
    }
}
