import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The phone's settings file card with the real kernel.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "SettingsFileCard"
        when: windowShown && win.ready

        property var card: null

        function init() {
            failOnWarning(/.*/)
        }

        function cleanup() {
            if (card && H.alive(card))
                card.destroy()
            card = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
        }

        function open(props) {
            card = win.open("MobileExportImportSettingsFileDialog", props)
            verify(card !== null)
            return card
        }

        function test_export_name_limits_data() {
            return [
                { tag: "empty", name: "", ok: false },
                { tag: "two", name: "ab", ok: false },
                { tag: "three", name: "abc", ok: true },
                { tag: "thirty", name: "a".repeat(30), ok: true },
                { tag: "separator", name: "a/bc", ok: false },
                { tag: "backslash", name: "a\\bc", ok: false },
                { tag: "parent", name: "..abc", ok: false },
            ]
        }
        function test_export_name_limits(data) {
            open({ isImport: false, deviceId: VelmoEnums.Device_Velmo7, fileType: VelmoEnums.Settings_FileType })
            verify(card.exportFileNameTxtField.visible)
            compare(card.exportFileNameTxtField.placeholderText, "имя файла")
            compare(card.dialogTitle.text, "Сохранение файла настроек")
            compare(card.saveButton.text, "Сохранить")
            card.exportFileNameTxtField.text = data.name
            compare(card.saveButton.enabled, data.ok)
        }

        function test_a_31st_character_is_not_taken() {
            open({ isImport: false, deviceId: VelmoEnums.Device_Velmo7, fileType: VelmoEnums.Settings_FileType })
            card.exportFileNameTxtField.text = "b".repeat(31)
            compare(card.exportFileNameTxtField.text.length, 30)
        }

        function test_export_then_import_data() {
            return [
                { tag: "dash", device: VelmoEnums.Device_Velmo7, ext: ".velmo7", word: "Velmo",
                  loaded: "Настройки Velmo 7 загружены" },
                { tag: "power module", device: VelmoEnums.Device_Rokta, ext: ".rokta", word: "Rokta", loaded: "" },
            ]
        }
        function test_export_then_import(data) {
            open({ isImport: false, deviceId: data.device, fileType: VelmoEnums.Settings_FileType })
            card.exportFileNameTxtField.text = "my_settings"
            card.saveButton.clicked()
            var info = H.last(H.infoOverlays(win))
            verify(info !== null)
            var path = card_folder() + "my_settings" + data.ext
            compare(info.infoMessageText, "Файл сохранен успешно\n" + path)
            H.clearOverlays(win)
            tryVerify(function() { return !H.alive(card) }, 30000)

            open({ isImport: true, url: "file://" + path, fileName: "my_settings" + data.ext,
                   deviceId: data.device, fileType: VelmoEnums.Settings_FileType })
            compare(card.dialogTitle.text, "Загрузить файл настроек?")
            compare(card.dialogText.text, "Настройки " + data.word + " будут загружены из файла\n my_settings" + data.ext)
            compare(card.saveButton.text, "Загрузить")
            verify(card.saveButton.enabled)
            verify(!card.exportFileNameTxtField.visible)
            card.saveButton.clicked()
            if (data.loaded !== "") {
                info = H.last(H.infoOverlays(win))
                verify(info !== null)
                compare(info.infoMessageText, data.loaded)
            }
        }

        // The folder exports go to.
        function card_folder() {
            var probe = win.open("MobileExportImportSettingsFileDialog", {})
            var folder = probe.exportFolder
            probe.destroy()
            return folder
        }

        function test_other_device_text_and_default_card() {
            open({ fileName: "x.velmo7", deviceId: 9 })
            compare(card.dialogText.text, "Настройки  будут загружены из файла\n x.velmo7")
            card.destroy()
            open({})
            compare(card.deviceId, VelmoEnums.Device_Rokta)
            verify(card.isImport)
            card.saveButton.clicked()
            tryVerify(function() { return !H.alive(card) }, 30000)
            compare(H.infoOverlays(win).length, 0)
        }

        function test_the_card_closes_when_the_application_leaves() {
            open({ isImport: false, deviceId: VelmoEnums.Device_Velmo7, fileType: VelmoEnums.Settings_FileType })
            card.exportFileNameTxtField.text = "never"
            win.appState.act(Qt.ApplicationInactive)
            tryVerify(function() { return !H.alive(card) }, 30000)
            compare(H.infoOverlays(win).length, 0)
        }
    }
}
