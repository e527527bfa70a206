pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO
import "../myComponents/rowKeys.js" as RowKeys

// The page reaches the window, its kernel and its helpers through App.

// The dash settings menu: the first page of the dash settings stack. Every
// dash settings area in one list; the rows that fit edit their setting in
// place, the others open their page or start an action.
BasicDialog {
    id: basicSettingsDialog

    property VelmoSettings dash: DevSettings.dash
    // The kernel, handed over by the settings stack.
    property VelmoKernel kernel: null

    readonly property alias settingsModel: settingsModel
    readonly property alias settingsList: settingsList
    // The settings stack holding the page (its page names and its question
    // about unapplied changes), or null.
    readonly property var _settingsStack: StackView.view
    // The GPS hint pager last opened.
    property var gpsHints: null

    // The stored ECU protocol was changed here; the CAN 1 speed row hints.
    signal ecuChanged()

    readonly property real _scale: AppStyle.pixelScale
    readonly property string logoHelpText: "Допустимы файлы формата SVG,\nразмером не более 30 кБайт\n\nизображение автоматически\n выставляется в центр экрана\n\nразмер экрана 1024 x 600 пикселей\n(в старых моделях 1280 x 800)"

    fullScreen: true
    customBackButtonFunction: true
    headerIcon: "qrc:/VELMO/images/icons/settings/settings_white.svg"
    applyButtonRight.visible: dash !== null && dash.hasChanges

    // The rows, in order: [idd, title, icon below qrc:/VELMO/images/].
    readonly property var rows: [
        [VelmoEnums.Settings_Language, "Язык", "icons/settings/lang.svg"],
        [VelmoEnums.Settings_Warnings, "Предупреждения", "icons/settings/alert.svg"],
        [VelmoEnums.Settings_SensorsInputConfig, "Настройка данных всех показателей", "icons/settings/custom.svg"],
        [VelmoEnums.Settings_LampsConfig, "Настройка значков индикаторов(лампы)", "icons/settings/custom.svg"],
        [VelmoEnums.Settings_Keypad, "Кейпад", "icons/keypad.svg"],
        [VelmoEnums.Settings_Ecu, "Связь с Ecu, CAN 1 или RS232", "icons/settings/ecu.svg"],
        [VelmoEnums.Settings_CanBus, "Can 1 Скорость", "icons/canbus.svg"],
        [VelmoEnums.Settings_CanInput, "Can 1 прием ->", "icons/canbus.svg"],
        [VelmoEnums.Settings_CanBus_Transmit, "Can 1 передача", "icons/canbus.svg"],
        [VelmoEnums.Settings_VelmoActions, "Встроенные функции и действия", "icons/settings/button.svg"],
        [VelmoEnums.Settings_Outputs, "Выходы для вентиляторов и прочего", "icons/settings/fans.svg"],
        [VelmoEnums.Settings_UserSensors, "Пользовательские датчики", "icons/settings/analog.svg"],
        [VelmoEnums.Settings_UserGauges, "Пользовательские показатели", "icons/settings/custom.svg"],
        [VelmoEnums.Settings_Wifi, "WIFI", "icons/settings/wifi.svg"],
        [VelmoEnums.Settings_Updates, "Обновление прошивки Velmo", "icons/settings/cloud.svg"],
        [VelmoEnums.Settings_ModuleDigitalInputs, "Модуль расширения логических входов", "icons/settings/button.svg"],
        [VelmoEnums.Settings_ModuleGPS, "Модуль GPS, CAN 2", "icons/settings/gps.svg"],
        [VelmoEnums.Settings_ModuleEGT, "Модуль EGT -> CAN 1 или CAN 2", "icons/EGT.svg"],
        [VelmoEnums.Settings_RESET, "Сбросить настройки Velmo", "icons/settings48.svg"],
        [VelmoEnums.Settings_ImportFile, "Загрузить настройки Velmo из файла", "icons/import.svg"],
        [VelmoEnums.Settings_ExportFile, "Сохранить настройки Velmo в файл", "icons/export.svg"],
        [VelmoEnums.Settings_Logo, "Логотип, заставка", "icons/settings48.svg"]
    ]
    // CAN 1 speeds: the selector's rows and the stored ids behind them.
    readonly property var canBaudIds: [VelmoEnums.CanbusBaud_Disable, VelmoEnums.CanbusBaud_125kbps,
        VelmoEnums.CanbusBaud_250kbps, VelmoEnums.CanbusBaud_500kbps, VelmoEnums.CanbusBaud_1000kbps]

    function reloadAll() {
        if (ecuList.count === 0 && kernel) {
            var list = kernel.ecuList_Velmo || []
            for (var e = 0; e < list.length; ++e) {
                if (list[e])
                    ecuList.append({ text: list[e].name })
            }
        }
        settingsModel.clear()
        for (var i = 0; i < rows.length; ++i)
            settingsModel.append({ idd: rows[i][0], title: rows[i][1], imgSrc: "qrc:/VELMO/images/" + rows[i][2] })
    }

    // The row showing idd, or null while it is not built.
    function rowOf(idd) {
        for (var i = 0; i < settingsModel.count; ++i) {
            if (settingsModel.get(i).idd === idd) {
                settingsList.forceLayout()
                return settingsList.itemAtIndex(i)
            }
        }
        return null
    }

    function push(page, properties) {
        if (_settingsStack)
            _settingsStack.push(_settingsStack[page], properties || {})
    }

    function customBackButtonAction() {
        // The settings stack's own question about unapplied changes.
        if (_settingsStack)
            _settingsStack.leaveFirstPage(basicSettingsDialog, true, dash)
        else
            destroyBasicDialog()
    }

    function _message(props, handler) {
        return App.window.createDialog(props, handler || function() {})
    }

    function _online() {
        if (kernel && kernel.velmoStatus === 1)
            return true
        _message({ dialogTitle: "Внимание", dialogText: "Нужно быть подключенным к Velmo" })
        return false
    }

    function resetSettings() {
        _message({
            dialogTitle: "Внимание",
            dialogText: "Вы действительно хотите сбросить настройки Velmo?",
            isCancelBtnVisible: true
        }, function() {
            AppSettings.canInputMessagesIdFormatIsHexDash = []
            AppSettings.canOutputMessagesIdFormatIsHexDash = []
            basicSettingsDialog.kernel.resetVelmoSettings()
            basicSettingsDialog.reloadAll()
            basicSettingsDialog.kernel.applyNewVelmoSettings()
            if (basicSettingsDialog.kernel.velmoStatus !== 0)
                basicSettingsDialog.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.ChangeScreen,
                                                            basicSettingsDialog.kernel.curSkinMode)
        })
    }

    function loadLogo() {
        if (_online())
            App.window.showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.UserLogoSvg_FileType, true, "")
    }

    function removeLogo() {
        if (!_online())
            return
        _message({
            dialogTitle: "Внимание",
            dialogText: "Вы действительно хотите удалить заставку?",
            isCancelBtnVisible: true
        }, function() {
            basicSettingsDialog.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.RemoveUserLogo, 0)
        })
    }

    function showLogoHelp() {
        ScreenOpener.open("InfoDialog", App.window, { infoMessageText: logoHelpText, busyTimeout: 20000,
                                                 ignoreHideBusy: true })
    }

    function rowClicked(row) {
        switch (row.iddd) {
        case VelmoEnums.Settings_Warnings:
            push("listOfSensorsByInputSource", { setWarnings: true })
            break
        case VelmoEnums.Settings_SensorsInputConfig:
            push("allSensorsConfigDialog")
            break
        case VelmoEnums.Settings_LampsConfig:
            push("lampsConfigDialog")
            break
        case VelmoEnums.Settings_Keypad:
            AppSettings.velmo_keypad_new_cnt += 1
            AppSettings.sync()
            push("keypadSettinsDialog", { parentDev: VelmoEnums.Device_Velmo7 })
            break
        case VelmoEnums.Settings_Ecu:
            if (row.itemCombo.currentIndex !== 0)
                push("listOfSensorsByInputSource", { setEcu: true })
            break
        case VelmoEnums.Settings_CanBus_Transmit:
            push("canOutputMessagesDialog", { parentDev: VelmoEnums.Device_Velmo7 })
            break
        case VelmoEnums.Settings_VelmoActions:
            AppSettings.velmo_actions_new_cnt += 1
            AppSettings.sync()
            push("actionsConfigDialog")
            break
        case VelmoEnums.Settings_Outputs:
            push("outputPortConfig")
            break
        case VelmoEnums.Settings_UserSensors:
            push("customAnalogSensors")
            break
        case VelmoEnums.Settings_UserGauges:
            push("userCustomSensorDialog")
            break
        case VelmoEnums.Settings_Wifi:
            push("wifiDialog")
            break
        case VelmoEnums.Settings_Updates:
            push("updates", { parentDevice: VelmoEnums.Device_Velmo7 })
            break
        case VelmoEnums.Settings_ModuleDigitalInputs:
            push("moduleDigitalInputsDialog")
            break
        case VelmoEnums.Settings_ModuleGPS:
            row.gpsRowClicked()
            break
        case VelmoEnums.Settings_RESET:
            resetSettings()
            break
        case VelmoEnums.Settings_ImportFile:
            showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType, true, "")
            break
        case VelmoEnums.Settings_ExportFile:
            showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType, false, "")
            break
        }
    }

    // The GPS module's hint pager over the window; its last page leads to
    // the module's settings.
    function showGpsHints() {
        var component = Qt.createComponent(ScreenOpener.url("HintDialog"))
        var hints = component.status === Component.Ready ? component.createObject(App.window, {
            hintsCount: 3, currIndex: 1, hintsExt: ".png",
            hintsPath: "qrc:/VELMO/images/hints/gps_hints/gps_hint_"
        }) as HintDialog : null
        if (hints)
            hints.onAccepted.connect(function() { basicSettingsDialog.push("gpsModuleSettings", { kernel: basicSettingsDialog.kernel }) })
        gpsHints = hints
    }

    Connections {
        target: basicSettingsDialog.kernel
        function onNewConfigDownloadedFromVelmo() { basicSettingsDialog.reloadAll() }
    }
    Connections {
        target: basicSettingsDialog.applyButtonRight
        function onClicked() { basicSettingsDialog.kernel.applyNewVelmoSettings() }
    }

    Component.onCompleted: {
        dialogTitle.text = "меню настроек"
        reloadAll()
        settingsList.forceActiveFocus()
    }
    // Return, Enter and Space open the keyboard's row as a click does (the
    // CAN 1 receive row has only its buttons).
    function _openRow(row) {
        if (!row.isCanInput)
            rowClicked(row)
    }
    // Arrows that reach the page itself go to the list (see rowKeys.js).
    Keys.onUpPressed: (event) => RowKeys.handle(event, settingsList, _openRow)
    Keys.onDownPressed: (event) => RowKeys.handle(event, settingsList, _openRow)

    ListModel {
        id: settingsModel
    }
    ListModel {
        id: languageList
        ListElement { text: "Русский" }
        ListElement { text: "English" }
    }
    ListModel {
        id: canSpeedList
        ListElement { text: "CAN 1: Не используется" }
        ListElement { text: "CAN 1: 125 kbps" }
        ListElement { text: "CAN 1: 250 kbps" }
        ListElement { text: "CAN 1: 500 kbps" }
        ListElement { text: "CAN 1: 1 Mbit/s" }
    }
    ListModel {
        id: egtList
        ListElement { text: "нет" }
        ListElement { text: "1 датчик" }
        ListElement { text: "2 датчика" }
        ListElement { text: "3 датчика" }
        ListElement { text: "4 датчика" }
        ListElement { text: "5 датчиков" }
        ListElement { text: "6 датчиков" }
        ListElement { text: "7 датчиков" }
        ListElement { text: "8 датчиков" }
    }
    // Filled from the kernel's ECU list by the first reloadAll().
    ListModel {
        id: ecuList
    }

    ListView {
        id: settingsList
        parent: basicSettingsDialog.backgroundItem
        anchors.fill: parent
        clip: true
        model: settingsModel
        cacheBuffer: 20 * AppStyle.basicRowHeight
        // The arrow keys move through the rows; Return, Enter and Space open
        // the current one, as a click does (see rowKeys.js).
        focus: true
        keyNavigationEnabled: true
        Keys.onPressed: (event) => RowKeys.handle(event, settingsList, basicSettingsDialog._openRow)

        delegate: SettingsMenuRow {
            menu: basicSettingsDialog
            dash: basicSettingsDialog.dash
            width: settingsList.width
            languageModel: languageList
            canSpeedModel: canSpeedList
            egtModel: egtList
            ecuModel: ecuList
        }
    }
}
