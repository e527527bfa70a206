pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The dash's brightness: the least brightness of the screen and of the LED
// backlight, each with its automatic mode, and the light sensor's
// sensitivity. A slider sends its value to the dash at once; a switch and
// "Сохранить" store the dash settings and send them.
BasicDialog {
    id: lightPwmDialog

    // What the dialog edits, handed over by its opener.
    required property VelmoSettings dash
    required property VelmoKernel kernel

    readonly property ThePreferenceTransport common: dash ? dash.commonSettings : null
    readonly property int maxHeight: 700 * AppStyle.pixelScale
    // False while the controls take the stored values, so that the opening
    // sends and stores nothing.
    property bool _ready: false
    // The window's scale: its width over 1280.
    readonly property real _scale: parent ? parent.width / 1280 : 1

    readonly property alias lcdPwmSlider: lcdSlider
    readonly property alias shiftLightPwmSlider: ledSlider
    readonly property alias sensorSensivitySlider: sensorSlider
    readonly property alias lcdAuto: lcdAutoCheck
    readonly property alias shiftLightAuto: ledAutoCheck
    readonly property alias sensorSensivityLabel: sensorLabel
    readonly property alias saveButton: saveBtn

    fullScreen: false
    width: parent ? parent.width : 0
    height: parent ? Math.min(parent.height, maxHeight) : 0

    // A slider's value on its grain, as it is sent (a half rounds up).
    function _snapped(value, grain) {
        return Math.round(value / grain) * grain
    }

    // A live value: rounded to the slider's grain and handed to the kernel.
    function _sendDuty(value, grain, kind) {
        if (_ready && kernel)
            kernel.setPwmDuty(_snapped(value, grain), kind, 1)
    }

    // An automatic switch changed: its bit is stored (and the common
    // settings marked as changed) through its field; the sliders' values are
    // stored, as they were sent, without sending, then the dash settings
    // applied.
    function _autoToggled() {
        if (!kernel)
            return
        kernel.setPwmDuty(_snapped(lcdSlider.value, 10), 0, 0)
        kernel.setPwmDuty(_snapped(ledSlider.value, 10), 1, 0)
        kernel.applyNewVelmoSettings()
    }

    Component.onCompleted: {
        if (common) {
            lcdSlider.value = common.lcdPwmDuty
            ledSlider.value = common.shiftLightPwmDuty
            sensorSlider.value = common.lightSensorSensivity
        }
        _ready = true
    }

    Column {
        id: column
        parent: lightPwmDialog.backgroundItem
        width: parent.width
        height: 0.85 * parent.height
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5 * lightPwmDialog._scale

        readonly property int rowHeight: Math.floor(height / 14 * 3)

        Row {
            width: column.width
            height: 30 * lightPwmDialog._scale
            leftPadding: 0.05 * width
            BasicLabel {
                text: "Минимальная яркость экрана"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Row {
            id: lcdRow
            readonly property int availableWidth: width - leftPadding
            width: column.width
            height: column.rowHeight
            leftPadding: 0.05 * width
            spacing: 40 * lightPwmDialog._scale
            SliderLightPWM {
                id: lcdSlider
                width: 0.6 * lcdRow.availableWidth
                anchors.verticalCenter: parent.verticalCenter
                enabled: lightPwmDialog._ready
                onValueChanged: lightPwmDialog._sendDuty(value, 10, 0)
            }
            SettingCheck {
                id: lcdAutoCheck
                text: "Автонастройка"
                height: lcdSlider.height / 1.5
                anchors.verticalCenter: parent.verticalCenter
                enabled: lightPwmDialog._ready
                field: SettingField { target: lightPwmDialog.common; property: "autoBrightness"; mask: 0x01 }
                onToggled: lightPwmDialog._autoToggled()
            }
        }
        Row {
            width: column.width
            height: 30 * lightPwmDialog._scale
            leftPadding: 0.05 * width
            BasicLabel {
                text: "Минимальная яркость светодиодной подсветки"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Row {
            id: ledRow
            readonly property int availableWidth: width - leftPadding
            width: column.width
            height: column.rowHeight
            leftPadding: 0.05 * width
            spacing: 40 * lightPwmDialog._scale
            SliderLightPWM {
                id: ledSlider
                width: 0.6 * ledRow.availableWidth
                anchors.verticalCenter: parent.verticalCenter
                enabled: lightPwmDialog._ready
                onValueChanged: lightPwmDialog._sendDuty(value, 10, 1)
            }
            SettingCheck {
                id: ledAutoCheck
                text: "Автонастройка"
                height: lcdSlider.height / 1.5
                anchors.verticalCenter: parent.verticalCenter
                enabled: lightPwmDialog._ready
                field: SettingField { target: lightPwmDialog.common; property: "autoBrightness"; mask: 0x02 }
                onToggled: lightPwmDialog._autoToggled()
            }
        }
        Row {
            id: sensorLabel
            width: column.width
            height: 30 * lightPwmDialog._scale
            leftPadding: 0.05 * width
            BasicLabel {
                text: "Чувствительность датчика освещения"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Row {
            id: sensorRow
            readonly property int availableWidth: width - leftPadding
            width: column.width
            height: column.rowHeight
            leftPadding: 0.05 * width
            spacing: 40 * lightPwmDialog._scale
            SliderLightPWM {
                id: sensorSlider
                to: 255
                width: 0.6 * sensorRow.availableWidth
                anchors.verticalCenter: parent.verticalCenter
                enabled: lightPwmDialog._ready
                onValueChanged: lightPwmDialog._sendDuty(value, 5, 3)
            }
        }

        Item {
            width: column.width
            height: column.rowHeight
            BasicButton {
                id: saveBtn
                text: "Сохранить"
                anchors.centerIn: parent
                onClicked: {
                    if (lightPwmDialog.kernel)
                        lightPwmDialog.kernel.applyNewVelmoSettings()
                    lightPwmDialog.destroyBasicDialog()
                }
            }
        }
    }
}
