import QtQuick
import VELMO

// The strip at the top of the window in which the user picks the device the
// program works with. It hides above the window with only a pull tab showing,
// drops down (with a bounce) on a tap or drag of the tab, on the first 50
// start-ups for 1.2 s, and when the link reports a device of the other kind.
Item {
    id: deviceSelector

    property bool isActive: false
    property bool isAlwaysOnDisplay: false
    // The strip's label and device list are made once this is set: the
    // window sets it when its start-up is complete, as neither is part of
    // its first frame (the list box brings the controls library with it).
    property bool built: true

    signal deviceSelectorChanged()

    readonly property real _ps: AppStyle.pixelScale
    readonly property real _scale: AppStyle.pixelScale
    readonly property real _comboHeight: 55 * _ps
    readonly property real _comboTopMargin: _comboHeight / 3
    // The device list box once made (null before).
    readonly property var _combo: comboLoader.item
    // The main menu beside which the strip lies, and the kernel whose link
    // reports the device; the window gives both.
    property Item menu: null
    property VelmoKernel kernel: null
    readonly property Item _menu: menu
    readonly property VelmoKernel _kernel: kernel
    property bool _connected: false

    x: _menu ? _menu.x + _menu.width : 0
    width: (parent ? parent.width : 0) - (_menu ? _menu.width + _menu.x : 0)
    height: 50
    y: (isAlwaysOnDisplay || isActive) ? 0 : -backgroundTopDeviceSelector.height

    onIsActiveChanged: deviceSelectorChanged()

    Behavior on y {
        id: yBehavior
        enabled: false
        NumberAnimation { duration: 1000; easing.type: Easing.OutBounce; easing.amplitude: 1.0 }
    }

    ListModel {
        id: devicesModel
        ListElement { text: "Velmo"; deviceId: 0 }     // VelmoEnums.Device_Velmo7
        ListElement { text: "Rokta"; deviceId: 4 }     // VelmoEnums.Device_Rokta
    }

    Timer {
        id: deviceSelectorHideTimer
        interval: 1200
        repeat: false
        running: false
        onTriggered: deviceSelector.isActive = false
    }

    function _changeInterface(devId) {
        if (App.window !== null)
            App.window.changeCurrentDeviceInterface(devId)
    }

    function _selectRow(box, devId) {
        for (var i = 0; i < devicesModel.count; ++i) {
            if (devicesModel.get(i).deviceId === devId) {
                box.currentIndex = i
                break
            }
        }
    }

    // The kernel's device id mapped to one of the two list entries.
    function mappedDeviceId(kernelDeviceId) {
        if (kernelDeviceId === VelmoEnums.Device_Rokta || kernelDeviceId === VelmoEnums.Device_RoktaBoot)
            return VelmoEnums.Device_Rokta
        return VelmoEnums.Device_Velmo7
    }

    function connectToDevice() {
        if (!_kernel)
            return
        var devId = mappedDeviceId(_kernel.deviceId)
        if (devId === AppSettings.lastDeviceIdSelected)
            return
        isActive = true
        // A list box made later selects the row of the device chosen here.
        var box = _combo
        if (box) {
            box.enabled = false
            _selectRow(box, devId)
            box.enabled = true
        }
        _changeInterface(devId)
        deviceSelectorHideTimer.restart()
    }

    Component.onCompleted: {
        // The first position is taken as it is; later moves bounce.
        yBehavior.enabled = true
        if (AppSettings.deviceSelectorStartupShowCount < 50) {
            isActive = true
            AppSettings.deviceSelectorStartupShowCount = AppSettings.deviceSelectorStartupShowCount + 1
            deviceSelectorHideTimer.start()
        }
        if (_kernel) {
            _kernel.deviceIdChanged.connect(connectToDevice)
            _connected = true
        }
    }
    Component.onDestruction: {
        if (_connected && _kernel)
            _kernel.deviceIdChanged.disconnect(connectToDevice)
    }

    Rectangle {
        id: backgroundTopDeviceSelector
        color: "#222222"
        border.width: 1
        border.color: "#222222"
        width: deviceSelector.width + border.width * 2.5
        height: deviceSelector._comboHeight + 2 * deviceSelector._comboTopMargin + border.width
        anchors.horizontalCenter: parent.horizontalCenter
        y: -border.width
    }

    Loader {
        active: deviceSelector.built
        height: comboLoader.height
        width: comboLoader.width
        anchors.top: parent.top
        anchors.topMargin: height / 3
        anchors.right: comboLoader.left
        anchors.rightMargin: height / 2
        sourceComponent: BasicLabel {
            text: "Устройство:"
            color: "white"
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
    }

    // The list box is made by its document's address, so that the strip's
    // own document does not bring the controls library into the first frame.
    Loader {
        id: comboLoader
        width: 160 * deviceSelector._ps
        height: deviceSelector._comboHeight
        anchors.top: parent.top
        anchors.topMargin: deviceSelector._comboTopMargin
        anchors.horizontalCenter: parent.horizontalCenter
        active: deviceSelector.built
        source: "MyComboBox.qml"
        onLoaded: {
            var box = item
            box.model = devicesModel
            box.enabled = false
            for (var i = 0; i < devicesModel.count; ++i) {
                if (devicesModel.get(i).deviceId === AppSettings.lastDeviceIdSelected)
                    box.currentIndex = i
            }
            box.enabled = true
            box.currentIndexChanged.connect(function() {
                if (!box.enabled || box.currentIndex < 0)
                    return
                deviceSelector._changeInterface(devicesModel.get(box.currentIndex).deviceId)
                deviceSelector.isActive = false
            })
        }
    }

    Image {
        id: dropDownDevice
        objectName: "dropDownDevice"
        source: "qrc:/VELMO/images/icons/dropPullIcon.svg"
        sourceSize.height: Math.floor(35 * deviceSelector._scale)
        fillMode: Image.PreserveAspectFit
        anchors.top: comboLoader.bottom
        anchors.topMargin: deviceSelector._comboTopMargin - 2.5 * deviceSelector._scale
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !deviceSelector.isAlwaysOnDisplay
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 2000 } }

        Image {
            id: triang
            source: "qrc:/VELMO/images/icons/arrow_down.svg"
            sourceSize.height: Math.floor(10 * deviceSelector._scale)
            fillMode: Image.PreserveAspectFit
            anchors.centerIn: parent
            rotation: deviceSelector.isActive ? 180 : 0
            Behavior on rotation { NumberAnimation { duration: 500 } }
        }

        MouseArea {
            id: tabArea
            property bool tracing: false
            x: 0
            y: 0
            width: parent.width
            height: parent.height * 2
            onPressed: tracing = true
            onReleased: {
                if (tracing) {
                    tracing = false
                    deviceSelector.isActive = !deviceSelector.isActive
                }
            }
            onPositionChanged: function(mouse) {
                if (tracing && (mouse.x < 0 || mouse.y < 0 || mouse.x > width || mouse.y > height)) {
                    tracing = false
                    deviceSelector.isActive = !deviceSelector.isActive
                }
            }
        }
    }
}
