import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The firmware page against the vendor's web service stand-in
// (testService) and the real kernel on the fake dash (testDevice), whose
// boot loader takes an installed image.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "Update"
        when: windowShown && win.ready

        property var page: null
        // The version the fake dash reports unless a test changes it.
        property string standingFirmware: ""
        // A stored image's bytes and name.
        readonly property string image: "VELMO-FIRMWARE-".repeat(80)
        readonly property string stable: "firmware_S0.97_512_2026-01-10_" + Qt.md5(image).toUpperCase() + "_v.bin"
        readonly property string beta: "firmware_B0.98_1025_2026-02-10_0123456789ABCDEF0123456789ABCDEF_v.bin"
        readonly property string test: "firmware_T0.99_1536_2026-03-10_0123456789ABCDEF0123456789ABCDEF_v.bin"
        readonly property string other: "firmware_X1.00_1024_2026-04-10_0123456789ABCDEF0123456789ABCDEF_v.bin"
        readonly property string pdm: "pdmFirmware_P1.10_300_2026-05-10_0123456789ABCDEF0123456789ABCDEF_v.bin"

        function initTestCase() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            standingFirmware = win.kernel.currFirmwareVersion
            testService.answer("app.php?ping", 200, "pong")
            testService.answer("app.php?listFirmwares=ALL", 200,
                               "firmwareFileList " + [stable, beta, test, other, pdm].join(" "), true)
            testService.answer("app.php?updatesHistory", 200,
                               "<h2>История изменений</h2><p>Лучше<img src=\"" + "http://127.0.0.1:"
                               + testService.port + "/pic.png\"></p>"
                               + "<table background=\"http://127.0.0.1:" + testService.port + "/bg.png\"><tr><td>x</td></tr></table>",
                               true)
            testService.answer("app.php?pdmUpdatesHistory", 200, "<h2>История изменений</h2><p>PDM</p>", true)
            testService.answer("stable/" + stable, 200, image)
            testService.answer("beta/" + beta, 404, "")
            tryCompare(win.kernel, "isServerOnline", true, 30000)
        }

        function init() {
            failOnWarning(/.*/)
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            // A ping lost on a busy machine shows the stored images only,
            // until the next ping is answered.
            tryCompare(win.kernel, "isServerOnline", true, 30000)
            page = win.open("Update", { parentDevice: VelmoEnums.Device_Velmo7 })
            verify(page !== null)
            tryVerify(function() { return page.workingModel.count === 4 && !page.isLoading }, 30000)
        }

        function cleanup() {
            // A boot loader left by a failed run gives the link back.
            testDevice.endBootLoader()
            testDevice.setDashFirmware("")
            tryCompare(win.kernel, "currFirmwareVersion", standingFirmware, 30000)
            if (page)
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
        }

        function rowItem(i) {
            page.listOfUpdates.forceLayout()
            return page.listOfUpdates.itemAtIndex(i)
        }
        // The row of the stable image (the last one of the dash's).
        function stableRow() { return rowItem(3) }

        function test_rows_are_the_dash_images_reversed() {
            var m = page.workingModel
            var expected = [
                { title: "Версия X1.00 от 2026-04-10", size: "1024Кб", label: "" },
                { title: "Версия T0.99 от 2026-03-10", size: "1.50Мб", label: "Тестовая" },
                { title: "Версия B0.98 от 2026-02-10", size: "1.00Мб", label: "Бета" },
                { title: "Версия S0.97 от 2026-01-10", size: "512Кб", label: "Стабильная" },
            ]
            for (var i = 0; i < expected.length; ++i) {
                compare(m.get(i).title, expected[i].title)
                compare(m.get(i).subTitle, expected[i].size)
                var row = rowItem(i)
                compare(row.marker.text, expected[i].label)
                compare(row.downloadButton.text, "Загрузить")
                verify(row.downloadButton.enabled)
                verify(!row.flashButton.visible)
                verify(!row.deleteButton.visible)
            }
            compare(page.releaseLabel("P"), "Персональная")
            // Online with the dash: the selector shows it and cannot change.
            compare(page.deviceSelectComboBox.currentIndex, 0)
            verify(!page.deviceSelectComboBox.enabled)
        }

        function test_history_loads_nothing_it_names() {
            var shown = page.updateDescriptionLabel.text
            verify(shown.indexOf("История изменений") >= 0)
            verify(shown.indexOf("pic.png") < 0)
            verify(shown.indexOf("bg.png") < 0)
            // A list round trip later nothing has asked for the pictures.
            var lists = testService.count("app.php?listFirmwares")
            page.extraButtonRight.clicked()
            verify(!page.isLoading)
            tryVerify(function() { return testService.count("app.php?listFirmwares") > lists }, 30000)
            tryVerify(function() { return page.workingModel.count === 4 }, 30000)
            compare(testService.count("pic.png"), 0)
            compare(testService.count("bg.png"), 0)
        }

        function test_offline_the_selector_follows_the_page_device() {
            page.parentDevice = VelmoEnums.Device_Rokta
            compare(page.deviceSelectComboBox.currentIndex, 0)
            win.kernel.velmoStatus = 0
            compare(page.deviceSelectComboBox.currentIndex, 1)
            verify(page.deviceSelectComboBox.enabled)
            compare(page.workingModel.count, 1)
            compare(page.workingModel.get(0).subTitle, "300Кб")
            // Install is offered only with a device connected.
            page.install(stable)
            var q = H.last(H.questions(win))
            verify(q !== null)
            compare(q.dialogText, "Для установки обновления, подключитесь к устройству\nиспользуя WiFi")
            verify(!q.isCancelBtnVisible)
        }

        function test_an_installed_image_not_stored_cannot_be_installed() {
            // The dash says it runs X1.00 (with each keep-alive answer).
            testDevice.setDashFirmware("X100")
            tryCompare(win.kernel, "currFirmwareVersion", "X1.00", 30000)
            page.extraButtonRight.clicked()
            tryVerify(function() { return page.workingModel.count === 4 && page.workingModel.get(0).flashed }, 30000)
            var row = rowItem(0)
            verify(row.flashButton.visible)
            verify(!row.flashButton.enabled)
            compare(row.flashButton.text, "Установлено")
            compare(String(row.flashButton.color), "#67AA43")
            verify(row.downloadButton.enabled)
            verify(!row.deleteButton.visible)
            compare(page.versionLabel.text, "X1.00")
        }

        // Whatever the device reports, the installed version reads as a
        // release letter, a digit, a point and two digits.
        function test_installed_version_text_data() {
            return [
                { tag: "sound", reported: "S0.95", shown: "S0.95" },
                { tag: "module's point", reported: "S..10", shown: "S0.10" },
                { tag: "raw", reported: "S095", shown: "S0.95" },
                { tag: "lower case", reported: "b1.02", shown: "B1.02" },
                { tag: "no letter", reported: "0.97", shown: "?0.97" },
                { tag: "one digit", reported: "P.7", shown: "P0.07" },
                { tag: "too many", reported: "T12.345", shown: "T3.45" },
                { tag: "empty", reported: "", shown: "?0.00" },
                { tag: "no digits", reported: "S...", shown: "S0.00" }
            ]
        }
        function test_installed_version_text(data) {
            compare(page.versionText(data.reported), data.shown)
        }
        function test_installed_version_from_the_device_is_formed() {
            testDevice.setDashFirmware("S.10")
            tryCompare(win.kernel, "currFirmwareVersion", "S..10", 30000)
            compare(page.versionLabel.text, "S0.10")
        }

        function test_a_failed_download_ends_with_a_message() {
            var row = rowItem(2)
            row.downloadButton.clicked()
            verify(page.isLoading)
            tryVerify(function() { return H.last(H.infoOverlays(win)) !== null }, 30000)
            compare(H.last(H.infoOverlays(win)).infoMessageText,
                    "Ошибка загрузки файла обновления\n\nпроверьте подключение к сети интернет!")
            tryCompare(page, "isLoading", false, 30000)
            compare(win.kernel.downloadingFileName, "")
        }

        function test_download_install_and_delete() {
            stableRow().downloadButton.clicked()
            verify(page.isLoading)
            tryVerify(function() { return page.workingModel.count === 4 && page.workingModel.get(3).downloaded }, 30000)
            tryCompare(page, "isLoading", false, 30000)
            var info = H.last(H.infoOverlays(win))
            verify(info !== null)
            compare(info.infoMessageText, "Файл успешно сохранен и готов к установке")
            H.clearOverlays(win)
            var row = stableRow()
            compare(row.downloadButton.text, "Загружено")
            verify(!row.downloadButton.enabled)
            verify(row.flashButton.visible && row.flashButton.enabled)
            compare(row.flashButton.text, "Установить")
            compare(String(row.flashButton.color), "#454545")
            verify(row.deleteButton.visible)
            compare(row.deleteButton.text, "Удалить")
            compare(String(row.deleteButton.color), "#fc5a5a")

            // Online: confirmed, the image reaches the dash's boot loader.
            testDevice.clearFrames()
            testDevice.startBootLoader()
            row.flashButton.clicked()
            var q = H.last(H.questions(win))
            verify(q !== null)
            compare(q.dialogText, "На установку обновления может понадобится несколько минут.\n\nВо время установки не отключайте питание.\n\nВы уверены что хотите продолжить?")
            compare(testDevice.framesOf(1, 13).length, 0)
            q.acceptClicked()
            verify(page.isLoading)
            tryVerify(function() { return testDevice.framesOf(1, 13).length === 1 }, 30000)
            compare(testDevice.framesOf(1, 13)[0].parameter, image.length)
            tryVerify(function() { return testDevice.bootLoaderImageSize() === image.length }, 30000)
            compare(testDevice.bootLoaderImageMd5(), Qt.md5(image).toUpperCase())
            tryVerify(function() {
                var i = H.last(H.infoOverlays(win))
                return i !== null && i.infoMessageText === "Обновление успешно установлено!"
            }, 30000)
            tryCompare(page, "isLoading", false, 30000)
            testDevice.endBootLoader()
            tryCompare(win.kernel, "velmoStatus", 1, 30000)

            // The kernel lists the stored image after the installation;
            // deleting it asks the service again, whose row offers the
            // download once more.
            var last = page.workingModel.count - 1
            verify(page.workingModel.get(last).downloaded)
            compare(page.workingModel.get(last).fileName, stable)
            rowItem(last).deleteButton.clicked()
            verify(page.isLoading)
            tryVerify(function() { return page.workingModel.count === 4 && !page.workingModel.get(3).downloaded }, 30000)
            tryCompare(page, "isLoading", false, 30000)
        }
    }
}
