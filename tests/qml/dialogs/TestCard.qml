import QtQuick
import VELMO

// A derived card used by the tests: records its hooks.
BasicDialog {
    property int customRuns: 0
    property int confirmRuns: 0
    function customBackButtonAction() { customRuns++ }
    function confirmFunction() { confirmRuns++ }
}
