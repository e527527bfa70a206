import QtQuick
import VELMO

// Home screen of the power module: logo, link state, serial number, the
// device's access-point name and the program's version.
Rectangle {
    id: roktaLogo

    readonly property VelmoKernel _kernel: App.kernel
    readonly property double _serial: _kernel ? _kernel.pdmSerialNum : 0
    readonly property real _scale: AppStyle.pixelScale
    readonly property string _wifiName: App.window !== null ? App.window.wifi_device_name : ""
    readonly property bool _online: _kernel !== null && _kernel.velmoStatus === 1

    anchors.fill: parent
    color: "black"

    BasicLabel {
        id: linkStateLabel
        objectName: "linkStateLabel"
        text: roktaLogo._online ? "Подключен" : "Нет связи"
        color: roktaLogo._online ? "#b8a870" : "#ff8c90"
        font.pixelSize: 30 * roktaLogo._scale
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: logo.top
        anchors.bottomMargin: 2 * contentHeight
        visible: roktaLogo._kernel !== null && roktaLogo._kernel.deviceId === VelmoEnums.Device_Rokta
    }

    Image {
        id: logo
        source: "qrc:/VELMO/images/Rokta_LOGO.svg"
        sourceSize.width: Math.max(1, Math.floor(0.8 * roktaLogo.width))
        fillMode: Image.PreserveAspectFit
        anchors.centerIn: parent
        smooth: true
        antialiasing: true
        opacity: 0.95

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (roktaLogo._kernel && roktaLogo._kernel.IsDEBUG)
                    roktaLogo._kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetSettings, 0)
            }
        }
    }

    BasicLabel {
        id: versionLabel
        objectName: "versionLabel"
        text: "версия клиента: v" + (roktaLogo._kernel ? roktaLogo._kernel.velmoClientVersion : "")
        color: "white"
        font.pixelSize: 17 * roktaLogo._scale
        width: contentWidth
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        z: 999
    }

    BasicLabel {
        id: serialLabel
        objectName: "serialLabel"
        text: "серийный номер PDM: " + (roktaLogo._serial > 0 ? String(roktaLogo._serial) : "----")
        color: "white"
        font.pixelSize: 17 * roktaLogo._scale
        anchors.right: versionLabel.left
        anchors.rightMargin: 17 * roktaLogo._scale
        anchors.bottom: parent.bottom
        z: 999
    }

    BasicLabel {
        id: wifiLabel
        objectName: "wifiLabel"
        text: "WIFI SSID: " + roktaLogo._wifiName
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 17 * roktaLogo._scale
        anchors.right: serialLabel.left
        anchors.rightMargin: 17 * roktaLogo._scale
        anchors.bottom: parent.bottom
        visible: roktaLogo._wifiName !== ""
        z: 999
    }
}
