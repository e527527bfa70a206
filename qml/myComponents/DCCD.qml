pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The indicator takes its scale (scaleX) from the face that shows it, which
// passes its own.

// The lock level of the driver-controlled centre differential: a curved bar
// of six segments lit from the bottom, the caption "DCCD" and the letter "A"
// of the automatic mode. The main face shows the bar below the caption, the
// round face above it, turned a little; the other faces have none.
Item {
    id: dccd
    // The scale of the face that shows it (the face passes its own).
    property real scaleX: AppStyle.pixelScale

    // Colour set: 0 graded, 1 uniform, 2 single segment.
    property int colorVersion: 0
    property int curSkinMode: App.previewMode
    // Lock level shown, 0 (nothing lit) to 6 (all lit).
    property int curPossition: 6
    property bool isAutoMode: false

    readonly property bool _shown: curSkinMode === 0 || curSkinMode === 1

    z: 1
    visible: _shown
    height: curSkinMode === 0 ? width / 0.47258 + 1.10 * dccdLabel.contentHeight
                              : width / 0.42119 + 1.35 * dccdLabel.contentHeight

    Repeater {
        objectName: "dccdImages"
        model: dccd._shown ? 7 : 0

        Image {
            required property int index
            objectName: "dccdImage_" + index
            visible: index === dccd.curPossition
            source: "qrc:/VELMO/images/skins/dash_lumo/DCCD/DCCD_V" + dccd.colorVersion + "_MODE"
                    + dccd.curSkinMode + "_" + index + ".svg"
            sourceSize.width: Math.trunc(dccd.width)
            width: dccd.width
            fillMode: Image.PreserveAspectFit
            anchors.top: parent.top
            anchors.topMargin: dccd.curSkinMode === 0 ? dccd.height - height : 0
            rotation: dccd.curSkinMode === 1 ? 2 : 0
        }
    }

    BasicLabel {
        id: dccdLabel
        objectName: "dccdLabel"
        text: "DCCD"
        color: "#84868F"
        anchors.top: parent.top
        anchors.topMargin: dccd.curSkinMode === 0 ? 0 : dccd.height - contentHeight
        anchors.left: parent.left
        anchors.leftMargin: dccd.curSkinMode === 0 ? -23 * AppStyle.pixelScale : 0
    }

    BasicLabel {
        id: dccdAutoLabel
        objectName: "dccdAutoLabel"
        text: "A"
        font.family: "Helvetica"
        font.bold: true
        font.pixelSize: 35 * dccd.scaleX
        color: dccd.isAutoMode ? "#FFEE01" : "#3C3B40"
        anchors.top: parent.top
        anchors.topMargin: dccd.curSkinMode === 0 ? dccd.height - contentHeight : dccd.height - 2 * contentHeight
        anchors.left: parent.left
        anchors.leftMargin: dccd.curSkinMode === 0 ? 0 : (dccd.width - contentWidth) / 2
    }
}
