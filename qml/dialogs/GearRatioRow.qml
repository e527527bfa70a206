pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// One row of the gearbox list: row 0 is the final drive, row n gear n. The
// ratio is kept in thousandths and shown with three decimals; a number the
// user enters is stored at once as the nearest thousandth (a half up). The
// calculator button asks the dash to work the gear's ratio out.
Item {
    id: gearRow

    required property int index
    required property int gearNum
    required property int gearRatio
    // The record holding the final drive and the ratios.
    property QtObject common: null
    property real s: 1
    property real margin: 30
    // Stored ratios are 16-bit thousandths.
    property real ratioMaximum: 65.535
    property int storedRatioMaximum: 65535

    readonly property alias ratioValueField: ratioValueField
    readonly property alias calibrateGearButton: calibrateGearButton
    readonly property bool isDiffRow: gearNum === 0

    signal calibrate(int gearNum)

    width: ListView.view.width
    height: 70 * s

    // The final drive, or the gear's entry of the ratio list.
    SettingField {
        id: ratioField
        target: gearRow.common
        property: gearRow.isDiffRow ? "diffRatio" : "gearRatios"
        index: gearRow.isDiffRow ? -1 : gearRow.gearNum - 1
    }

    BasicButton {
        id: calibrateGearButton
        visible: !gearRow.isDiffRow && !AppSettings.gear_settings_isGearsKnown
        anchors.left: parent.left
        anchors.leftMargin: 10 * gearRow.s
        anchors.verticalCenter: parent.verticalCenter
        width: 55 * gearRow.s
        height: width
        color: "#2385b2"
        text: ""
        Image {
            anchors.centerIn: parent
            width: 0.8 * parent.width
            height: width
            fillMode: Image.PreserveAspectFit
            source: "qrc:/VELMO/images/icons/calculator_white.svg"
            sourceSize.width: width
        }
        onClicked: gearRow.calibrate(gearRow.gearNum)
    }

    BasicLabel {
        anchors.right: ratioValueField.left
        anchors.rightMargin: 20 * gearRow.s
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        color: "gray"
        text: gearRow.isDiffRow ? "Главная\nпара" : String(gearRow.gearNum)
    }

    FloatTextField {
        id: ratioValueField
        property bool _created: false
        anchors.right: parent.right
        anchors.rightMargin: gearRow.margin
        anchors.verticalCenter: parent.verticalCenter
        width: 150 * gearRow.s
        height: 60 * gearRow.s
        floatFrom: 0.001
        floatTo: gearRow.ratioMaximum
        floatDec: 3
        enabled: _created && (!gearRow.isDiffRow || AppSettings.gear_settings_isUseDiff)
        opacity: gearRow.isDiffRow && !AppSettings.gear_settings_isUseDiff ? 0.5 : 1
        Behavior on opacity { NumberAnimation { duration: 500 } }
        onValidFloatEntered: {
            var value = Math.floor(floatValue * 1000 + 0.5)
            if (_created && value >= 1 && value <= gearRow.storedRatioMaximum)
                ratioField.edit(value)
        }
        Component.onCompleted: {
            floatValue = gearRow.gearRatio / 1000
            text = (gearRow.gearRatio / 1000).toFixed(3)
            _created = true
        }
    }
}
