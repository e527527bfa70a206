pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The configure button of a sensor sources row: opens what the row's source
// still needs; usable while the row's input is free.
BasicButton {
    id: button

    // The sensor sources row (SensorSourceRow).
    required property var row

    color: "#2385b2"
    icon.source: "qrc:/VELMO/images/icons/settings/custom_white.svg"
    enabled: button.row.isChannelOk
    onClicked: button.row.configClickedFunction()
}
