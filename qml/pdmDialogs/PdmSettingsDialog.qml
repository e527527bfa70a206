pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO
import "../myComponents/rowKeys.js" as RowKeys

// The page reaches the window, its kernel and its helpers through App.

// The power module's settings menu: the first page of its settings stack.
// Sixteen rows; most open a page or start an action, four edit in place
// (CAN speed and ECU protocol, PWM frequency) or show more (the CAN receive
// pages, the master switch's condition). Edits stay in DevSettings.pdm until
// the user applies them here or answers the question on leaving.
BasicDialog {
    id: pdmSettingsDialog

    property PdmSettings pdm: DevSettings.pdm
    property VelmoKernel kernel: App.kernel

    readonly property alias pdmSettingsModel: pdmSettingsModel
    readonly property alias canBusModel: canBusModel
    readonly property alias ecuModel: ecuModel
    readonly property alias menuListView: menuListView
    // The settings stack holding the page, or null.
    readonly property var _settingsStack: StackView.view

    readonly property string passwordTitle: pdm && pdm.other && pdm.other.isPasswordProtectionSet
                                            ? "Парольная защита настроек уже установлена"
                                            : "Установить парольную защиту настроек"
    // The ids of the ECU selector's rows, in row order.
    property var ecuIds: []

    // The rows, top to bottom: [idd, title, icon below qrc:/VELMO/images/icons/].
    readonly property var rows: [
        [VelmoEnums.PdmSettings_CurrentState, "Текущее состояние", "settings/speed.svg"],
        [VelmoEnums.PdmSettings_Inputs, "Входы", "inputs.svg"],
        [VelmoEnums.PdmSettings_Outputs, "Выходы", "outputs.svg"],
        [VelmoEnums.PdmSettings_Keypad, "Кейпад", "keypad.svg"],
        [VelmoEnums.PdmSettings_MasterSwitch, "Размыкатель   ->", "settings48.svg"],
        [VelmoEnums.PdmSettings_GlobalFunctions, "Глобальные функции и счетчики", "file_binary.svg"],
        [VelmoEnums.PdmSettings_Ecu, "Can связь, скорость   ->", "settings/ecu.svg"],
        [VelmoEnums.PdmSettings_CanInput, "Can прием  ->", "settings48.svg"],
        [VelmoEnums.PdmSettings_CanOutput, "Can передача", "settings48.svg"],
        [VelmoEnums.PdmSettings_Pwm, "Частота PWM выходов", "settings/meandr.svg"],
        [VelmoEnums.PdmSettings_Wifi, "WIFI", "settings/wifi.svg"],
        [VelmoEnums.PdmSettings_Update, "Обновление прошивки PDM", "settings/cloud.svg"],
        [VelmoEnums.PdmSettings_Password, "", "file_binary.svg"],
        [VelmoEnums.PdmSettings_ResetSettings, "Сбросить настройки PDM", "settings48.svg"],
        [VelmoEnums.PdmSettings_LoadSettingsFromFile, "Загрузить настройки PDM из файла", "import.svg"],
        [VelmoEnums.PdmSettings_SaveSettingToFile, "Сохранить настройки PDM в файл", "export.svg"]
    ]

    fullScreen: true
    customBackButtonFunction: true
    headerIcon: "qrc:/VELMO/images/icons/settings/settings_white.svg"
    applyButtonRight.visible: pdm !== null && pdm.hasChanges

    // The row showing idd, or null while it is not built.
    function rowOf(idd) {
        for (var i = 0; i < pdmSettingsModel.count; ++i) {
            if (pdmSettingsModel.get(i).idd === idd) {
                menuListView.forceLayout()
                return menuListView.itemAtIndex(i)
            }
        }
        return null
    }

    function push(page, properties) {
        if (!_settingsStack)
            return
        var url = _settingsStack[page]
        var component = Qt.createComponent(url)
        if (component.status === Component.Ready)
            _settingsStack.push(component, properties || {})
        else
            ScreenOpener.reportLoadFailure(url, component.errorString(), _settingsStack)
    }

    function customBackButtonAction() {
        // The settings stack's own question about unapplied changes.
        if (_settingsStack)
            _settingsStack.leaveFirstPage(pdmSettingsDialog, false, pdm)
        else
            destroyBasicDialog()
    }

    // Every row destroyed and built anew from the settings now held.
    function newConfigDownloadedFromDevice() {
        menuListView.model = 0
        menuListView.model = pdmSettingsModel
    }

    function resetSettings() {
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Вы действительно хотите сбросить настройки PDM?",
            isCancelBtnVisible: true
        }, function() {
            AppSettings.canInputMessagesIdFormatIsHex = []
            AppSettings.canOutputMessagesIdFormatIsHex = []
            pdmSettingsDialog.kernel.loadDefaultPdmSettings(true)
            pdmSettingsDialog.kernel.newConfigDownloadedFromVelmo()
        })
    }

    function openMasterSwitchEditor() {
        var other = pdm.other
        var isSet = (Number(other.pdmOtherSettingConfigBits)
                     & (1 << VelmoEnums.PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled)) !== 0
        ScreenOpener.open("InternalFunctionSettingsDialog", App.window, {
            thisFunctionId: Number(other.masterShutdownFunctionId),
            functionParent: VelmoEnums.FunctionParent_PdmMasterShutdown,
            isAddNew: !isSet
        })
    }

    function rowClicked(idd) {
        switch (idd) {
        case VelmoEnums.PdmSettings_CurrentState:
            if (kernel.velmoStatus === 1)
                kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1)
            App.window.isPdmSettingsOnScreen = false
            push("pdmRealtimeView")
            break
        case VelmoEnums.PdmSettings_Inputs:
            push("pdmInputsSettings")
            break
        case VelmoEnums.PdmSettings_Outputs:
            push("pdmOutputsList")
            break
        case VelmoEnums.PdmSettings_Keypad:
            push("keypadSettinsDialog")
            break
        case VelmoEnums.PdmSettings_GlobalFunctions:
            push("globalFunctionsAndCountersDialog")
            break
        case VelmoEnums.PdmSettings_MasterSwitch:
            openMasterSwitchEditor()
            break
        case VelmoEnums.PdmSettings_CanOutput:
            push("canOutputMessagesDialog", { parentDev: VelmoEnums.Device_Rokta })
            break
        case VelmoEnums.PdmSettings_Wifi:
            push("wifiDialog", { parentDevice: VelmoEnums.Device_Rokta })
            break
        case VelmoEnums.PdmSettings_Update:
            push("updates", { parentDevice: VelmoEnums.Device_Rokta })
            break
        case VelmoEnums.PdmSettings_Password:
            if (pdm.other.isPasswordProtectionSet)
                kernel.showSyncDiaglog(true)
            else
                kernel.showPdmSettingsPasswordDialog(true)
            break
        case VelmoEnums.PdmSettings_ResetSettings:
            resetSettings()
            break
        case VelmoEnums.PdmSettings_LoadSettingsFromFile:
            showFileDialog(VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, true, "")
            break
        case VelmoEnums.PdmSettings_SaveSettingToFile:
            showFileDialog(VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, false, "")
            break
        }
    }

    Connections {
        target: pdmSettingsDialog.kernel
        function onNewConfigDownloadedFromVelmo() { pdmSettingsDialog.newConfigDownloadedFromDevice() }
    }
    Connections {
        target: pdmSettingsDialog.applyButtonRight
        function onClicked() { pdmSettingsDialog.kernel.applyNewPdmSettings() }
    }

    StackView.onActivated: if (App.window) App.window.isPdmSettingsOnScreen = true
    Component.onDestruction: if (App.window) App.window.isPdmSettingsOnScreen = false

    Component.onCompleted: {
        dialogTitle.text = "Настройки PDM"
        ecuModel.clear()
        var ids = []
        var list = kernel ? (kernel.ecuList_PDM || []) : []
        for (var e = 0; e < list.length; ++e) {
            if (list[e] && list[e].name) {
                ecuModel.append({ text: list[e].name, idd: list[e].idd })
                ids.push(Number(list[e].idd))
            }
        }
        ecuIds = ids
        for (var i = 0; i < rows.length; ++i)
            pdmSettingsModel.append({ idd: rows[i][0], title: rows[i][1],
                                      imgSrc: "qrc:/VELMO/images/icons/" + rows[i][2] })
        menuListView.model = pdmSettingsModel
        menuListView.forceActiveFocus()
    }
    // Return, Enter and Space open the keyboard's row as a click does (the
    // CAN receive row has only its buttons).
    function _openRow(row) {
        if (row.clickable)
            rowClicked(row.idd)
    }
    // Arrows that reach the page itself go to the list (see rowKeys.js).
    Keys.onUpPressed: (event) => RowKeys.handle(event, menuListView, _openRow)
    Keys.onDownPressed: (event) => RowKeys.handle(event, menuListView, _openRow)

    ListModel {
        id: pdmSettingsModel
    }
    ListModel {
        id: canBusModel
        ListElement { text: "125 kbps"; idd: 0 }
        ListElement { text: "250 kbps"; idd: 1 }
        ListElement { text: "500 kbps"; idd: 2 }
        ListElement { text: "1 Mbit"; idd: 3 }
    }
    // Filled from the kernel's list when the page is created.
    ListModel {
        id: ecuModel
    }

    Rectangle {
        parent: pdmSettingsDialog.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        ListView {
            id: menuListView
            anchors.fill: parent
            clip: true
            cacheBuffer: 50 * AppStyle.basicRowHeight
            // The arrow keys move through the rows; Return, Enter and Space
            // open the current one, as a click does (see rowKeys.js).
            focus: true
            keyNavigationEnabled: true
            Keys.onPressed: (event) => RowKeys.handle(event, menuListView, pdmSettingsDialog._openRow)

            delegate: PdmSettingsMenuRow {
                menu: pdmSettingsDialog
                pdm: pdmSettingsDialog.pdm
                width: menuListView.width
                canBusModel: pdmSettingsDialog.canBusModel
                ecuModel: pdmSettingsDialog.ecuModel
                ecuIds: pdmSettingsDialog.ecuIds
            }
        }
    }
}
