pragma Singleton
import QtQuick

// Sizes of the design canvas (1280 units wide, aspect 1.6) in pixels of the
// current window. The main window writes its width into appWindowWidth; every
// integer metric is the real product cut toward zero, as an int property
// stores a real binding.
Item {
    readonly property int comboHeight: 45 * pixelScale
    readonly property int textInputHeight: 50 * pixelScale
    readonly property int checkboxHeight: 45 * pixelScale
    readonly property int spinboxHeight: 50 * pixelScale
    readonly property int basicRowHeight: 90 * pixelScale * 0.85
    readonly property real pixelScale: appWindowWidth / 1280
    property real appWindowWidth: 0
    readonly property int basicFontSize: 24 * pixelScale * 0.85
    readonly property int basicTitleSize: 30 * pixelScale * 0.85
    readonly property string borderColor: "#b6b6b6"
}
