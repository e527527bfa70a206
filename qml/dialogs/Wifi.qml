pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import NetHelpers

// The page reaches the window, its kernel and its helpers through App.

// Name and password of the access point of the dash or of the power module:
// read from the device's web page, edited here and sent back to it as a
// form. The password is masked and lives only in the fields and the
// kernel's memory.
BasicDialog {
    id: wifiDialog

    property int parentDevice: VelmoEnums.Device_Velmo7
    property VelmoKernel kernel: App.kernel
    // The device's web page.
    property string host: VelmoEndpoints.deviceHost
    property int port: VelmoEndpoints.deviceWebPort
    property int saveTimeout: 6000
    // Reads of the device's page answered or failed so far.
    property int readsAnswered: 0
    // Reads still on their way; a closed page ignores their answers.
    property var _reads: []

    readonly property alias ssidField: ssidField
    readonly property alias passField: passField
    readonly property alias saveButton: saveButton
    readonly property alias rawHttp: rawHttp

    readonly property string badPairText: "Пароль должен быть 8-10 знаков\nПароль не должен содержать пробелы"
    readonly property string savedText: "Новые параметры сохранены\nТеперь вы можете подключиться\n используя новое имя и пароль"

    readonly property bool servesPdm: parentDevice === VelmoEnums.Device_Rokta
    readonly property int _h: AppStyle.textInputHeight

    fullScreen: true
    headerIcon: "qrc:/VELMO/images/icons/settings/wifi_white.svg"

    // True while the link serves the other kind of device than this page:
    // then the page neither reads nor saves.
    function otherDeviceOnLink() {
        if (!kernel || kernel.velmoStatus === VelmoEnums.VelmoOffline)
            return false
        var linkIsPdm = kernel.deviceId === VelmoEnums.Device_Rokta || kernel.deviceId === VelmoEnums.Device_RoktaBoot
        return linkIsPdm !== servesPdm
    }

    function _setEditable(on) {
        ssidField.enabled = on
        passField.enabled = on
        saveButton.enabled = on
    }

    function _info(text, timeout) {
        ScreenOpener.open("InfoDialog", App.window, { infoMessageText: text, busyTimeout: timeout })
    }

    // The device's answer "name:password", split at its first colon only.
    function pairFromAnswer(text) {
        var s = text === undefined || text === null ? "" : String(text)
        var colon = s.indexOf(":")
        if (colon < 0)
            return null
        return { ssid: s.substring(0, colon), pass: s.substring(colon + 1) }
    }

    // A name of 1 to 14 characters without a colon, a password of 8 to 10
    // characters without a space.
    function pairIsValid(ssid, pass) {
        return ssid.length >= 1 && ssid.length <= 14 && ssid.indexOf(":") < 0
                && pass.length >= 8 && pass.length <= 10 && pass.indexOf(" ") < 0
    }

    function updateAll() {
        if (kernel) {
            var storedName = servesPdm ? kernel.pdmSsidWifi : kernel.ssidWifi
            if (storedName !== "")
                ssidField.placeholderText = storedName
        }
        if (otherDeviceOnLink())
            return
        var request = App.events.newRequest()
        _reads.push(request)
        request.onreadystatechange = function() {
            if (request.readyState !== request.DONE)
                return
            wifiDialog._reads.splice(wifiDialog._reads.indexOf(request), 1)
            wifiDialog.readsAnswered++
            var pair = wifiDialog.pairFromAnswer(request.responseText)
            if (!pair || wifiDialog.otherDeviceOnLink())
                return
            ssidField.text = pair.ssid
            passField.text = pair.pass
            wifiDialog._setEditable(true)
            if (wifiDialog.kernel)
                wifiDialog.kernel.saveNewWifiData(pair.ssid, pair.pass, wifiDialog.parentDevice)
        }
        request.open("GET", "http://" + host + ":" + port + "/getData.htm")
        request.setRequestHeader("Content-Encoding", "UTF-8")
        request.send()
    }

    function statusChanged() {
        _setEditable(false)
        if (kernel && kernel.velmoStatus > 0)
            updateAll()
    }

    function save() {
        ssidField.text = ssidField.text.trim()
        var ssid = ssidField.text
        var pass = passField.text
        if (otherDeviceOnLink())
            return
        if (!pairIsValid(ssid, pass)) {
            _info(badPairText, 1500)
            return
        }
        var reply = rawHttp.postUrlEncoded(host, port, "/timeout.htm",
                                           { wifi_ap_psw: pass, wifi_ap_ssid: ssid, wifi_newcfg: "0x2ffff" },
                                           saveTimeout)
        reply.finished.connect(function(status, body) {
            console.debug("access point answer:", status, body)
            if (status === 200) {
                if (wifiDialog.kernel)
                    wifiDialog.kernel.saveNewWifiData(ssid, pass, wifiDialog.parentDevice)
                wifiDialog._info(wifiDialog.savedText, 0)
            } else {
                wifiDialog._info("Ошибка (" + status + ")", 0)
            }
            wifiDialog._setEditable(false)
        })
    }

    HttpRawPost {
        id: rawHttp
    }

    Connections {
        target: wifiDialog.kernel
        function onVelmoStatusChangedSignal() { wifiDialog.statusChanged() }
    }

    // Reads still on their way finish unheard.
    Component.onDestruction: {
        for (var i = 0; i < _reads.length; ++i)
            _reads[i].onreadystatechange = null
        _reads = []
    }

    Component.onCompleted: {
        dialogTitle.text = "Здесь можно изменить настройки Wifi"
        updateAll()
    }

    Rectangle {
        id: content
        parent: wifiDialog.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        BasicLabel {
            id: nameCaption
            y: wifiDialog._h
            width: content.width
            height: wifiDialog._h
            horizontalAlignment: Text.AlignHCenter
            color: "gray"
            font.pixelSize: Math.floor(wifiDialog._h / 2)
            wrapMode: Text.WordWrap
            clip: true
            text: "Имя точки доступа"
        }
        MyTextField {
            id: ssidField
            anchors.top: nameCaption.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 10 * wifiDialog._h
            height: wifiDialog._h
            maximumLength: 14
            placeholderText: "default"
            enabled: false
        }
        BasicLabel {
            id: passCaption
            anchors.top: ssidField.bottom
            width: content.width
            height: wifiDialog._h
            horizontalAlignment: Text.AlignHCenter
            color: "gray"
            font.pixelSize: Math.floor(wifiDialog._h / 2)
            wrapMode: Text.WordWrap
            clip: true
            text: "Пароль"
        }
        MyTextField {
            id: passField
            anchors.top: passCaption.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 10 * wifiDialog._h
            height: wifiDialog._h
            echoMode: TextInput.Password
            placeholderText: MyDefines.accessPointFactoryPassword
            enabled: false
        }
        BasicButton {
            id: saveButton
            anchors.top: passField.bottom
            anchors.topMargin: height
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Сохранить"
            color: "#2385b2"
            enabled: false
            onClicked: wifiDialog.save()
        }
    }
}
