import QtQuick
import VELMO

// A page of the settings stack for the tests: the first page's back action
// asks through the stack's leaveFirstPage.
BasicDialog {
    id: page
    property string pageName: "page"
    property int parentDev: -1
    property bool isDashPage: true
    property var settingsObject: null
    // The stack hands the dash page its kernel.
    property var kernel: null
    property bool sawStack: typeof settingsStackView !== "undefined"

    fullScreen: true
    customBackButtonFunction: settingsObject !== null

    function customBackButtonAction() {
        settingsStackView.leaveFirstPage(page, isDashPage, settingsObject)
    }

    // Creates an overlay the way a page does.
    function openCard() {
        var c = Qt.createComponent("TestCard.qml")
        return c.createObject(velmo, {})
    }
}
