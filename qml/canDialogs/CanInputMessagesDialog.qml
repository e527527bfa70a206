pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO
import "canMessageLists.js" as Lists
import "../myComponents/rowKeys.js" as RowKeys

// The page reaches the window, its kernel and its helpers through App.

// The eight CAN messages a device receives: for each whether it is used, its
// id format and id, and in a side panel its time-out, frame size, single
// frame or chain, and for a chain the position and mask of the frame index.
// Edits go into the device's CAN settings object at once through fields,
// which mark it changed; the header's apply button sends them.
BasicDialog {
    id: page

    // Arrows that reach the page itself go to the list.
    Keys.onUpPressed: (event) => RowKeys.handle(event, list)
    Keys.onDownPressed: (event) => RowKeys.handle(event, list)

    // The CAN objects' lists are types Qt 6.4's lint does not follow.

    property int parentDev: VelmoEnums.Device_Rokta
    readonly property bool isPdm: parentDev === VelmoEnums.Device_Rokta
    property var customCanSettings: isPdm ? DevSettings.pdm.customCan : DevSettings.dash.extra.customCan
    readonly property var messages: customCanSettings ? customCanSettings.canInMessages : []
    property bool inited: false
    property bool setupWindowInited: false
    property int lastRowFocusedIndex: 0
    readonly property var bt: ["1 байт", "2 байта", "3 байта", "4 байта", "5 байт", "6 байт", "7 байт", "8 байт"]
    property var similarIds: [false, false, false, false, false, false, false, false]
    readonly property string hexFlagsKey: isPdm ? "canInputMessagesIdFormatIsHex" : "canInputMessagesIdFormatIsHexDash"

    readonly property alias messagesModel: rowsModel
    readonly property alias messagesList: list
    readonly property alias settingsPopUp: panel
    // The side panel's controls are made when it first opens; null until then.
    property MySpinBox timeoutSpinBox: null
    property MyComboBox frameSizeCombo: null
    property MyComboBox frameTypeCombo: null
    property MyComboBox framePosCombo: null
    readonly property alias framePosModel: posModel
    property HexTextField frameMaskField: null

    signal refreshSignal()

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/ecu_white.svg"
    dialogTitle.text: "Настройка входных Can пакетов"
    applyButtonRight.visible: isPdm ? DevSettings.pdm.hasChanges : DevSettings.dash.hasChanges

    // An edit of the message open in the panel, stored through its field.
    function store(name, value) {
        panelField.property = name
        panelField.edit(value)
    }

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
        if (customCanSettings)
            customCanSettings.repairInMessageTimeouts()
        for (var i = 0; i < messages.length; ++i)
            rowsModel.append({ title: "#" + (i + 1), isHex: Number(flags[i]) > 0 })
        inited = true
    }

    function testSimilarIds() {
        similarIds = Lists.similarIds(messages)
    }

    function makeDescriptionText(t) {
        var m = messages[t]
        if (!m)
            return ""
        var size = Number(m.frameSize)
        var text = ""
        if (size > 0)
            text += "РАЗМЕР: <font color='#000000'>" + (size <= bt.length ? bt[size - 1].toUpperCase() : String(size))
                    + "</font><br>"
        text += "ТАЙМАУТ: <font color='#000000'>" + (Number(m.timeoutMillis) / 1000).toFixed(1) + " СЕК</font><br>"
        text += m.isFrameSet ? "ТИП: <font color='#000000'>ЦЕПОЧКА КАДРОВ</font>"
                             : "ТИП: <font color='#000000'>ОДИНОЧНЫЙ КАДР</font>"
        return text
    }

    function setHex(i, isHex) {
        var flags = Lists.withHexFlag(Lists.hexFlags(storedHexFlags(), messages.length), i, isHex)
        Lists.storeHexFlags(AppSettings, SettingsWriter, hexFlagsKey, flags)
    }

    property bool _rebuilding: false
    // The frame-index positions of a size; `shown` is the entry to select.
    function rebuildPositions(size, shown) {
        _rebuilding = true
        posModel.clear()
        for (var n = 0; n < size; ++n)
            posModel.append({ text: "байт #" + n })
        framePosCombo.currentIndex = shown
        _rebuilding = false
    }

    function prepareSettingsPopup(row) {
        setupWindowInited = false
        if (!timeoutSpinBox)
            panelContent.createObject(panel)
        lastRowFocusedIndex = row
        panel.currentItemIndex = row
        customBackButtonFunction = true
        var m = messages[row]
        if (Number(m.timeoutMillis) < 100 || Number(m.timeoutMillis) > 60000)
            store("timeoutMillis", 2000)
        timeoutSpinBox.value = Number(m.timeoutMillis)
        if (Number(maskEntry.value) < 0x1 || Number(maskEntry.value) > 0xFF)
            maskEntry.edit(0xFF)
        frameMaskField.intValue = Number(maskEntry.value)
        frameMaskField.writeValueText()
        if (Number(m.frameSize) < 1 || Number(m.frameSize) > 8)
            store("frameSize", 8)
        frameSizeCombo.currentIndex = Number(m.frameSize) - 1
        frameTypeCombo.currentIndex = m.isFrameSet ? 1 : 0
        framePosCombo.enabled = m.isFrameSet
        var pos = Number(m.frameIdPosition)
        rebuildPositions(Number(m.frameSize), (pos >= 1 && pos < Number(m.frameSize)) ? pos : 0)
        setupWindowInited = true
        panel.isActive = true
        // The list is disabled under the panel and drops the keyboard; the
        // page takes it, so that Escape and Back close the panel.
        page.forceActiveFocus()
    }

    function customBackButtonAction() {
        endEdit()
        refreshSignal()
        panel.isActive = false
        customBackButtonFunction = false
    }

    function _editing() { return setupWindowInited && panel.isActive }
    function _message() { return messages[panel.currentItemIndex] }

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

    // The message open in the panel, and its frame index mask.
    SettingField {
        id: panelField
        target: page.messages[panel.currentItemIndex] || null
    }
    SettingField {
        id: maskEntry
        target: page.customCanSettings
        property: "canInMessagesFrameIdMask"
        index: panel.currentItemIndex
    }

    ListModel { id: rowsModel }
    ListModel { id: posModel }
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
        id: typesModel
        ListElement { text: "Одиночный кадр" }
        ListElement { text: "Цепочка кадров" }
    }

    // Items moved into the content area are stacked by z: the order they
    // are moved in is not the order they are declared in. The background
    // stays above the content area's own face (z 0), the list above it.
    Rectangle {
        parent: page.backgroundItem
        z: 0
        anchors.fill: parent
        color: panel.isActive ? "#333" : "#F4F5F7"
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
        enabled: !panel.isActive
        cacheBuffer: 50 * AppStyle.basicRowHeight
        model: rowsModel

        delegate: Rectangle {
            id: row
            required property int index
            required property string title
            required property bool isHex
            readonly property var message: page.messages[index]
            readonly property alias idControls: idRow
            readonly property alias description: descriptionLabel
            readonly property alias settingsButton: settingsBtn
            // Return, Enter and Space press it when the keyboard is on the row.
            readonly property alias mainButton: settingsBtn

            width: ListView.view.width
            height: AppStyle.basicRowHeight
            color: "#F4F5F7"
            border.width: 1
            border.color: "lightGray"
            opacity: (!panel.isActive || index === page.lastRowFocusedIndex) ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }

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
                    page.customCanSettings.chooseInMessageIdMode(row.index, mode)
                    idRow.putId()
                    page.refreshSignal()
                    page.testSimilarIds()
                }
                onIdEntered: (value) => {
                    // An id typed again still counts as an edit.
                    idField.edit(value) || idField.touch()
                    idRow.putId()
                    page.testSimilarIds()
                }
                onHexToggled: (isHex) => page.setHex(row.index, isHex)
            }

            SettingField {
                id: idField
                target: row.message ? row.message : null
                property: "canId"
            }

            BasicLabel {
                id: descriptionLabel
                anchors.left: idRow.right
                anchors.leftMargin: 15 * AppStyle.pixelScale
                anchors.right: settingsBtn.left
                anchors.rightMargin: 15 * AppStyle.pixelScale
                anchors.verticalCenter: parent.verticalCenter
                visible: idRow.mode > 0
                textFormat: Text.RichText
                color: "#909090"
                font.pixelSize: 18 * AppStyle.pixelScale
                font.capitalization: Font.MixedCase
                function updateDescription() { text = page.makeDescriptionText(row.index) }
            }

            BasicButton {
                id: settingsBtn
                anchors.right: parent.right
                anchors.rightMargin: height
                anchors.verticalCenter: parent.verticalCenter
                visible: idRow.mode > 0
                icon.source: "qrc:/VELMO/images/icons/settings/custom_white.svg"
                onClicked: page.prepareSettingsPopup(row.index)
            }

            Component.onCompleted: {
                descriptionLabel.updateDescription()
                page.refreshSignal.connect(descriptionLabel.updateDescription)
            }
            Component.onDestruction: page.refreshSignal.disconnect(descriptionLabel.updateDescription)
        }
    }

    // The darkened area left of the panel closes it.
    MouseArea {
        parent: page.backgroundItem
        z: 2
        anchors.fill: parent
        visible: panel.isActive
        onClicked: page.customBackButtonAction()
    }

    Rectangle {
        id: panel
        property bool isActive: false
        property int currentItemIndex: 0

        parent: page.backgroundItem
        z: 3
        width: 1.4 * (page.timeoutSpinBox ? page.timeoutSpinBox.width : 0)
        height: parent.height
        x: isActive ? parent.width - width : parent.width
        visible: isActive || x < parent.width
        color: "#F4F5F7"
        Behavior on x { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }

        MouseArea { anchors.fill: parent }

        // Made when the panel first opens, over the area above.
        Component {
            id: panelContent
            Item {
                anchors.fill: parent
                Image {
                    anchors.right: parent.left
                    width: 15 * AppStyle.pixelScale
                    height: parent.height
                    source: "qrc:/VELMO/images/gradients/333333_transparent.svg"
                    rotation: 180
                }

                Flickable {
                    anchors.fill: parent
                    contentHeight: column.height + 40 * AppStyle.pixelScale
                    clip: true
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

                    Column {
                        id: column
                        y: 20 * AppStyle.pixelScale
                        width: 0.8 * panel.width
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 15 * AppStyle.pixelScale

                        BasicLabel { text: "Таймаут:" }
                        MySpinBox {
                            id: timeoutSpin
                            minimumValue: 100
                            maximumValue: 60000
                            spinStepSize: 100
                            value: 2000
                            pseudoFloat: true
                            units: "сек"
                            onValueChanged: {
                                if (page._editing())
                                    page.store("timeoutMillis", value)
                            }
                        }
                        BasicLabel { text: "Размер кадра" }
                        MyComboBox {
                            id: sizeCombo
                            width: parent.width
                            enabled: true
                            model: sizesModel
                            onCurrentIndexChanged: {
                                if (!page._editing())
                                    return
                                var m = page._message()
                                page.store("frameSize", currentIndex + 1)
                                if (Number(m.frameIdPosition) > currentIndex)
                                    page.store("frameIdPosition", 0)
                                page.rebuildPositions(currentIndex + 1, Number(m.frameIdPosition))
                            }
                        }
                        BasicLabel { text: "Тип кадра" }
                        MyComboBox {
                            id: typeCombo
                            width: parent.width
                            enabled: true
                            model: typesModel
                            onCurrentIndexChanged: {
                                if (!page._editing())
                                    return
                                page.store("isFrameSet", currentIndex === 1)
                                posCombo.enabled = currentIndex === 1
                                if (currentIndex !== 1) {
                                    page.store("frameIdPosition", 0)
                                    posCombo.currentIndex = 0
                                }
                            }
                        }
                        BasicLabel { text: "Позиция индекса кадра" }
                        MyComboBox {
                            id: posCombo
                            width: parent.width
                            model: posModel
                            onCurrentIndexChanged: {
                                if (page._editing() && !page._rebuilding && enabled && currentIndex >= 0)
                                    page.store("frameIdPosition", currentIndex)
                            }
                        }
                        BasicLabel { text: "Маска индекса кадра" }
                        HexTextField {
                            id: maskField
                            width: parent.width
                            placeholderText: "HEX"
                            intFrom: 0x1
                            intTo: 0xFF
                            enabled: page.setupWindowInited && posCombo.enabled
                            onIntValueChanged: {
                                if (page._editing() && enabled && intValue >= 0x1 && intValue <= 0xFF)
                                    maskEntry.edit(intValue)
                            }
                        }
                    }
                }

                Component.onCompleted: {
                    page.timeoutSpinBox = timeoutSpin
                    page.frameSizeCombo = sizeCombo
                    page.frameTypeCombo = typeCombo
                    page.framePosCombo = posCombo
                    page.frameMaskField = maskField
                }
            }
        }
    }
}
