pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The overlay reaches the window, its kernel and its helpers through App.

// Whether the screen mode the preview shows is enabled on the dash, and
// whether the dash starts in it. Each press stores the skin's settings
// through the kernel at once.
BasicSimpleDialog {
    id: skinModeDialog
    objectName: "SkinModeSettingsDialog"

    required property VelmoSettings dash
    required property VelmoKernel kernel

    // The current skin's settings row; the bindings follow the settings and
    // the kernel's configuration changes.
    readonly property var curSkinSettings: {
        var skins = dash.commonSettings.skinsSettings
        return skins ? skins[kernel.curSkinNum] : undefined
    }
    readonly property int _modesEnabled: curSkinSettings ? Number(curSkinSettings[VelmoEnums.ModesEnabled]) : 0
    readonly property bool isThisModeActive: curSkinSettings !== undefined
                                             && ((_modesEnabled >> kernel.curSkinMode) & 1) === 1
    readonly property bool isThisModeDefault: curSkinSettings !== undefined
                                              && Number(curSkinSettings[VelmoEnums.DefaultMode]) === kernel.curSkinMode

    readonly property alias enableButton: warningsButton
    readonly property alias defaultButton: removeButton

    BasicButton {
        id: warningsButton
        height: 100 * AppStyle.pixelScale
        anchors.horizontalCenter: parent.horizontalCenter
        y: (skinModeDialog.height - 3 * height) / 2
        text: skinModeDialog.isThisModeActive ? "сделать не активным" : "сделать активным"
        color: skinModeDialog.isThisModeActive ? "#E24147" : "#67AA43"
        enabled: !skinModeDialog.isThisModeDefault
        onClicked: {
            var mode = skinModeDialog.kernel.curSkinMode
            var m = skinModeDialog._modesEnabled
            if (skinModeDialog.isThisModeActive) {
                skinModeDialog.kernel.saveNewSkinSettings(VelmoEnums.ModesEnabled, m & ~(1 << mode))
                skinModeDialog.hideThisDialog()
            } else {
                skinModeDialog.kernel.saveNewSkinSettings(VelmoEnums.ModesEnabled, m | (1 << mode))
            }
        }
    }

    BasicButton {
        id: removeButton
        height: 100 * AppStyle.pixelScale
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: warningsButton.bottom
        anchors.topMargin: height
        text: skinModeDialog.isThisModeDefault ? "этот режим активный при включении" : "сделать по умолчанию"
        color: "#67AA43"
        enabled: !skinModeDialog.isThisModeDefault && skinModeDialog.isThisModeActive
        onClicked: {
            skinModeDialog.kernel.saveNewSkinSettings(VelmoEnums.DefaultMode, skinModeDialog.kernel.curSkinMode)
            skinModeDialog.hideThisDialog()
        }
    }
}
