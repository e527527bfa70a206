import QtQuick
import VELMO

// The title of a row of the logic editors, right-aligned beside its control.
BasicLabel {
    height: AppStyle.comboHeight
    horizontalAlignment: Text.AlignRight
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    color: "black"
}
