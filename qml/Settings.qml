import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The settings page stack. Created by the main menu as a child of the main
// window; opens on the selected device's first settings page. Pages push
// deeper pages by the component names below; leaving the first page destroys
// the whole stack. While open it is App.settingsStack, through which pages
// push deeper pages; the dialog base counts a dialog inside it as a page.
StackView {
    id: settingsStackView

    // Which device's first page to show; read once at completion.
    property int selectedDevice: typeof AppSettings !== "undefined"
                                 ? AppSettings.lastDeviceIdSelected : VelmoEnums.Device_Velmo7

    // The page documents (from the registry of screens), pushed by these names.
    property url mainSettings: ScreenOpener.url("BasicSettingsDialog")
    property url listOfSensorsByInputSource: ScreenOpener.url("SensorsByInputType")
    property url moduleDigitalInputsDialog: ScreenOpener.url("ButtonsSetupDialog")
    property url outputPortConfig: ScreenOpener.url("OutputPortConfigDialog")
    property url customAnalogSensors: ScreenOpener.url("CustomAnalogSensorDialog")
    property url userCustomSensorDialog: ScreenOpener.url("UserCustomSensorDialog")
    property url wifiDialog: ScreenOpener.url("Wifi")
    property url updates: ScreenOpener.url("Update")
    property url gpsModuleSettings: ScreenOpener.url("GpsModuleSettings")
    property url allSensorsConfigDialog: ScreenOpener.url("AllSensorsConfigDialog")
    property url lampsConfigDialog: ScreenOpener.url("LampsConfigDialog")
    property url gearDigitalInputsDialog: ScreenOpener.url("GearDigitalInputsDialog")
    property url pdmSettings: ScreenOpener.url("PdmSettingsDialog")
    property url pdmInputsSettings: ScreenOpener.url("PdmInputsSettingsDialog")
    property url pdmOutputsList: ScreenOpener.url("PdmOutputsListDialog")
    property url pdmOutputSettingsDialog: ScreenOpener.url("PdmOutputSettingsDialog")
    property url pdmRealtimeView: ScreenOpener.url("PdmRealtimeDataDialog")
    property url keypadSettinsDialog: ScreenOpener.url("KeypadSettingsDialog")
    property url keypadTicInputsDialog: ScreenOpener.url("KeypadTicInputsDialog")
    property url keypadButtonsSettingsDialog: ScreenOpener.url("KeypadButtonsSettingsDialog")
    property url globalFunctionsAndCountersDialog: ScreenOpener.url("GlobalFunctionsAndCountersDialog")
    property url globalFunctionDialog: ScreenOpener.url("GlobalFunctionDialog")
    property url canInputMessagesDialog: ScreenOpener.url("CanInputMessagesDialog")
    property url canDigitalInputsDialog: ScreenOpener.url("CanDigitalInputsDialog")
    property url canAnalogInputsDialog: ScreenOpener.url("CanAnalogInputsDialog")
    property url canOutputMessagesDialog: ScreenOpener.url("CanOutputMessagesDialog")
    property url canOutputDataDialog: ScreenOpener.url("CanOutputDataDialog")
    property url actionsConfigDialog: ScreenOpener.url("ActionsConfigDialog")

    readonly property VelmoKernel _kernel: App.kernel

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    focus: true
    Keys.priority: Keys.BeforeItem

    // A Back that no page took (the top page is loading, or the stack holds
    // the focus): pop at once, or end the whole stack at depth 1.
    Keys.onReleased: (event) => {
        if (event.key !== Qt.Key_Back)
            return
        event.accepted = true
        if (depth > 1) {
            pop(StackView.Immediate)
            forceActiveFocus()
        } else {
            settingsStackView.destroy()
        }
    }

    // The first pages' back action: with unapplied changes of the edited
    // device ask whether to apply or drop them, then close the page (which
    // ends the stack). Closing the question keeps everything as it was.
    // settingsObject defaults to the device's settings root (DevSettings).
    function leaveFirstPage(page, isDash, settingsObject) {
        var settings = settingsObject || null
        if (!settings && typeof DevSettings !== "undefined" && DevSettings)
            settings = isDash ? DevSettings.dash : DevSettings.pdm
        if (!settings || !settings.hasChanges || App.window === null) {
            page.destroyBasicDialog()
            return
        }
        var kernel = settingsStackView._kernel
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Применить изменения?",
            acceptBtnText: "Применить",
            cancelBtnText: "Нет, Удалить",
            cancelBtnColor: "#975a5a",
            isCancelBtnVisible: true,
            isExitBtnVisible: true
        }, {
            accepted: function() {
                if (kernel) {
                    if (isDash)
                        kernel.applyNewVelmoSettings()
                    else
                        kernel.applyNewPdmSettings()
                }
                page.destroyBasicDialog()
            },
            canceled: function() {
                settings.reloadFromStruct()
                page.destroyBasicDialog()
            }
        })
    }

    Component.onCompleted: {
        App.settingsStack = settingsStackView
        var isDash = selectedDevice === VelmoEnums.Device_Velmo7
        if (App.window !== null)
            App.window.isPdmSettingsOnScreen = !isDash
        forceActiveFocus()
        var page = isDash ? mainSettings : pdmSettings
        var component = Qt.createComponent(page)
        if (component.status === Component.Ready)
            push(component, isDash ? { kernel: settingsStackView._kernel } : {})
        else
            ScreenOpener.reportLoadFailure(page, component.errorString(), settingsStackView)
    }

    Component.onDestruction: {
        if (App.settingsStack === settingsStackView)
            App.settingsStack = null
    }
}
