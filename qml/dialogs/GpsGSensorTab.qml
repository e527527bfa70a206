pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The GPS module's G sensor tab: the accelerometer's axes (bits of the
// module's configuration, written at once) and its calibration, asked of the
// dash, and its reset to zero.
Column {
    id: gSensorColumn

    // Untyped: its 16-bit members are types Qt 6.4's lint does not know.
    property var gps: null
    property real s: 1
    // The switches take edits (the page has shown the settings).
    property bool active: false

    readonly property alias invertXCheckBox: invertXCheckBox
    readonly property alias invertYCheckBox: invertYCheckBox
    readonly property alias swapXYCheckBox: swapXYCheckBox
    readonly property alias calibrateBtn: calibrateBtn
    readonly property alias resetCalibrationBtn: resetCalibrationBtn

    // The calibration button: the page asks the dash.
    signal calibrate()

    spacing: 30 * gSensorColumn.s

    // The calibration values, which the reset zeroes.
    SettingField { id: accX; target: gSensorColumn.gps; property: "accXCalibrationValue" }
    SettingField { id: accY; target: gSensorColumn.gps; property: "accYCalibrationValue" }
    SettingField { id: accZ; target: gSensorColumn.gps; property: "accZCalibrationValue" }

    Item {
        width: 0.9 * parent.width
        height: 35 * gSensorColumn.s
        anchors.horizontalCenter: parent.horizontalCenter
        BasicLabel {
            anchors.bottom: parent.bottom
            font.pixelSize: 22 * gSensorColumn.s
            text: "Настройки акселерометра, Применяются в зависимости от расположения модуля на кузове авто"
        }
    }
    Row {
        width: 0.9 * parent.width
        height: 50 * gSensorColumn.s
        anchors.horizontalCenter: parent.horizontalCenter
        Item {
            width: 350 * gSensorColumn.s
            height: parent.height
            SettingCheck {
                id: invertXCheckBox
                text: "Инвертировать ось X (Ускорение)"
                enabled: gSensorColumn.active
                field: SettingField {
                    target: gSensorColumn.gps
                    property: "configBits"
                    mask: 1 << VelmoEnums.GpsModule_IsAccXInverted
                }
            }
        }
        Item {
            width: 350 * gSensorColumn.s
            height: parent.height
            SettingCheck {
                id: invertYCheckBox
                text: "Инвертировать ось Y (Б. Перегрузка)"
                enabled: gSensorColumn.active
                field: SettingField {
                    target: gSensorColumn.gps
                    property: "configBits"
                    mask: 1 << VelmoEnums.GpsModule_IsAccYInverted
                }
            }
        }
        Item {
            width: 350 * gSensorColumn.s
            height: parent.height
            SettingCheck {
                id: swapXYCheckBox
                text: "Сменить оси Y и X "
                enabled: gSensorColumn.active
                field: SettingField {
                    target: gSensorColumn.gps
                    property: "configBits"
                    mask: 1 << VelmoEnums.GpsModule_IsAccXYSwaped
                }
            }
        }
    }
    Row {
        height: 50 * gSensorColumn.s
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 50 * gSensorColumn.s
        BasicButton {
            id: calibrateBtn
            text: "Калибровать акселерометр"
            onClicked: gSensorColumn.calibrate()
        }
        BasicButton {
            id: resetCalibrationBtn
            readonly property bool isCalibrated: {
                var g = gSensorColumn.gps
                return g !== null && (Number(g.accXCalibrationValue) !== 0 || Number(g.accYCalibrationValue) !== 0
                                      || Number(g.accZCalibrationValue) !== 0)
            }
            color: "#E24147"
            enabled: isCalibrated
            text: "Сбросить калибровку акселерометра"
            onClicked: {
                accX.edit(0)
                accY.edit(0)
                accZ.edit(0)
            }
        }
    }
}
