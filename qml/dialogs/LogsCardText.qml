import QtQuick
import VELMO

// A text line of the logs screen's cards.
Text {
    font.pixelSize: Math.max(1, 18 * AppStyle.pixelScale)
    font.family: App.window ? App.window.displayFontFamily : ""
    font.capitalization: Font.AllUppercase
    lineHeight: 1.3
    color: "black"
}
