pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// One row of the dash settings menu: icon, title, and the row's own editor
// (language, ECU protocol, CAN 1 speed, EGT count, GPS module switch) or
// buttons (CAN 1 receive pages, user logo). A row reads the settings when
// it is built; its editors are enabled only afterwards, so building writes
// nothing.
Rectangle {
    id: row

    required property int index
    required property int idd
    required property string title
    required property string imgSrc
    // The menu page (it opens pages and dialogs) and the settings it edits.
    required property var menu
    required property VelmoSettings dash
    required property ListModel languageModel
    required property ListModel canSpeedModel
    required property ListModel egtModel
    required property ListModel ecuModel

    property int iddd: idd
    property bool showAsNew: false

    readonly property real rowHeight: AppStyle.basicRowHeight * 0.9
    readonly property real _s: AppStyle.pixelScale
    readonly property bool isLanguage: idd === VelmoEnums.Settings_Language
    readonly property bool isEcu: idd === VelmoEnums.Settings_Ecu
    readonly property bool isCanSpeed: idd === VelmoEnums.Settings_CanBus
    readonly property bool isEgt: idd === VelmoEnums.Settings_ModuleEGT
    readonly property bool isGps: idd === VelmoEnums.Settings_ModuleGPS
    readonly property bool isCanInput: idd === VelmoEnums.Settings_CanInput
    readonly property bool isLogo: idd === VelmoEnums.Settings_Logo
    readonly property bool hasSelector: isLanguage || isEcu || isCanSpeed || isEgt
    // The row's selector, or null.
    readonly property Item itemCombo: isLanguage ? languageCombo : isEcu ? ecuCombo : isCanSpeed ? canCombo
                                                                : isEgt ? egtCombo : null
    readonly property alias itemCheckBox: gpsSwitch
    readonly property alias listIcon: listIcon
    readonly property alias newBadge: newBadge
    readonly property alias filtersButton: filtersButton
    readonly property alias bitsButton: bitsButton
    readonly property alias logoLoadButton: logoLoad
    readonly property alias logoRemoveButton: logoRemove
    readonly property alias logoInfoButton: logoInfo
    readonly property alias arrowIn: arrowIn
    readonly property alias selectorPulse: selectorPulse

    property real _selectorRightMargin: AppStyle.basicRowHeight * 1.18

    height: rowHeight
    color: clickArea.pressed ? "white" : "#F4F5F7"
    // The row the keyboard is on has a blue frame.
    readonly property bool keyboardCurrent: ListView.isCurrentItem && ListView.view !== null && ListView.view.activeFocus
    border.width: keyboardCurrent ? 3 : 1
    border.color: keyboardCurrent ? "#2385b2" : "lightGray"

    // A built-in sensor of the dash settings.
    function sensor(id) {
        return menu.kernel ? menu.kernel.getSensor(id) : null
    }

    function hintCanBaud() {
        if (isCanSpeed)
            selectorPulse.restart()
    }

    function gpsRowClicked() {
        if (!gpsSwitch.checked)
            return
        if (arrowIn.running)
            arrowIn.stop()   // its end opens the hints
        else
            menu.push("gpsModuleSettings", { kernel: menu.kernel })
    }

    // Sensor sources of the EGT module for the count chosen.
    function setEgtCount(count) {
        var egt = VelmoEnums.InputSourceEgtModule
        var e1 = Number(egt1.value), e2 = Number(egt2.value)
        if (count === 0) {
            if (e1 === egt)
                egt1.edit(VelmoEnums.InputSourceNo)
            if (e2 === egt)
                egt2.edit(VelmoEnums.InputSourceNo)
        } else if (count === 1) {
            if (e1 !== egt || e2 === egt) {
                egt1.edit(egt)
                if (e2 === egt)
                    egt2.edit(VelmoEnums.InputSourceNo)
            }
        } else if (e1 !== egt || e2 !== egt) {
            egt1.edit(egt)
            egt2.edit(egt)
        }
    }

    function setGps(on) {
        var source = on ? VelmoEnums.InputSourceGpsModule : VelmoEnums.InputSourceNo
        gpsSpeed.edit(source)
        gpsX.edit(source)
        gpsY.edit(source)
    }

    SettingField { id: egt1; target: row.isEgt ? row.sensor(VelmoEnums.ExhaustTemp_index) : null; property: "inputDataSource" }
    SettingField { id: egt2; target: row.isEgt ? row.sensor(VelmoEnums.ExhaustTemp2_index) : null; property: "inputDataSource" }
    SettingField { id: gpsSpeed; target: row.isGps ? row.sensor(VelmoEnums.GPS_Speed_index) : null; property: "inputDataSource" }
    SettingField { id: gpsX; target: row.isGps ? row.sensor(VelmoEnums.GSensorX_index) : null; property: "inputDataSource" }
    SettingField { id: gpsY; target: row.isGps ? row.sensor(VelmoEnums.GSensorY_index) : null; property: "inputDataSource" }

    Connections {
        target: row.menu
        function onEcuChanged() { row.hintCanBaud() }
    }

    MouseArea {
        id: clickArea
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: row.hasSelector ? selectorArea.x - 20 * row._s : row.width
        enabled: !row.isCanInput
        onClicked: row.menu.rowClicked(row)
    }

    ListIconWrapper {
        id: iconWrapper
        height: row.rowHeight
        icon_src: row.imgSrc
    }

    BasicLabel {
        id: titleLabel
        anchors.left: iconWrapper.right
        anchors.leftMargin: height / 2
        anchors.verticalCenter: parent.verticalCenter
        color: "#1a1a1a"
        text: row.title
    }

    Image {
        id: newBadge
        visible: row.showAsNew
        source: "qrc:/VELMO/images/icons/new_red.svg"
        anchors.left: titleLabel.right
        anchors.leftMargin: 40 * row._s
        anchors.verticalCenter: parent.verticalCenter
        height: implicitWidth > 1.8 * implicitHeight ? 0.8 * row.rowHeight : 45 * row._s
        width: height
        fillMode: Image.PreserveAspectFit
        opacity: 0.9
    }

    Image {
        id: listIcon
        source: "qrc:/VELMO/images/icons/settings/listItemRight.svg"
        anchors.right: parent.right
        anchors.rightMargin: 1.18 * row.rowHeight - width
        anchors.verticalCenter: parent.verticalCenter
        width: 0.3 * row.rowHeight
        height: width
        sourceSize.width: Math.max(1, Math.floor(width))
        fillMode: Image.PreserveAspectFit
    }

    NumberAnimation {
        id: arrowIn
        target: listIcon
        property: "scale"
        from: 0
        to: 1
        duration: 1000
        easing.type: Easing.OutCubic
        onStopped: {
            if (row.isGps && gpsSwitch.checked)
                row.menu.showGpsHints()
        }
    }
    NumberAnimation {
        id: arrowOut
        target: listIcon
        property: "scale"
        from: 1
        to: 0
        duration: 1500
        easing.type: Easing.InElastic
        easing.amplitude: 2
    }

    // Swallows near misses around a selector.
    MouseArea {
        id: selectorArea
        visible: row.hasSelector
        anchors.verticalCenter: parent.verticalCenter
        x: row.width - row._selectorRightMargin - row.width / 4 - 20 * row._s
        width: row.width / 4 + 40 * row._s
        height: row.height
    }

    Item {
        id: selectorBox
        anchors.right: parent.right
        anchors.rightMargin: row._selectorRightMargin
        anchors.verticalCenter: parent.verticalCenter
        width: row.width / 4
        height: AppStyle.comboHeight

        SequentialAnimation {
            id: selectorPulse
            NumberAnimation { target: selectorBox; property: "scale"; from: 1; to: 1.4; duration: 600; easing.type: Easing.InExpo }
            NumberAnimation { target: selectorBox; property: "scale"; from: 1.4; to: 1; duration: 700; easing.type: Easing.OutBounce }
        }

        MyComboBox {
            id: languageCombo
            visible: row.isLanguage
            anchors.fill: parent
            model: row.isLanguage ? row.languageModel : null
            onActivated: function(index) {
                if (enabled)
                    row.dash.setIsRu(index === 0 ? 1 : 0)
            }
        }
        MyComboBox {
            id: ecuCombo
            visible: row.isEcu
            anchors.fill: parent
            model: row.isEcu ? row.ecuModel : null
            onActivated: function(index) {
                if (!enabled)
                    return
                if (index > 0)
                    arrowIn.restart()
                else
                    arrowOut.restart()
                row.dash.setCurrEcu(index)
                row.menu.ecuChanged()
            }
        }
        SettingCombo {
            id: canCombo
            visible: row.isCanSpeed
            anchors.fill: parent
            enabled: false
            model: row.isCanSpeed ? row.canSpeedModel : null
            values: row.menu.canBaudIds
            field: SettingField {
                target: row.isCanSpeed && row.dash ? row.dash.commonSettings : null
                property: "can1BaudId"
            }
        }
        SettingCombo {
            id: egtCombo
            visible: row.isEgt
            anchors.fill: parent
            enabled: false
            model: row.isEgt ? row.egtModel : null
            // The sources first; the count is stored by the control.
            onActivated: function(index) {
                if (!enabled)
                    return
                row.setEgtCount(index)
                // The count counts as changed even when it is the same.
                egtCombo.field.touch()
            }
            field: SettingField {
                target: row.isEgt && row.dash ? row.dash.commonSettings : null
                property: "egt2canSensorsCount"
            }
        }
    }

    CheckBoxLumo {
        id: gpsSwitch
        visible: row.isGps
        enabled: false
        anchors.verticalCenter: parent.verticalCenter
        x: listIcon.x - 3 * height
        width: 2 * height
        onToggled: {
            if (!enabled)
                return
            row.setGps(checked)
            if (checked)
                arrowIn.restart()
            else
                arrowOut.restart()
        }
    }

    // The buttons after the title (CAN 1 receive, user logo).
    Row {
        id: strip
        visible: row.isCanInput || row.isLogo
        anchors.left: titleLabel.left
        anchors.leftMargin: titleLabel.contentWidth + titleLabel.height / 2 + 10 * row._s
        anchors.right: parent.right
        anchors.rightMargin: titleLabel.height / 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10 * row._s

        Button {
            id: filtersButton
            visible: row.isCanInput
            width: strip.width / 2.2 - 2 * strip.spacing
            height: row.height - 2
            flat: true
            text: "  Фильтры"
            icon.source: "qrc:/VELMO/images/icons/settings/listItemRight.svg"
            font.pixelSize: titleLabel.font.pixelSize
            font.family: titleLabel.font.family
            font.capitalization: Font.AllUppercase
            palette.buttonText: "#1a1a1a"
            background: Rectangle { color: filtersButton.hovered ? "white" : "transparent" }
            onClicked: row.menu.push("canInputMessagesDialog", { parentDev: VelmoEnums.Device_Velmo7 })
        }
        Button {
            id: bitsButton
            visible: row.isCanInput
            width: strip.width / 2.2 - 2 * strip.spacing
            height: row.height - 2
            flat: true
            text: "  Цифровые\n  входы(биты)"
            font.pixelSize: titleLabel.font.pixelSize
            font.family: titleLabel.font.family
            font.capitalization: Font.AllUppercase
            palette.buttonText: "#1a1a1a"
            background: Rectangle { color: bitsButton.hovered ? "white" : "transparent" }
            onClicked: row.menu.push("canDigitalInputsDialog", { parentDev: VelmoEnums.Device_Velmo7 })
        }
        BasicButton {
            id: logoLoad
            visible: row.isLogo
            anchors.verticalCenter: parent.verticalCenter
            text: "Загрузить"
            color: "#2385b2"
            icon.source: "qrc:/VELMO/images/icons/export_white.svg"
            buttonIcon.rotation: 180
            onClicked: row.menu.loadLogo()
        }
        BasicButton {
            id: logoRemove
            visible: row.isLogo
            anchors.verticalCenter: parent.verticalCenter
            text: "Удалить"
            color: "#E24147"
            icon.source: "qrc:/VELMO/images/icons/delete.svg"
            onClicked: row.menu.removeLogo()
        }
        BasicButton {
            id: logoInfo
            visible: row.isLogo
            anchors.verticalCenter: parent.verticalCenter
            text: ""
            color: "#333"
            icon.source: "qrc:/VELMO/images/icons/information.svg"
            onClicked: row.menu.showLogoHelp()
        }
    }

    Component.onCompleted: {
        var common = dash ? dash.commonSettings : null
        if (!common)
            return
        if (isEcu)
            _selectorRightMargin = AppStyle.basicRowHeight * 1.7
        if (isLanguage || isCanSpeed || isEgt || isLogo || idd === VelmoEnums.Settings_RESET)
            listIcon.visible = false
        if (isLanguage) {
            languageCombo.currentIndex = common.isRu !== 0 ? 0 : 1
            languageCombo.enabled = true
        } else if (isEcu) {
            var ecu = Number(common.currEcuProtocol)
            listIcon.scale = ecu !== 0 ? 1 : 0
            _selectorRightMargin = AppStyle.basicRowHeight * (ecu !== 0 ? 1.7 : 1.18)
            ecuCombo.currentIndex = ecu
            ecuCombo.enabled = true
        } else if (isCanSpeed) {
            canCombo.enabled = menu.canBaudIds.indexOf(Number(common.can1BaudId)) >= 0
        } else if (isEgt) {
            egtCombo.enabled = true
        } else if (isGps) {
            var speed = sensor(VelmoEnums.GPS_Speed_index)
            var x = sensor(VelmoEnums.GSensorX_index)
            var y = sensor(VelmoEnums.GSensorY_index)
            var on = speed !== null && x !== null && y !== null && speed.enable && x.enable && y.enable
            gpsSwitch.checked = on
            listIcon.scale = on ? 1 : 0
            gpsSwitch.enabled = true
        } else if (idd === VelmoEnums.Settings_VelmoActions) {
            showAsNew = AppSettings.velmo_actions_new_cnt < 5
        } else if (idd === VelmoEnums.Settings_Keypad) {
            showAsNew = AppSettings.velmo_keypad_new_cnt < 5
        }
    }
}
