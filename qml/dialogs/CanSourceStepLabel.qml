import QtQuick
import VELMO

// The caption of one step of the CAN source pop-up's conversion.
BasicLabel {
    width: 250 * AppStyle.pixelScale
    height: 15 * AppStyle.pixelScale
    topPadding: 20 * AppStyle.pixelScale
    font.pixelSize: 22 * AppStyle.pixelScale
    horizontalAlignment: Text.AlignLeft
}
