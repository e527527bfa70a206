pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The row reaches the window, its kernel and its helpers through App.

// One row of the power module's settings menu: icon, title and, by the row's
// state, its own controls: the CAN speed and ECU protocol selectors, the PWM
// frequency, the CAN receive buttons or the master switch's condition. The
// selectors are enabled only once they show the stored value, so building a
// row writes nothing (but a PWM frequency of 0 or out of range, which the
// row replaces at once).
Rectangle {
    id: row

    required property int index
    required property int idd
    required property string title
    required property string imgSrc
    // The menu page (its actions and its password title) and what it edits.
    required property var menu
    required property PdmSettings pdm
    required property ListModel canBusModel
    required property ListModel ecuModel
    required property var ecuIds

    // basic, canInput, masterSwitch, pwm or canEcu, taken from idd.
    readonly property string rowState: idd === VelmoEnums.PdmSettings_CanInput ? "canInput"
                                      : idd === VelmoEnums.PdmSettings_MasterSwitch ? "masterSwitch"
                                      : idd === VelmoEnums.PdmSettings_Pwm ? "pwm"
                                      : idd === VelmoEnums.PdmSettings_Ecu ? "canEcu" : "basic"
    property bool clickable: rowState !== "canInput"
    readonly property string shownTitle: idd === VelmoEnums.PdmSettings_Password ? menu.passwordTitle : title

    readonly property real rowHeight: AppStyle.basicRowHeight * 0.9
    readonly property real _s: AppStyle.pixelScale
    readonly property bool _masterSet: pdm !== null && pdm.other !== null
                                       && (Number(pdm.other.pdmOtherSettingConfigBits)
                                           & (1 << VelmoEnums.PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled)) !== 0
    // The master switch's condition, bound to the settings it reads.
    readonly property string masterDescription: !_masterSet ? " условие не назначено"
        : "Все выходы, будут выключены при условии:<br><font color='#000000'>"
          + _escaped(App.window.getPdmFunctionDescription(Number(pdm.other.masterShutdownFunctionId))) + "</font>"

    readonly property alias titleLabel: titleLabel
    readonly property alias arrow: arrow
    readonly property alias canCombo: canCombo
    readonly property alias ecuCombo: ecuCombo
    readonly property alias pwmSpinBox: pwmSpinBox
    readonly property alias description: description
    readonly property alias clickArea: clickArea

    height: rowHeight
    color: clickArea.pressed || clickArea.containsMouse ? "white" : "#F4F5F7"
    // The row the keyboard is on has a blue frame.
    readonly property bool keyboardCurrent: ListView.isCurrentItem && ListView.view !== null && ListView.view.activeFocus
    border.width: keyboardCurrent ? 3 : 1
    border.color: keyboardCurrent ? "#2385b2" : "lightGray"

    function _escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    MouseArea {
        id: clickArea
        anchors.fill: parent
        enabled: row.clickable
        hoverEnabled: row.clickable
        onClicked: row.menu.rowClicked(row.idd)
    }

    ListIconWrapper {
        id: iconWrapper
        height: row.rowHeight
        icon_src: row.imgSrc
    }

    BasicLabel {
        id: titleLabel
        x: iconWrapper.x + iconWrapper.width + iconWrapper.x / 3
        anchors.verticalCenter: parent.verticalCenter
        width: row.width * 0.72
        height: row.height / 2
        color: "#1a1a1a"
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: row.shownTitle
    }

    Image {
        id: arrow
        visible: row.rowState !== "pwm" && row.rowState !== "canEcu"
        source: "qrc:/VELMO/images/icons/settings/listItemRight.svg"
        anchors.verticalCenter: parent.verticalCenter
        x: row.width - 1.18 * row.rowHeight
        height: 0.3 * row.rowHeight
        width: height
        sourceSize.height: Math.max(1, Math.floor(height))
        fillMode: Image.PreserveAspectFit
    }

    // The row's controls, after the title's text.
    Item {
        id: controls
        x: titleLabel.x + titleLabel.paintedWidth + titleLabel.x
        width: Math.max(0, row.width - titleLabel.x / 4 - x)
        height: row.height

        Row {
            visible: row.rowState === "canEcu"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10 * row._s

            SettingCombo {
                id: canCombo
                width: ecuCombo.width * 2 / 3
                height: AppStyle.comboHeight
                enabled: false
                opacity: enabled ? 1 : 0.5
                model: row.rowState === "canEcu" ? row.canBusModel : null
                values: [0, 1, 2, 3]
                unmatchedIndex: 0
                field: SettingField {
                    target: row.rowState === "canEcu" && row.pdm ? row.pdm.other : null
                    property: "canbusBaud"
                }
            }
            BasicLabel {
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: titleLabel.font.pixelSize
                color: "#1a1a1a"
                text: " Ecu   ->  "
            }
            SettingCombo {
                id: ecuCombo
                width: 5 * AppStyle.spinboxHeight
                height: AppStyle.comboHeight
                enabled: false
                opacity: enabled ? 1 : 0.5
                model: row.rowState === "canEcu" ? row.ecuModel : null
                values: row.ecuIds
                unmatchedIndex: 0
                field: SettingField {
                    target: row.rowState === "canEcu" && row.pdm ? row.pdm.other : null
                    property: "ecuProtocol"
                }
            }
        }

        SettingSpinBox {
            id: pwmSpinBox
            visible: row.rowState === "pwm"
            anchors.verticalCenter: parent.verticalCenter
            width: 5 * height
            fontSize: height / 2.2
            minimumValue: 2
            maximumValue: 25000
            units: "Гц"
            spinStepSize: value < 100 ? 1 : 100
            field: SettingField {
                target: row.rowState === "pwm" && row.pdm ? row.pdm.other : null
                property: "pwmFreq"
            }
        }

        Text {
            id: description
            visible: row.rowState === "masterSwitch"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, arrow.x - controls.x)
            color: "#909090"
            font.family: titleLabel.font.family
            font.pixelSize: Math.max(1, Math.floor(titleLabel.font.pixelSize / 1.1))
            lineHeight: 1.2
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            text: row.rowState === "masterSwitch" ? row.masterDescription : ""
        }

        Row {
            visible: row.rowState === "canInput"
            anchors.verticalCenter: parent.verticalCenter

            Repeater {
                id: canButtons
                model: row.rowState === "canInput"
                       ? [["CAN Фильтры", true, "canInputMessagesDialog"],
                          ["CAN Цифровые\nвходы(биты)", true, "canDigitalInputsDialog"],
                          ["Прием\nданных", false, "canAnalogInputsDialog"]] : []
                delegate: BasicButton {
                    id: canButton
                    required property var modelData
                    width: controls.width / 3.2
                    height: row.height - 2
                    radius: 0
                    color: hovered && !App.window.isMobile ? "white" : "transparent"
                    fontColor: "#1a1a1a"
                    fontSize: titleLabel.font.pixelSize
                    textHorizontalAlignment: Text.AlignLeft
                    text: modelData[0]
                    listRightIcon: modelData[1] ? "qrc:/VELMO/images/icons/settings/listItemRight.svg" : ""
                    onClicked: row.menu.push(modelData[2], { parentDev: VelmoEnums.Device_Rokta })
                    Image {
                        visible: !canButton.pressed
                        source: "qrc:/VELMO/images/shadows_gradients/d5d5d5.jpg"
                        height: parent.height
                        width: 15 * row._s
                        opacity: 0.1
                        rotation: 180
                    }
                }
            }
        }
    }

    // The three CAN receive buttons, in order (null on other rows).
    readonly property Item filtersButton: canButtons.count > 0 ? canButtons.itemAt(0) : null
    readonly property Item bitsButton: canButtons.count > 1 ? canButtons.itemAt(1) : null
    readonly property Item dataButton: canButtons.count > 2 ? canButtons.itemAt(2) : null

    Component.onCompleted: {
        if (rowState === "canEcu") {
            canCombo.enabled = canCombo.matches()
            ecuCombo.enabled = ecuCombo.matches()
        } else if (rowState === "pwm" && pdm) {
            // A frequency not set, or out of range, is replaced at once.
            var stored = Number(pdm.other.pwmFreq)
            var wanted = stored === 0 ? 17000 : Math.min(25000, Math.max(2, stored))
            if (wanted !== stored)
                pwmSpinBox.field.edit(wanted)
        }
    }
}
