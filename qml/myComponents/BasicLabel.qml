import QtQuick
import VELMO

// This document reads the main window's names (scaleX, velmoKernel, ...) from the
// scope it is created in, as every screen does.
// qmllint disable unqualified

// The text item of the UI: display font, upper case, base size.
Text {
    color: "black"
    text: ""
    verticalAlignment: Text.AlignVCenter
    font.family: (typeof cFontLoaderMediumItalic !== "undefined" && cFontLoaderMediumItalic)
                 ? cFontLoaderMediumItalic.name : ""
    font.capitalization: Font.AllUppercase
    font.pixelSize: AppStyle.basicFontSize
    // The face is the slanted cut itself; no synthetic slant on top.
    font.italic: false
    smooth: true
    // This face sits low on Android and Windows; lift it by 14 % there.
    topPadding: (Qt.platform.os === "android" || Qt.platform.os === "windows") ? -0.14 * contentHeight : 0
}
