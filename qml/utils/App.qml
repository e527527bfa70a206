pragma Singleton
import QtQml

// The program's window-wide objects for every screen: the main window, its
// kernel, its kernel-event handlers (KernelEvents), the settings stack
// (Settings) while it is open and the dash face preview (DashLumoSkin) while
// it is shown. The main window fills the first three when it is complete,
// before it opens any screen; the stack and the preview enter themselves.
// They are null in a test that creates a document without a window, and
// every reader allows for that.
//
// The properties are untyped: Qt 6.4's type loader reports a cyclic
// dependency when a singleton of the module names the module's own documents
// that use it, and the window's and the dialogs' tests give stand-ins of the
// window and the kernel.
QtObject {
    property var window: null
    property var kernel: null
    property var events: null
    property var settingsStack: null
    property var facePreview: null
    // The preview's skin and screen mode (0 without a preview).
    readonly property int previewSkin: facePreview ? facePreview.thisSkinNum : 0
    readonly property int previewMode: facePreview ? facePreview.currMode : 0
}
