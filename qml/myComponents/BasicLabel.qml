import QtQuick
import VELMO

// The text item of the UI: display font, upper case, base size.
Text {
    color: "black"
    text: ""
    verticalAlignment: Text.AlignVCenter
    font.family: (App.window !== null ? App.window.displayFontFamily : "")
    font.capitalization: Font.AllUppercase
    font.pixelSize: AppStyle.basicFontSize
    // The face is the slanted cut itself; no synthetic slant on top.
    font.italic: false
    smooth: true
    // This face sits low on Android and Windows; lift it by 14 % there.
    topPadding: (Qt.platform.os === "android" || Qt.platform.os === "windows") ? -0.14 * contentHeight : 0
}
