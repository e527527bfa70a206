import QtQuick
import VELMO

// The round "i" button of the logic editors that opens a help text.
BasicButton {
    width: AppStyle.comboHeight
    height: AppStyle.comboHeight
    color: "#333"
    icon.source: "qrc:/VELMO/images/icons/information.svg"
}
