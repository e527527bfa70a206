import QtQuick
import VELMO

// Veils the main screen while the dash's current screen mode is switched off
// or the device selector is open. It lies over the main screen, right of the
// menu; its settings icon opens the mode menu, and a click elsewhere closes
// the device selector.
Item {
    id: mask
    required property VelmoKernel kernel
    required property Item menu
    required property Item screen
    required property var deviceSelector
    property bool isThisModeActive: false
    property alias settings_button: settingsIcon
    property bool _following: false

    signal settingsClicked()

    x: menu.x + menu.width
    width: parent ? parent.width - menu.width - menu.x : 0
    y: screen.y
    height: screen.height
    opacity: isThisModeActive ? 0 : 1
    visible: opacity !== 0
    Behavior on opacity { NumberAnimation { duration: 600 } }

    function modeEnabled() {
        var dash = DevSettings.dash
        if (!dash || !dash.commonSettings)
            return false
        var skins = dash.commonSettings.skinsSettings
        if (!skins || kernel.curSkinNum >= skins.length)
            return false
        var row = skins[kernel.curSkinNum]
        if (!row || row.length <= VelmoEnums.ModesEnabled)
            return false
        return ((row[VelmoEnums.ModesEnabled] >> kernel.curSkinMode) & 1) === 1
    }

    function updateMask() {
        if (AppSettings.lastDeviceIdSelected === VelmoEnums.Device_Velmo7)
            isThisModeActive = deviceSelector.isActive ? false : modeEnabled()
        else
            isThisModeActive = !deviceSelector.isActive
        console.log("isThisModeActive: " + isThisModeActive)
    }

    function startFollowing() {
        if (_following)
            return
        _following = true
        kernel.skinModeChanged.connect(updateMask)
        kernel.deviceIdChanged.connect(updateMask)
        kernel.configChangedSignal.connect(updateMask)
        deviceSelector.deviceSelectorChanged.connect(updateMask)
        updateMask()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (mask.deviceSelector.isActive)
                mask.deviceSelector.isActive = false
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#333"
        opacity: 0.8
    }

    Image {
        id: settingsIcon
        source: "qrc:/VELMO/images/icons/settings_yellow.svg"
        width: 59 * AppStyle.pixelScale
        height: width
        sourceSize.width: Math.max(1, Math.floor(width))
        fillMode: Image.PreserveAspectFit
        visible: AppSettings.lastDeviceIdSelected === VelmoEnums.Device_Velmo7
        opacity: settingsIconArea.pressed ? 0.5 : 1
        MouseArea {
            id: settingsIconArea
            anchors.fill: parent
            onClicked: mask.settingsClicked()
        }
    }
}
