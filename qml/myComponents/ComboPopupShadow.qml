import QtQuick
import Qt5Compat.GraphicalEffects

// The drop-down list's shadow. Its own document, loaded by URL when a list
// first opens on a hardware scene graph, so that the effects module and its
// shader compiler are loaded only then, not with every screen that has a
// drop-down box.
DropShadow {
    // Set by the box: the list's face, and whether the box has the keyboard.
    property bool boxFocused: false

    radius: 16
    samples: 33
    horizontalOffset: 0
    verticalOffset: 0
    transparentBorder: true
    opacity: 0.85
    color: boxFocused ? "#330066ff" : "#aaaaaa"
}
