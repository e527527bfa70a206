import QtQuick
import VELMO

// A blue file or cloud button of the GPS module's start line and best lap.
BasicButton {
    color: "#2385b2"
}
