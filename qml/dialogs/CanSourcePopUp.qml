pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The CAN source of one dash sensor: where its value lies in a received CAN
// frame (byte, size and sign, byte order, index in a chain of frames), how
// the raw value is converted (mask, multiplier, divider, offset), what the
// sensor shows when the message times out, and an optional table. It edits
// the sensor's CAN analog input slot of the dash's CAN settings; every
// accepted edit is written at once and marks the CAN settings changed.
// The panel covers its parent and slides in from the right while active.
Rectangle {
    id: sourcePopUp

    // The dash's CAN settings and the table choices ({text, tableId}).
    required property var customCanSettings
    required property ListModel tablesModel

    property bool isActive: false
    property bool isInited: false
    property int canSensorIndex: 0
    // The edited slot under the name the CAN input pages use.
    property alias currentItemIndex: sourcePopUp.canSensorIndex
    property int sensID: 0
    property string can_id_txt: ""
    // The power module's inputs have no table, and a stored byte outside
    // the limits is only shown as the lower limit, not stored.
    property bool showsTable: true
    property bool repairsByteIndex: true
    // A typed mask of 0 is stored (the power module's inputs keep it, and
    // the next opening turns it into the full mask); sensors refuse it.
    property bool storesZeroMask: false

    readonly property var slot: slotAt(canSensorIndex)
    readonly property real _s: AppStyle.pixelScale
    // Stored chain indexes above this are repaired on opening; the spin box
    // stops here too, so opening never changes a value entered on screen.
    readonly property int maxChainIndex: 60
    readonly property int _receiveMessages: 8

    // The controls are made when the pop-up first opens (most openings of
    // a page never show it) and kept from then on; until then these are null.
    property CanPayloadMap linkg4Hint: null
    property MySpinBox byteOffsetSpinBox: null
    property BasicLabel byteCaption: null
    property MyComboBox dataSizeCombo: null
    readonly property alias dataSizeModel: sizeModel
    property MyComboBox swapBytesCombo: null
    property MySpinBox frameIdSpinBox: null
    property HexTextField hexMaskField: null
    property CanSourceNumberField multiplierField: null
    property CanSourceNumberField dividerField: null
    property CanSourceNumberField offsetField: null
    property MyRadioButton lastStateRadioBtn: null
    property MyRadioButton forceStateRadioBtn: null
    property CanSourceNumberField forceValueIntField: null
    property MyComboBox analogTableCANCombo: null
    property BasicLabel tpLbl2: null
    property CanSourceGroup conversionGroup: null
    property CanSourceGroup lastStateGroup: null

    // How far the panel is in: 0 outside, 1 fully in.
    property real shown: isActive ? 1 : 0
    Behavior on shown { NumberAnimation { duration: 750; easing.type: Easing.OutQuint; easing.amplitude: 0.5 } }

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    x: (1 - shown) * width
    visible: shown > 0
    color: "#F4F5F7"
    z: 99999

    function slotAt(slotId) {
        var slots = customCanSettings ? customCanSettings.canAnalogInputs : []
        return slotId >= 0 && slotId < slots.length ? slots[slotId] : null
    }

    // The receive message a slot reads; null when its index names none.
    function messageOf(input) {
        var messages = customCanSettings ? customCanSettings.canInMessages : []
        var i = input ? Number(input.canInMessageIndex) : -1
        return i >= 0 && i < _receiveMessages && i < messages.length ? messages[i] : null
    }

    // What a CAN-sourced sensor's row says about its slot (rich text).
    function describe(input) {
        if (!input || !messageOf(input))
            return "ошибка, настройте CAN фильтры"
        var value = function(v) { return "<font color='#000000'>" + v + "</font>" }
        var text = "БАЙТ: " + value("#" + Number(input.dataByteIndex))
                + " ТИП: " + value((input.isSignedValue ? "SIGNED" : "UNSIGNED") + "_"
                                   + (input.isSize16Bit ? "16bit" : "8bit"))
        if (input.isSetupByMask)
            text += "<br>МАСКА: " + value(Number(input.dataMask).toString(16).toUpperCase())
        if (input.isSize16Bit)
            text += "<br>Порядок байт: " + value(input.isSwapBytes ? "старший первый" : "младший первый")
        if (input.isSetValueOnTimeout)
            text += "<br>ЗНАЧЕНИЕ ПРИ ТАЙМАУТЕ: " + value(Number(input.dataValueOnTimeout))
        else
            text += "<br>ПРИ ТАЙМАУТЕ: " + value("ПОСЛЕДНЕЕ ЗНАЧ.")
        if (messageOf(input).isFrameSet)
            text += "<br>ИНДЕКС В ЦЕПОЧКЕ КАДРОВ: " + value(Number(input.frameId))
        return text
    }

    // An accepted edit, stored in the slot through its field (which marks
    // the CAN settings changed).
    function store(name, value) {
        if (!slot)
            return
        slotField.property = name
        slotField.edit(value)
    }

    // Readies the slot of a sensor for the controls (the slot repairs the
    // stored values they cannot show), loads them and slides the panel in.
    function open(sensorId, slotId) {
        isInited = false
        sensID = sensorId
        canSensorIndex = slotId
        var s = slot
        if (!s)
            return
        if (!linkg4Hint)
            controlsComponent.createObject(sourcePopUp)
        SettingActions.prepareCanInputForEditor(s, repairsByteIndex, maxChainIndex)
        hexMaskField.enabled = false
        hexMaskField.intTo = s.isSize16Bit ? 0xFFFF : 0xFF
        hexMaskField.intValue = Number(s.dataMask)
        hexMaskField.writeValueText()
        hexMaskField.enabled = !s.isSignedValue

        dataSizeCombo.currentIndex = (s.isSize16Bit ? 2 : 0) + (s.isSignedValue ? 1 : 0)
        analogTableCANCombo.currentIndex = 0
        for (var t = 0; t < tablesModel.count; ++t) {
            if (tablesModel.get(t).tableId === Number(s.analogTableId)) {
                analogTableCANCombo.currentIndex = t
                break
            }
        }
        swapBytesCombo.enabled = s.isSize16Bit
        swapBytesCombo.currentIndex = swapBytesCombo.enabled && s.isSwapBytes ? 1 : 0

        // A byte past the window stays stored where the slot keeps it.
        var b = Number(s.dataByteIndex)
        byteOffsetSpinBox.value = b <= byteOffsetSpinBox.maximumValue ? b : byteOffsetSpinBox.minimumValue

        forceStateRadioBtn.checked = s.isSetValueOnTimeout
        lastStateRadioBtn.checked = !s.isSetValueOnTimeout
        var fields = [[forceValueIntField, s.dataValueOnTimeout], [multiplierField, s.dataValueMultiplier],
                      [dividerField, s.dataValueDivider], [offsetField, s.dataValueOffset]]
        for (var f = 0; f < fields.length; ++f) {
            fields[f][0].intValue = Number(fields[f][1])
            fields[f][0].text = String(fields[f][0].intValue)
        }

        frameIdSpinBox.enabled = false
        frameIdSpinBox.value = Number(s.frameId)
        var message = messageOf(s)
        frameIdSpinBox.enabled = message !== null && message.isFrameSet

        isInited = true
        isActive = true
    }

    // A new data size: full mask, low byte first.
    function dataSizeChosen(row) {
        if (!isInited || row < 0 || row >= sizeModel.count)
            return
        dataSizeCombo.forceActiveFocus()
        var entry = sizeModel.get(row)
        var full = entry.isSize16Bit ? 0xFFFF : 0xFF
        store("isSize16Bit", entry.isSize16Bit)
        store("isSignedValue", entry.signed)
        hexMaskField.enabled = false
        hexMaskField.intTo = full
        hexMaskField.intValue = full
        hexMaskField.writeValueText()
        store("dataMask", full)
        hexMaskField.enabled = !entry.signed
        store("isSetupByMask", false)
        store("isSwapBytes", false)
        swapBytesCombo.currentIndex = 0
        swapBytesCombo.enabled = entry.isSize16Bit
    }

    // A mask typed: stored from 1 (0 where zero masks are stored) up to the
    // field's bound; narrower than the full mask means the value is set up by
    // the mask.
    function maskEntered(value) {
        if (!isInited || !hexMaskField.enabled || value < (storesZeroMask ? 0 : 1) || value > hexMaskField.intTo)
            return
        store("dataMask", value)
        store("isSetupByMask", value !== hexMaskField.intTo)
    }

    SettingField {
        id: slotField
        target: sourcePopUp.slot
    }

    ListModel {
        id: sizeModel
        ListElement { text: "8bit(unsigned)"; isSize16Bit: false; signed: false }
        ListElement { text: "8bit(signed)"; isSize16Bit: false; signed: true }
        ListElement { text: "16bit(unsigned)"; isSize16Bit: true; signed: false }
        ListElement { text: "16bit(signed)"; isSize16Bit: true; signed: true }
    }
    ListModel {
        id: swapModel
        ListElement { text: "младший байт первый(LS first)" }
        ListElement { text: "поменять местами(MS first, старший байт первый)" }
    }

    // Presses and clicks outside the controls end here.
    MouseArea {
        anchors.fill: parent
    }

    // Made on the first opening, over the area above.
    Component {
        id: controlsComponent

        Column {
            id: content
            anchors.fill: parent
            topPadding: 10 * sourcePopUp._s
            spacing: 5 * sourcePopUp._s

            CanPayloadMap {
                id: map
                width: 0.8 * sourcePopUp.width
                anchors.horizontalCenter: parent.horizontalCenter
                bytesShown: 5
                byteOffset: byteSpin.value
                mask: maskField.intValue
                maskLimit: maskField.intTo
                byteOrder: swapCombo.currentIndex
            }

            Item {
                id: groups
                width: sourcePopUp.width
                height: content.height - map.height - content.topPadding - content.spacing

                readonly property real groupWidth: 0.8 * width / 3
                readonly property real sideMargin: (width / 3 - groupWidth) * 4 / 5
                readonly property real titleHeight: AppStyle.basicFontSize * 1.5
                readonly property real fieldWidth: 250 * sourcePopUp._s
                readonly property real fieldHeight: 50 * sourcePopUp._s

                // "CAN источник": where the value lies in the frame.
                CanSourceGroup {
                    title: "CAN источник"
                    x: groups.sideMargin
                    y: conversionBox.y
                    width: groups.groupWidth
                    height: conversionBox.height

                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 20 * sourcePopUp._s
                        BasicLabel {
                            id: byteLabel
                            width: groups.fieldWidth
                            height: 5 * sourcePopUp._s
                            topPadding: 10 * sourcePopUp._s
                            font.pixelSize: 22 * sourcePopUp._s
                            horizontalAlignment: Text.AlignLeft
                            text: sizeCombo.currentIndex < 2 ? "Байт" : "Младший байт"
                        }
                        MySpinBox {
                            id: byteSpin
                            width: groups.fieldWidth
                            height: groups.fieldHeight
                            units: " Байт"
                            uppercase: false
                            spinStepSize: 1
                            minimumValue: swapCombo.enabled && swapCombo.currentIndex === 1 ? 1 : 0
                            maximumValue: swapCombo.enabled && swapCombo.currentIndex === 0 ? 6 : 7
                            value: 0
                            onValueChanged: {
                                if (sourcePopUp.isInited && value >= minimumValue && value <= maximumValue)
                                    sourcePopUp.store("dataByteIndex", value)
                            }
                        }
                        MyComboBox {
                            id: sizeCombo
                            width: groups.fieldWidth
                            height: groups.fieldHeight
                            enabled: true
                            model: sizeModel
                            onCurrentIndexChanged: sourcePopUp.dataSizeChosen(currentIndex)
                        }
                        MyComboBox {
                            id: swapCombo
                            width: groups.fieldWidth
                            height: groups.fieldHeight
                            model: swapModel
                            onCurrentIndexChanged: {
                                if (!sourcePopUp.isInited)
                                    return
                                forceActiveFocus()
                                sourcePopUp.store("isSwapBytes", currentIndex > 0)
                            }
                        }
                        BasicLabel {
                            width: groups.fieldWidth
                            height: 15 * sourcePopUp._s
                            topPadding: 20 * sourcePopUp._s
                            font.pixelSize: 22 * sourcePopUp._s
                            horizontalAlignment: Text.AlignLeft
                            text: "Индекс в цепочке:"
                        }
                        MySpinBox {
                            id: frameSpin
                            width: groups.fieldWidth
                            height: groups.fieldHeight
                            uppercase: false
                            spinStepSize: 1
                            minimumValue: 0
                            maximumValue: sourcePopUp.maxChainIndex
                            value: 0
                            enabled: false
                            onValueChanged: {
                                if (enabled)
                                    sourcePopUp.store("frameId", value)
                            }
                        }
                    }
                }

                // "Конвертация данных": mask, multiplier, divider, offset.
                CanSourceGroup {
                    id: conversionBox
                    title: "Конвертация данных"
                    x: (groups.width - width) / 2
                    y: groups.titleHeight
                    width: groups.groupWidth
                    height: (6 * 50 + 6.5 * 15) * sourcePopUp._s + groups.titleHeight

                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 15 * sourcePopUp._s
                        CanSourceStepLabel { text: "1.Маска"; height: 5 * sourcePopUp._s; topPadding: 10 * sourcePopUp._s }
                        HexTextField {
                            id: maskField
                            width: groups.fieldWidth
                            height: groups.fieldHeight
                            intFrom: 1
                            intTo: 0xFF
                            placeholderText: "HEX"
                            onIntValueChanged: sourcePopUp.maskEntered(intValue)
                        }
                        CanSourceStepLabel { text: "2.Множитель" }
                        CanSourceNumberField {
                            id: multiplier
                            popUp: sourcePopUp
                            setting: "dataValueMultiplier"
                            refusesZero: true
                            placeholderText: "множитель"
                        }
                        CanSourceStepLabel { text: "3.Делитель" }
                        CanSourceNumberField {
                            id: divider
                            popUp: sourcePopUp
                            setting: "dataValueDivider"
                            refusesZero: true
                            placeholderText: "делитель"
                        }
                        CanSourceStepLabel { text: "4.Оффсет" }
                        CanSourceNumberField {
                            id: offset
                            popUp: sourcePopUp
                            setting: "dataValueOffset"
                            placeholderText: "смещение"
                        }
                    }
                }

                // "при таймауте пакета": keep the last value or take a fixed one.
                CanSourceGroup {
                    id: timeoutBox
                    title: "при таймауте пакета"
                    x: groups.width - groups.sideMargin - width
                    y: conversionBox.y
                    width: groups.groupWidth
                    height: (3 * 50 + 3.5 * 30) * sourcePopUp._s + groups.titleHeight

                    Column {
                        width: parent.width
                        spacing: 30 * sourcePopUp._s
                        MyRadioButton {
                            id: lastState
                            width: parent.width
                            height: groups.fieldHeight
                            text: "Последнее состояние"
                            font.family: conversionBox.titleItem.font.family
                            font.pixelSize: 20 * sourcePopUp._s
                            onCheckedChanged: {
                                if (checked && sourcePopUp.isInited)
                                    sourcePopUp.store("isSetValueOnTimeout", false)
                            }
                        }
                        MyRadioButton {
                            id: forceState
                            width: parent.width
                            height: groups.fieldHeight
                            text: "установить значение:"
                            font.family: conversionBox.titleItem.font.family
                            font.pixelSize: 20 * sourcePopUp._s
                            onCheckedChanged: {
                                if (checked && sourcePopUp.isInited)
                                    sourcePopUp.store("isSetValueOnTimeout", true)
                            }
                        }
                        CanSourceNumberField {
                            id: forceValue
                            popUp: sourcePopUp
                            setting: "dataValueOnTimeout"
                            width: parent.width
                            enabled: forceState.checked
                        }
                    }
                }

                // "Таблица, датчик": an optional custom analog table.
                CanSourceGroup {
                    title: "Таблица, датчик"
                    visible: sourcePopUp.showsTable
                    x: timeoutBox.x
                    y: timeoutBox.y + timeoutBox.height + 15 * sourcePopUp._s + groups.titleHeight
                    width: groups.groupWidth
                    height: conversionBox.y + conversionBox.height - y

                    MyComboBox {
                        id: tableCombo
                        anchors.centerIn: parent
                        width: 0.95 * parent.width
                        height: groups.fieldHeight
                        model: sourcePopUp.tablesModel
                        enabled: sourcePopUp.isInited && sourcePopUp.isActive
                        onActivated: function(index) {
                            if (!enabled || index < 0 || index >= sourcePopUp.tablesModel.count)
                                return
                            forceActiveFocus()
                            sourcePopUp.store("analogTableId", sourcePopUp.tablesModel.get(index).tableId)
                        }
                    }
                }
            }

            Component.onCompleted: {
                sourcePopUp.linkg4Hint = map
                sourcePopUp.byteOffsetSpinBox = byteSpin
                sourcePopUp.byteCaption = byteLabel
                sourcePopUp.dataSizeCombo = sizeCombo
                sourcePopUp.swapBytesCombo = swapCombo
                sourcePopUp.frameIdSpinBox = frameSpin
                sourcePopUp.hexMaskField = maskField
                sourcePopUp.multiplierField = multiplier
                sourcePopUp.dividerField = divider
                sourcePopUp.offsetField = offset
                sourcePopUp.lastStateRadioBtn = lastState
                sourcePopUp.forceStateRadioBtn = forceState
                sourcePopUp.forceValueIntField = forceValue
                sourcePopUp.analogTableCANCombo = tableCombo
                sourcePopUp.tpLbl2 = conversionBox.titleItem
                sourcePopUp.conversionGroup = conversionBox
                sourcePopUp.lastStateGroup = timeoutBox
            }
        }
    }
}
