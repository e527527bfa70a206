pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "canMessageLists.js" as Lists
import "../myComponents/rowKeys.js" as RowKeys

// The page reaches the window, its kernel and its helpers through App.

// The eight CAN messages a device transmits: for each whether it is sent,
// its id format and id, its frame length and send rate; a used message's data
// button opens the editor of its data items. Edits go into the device's CAN
// settings object at once through fields, which mark it changed; the
// header's apply button sends them.
BasicDialog {
    id: page

    // Arrows that reach the page itself go to the list.
    Keys.onUpPressed: (event) => RowKeys.handle(event, list)
    Keys.onDownPressed: (event) => RowKeys.handle(event, list)

    // The CAN objects' lists are types Qt 6.4's lint does not follow.

    property int parentDev: VelmoEnums.Device_Rokta
    readonly property bool isPdm: parentDev === VelmoEnums.Device_Rokta
    property var customCanSettings: isPdm ? DevSettings.pdm.customCan : DevSettings.dash.extra.customCan
    readonly property var messages: customCanSettings ? customCanSettings.canOutMessages : []
    property bool inited: false
    property var similarIds: [false, false, false, false, false, false, false, false]
    readonly property string hexFlagsKey: isPdm ? "canOutputMessagesIdFormatIsHex" : "canOutputMessagesIdFormatIsHexDash"
    // Send periods of the rate selector's rows, in milliseconds.
    readonly property var ratePeriods: [1000, 500, 200, 100, 50, 20]

    readonly property alias messagesModel: rowsModel
    readonly property alias messagesList: list

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/ecu_white.svg"
    dialogTitle.text: "Настройка передачи Can пакетов"
    applyButtonRight.visible: isPdm ? DevSettings.pdm.hasChanges : DevSettings.dash.hasChanges

    function storedHexFlags() { return AppSettings[hexFlagsKey] }

    function updateAll() {
        var flags = storedHexFlags()
        if (!flags || flags.length !== messages.length) {
            flags = Lists.hexFlags(null, messages.length)
            AppSettings[hexFlagsKey] = flags
        }
        testSimilarIds()
        inited = false
        rowsModel.clear()
        for (var i = 0; i < messages.length; ++i)
            rowsModel.append({ title: "#" + (i + 1), isHex: Number(flags[i]) > 0 })
        inited = true
    }

    function testSimilarIds() {
        similarIds = Lists.similarIds(messages)
    }

    function setHex(i, isHex) {
        var flags = Lists.withHexFlag(Lists.hexFlags(storedHexFlags(), messages.length), i, isHex)
        Lists.storeHexFlags(AppSettings, SettingsWriter, hexFlagsKey, flags)
    }

    // Pushes the data editor of message i; returns the page.
    function openData(i) {
        var props = { parentMessage: i, customCanSettings: customCanSettings, parentDev: parentDev }
        if (App.settingsStack)
            return App.settingsStack.push(App.settingsStack.canOutputDataDialog, props)
        return ScreenOpener.open("CanOutputDataDialog", App.window, props, page)
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() {
            if (page.isPdm)
                App.kernel.applyNewPdmSettings()
            else
                App.kernel.applyNewVelmoSettings()
        }
    }

    Component.onCompleted: {
        App.kernel.newConfigDownloadedFromVelmo.connect(updateAll)
        updateAll()
    }
    Component.onDestruction: App.kernel.newConfigDownloadedFromVelmo.disconnect(updateAll)

    ListModel { id: rowsModel }
    ListModel {
        id: sizesModel
        ListElement { text: "1 байт" }
        ListElement { text: "2 байта" }
        ListElement { text: "3 байта" }
        ListElement { text: "4 байта" }
        ListElement { text: "5 байт" }
        ListElement { text: "6 байт" }
        ListElement { text: "7 байт" }
        ListElement { text: "8 байт" }
    }
    ListModel {
        id: ratesModel
        ListElement { text: "1 гц" }
        ListElement { text: "2 гц" }
        ListElement { text: "5 гц" }
        ListElement { text: "10 гц" }
        ListElement { text: "20 гц" }
        ListElement { text: "50 гц" }
    }

    // Items moved into the content area are stacked by z: the order they
    // are moved in is not the order they are declared in. The background
    // stays above the content area's own face (z 0), the content above it.
    Rectangle {
        parent: page.backgroundItem
        z: 0
        anchors.fill: parent
        color: "#F4F5F7"
    }

    ListView {
        id: list
        parent: page.backgroundItem
        z: 1
        anchors.fill: parent
        clip: true
        // The arrows move the current row, Return opens it (see rowKeys.js).
        RowKeyFrame { view: list }
        Keys.onPressed: (event) => RowKeys.handle(event, list)
        cacheBuffer: 50 * AppStyle.basicRowHeight
        model: rowsModel

        delegate: Rectangle {
            id: row
            required property int index
            required property string title
            required property bool isHex
            readonly property var message: page.messages[index]
            readonly property alias idControls: idRow
            // The frame length, the rate and the data button: made when the
            // message is first used (most are not), null until then, kept
            // from then on and shown while it is used.
            property MyComboBox frameSizeCombo: null
            property MyComboBox rateCombo: null
            property BasicButton dataButton: null
            // Return, Enter and Space press it when the keyboard is on the row.
            readonly property BasicButton mainButton: dataButton
            readonly property int _mode: idRow.mode
            on_ModeChanged: _makeUsedParts()
            function _makeUsedParts() {
                if (_mode > 0 && !frameSizeCombo)
                    usedPartsComponent.createObject(row)
            }

            // Frame length and rate as stored; a length the list cannot show
            // selects nothing, a rate it does not know shows its first row.
            function loadFrame() {
                _makeUsedParts()
                var sizeCombo = frameSizeCombo
                var rate = rateCombo
                if (!sizeCombo)
                    return
                sizeCombo.enabled = false
                rate.enabled = false
                sizeCombo.currentIndex = Number(message.frameSize) - 1
                var r = page.ratePeriods.indexOf(Number(message.rateMillis))
                rate.currentIndex = r < 0 ? 0 : r
                sizeCombo.enabled = true
                rate.enabled = true
            }

            width: ListView.view.width
            height: AppStyle.basicRowHeight
            color: "#F4F5F7"
            border.width: 1
            border.color: "lightGray"

            // An edit of the row's message, stored through its field; true
            // when it changed the stored value.
            function store(name, value) {
                messageField.property = name
                return messageField.edit(value)
            }

            Component.onCompleted: loadFrame()

            SettingField {
                id: messageField
                target: row.message ? row.message : null
            }

            BasicLabel {
                id: titleLabel
                x: 15 * AppStyle.pixelScale
                width: 60 * AppStyle.pixelScale
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
            }

            CanMessageIdControls {
                id: idRow
                anchors.left: titleLabel.right
                height: parent.height
                message: row.message
                messageIndex: row.index
                isHex: row.isHex
                isBad: page.similarIds[row.index] === true
                live: page.inited
                onModeChosen: (mode) => {
                    page.customCanSettings.chooseOutMessageIdMode(row.index, mode)
                    idRow.putId()
                    row.loadFrame()
                    page.testSimilarIds()
                }
                onIdEntered: (value) => {
                    // An id typed again still counts as an edit.
                    row.store("canId", value) || messageField.touch()
                    idRow.putId()
                    page.testSimilarIds()
                }
                onHexToggled: (isHex) => page.setHex(row.index, isHex)
            }

            Component {
                id: usedPartsComponent
                Row {
                    anchors.left: idRow.right
                    anchors.leftMargin: 15 * AppStyle.pixelScale
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 15 * AppStyle.pixelScale
                    visible: idRow.mode > 0

                    MyComboBox {
                        id: sizeCombo
                        anchors.verticalCenter: parent.verticalCenter
                        width: 170 * AppStyle.pixelScale
                        model: sizesModel
                        onCurrentIndexChanged: {
                            if (enabled && page.inited && currentIndex >= 0)
                                row.store("frameSize", currentIndex + 1)
                        }
                    }
                    MyComboBox {
                        id: rate
                        anchors.verticalCenter: parent.verticalCenter
                        width: 150 * AppStyle.pixelScale
                        model: ratesModel
                        onCurrentIndexChanged: {
                            if (enabled && page.inited && currentIndex >= 0)
                                row.store("rateMillis", page.ratePeriods[currentIndex])
                        }
                    }
                    BasicButton {
                        id: dataButton
                        anchors.verticalCenter: parent.verticalCenter
                        icon.source: "qrc:/VELMO/images/icons/settings/custom_white.svg"
                        onClicked: page.openData(row.index)
                    }

                    Component.onCompleted: {
                        row.frameSizeCombo = sizeCombo
                        row.rateCombo = rate
                        row.dataButton = dataButton
                        row.loadFrame()
                    }
                }
            }
        }
    }
}
