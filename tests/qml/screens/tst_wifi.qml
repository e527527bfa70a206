import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The access-point page against a stand-in of the device's web page on
// 127.0.0.1 (testWebPage) and the real kernel on the fake dash.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "Wifi"
        when: windowShown && win.ready

        property var page: null
        readonly property string bad: "Пароль должен быть 8-10 знаков\nПароль не должен содержать пробелы"

        function init() {
            failOnWarning(/.*/)
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            testWebPage.reset()
        }

        function cleanup() {
            if (page)
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
        }

        function overlays() { return H.infoOverlays(win) }
        function lastInfo() { return H.last(overlays()) }

        function posts() {
            return testWebPage.rawRequests.filter(function(r) { return r.indexOf("POST ") === 0 })
        }

        // Opens the dash page and waits until it has read "answer".
        function openRead(answer) {
            testWebPage.answer("getData.htm", 200, answer)
            page = win.open("Wifi", {})
            verify(page !== null)
            tryCompare(page.saveButton, "enabled", true, 30000)
        }

        function test_reads_the_pair_and_masks_the_password() {
            win.kernel.saveNewWifiData("Stored", "storedpw1", VelmoEnums.Device_Velmo7)
            openRead("MyCar:pa:ss12345")
            compare(testWebPage.requests[0], "getData.htm")
            verify(/Content-Encoding: UTF-8/i.test(testWebPage.rawRequests[0]))
            // Split at the first colon only.
            compare(page.ssidField.text, "MyCar")
            compare(page.passField.text, "pa:ss12345")
            compare(page.passField.echoMode, TextInput.Password)
            verify(page.ssidField.enabled && page.passField.enabled)
            // The stored name is a hint; a stored password never is.
            compare(page.ssidField.placeholderText, "Stored")
            compare(page.passField.placeholderText, "5820419637")
            compare(page.passField.placeholderText, MyDefines.accessPointFactoryPassword)
            compare(win.kernel.ssidWifi, "MyCar")
            compare(win.kernel.passWifi, "pa:ss12345")
        }

        function test_an_answer_without_colon_changes_nothing() {
            testWebPage.answer("getData.htm", 200, "no pair here")
            page = win.open("Wifi", {})
            tryCompare(page, "readsAnswered", 1, 30000)
            verify(!page.saveButton.enabled)
            compare(page.ssidField.text, "")
            compare(overlays().length, 0)
        }

        function test_save_sends_the_form_and_stores_the_pair_sent() {
            openRead("Car:12345678")
            testWebPage.answer("timeout.htm", 200, "ok")
            page.ssidField.text = "  My Car  "
            page.passField.text = "pass\t6789"
            page.saveButton.clicked()
            compare(page.ssidField.text, "My Car")
            // What the fields show later does not change what is stored.
            page.ssidField.text = "Other"
            tryVerify(function() { return posts().length === 1 }, 30000)
            var body = "wifi_ap_psw=pass%096789&wifi_ap_ssid=My%20Car&wifi_newcfg=0x2ffff"
            compare(posts()[0], "POST /timeout.htm HTTP/1.0\r\nHost: 127.0.0.1\r\n"
                    + "Content-Type: application/x-www-form-urlencoded;charset=UTF-8\r\n"
                    + "Content-Length: " + body.length + "\r\nConnection: close\r\n\r\n" + body)
            tryVerify(function() { return lastInfo() !== null }, 30000)
            compare(lastInfo().infoMessageText,
                    "Новые параметры сохранены\nТеперь вы можете подключиться\n используя новое имя и пароль")
            compare(lastInfo().busyTimeout, 0)
            compare(win.kernel.ssidWifi, "My Car")
            compare(win.kernel.passWifi, "pass\t6789")
            verify(!page.saveButton.enabled && !page.ssidField.enabled && !page.passField.enabled)
        }

        function test_bad_pairs_are_refused_data() {
            return [
                { tag: "empty name", ssid: "", pass: "12345678" },
                { tag: "name of spaces", ssid: "   ", pass: "12345678" },
                { tag: "name with colon", ssid: "a:b", pass: "12345678" },
                { tag: "password of 7", ssid: "Car", pass: "1234567" },
                { tag: "password of 11", ssid: "Car", pass: "12345678901" },
                { tag: "password with space", ssid: "Car", pass: "1234 5678" },
            ]
        }
        function test_bad_pairs_are_refused(data) {
            openRead("Car:12345678")
            page.ssidField.text = data.ssid
            page.passField.text = data.pass
            page.saveButton.clicked()
            var info = lastInfo()
            verify(info !== null)
            compare(info.infoMessageText, bad)
            compare(info.busyTimeout, 1500)
            verify(page.saveButton.enabled)
            compare(page.ssidField.text, data.ssid.trim())
            compare(posts().length, 0)
        }

        function test_limits_accept_data() {
            return [
                { tag: "8 and 1", ssid: "C", pass: "12345678" },
                { tag: "10 and 14", ssid: "ABCDEFGHIJKLMN", pass: "1234567890" },
            ]
        }
        function test_limits_accept(data) {
            openRead("Car:12345678")
            testWebPage.answer("timeout.htm", 200, "")
            page.ssidField.text = data.ssid
            page.passField.text = data.pass
            page.saveButton.clicked()
            tryVerify(function() { return posts().length === 1 }, 30000)
            tryCompare(win.kernel, "ssidWifi", data.ssid, 30000)
        }

        function test_error_status_stores_nothing() {
            openRead("Car:12345678")
            win.kernel.saveNewWifiData("Before", "before123", VelmoEnums.Device_Velmo7)
            testWebPage.answer("timeout.htm", 404, "")
            page.ssidField.text = "NewName"
            page.passField.text = "newpass12"
            page.saveButton.clicked()
            tryVerify(function() { return lastInfo() !== null }, 30000)
            compare(lastInfo().infoMessageText, "Ошибка (404)")
            compare(win.kernel.ssidWifi, "Before")
            verify(!page.saveButton.enabled)
        }

        function test_no_answer_is_error_minus_one() {
            openRead("Car:12345678")
            testWebPage.answer("timeout.htm", 200, "", false, false, true)
            compare(page.saveTimeout, 6000)
            page.saveButton.clicked()
            tryVerify(function() { return posts().length === 1 }, 30000)
            compare(overlays().length, 0)
            tryVerify(function() { return lastInfo() !== null }, 30000)
            compare(lastInfo().infoMessageText, "Ошибка (-1)")
            compare(win.kernel.ssidWifi, "Car")
        }

        function test_the_power_module_page_keeps_off_a_dash_link() {
            testWebPage.answer("getData.htm", 200, "Pdm:12345678")
            page = win.open("Wifi", { parentDevice: VelmoEnums.Device_Rokta })
            verify(page !== null)
            // A dash page opened after it has read its answer: a read of the
            // power-module page would have been answered by then.
            var probe = win.open("Wifi", {})
            tryCompare(probe.saveButton, "enabled", true, 30000)
            probe.destroy()
            // The link serves the dash: the power-module page neither reads...
            verify(!page.saveButton.enabled)
            compare(page.ssidField.text, "")
            compare(win.kernel.pdmSsidWifi, "")
            // ...nor saves.
            page.ssidField.text = "Pdm"
            page.passField.text = "12345678"
            page.save()
            compare(posts().length, 0)
            compare(overlays().length, 0)
        }

        function test_the_power_module_pair_goes_under_its_keys() {
            win.kernel.saveNewWifiData("DashName", "dashpass1", VelmoEnums.Device_Velmo7)
            page = win.open("Wifi", { parentDevice: VelmoEnums.Device_Rokta })
            testWebPage.answer("timeout.htm", 200, "")
            page.ssidField.text = "PdmName"
            page.passField.text = "pdmpass12"
            // Offline the page serves whichever device answers.
            win.kernel.velmoStatus = 0
            page.save()
            tryCompare(win.kernel, "pdmSsidWifi", "PdmName", 30000)
            compare(win.kernel.pdmPassWifi, "pdmpass12")
            compare(win.kernel.ssidWifi, "DashName")
        }
    }
}
