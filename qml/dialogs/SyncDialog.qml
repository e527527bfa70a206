import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import VELMO

// Settles a difference between the device's settings and the local copy:
// take the device's ("скачать с устройства") or send the local ones after a
// confirmation. In the reset mode (extra) the local side resets the power
// module's settings to factory defaults.
BasicDialog {
    id: syncDialog

    property bool extra: false
    readonly property string localBtnText: extra ? "Сбросить настройки \nк стандартным"
                                                 : "СТЕРЕТЬ НАСТРОЙКИ \nи применить новые"
    property var confirmDialog: null
    property VelmoKernel kernel: App.kernel
    readonly property string device_name: (kernel && kernel.deviceId === VelmoEnums.Device_Rokta) ? "Rokta" : "Velmo"

    property alias leftSide: leftSide
    property alias rightSide: rightSide
    property alias clientIcon: clientIcon
    property alias deviceIcon: deviceIcon
    property alias localButton: localButton
    property alias velmoButton: velmoButton
    property alias titleText: titleLabel
    property alias syncTimer: syncTimer

    readonly property real _w: backgroundItem.width
    readonly property string _wifiName: App.window !== null ? App.window.wifi_device_name : ""
    readonly property string _normalTitle: "Синхронизация \n какие настройки вы бы хотели использовать?\n ранее сохраненные в устройстве, либо применить текущие с "
                                           + (_mobile ? "мобильного устройства" : "компьютера") + "?"
    readonly property string _resetTitle: "На Rokta установлен пароль\n\n- Если пароль вам известен,\nскачайте настройки с устройста для синхронизации\nи дальнейшей настройки.\n\n- Если пароль не известен, вы можете выполнить сброс настроек\nсначала экспортируйте резервную копию ваших настроек в файл,\nподключитесь к устройству и выполните сброс настроек,\n\nпосле чего парольная защита будет снята и вы сможете загружать любой файл настроек"

    fullScreen: false
    showDialogButtons: false
    showWithAnimation: false
    isModal: true
    // A click on the dim area never closes it.
    destroyOnOverlayClick: false
    backgroundItem.color: "transparent"

    Timer {
        id: syncTimer
        interval: 10000
        repeat: false
        onTriggered: {
            localButton.enabled = true
            velmoButton.enabled = true
        }
    }

    Text {
        id: titleLabel
        parent: syncDialog.backgroundItem
        width: syncDialog._w - 30 * syncDialog._s
        anchors.horizontalCenter: parent.horizontalCenter
        y: 15 * syncDialog._s
        text: syncDialog.extra ? syncDialog._resetTitle : syncDialog._normalTitle
        textFormat: Text.PlainText
        color: "white"
        font.capitalization: Font.AllUppercase
        font.family: syncDialog._fontFamily
        font.pixelSize: Math.max(1, syncDialog._w / 15 / 2.5)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Item {
        id: leftSide
        parent: syncDialog.backgroundItem
        z: 1
        x: 0
        width: syncDialog._w / 2
        height: parent.height

        Image {
            id: clientIcon
            source: syncDialog._mobile ? "qrc:/VELMO/images/icons/smartphone_white.svg"
                                       : "qrc:/VELMO/images/icons/laptop_white.svg"
            sourceSize.width: Math.max(1, Math.floor(syncDialog._w / 10))
            fillMode: Image.PreserveAspectFit
            anchors.horizontalCenter: parent.horizontalCenter
            y: titleLabel.y + titleLabel.contentHeight + 50 * syncDialog._s
        }

        Button {
            id: localButton
            width: syncDialog._w / 4
            height: syncDialog._w / 16
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: height / 3
            opacity: enabled ? 1 : 0.5
            background: Rectangle {
                radius: 0.2 * localButton.height
                color: syncDialog.extra ? "yellow" : "#975a5a"
            }
            contentItem: Text {
                text: syncDialog.localBtnText
                textFormat: Text.PlainText
                color: syncDialog.extra ? "black" : (localButton.pressed ? "black" : "white")
                font.family: syncDialog._fontFamily
                font.capitalization: Font.AllUppercase
                font.pixelSize: Math.max(1, localButton.height / 3)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: syncDialog.askLocal()
        }
    }

    Item {
        id: rightSide
        parent: syncDialog.backgroundItem
        z: 1
        x: syncDialog._w / 2
        width: syncDialog._w / 2
        height: parent.height

        Image {
            id: deviceIcon
            source: (syncDialog.kernel && syncDialog.kernel.deviceId === VelmoEnums.Device_Velmo7)
                    ? "qrc:/VELMO/images/icons/Velmo_white.svg" : "qrc:/VELMO/images/icons/Roktaicon_white.svg"
            sourceSize.width: Math.max(1, Math.floor(syncDialog._w / 10))
            fillMode: Image.PreserveAspectFit
            anchors.horizontalCenter: parent.horizontalCenter
            // Both halves start at the card's top: centred on the client icon.
            y: clientIcon.y + (clientIcon.height - height) / 2
        }

        BasicLabel {
            id: wifiNameLabel
            text: syncDialog._wifiName
            textFormat: Text.PlainText
            color: "white"
            font.capitalization: Font.MixedCase
            font.pixelSize: Math.max(1, 50 * syncDialog._s)
            anchors.horizontalCenter: deviceIcon.horizontalCenter
            anchors.top: deviceIcon.bottom
            anchors.topMargin: 2 * font.pixelSize
        }

        Item {
            width: syncDialog._w / 3.2
            height: syncDialog._w / 16
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: height / 3

            DropShadow {
                anchors.fill: velmoButton
                source: velmoButton
                horizontalOffset: 0
                verticalOffset: 0
                spread: 0.15
                samples: 17
                radius: 14
                visible: velmoButton.enabled
                color: "#51a65b"
                SequentialAnimation on color { // qmllint disable property
                    running: velmoButton.enabled
                    loops: Animation.Infinite
                    ColorAnimation { to: "#41693f"; duration: 400 }
                    ColorAnimation { to: "#16c72c"; duration: 400 }
                    ColorAnimation { to: "#51a65b"; duration: 400 }
                }
            }

            Button {
                id: velmoButton
                width: parent.width
                height: parent.height
                opacity: enabled ? 1 : 0.5
                background: Rectangle {
                    radius: 0.2 * velmoButton.height
                    color: "#428c4b"
                }
                contentItem: Text {
                    text: "скачать с устройства"
                    color: velmoButton.pressed ? "black" : "white"
                    font.family: syncDialog._fontFamily
                    font.capitalization: Font.AllUppercase
                    font.pixelSize: Math.max(1, velmoButton.height / 3)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: syncDialog.takeFromDevice()
            }
        }
    }

    function takeFromDevice() {
        velmoButton.enabled = false
        localButton.enabled = false
        syncTimer.start()
        if (kernel)
            kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetSettings, 0)
    }

    // The local side asks first; "Да" is held back for 2 s.
    function askLocal() {
        var text = "Ваши настройки на устройстве " + device_name + " будут удалены и применены "
                + (extra ? "заводские" : "новые с " + (_mobile ? "вашего телефона" : "вашего компьютера"))
        var host = (App.window !== null) ? (App.window.contentItem ? App.window.contentItem : App.window)
                                                           : syncDialog.parent
        confirmDialog = ScreenOpener.open("MessageDialog", host, {
            dialogTitle: "Вы уверены?",
            dialogText: text,
            isCancelBtnVisible: true,
            acceptBtnText: "Да",
            acceptBtnColor: "#975a5a",
            acceptBtnDelay: 2000
        }, syncDialog)
        if (confirmDialog)
            confirmDialog.onAccepted.connect(syncDialog.localBtnClicked)
    }

    // Set while the device's acknowledgement of our settings is awaited.
    property bool _awaitingUpload: false

    // The device took the settings: the power module is asked for the
    // settings check (the dash's check follows the upload by itself), whose
    // answer "in step" closes the dialog. Not acknowledged: the user has been
    // told, and the dialog goes.
    function uploadEnded(answered) {
        if (!_awaitingUpload)
            return
        _awaitingUpload = false
        if (!answered) {
            _closeForLink()
            return
        }
        if (kernel && kernel.deviceId === VelmoEnums.Device_Rokta)
            kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.CheckPdmSettingsSync, 0)
    }

    function localBtnClicked() {
        velmoButton.enabled = false
        localButton.enabled = false
        syncTimer.start()
        _awaitingUpload = true
        if (extra) {
            console.debug("RESET PDM SETTINGS CLICKED")
            if (typeof AppSettings !== "undefined") {
                AppSettings.canInputMessagesIdFormatIsHex = []
                AppSettings.canOutputMessagesIdFormatIsHex = []
            }
            if (kernel) {
                kernel.loadDefaultPdmSettings(true)
                kernel.newConfigDownloadedFromVelmo()
            }
            return
        }
        if (!kernel)
            return
        if (kernel.deviceId === VelmoEnums.Device_Velmo7)
            kernel.applyNewVelmoSettings(true)
        else if (kernel.deviceId === VelmoEnums.Device_Rokta)
            kernel.applyNewPdmSettings()
        else
            console.debug("UNKNOWS DEVICE ID ERROR")
    }

    property bool _titleSizeFixed: false
    function updateAll(isExtra) {
        extra = isExtra
        localButton.enabled = true
        velmoButton.enabled = true
        syncTimer.stop()
        cornerCloseIcon.visible = isExtra
        if (isExtra && !_titleSizeFixed) {
            _titleSizeFixed = true
            titleLabel.font.pixelSize = Math.max(1, syncDialog.width / 15 / 3)
        }
    }

    // The link is gone: a transfer shown on the dialog cannot finish, so its
    // progress no longer holds the dialog open.
    function _closeForLink() {
        isLoading = false
        loadingProgressValue = 0
        destroyBasicDialog()
    }

    function checkIsBoot() {
        if (kernel && kernel.deviceId !== VelmoEnums.Device_Velmo7 && kernel.deviceId !== VelmoEnums.Device_Rokta)
            _closeForLink()
    }

    function checkIsOffline() {
        if (kernel && kernel.velmoStatus !== 1)
            _closeForLink()
    }

    Component.onCompleted: {
        // The signal that opened the dialog counts as its first update.
        updateAll(extra)
        if (kernel) {
            kernel.deviceIdChanged.connect(checkIsBoot)
            kernel.velmoStatusChangedSignal.connect(checkIsOffline)
            kernel.showSyncDiaglog.connect(updateAll)
            kernel.syncCompletedSignal.connect(destroyBasicDialog)
            kernel.progressMoving.connect(progressMove)
            kernel.settingsUploadEnded.connect(uploadEnded)
        }
    }

    Component.onDestruction: {
        if (confirmDialog) {
            confirmDialog.destroy()
            confirmDialog = null
        }
        if (kernel) {
            kernel.deviceIdChanged.disconnect(checkIsBoot)
            kernel.velmoStatusChangedSignal.disconnect(checkIsOffline)
        }
        if (App.window !== null)
            App.window.isSyncDialogOn = false
        if (kernel) {
            kernel.syncCompletedSignal.disconnect(destroyBasicDialog)
            kernel.showSyncDiaglog.disconnect(updateAll)
            kernel.progressMoving.disconnect(progressMove)
            kernel.settingsUploadEnded.disconnect(uploadEnded)
        }
    }
}
