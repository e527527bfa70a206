import QtQuick
import QtQuick.Controls.Basic
import VELMO

// This document reads the main window's names (scaleX, velmoKernel, ...) from the
// scope it is created in, as every screen does.
// qmllint disable unqualified

// The settings page stack. Created by the main menu as a child of the main
// window; opens on the selected device's first settings page. Pages push
// deeper pages by the component names below; leaving the first page destroys
// the whole stack. Every document created inside sees the name
// settingsStackView, which is how the dialog base tells a page from an
// overlay.
StackView {
    id: settingsStackView

    // Which device's first page to show; read once at completion.
    property int selectedDevice: typeof AppSettings !== "undefined"
                                 ? AppSettings.lastDeviceIdSelected : VelmoEnums.Device_Velmo7

    // The page documents, pushed by these names.
    property url mainSettings: "qrc:/VELMO/qml/dialogs/BasicSettingsDialog.qml"
    property url listOfSensorsByInputSource: "qrc:/VELMO/qml/dialogs/SensorsByInputType.qml"
    property url moduleDigitalInputsDialog: "qrc:/VELMO/qml/dialogs/ButtonsSetupDialog.qml"
    property url outputPortConfig: "qrc:/VELMO/qml/dialogs/OutputPortConfigDialog.qml"
    property url customAnalogSensors: "qrc:/VELMO/qml/dialogs/CustomAnalogSensorDialog.qml"
    property url userCustomSensorDialog: "qrc:/VELMO/qml/dialogs/UserCustomSensorDialog.qml"
    property url wifiDialog: "qrc:/VELMO/qml/dialogs/Wifi.qml"
    property url updates: "qrc:/VELMO/qml/dialogs/Update.qml"
    property url gpsModuleSettings: "qrc:/VELMO/qml/dialogs/GpsModuleSettings.qml"
    property url allSensorsConfigDialog: "qrc:/VELMO/qml/dialogs/AllSensorsConfigDialog.qml"
    property url lampsConfigDialog: "qrc:/VELMO/qml/dialogs/LampsConfigDialog.qml"
    property url gearDigitalInputsDialog: "qrc:/VELMO/qml/dialogs/GearDigitalInputsDialog.qml"
    property url pdmSettings: "qrc:/VELMO/qml/pdmDialogs/PdmSettingsDialog.qml"
    property url pdmInputsSettings: "qrc:/VELMO/qml/pdmDialogs/PdmInputsSettingsDialog.qml"
    property url pdmOutputsList: "qrc:/VELMO/qml/pdmDialogs/PdmOutputsListDialog.qml"
    property url pdmOutputSettingsDialog: "qrc:/VELMO/qml/pdmDialogs/PdmOutputSettingsDialog.qml"
    property url pdmRealtimeView: "qrc:/VELMO/qml/pdmDialogs/PdmRealtimeDataDialog.qml"
    property url keypadSettinsDialog: "qrc:/VELMO/qml/keypadDialogs/KeypadSettingsDialog.qml"
    property url keypadTicInputsDialog: "qrc:/VELMO/qml/keypadDialogs/KeypadTicInputsDialog.qml"
    property url keypadButtonsSettingsDialog: "qrc:/VELMO/qml/keypadDialogs/KeypadButtonsSettingsDialog.qml"
    property url globalFunctionsAndCountersDialog: "qrc:/VELMO/qml/logicDialogs/GlobalFunctionsAndCountersDialog.qml"
    property url globalFunctionDialog: "qrc:/VELMO/qml/logicDialogs/GlobalFunctionDialog.qml"
    property url canInputMessagesDialog: "qrc:/VELMO/qml/canDialogs/CanInputMessagesDialog.qml"
    property url canDigitalInputsDialog: "qrc:/VELMO/qml/canDialogs/CanDigitalInputsDialog.qml"
    property url canAnalogInputsDialog: "qrc:/VELMO/qml/canDialogs/CanAnalogInputsDialog.qml"
    property url canOutputMessagesDialog: "qrc:/VELMO/qml/canDialogs/CanOutputMessagesDialog.qml"
    property url canOutputDataDialog: "qrc:/VELMO/qml/canDialogs/CanOutputDataDialog.qml"
    property url actionsConfigDialog: "qrc:/VELMO/qml/dialogs/ActionsConfigDialog.qml"

    readonly property var _kernel: typeof velmoKernel !== "undefined" ? velmoKernel : null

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
        if (!settings || !settings.hasChanges || typeof createDialog !== "function") {
            page.destroyBasicDialog()
            return
        }
        var kernel = settingsStackView._kernel
        createDialog({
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
        var isDash = selectedDevice === VelmoEnums.Device_Velmo7
        if (typeof isPdmSettingsOnScreen !== "undefined")
            isPdmSettingsOnScreen = !isDash
        forceActiveFocus()
        var component = Qt.createComponent(isDash ? mainSettings : pdmSettings)
        if (component.status === Component.Ready)
            push(component)
        else
            console.debug("Settings: first page is not available:", component.errorString())
    }
}
