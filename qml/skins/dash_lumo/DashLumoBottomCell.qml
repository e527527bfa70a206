pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// One of the six places of the row of cells along the bottom of the main
// and round faces (skinPos 0 to 5, left to right; the face shows two to six
// of them). Lengths are in units of a 1280-wide canvas times scaleX.
WarningButtonRedRect {
    objectName: "low" + (skinPos + 1) + "_warning"
    x: (86 + 290 * skinPos) * scaleX
    y: 593 * scaleX
    width: 238 * scaleX
    height: 179 * scaleX
}
