import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The strip of square buttons at the window's left: the dash's mode, logs
// and brightness or the power module's live data and settings files, and for
// both the settings pages. The window binds which button of a row shows.
Rectangle {
    id: mainMenu

    readonly property MainMenuButton listButton: listBtn
    readonly property MainMenuButton currentState: currentStateBtn
    readonly property MainMenuButton logsButton: logsBtn
    readonly property MainMenuButton importButton: importBtn
    readonly property MainMenuButton brightnessButton: brightnessBtn
    readonly property MainMenuButton exportButton: exportBtn
    readonly property MainMenuButton settingsButton: settingsBtn
    property alias column1: column1
    property alias privacy: privacy

    // The vendor's privacy policy, opened from the Android strip.
    property string privacyPolicyUrl: "https://www.velmo.example/privacy"

    readonly property VelmoKernel _kernel: App.kernel
    readonly property var _window: App.window
    readonly property real _s: AppStyle.pixelScale
    readonly property bool _mobile: App.window !== null && App.window.isMobile === true
    readonly property bool _dashSelected: typeof AppSettings !== "undefined"
                                          && AppSettings.lastDeviceIdSelected === VelmoEnums.Device_Velmo7
    readonly property real _padding: 20 * _s
    readonly property real _refHeight: (_mobile || !_window) ? height : _window.minimumHeight

    color: "#222222"

    // Opens a screen as a child of the window, in this menu's scope (where
    // the window's names are); nothing when the program lacks it, a failure
    // reported (and shown in debug builds).
    function _open(screen, properties) {
        return ScreenOpener.open(screen, _window ? _window : mainMenu, properties || {}, mainMenu)
    }

    Column {
        id: column1
        width: mainMenu.width
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        topPadding: mainMenu._padding
        bottomPadding: mainMenu._padding
        spacing: (mainMenu._refHeight - 4 * mainMenu.width - mainMenu.width / 4 - 2 * mainMenu._padding) / 3

        Item {
            width: column1.width
            height: width
            MainMenuButton {
                id: listBtn
                title: "Режим "
                iconPath: "qrc:/VELMO/images/icons/list_right.svg"
                iconScale: 1
                onClicked: {
                    if (mainMenu._kernel)
                        mainMenu._kernel.changeSkinMode()
                }
            }
            MainMenuButton {
                id: currentStateBtn
                title: "Текущее\nсостояние "
                iconPath: "qrc:/VELMO/images/icons/settings/speed_white.svg"
                iconScale: 0.8
                onClicked: {
                    var k = mainMenu._kernel
                    if (k && k.velmoStatus === 1)
                        k.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1)
                    mainMenu._open("PdmRealtimeDataDialog")
                }
            }
        }

        Item {
            width: column1.width
            height: width
            MainMenuButton {
                id: logsBtn
                title: "Логи"
                iconPath: "qrc:/VELMO/images/icons/settings/graph_white.svg"
                iconScale: 0.85
                onClicked: mainMenu._open("LogsDialog")
            }
            MainMenuButton {
                id: importBtn
                title: "Загрузить\nнастройки"
                iconPath: "qrc:/VELMO/images/icons/import_white.svg"
                iconScale: 0.85
                onClicked: {
                    if (App.window !== null)
                        App.window.showFileDialog(VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, true, "")
                }
            }
        }

        Item {
            width: column1.width
            height: width
            MainMenuButton {
                id: brightnessBtn
                title: "Яркость"
                iconPath: "qrc:/VELMO/images/icons/brightness_white.svg"
                iconScale: 1
                onClicked: mainMenu._open("lightPwmDialog",
                                          { dash: DevSettings.dash, kernel: mainMenu._kernel })
            }
            MainMenuButton {
                id: exportBtn
                title: "Сохранить\nнастройки"
                iconPath: "qrc:/VELMO/images/icons/export_white.svg"
                iconScale: 0.85
                onClicked: {
                    if (App.window !== null)
                        App.window.showFileDialog(VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, false, "")
                }
            }
        }

        Item {
            width: column1.width
            height: width
            MainMenuButton {
                id: settingsBtn
                title: "Настройки\n" + (mainMenu._dashSelected ? "Velmo" : "PDM")
                iconPath: "qrc:/VELMO/images/icons/settings/settings_white.svg"
                iconScale: 0.9
                onClicked: mainMenu._open("Settings")
            }
        }
    }

    Item {
        id: privacy
        width: mainMenu.width
        height: 25 * mainMenu._s
        y: mainMenu.height - height
        visible: Qt.platform.os === "android" && typeof AppSettings !== "undefined"
                 && AppSettings.android_privacy_cnt < 100

        Button {
            anchors.fill: parent
            text: "Privacy"
            onClicked: Qt.openUrlExternally(mainMenu.privacyPolicyUrl)
        }
    }

    Component.onCompleted: {
        if (typeof AppSettings !== "undefined")
            AppSettings.android_privacy_cnt = AppSettings.android_privacy_cnt + 1
    }
}
