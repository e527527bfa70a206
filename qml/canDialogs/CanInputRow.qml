pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// One row of a CAN input list: the input's name (typing a name turns the
// input on, clearing it turns it off), the received message it reads, a
// summary of its settings and the button that opens its settings. Every edit
// is stored at once through the input's field.
Rectangle {
    id: row

    required property int index
    required property string title
    // The CAN settings, the edited input and the choice of enabled receive
    // messages ({text, idd}).
    required property var customCan
    required property var input
    required property ListModel messagesModel
    // False while the page rebuilds its lists: the message choice stores
    // nothing then.
    required property bool inited
    required property string descriptionText

    readonly property int curIndex: index
    readonly property bool isInputEnabled: input ? input.isInputEnabled : false
    readonly property real _s: AppStyle.pixelScale
    // The settings image keeps a name in 31 bytes of UTF-8.
    readonly property int nameBytes: 31

    readonly property alias nameField: name
    readonly property alias canMessageIdCombo: combo
    readonly property alias description: descriptionLabel
    readonly property alias configBtn: button

    // The values stored in the input when a name turns it on.
    property var turnOnDefaults: ({})

    signal configure()

    width: ListView.view ? ListView.view.width : 0
    height: AppStyle.basicRowHeight
    color: "#F4F5F7"
    border.width: 1
    border.color: "lightGray"
    clip: true

    // An edit of the input, stored through its field; true when it changed
    // the stored value.
    function store(name, value) {
        inputField.property = name
        return inputField.edit(value)
    }

    // Bytes of the UTF-8 form of a text.
    function utf8Length(s) {
        var n = 0
        for (var i = 0; i < s.length; ++i) {
            var c = s.charCodeAt(i)
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.length) {
                n += 4
                ++i
            } else {
                n += c < 0x80 ? 1 : c < 0x800 ? 2 : 3
            }
        }
        return n
    }

    // The longest start of a text that fits into `bytes` bytes of UTF-8.
    function fitUtf8(s, bytes) {
        var end = s.length
        while (end > 0 && utf8Length(s.substring(0, end)) > bytes)
            --end
        if (end > 0 && end < s.length) {
            var c = s.charCodeAt(end - 1)
            if (c >= 0xD800 && c <= 0xDBFF)
                --end
        }
        return s.substring(0, end)
    }

    function nameEdited(text) {
        if (!input)
            return
        var trimmed = text.trim()
        var wasOn = input.isInputEnabled
        // Typing counts as an edit even where the trimmed name stays as it was.
        if (!store("inputName", trimmed))
            inputField.touch()
        store("isInputEnabled", trimmed !== "")
        if (!wasOn && input.isInputEnabled) {
            store("canInMessageIndex", messagesModel.count > 0 ? messagesModel.get(0).idd : 0)
            for (var field in turnOnDefaults)
                store(field, turnOnDefaults[field])
            combo.enabled = false
            combo.currentIndex = messagesModel.count > 0 ? 0 : -1
            combo.enabled = messagesModel.count > 0
        }
    }

    function messageChosen(i) {
        combo.forceActiveFocus()
        if (!inited || !combo.enabled || i < 0 || i >= messagesModel.count || !input)
            return
        var idd = messagesModel.get(i).idd
        store("canInMessageIndex", idd < customCan.canInMessages.length ? idd : 0)
    }

    Component.onCompleted: {
        name.enabled = false
        name.text = input ? input.inputName : ""
        name.enabled = true
        combo.enabled = false
        var chosen = 0
        for (var i = 0; i < messagesModel.count; ++i) {
            if (input && messagesModel.get(i).idd === Number(input.canInMessageIndex)) {
                chosen = i
                break
            }
        }
        combo.currentIndex = messagesModel.count > 0 ? chosen : -1
        combo.enabled = messagesModel.count > 0
    }

    SettingField {
        id: inputField
        target: row.input
    }

    Row {
        height: row.height
        leftPadding: 80 * row._s
        rightPadding: button.width + button.anchors.rightMargin
        spacing: 25 * row._s

        BasicLabel {
            height: row.height
            color: "#1a1a1a"
            font.pixelSize: 24 * row._s
            verticalAlignment: Text.AlignVCenter
            text: row.title
        }
        MyTextField {
            id: name
            width: 250 * row._s
            height: 0.58 * row.height
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: "имя входа"
            maximumLength: 30
            onTextChanged: {
                if (!enabled)
                    return
                if (row.utf8Length(text) > row.nameBytes) {
                    text = row.fitUtf8(text, row.nameBytes)
                    return
                }
                row.nameEdited(text)
            }
        }
        BasicLabel {
            height: row.height
            visible: row.isInputEnabled
            font.pixelSize: 24 * row._s
            verticalAlignment: Text.AlignVCenter
            text: "CAN\nпакет: "
        }
        MyComboBox {
            id: combo
            width: 200 * row._s
            height: 0.58 * row.height
            anchors.verticalCenter: parent.verticalCenter
            visible: row.isInputEnabled
            uppercase: false
            textRole: "text"
            model: row.messagesModel
            enabled: false
            onCurrentIndexChanged: row.messageChosen(currentIndex)
        }
        BasicLabel {
            id: descriptionLabel
            height: row.height
            visible: row.isInputEnabled
            color: "#909090"
            font.pixelSize: 24 * row._s
            font.capitalization: Font.MixedCase
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.RichText
            text: row.descriptionText
        }
    }

    BasicButton {
        id: button
        width: height
        height: 0.58 * row.height
        anchors.right: parent.right
        anchors.rightMargin: height
        anchors.verticalCenter: parent.verticalCenter
        visible: row.isInputEnabled
        enabled: name.text.trim() !== ""
        text: ""
        icon.source: "qrc:/VELMO/images/icons/settings/custom_white.svg"
        onClicked: row.configure()
    }
}
