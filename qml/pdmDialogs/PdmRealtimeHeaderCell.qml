import QtQuick
import VELMO

// A column title of the live monitor's tables: `span` is its width in the
// monitor's letter widths.
BasicLabel {
    // The monitor page: its sizes.
    required property var monitor
    property real span: 5

    anchors.verticalCenter: parent.verticalCenter
    width: monitor.listItemFontSize * span / 1.5
    font.pixelSize: monitor.headerItemFontSize
}
