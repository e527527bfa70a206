import QtQuick
import VELMO

// A page of the settings stack for the tests: the first page's back action
// asks through the stack's leaveFirstPage, as the first settings pages do.
BasicDialog {
    id: page
    property string pageName: "page"
    property int parentDev: -1
    property bool isDashPage: true
    property var settingsObject: null
    // The stack hands the dash page its kernel.
    property var kernel: null
    // The stack the page reaches as every page does, seen when it was made.
    property var stackSeen: null

    fullScreen: true
    customBackButtonFunction: settingsObject !== null

    function customBackButtonAction() {
        App.settingsStack.leaveFirstPage(page, isDashPage, settingsObject)
    }

    // A card, as pages open them.
    property Component cardComponent: Component { BasicDialog {} }

    // Creates an overlay over the window the way a page does.
    function openCard() {
        return cardComponent.createObject(App.window.contentItem, {})
    }

    Component.onCompleted: stackSeen = App.settingsStack
}
