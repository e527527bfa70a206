import QtQuick
import QtTest
import VELMO

// Every screen document of the program opens through the opener in the
// program's window, with the properties it requires, without a warning.
// A new screen adds its row to `screens`.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    ListModel {
        id: tables
        ListElement { text: "нет"; tableId: 0 }
    }

    TestCase {
        name: "ScreensSmoke"
        when: windowShown && win.ready

        // name -> the properties it is opened with
        function screens() {
            var k = win.kernel
            var log = testLogs.scratchFolder() + "/smoke.vlog"
            testLogs.writeNoGpsLog(log)
            return {
                "lightPwmDialog": { dash: DevSettings.dash, kernel: k },
                "SensorMenu": { dash: DevSettings.dash, kernel: k, parent_id: 3 },
                "SkinModeSettingsDialog": { dash: DevSettings.dash, kernel: k },
                "TripConfigDialog": { dash: DevSettings.dash, kernel: k },
                "AllSensorsConfigDialog": { kernel: k },
                "LampsConfigDialog": {},
                "ActionsConfigDialog": {},
                "GearDigitalInputsDialog": {},
                "UserCustomSensorDialog": { kernel: k },
                "CustomAnalogSensorDialog": { dash: DevSettings.dash, kernel: k, window: win },
                "WarningDialog": { dash: DevSettings.dash, kernel: k, currIndex: VelmoEnums.OilTemp_index },
                "RpmWarningDialog": { dash: DevSettings.dash, kernel: k },
                "OilPressureWarningDialog": { dash: DevSettings.dash, kernel: k },
                "SensorsByInputType": { setWarnings: true },
                "BasicSettingsDialog": { kernel: k },
                "Update": { parentDevice: VelmoEnums.Device_Velmo7 },
                "Wifi": {},
                "PdmSettingsDialog": {},
                "PdmPasswordSettingsDialog": { isSetPassword: true },
                "PdmRealtimeDataDialog": {},
                "ButtonsSetupDialog": {},
                "OutputPortConfigDialog": {},
                "GpsModuleSettings": { kernel: k },
                "GearSettingsDialog": { dash: DevSettings.dash, kernel: k },
                "SpeedGpsCalibrationDialog": { kernel: k },
                "PdmInputsSettingsDialog": {},
                "PdmOutputsListDialog": {},
                "PdmOutputSettingsDialog": { currOutput: 28 },
                "MobileExportImportSettingsFileDialog": { isImport: false, deviceId: VelmoEnums.Device_Velmo7,
                                                          fileType: VelmoEnums.Settings_FileType },
                // Parts of screens, by their documents.
                "qrc:/VELMO/qml/myComponents/CanPayloadMap.qml": { bytesShown: 5, byteOffset: 3, mask: 0x0F },
                "qrc:/VELMO/qml/dialogs/CanSourcePopUp.qml": { customCanSettings: DevSettings.dash.extra.customCan,
                                                               tablesModel: tables, isActive: true },
                "InternalFunctionSettingsDialog": { thisFunctionId: 0 },
                "CounterFunctionDialog": { thisFunctionId: 0, isAddNew: false },
                "GlobalFunctionDialog": { parentFuncId: 0 },
                "GlobalFunctionsAndCountersDialog": {},
                "KeypadSettingsDialog": {},
                "KeypadButtonsSettingsDialog": { keypadIndex: 1 },
                "KeypadTicInputsDialog": { keypadIndex: 2 },
                "LogsDialog": {},
                "LapsLogDialog": { logFilePath: log, isExternalFile: false },
                "LogsSettingsDialog": {},
                "CanInputMessagesDialog": { parentDev: VelmoEnums.Device_Velmo7 },
                "CanOutputMessagesDialog": {},
                "CanOutputDataDialog": { parentDev: VelmoEnums.Device_Velmo7, parentMessage: 2 },
                "CanDigitalInputsDialog": { parentDev: VelmoEnums.Device_Rokta },
                "CanAnalogInputsDialog": { parentDev: VelmoEnums.Device_Rokta },
                "qrc:/VELMO/qml/canDialogs/CanInputRow.qml": { index: 0, title: "#1", customCan: DevSettings.pdm.customCan,
                                                               input: DevSettings.pdm.customCan.canDigitalInputs[0],
                                                               messagesModel: tables, inited: true, descriptionText: "" },
                "DashLumoSkin": {},
                // The table and peaks faces alone, face and controller.
                "qrc:/VELMO/qml/skins/dash_lumo/DashLumoTableSkin.qml": {},
                "qrc:/VELMO/qml/DashLumoTable.qml": {},
                "qrc:/VELMO/qml/skins/dash_lumo/DashLumoPeaksSkin.qml": {},
                "qrc:/VELMO/qml/DashLumoPeaks.qml": {},
            }
        }

        // Every written screen but the window's own documents (opened in the
        // dialog tests) has its row above.
        function test_every_screen_has_a_row() {
            var windowDocuments = ["DesktopFileDialog", "HintDialog", "InfoDialog", "MainMenu", "MessageDialog", "PopUpMessage",
                                   "rokta_logo", "ScreenLoadNotice", "Settings", "splashScreen", "SyncDialog"]
            var table = screens()
            var names = ScreenOpener.names()
            for (var i = 0; i < names.length; ++i) {
                if (ScreenOpener.isWritten(names[i]) && windowDocuments.indexOf(names[i]) < 0)
                    verify(table[names[i]] !== undefined, names[i] + " has no row")
            }
        }

        function test_the_window_has_its_settings() {
            verify(DevSettings.dash !== null)
            verify(DevSettings.pdm !== null)
        }

        function test_the_link_reaches_the_fake_dash() {
            tryCompare(testDevice, "hasClient", true, 30000)
            // The standing answers bring the dash online.
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
        }

        function test_a_screen_without_a_parent_still_opens() {
            failOnWarning(/.*/)
            var s = ScreenOpener.open("InfoDialog", null, { infoMessageText: "без окна" })
            verify(s !== null)
            compare(s.infoMessageText, "без окна")
            s.destroy()
        }

        // Every dash cell and widget on one page, filled from the kernel's
        // sensors; with cellsShotPath set (make-cells-screenshot.sh) the page
        // is saved as a picture once the values have settled.
        function test_cell_gallery() {
            failOnWarning(/.*/)
            var page = win.make(Qt.resolvedUrl("CellGallery.qml"), { kernel: win.kernel })
            verify(page !== null)
            var gauge = findChild(page, "galleryGauge")
            verify(gauge !== null)
            var target = win.kernel.getSensor(VelmoEnums.EngineRpm_index)
            tryVerify(function() { return gauge.sensorValue === (target.isWarningIfMore ? target.warningValueMax
                                                                                        : target.warningValueMin) }, 30000)
            if (cellsShotPath !== "") {
                // The link's pop-up would cover a corner of the page.
                win.popUpMessage.visible = false
                waitForRendering(page)
                grabImage(page).save(cellsShotPath)
                win.popUpMessage.visible = true
            }
            page.destroy()
        }

        // The preview screen with the face of each mode that has its own.
        function test_every_face_opens_data() {
            return [
                { tag: "round", mode: 1, face: "dashLumoRound" },
                { tag: "table", mode: 2, face: "dashLumoTable" },
                { tag: "peaks", mode: 3, face: "dashLumoPeaks" },
                { tag: "acceleration", mode: 4, face: "dashLumoRazgon" },
            ]
        }
        function test_every_face_opens(data) {
            failOnWarning(/.*/)
            var k = win.kernel
            k.curSkinMode = data.mode
            var s = win.open("DashLumoSkin", {})
            verify(s !== null)
            tryVerify(function() { return s.currentItem !== null && !s.busy }, 30000)
            compare(s.currentItem.objectName, data.face)
            waitForRendering(s)
            s.destroy()
            tryVerify(function() { return win.openCount() === 0 }, 30000)
            k.curSkinMode = 0
        }

        function test_every_screen_opens() {
            var table = screens()
            var names = Object.keys(table)
            verify(names.length > 0)
            for (var i = 0; i < names.length; ++i) {
                failOnWarning(/.*/)
                var s = win.open(names[i], table[names[i]])
                verify(s !== null, names[i])
                s.destroy()
                tryVerify(function() { return win.openCount() === 0 }, 30000, names[i])
            }
        }
    }
}
