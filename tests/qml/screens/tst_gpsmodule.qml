import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The GPS module page on the real kernel and the fake dash: the axis bits
// in the common record, the accelerometer and start line calibrations and
// their answers, the reference lap kept in the dash, the start line files
// through the window's file dialog seam, and the web map address.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // The settings checks the kernel finished with the dash in step.
    SignalSpy {
        id: syncs
        target: win.kernel
        signalName: "syncCompletedSignal"
    }

    TestCase {
        id: tc
        name: "GpsModule"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: null
        property var gps: null
        property var page: null
        // A function the test connected to the kernel's link state, taken
        // off in cleanup.
        property var statusWatch: null
        // The fake plays the power module until cleanup.
        property bool playingModule: false

        readonly property int configBitsAt: 678
        // Latitude, longitude and course follow as 32-bit floats.
        readonly property int startPointLatAt: 688

        function init() {
            failOnWarning(/.*/)
            k.loadDefaultAllSettings()
            dash = DevSettings.dash
            gps = dash.commonSettings.gpsAccelerationMeasureSettings
            dash.hasChanges = false
            win.fileDialogCalls = []
            testUrls.clear()
            testDevice.clearFrames()
        }
        function cleanup() {
            if (statusWatch) {
                k.velmoStatusChangedSignal.disconnect(statusWatch)
                statusWatch = null
            }
            // A boot loader's link state left by a failed run.
            if (k.velmoStatus === VelmoEnums.VelmoBootOnline)
                k.velmoStatus = VelmoEnums.VelmoOffline
            if (page)
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return win.openCount() === 0 && H.overlaysLeft(win) === 0 }, 30000)
            if (playingModule) {
                playingModule = false
                syncs.clear()
                testDevice.playModule(false)
                tryVerify(function() { return k.deviceId === VelmoEnums.Device_Velmo7 }, 30000)
                settled()
                H.clearOverlays(win)
                tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
            }
            if (testDevice.refusing)
                linkBack()
        }

        function online() { tryCompare(k, "velmoStatus", 1, 30000) }
        // Online with nothing left to send: what the page queues next is
        // all the queue holds.
        function quiet() {
            online()
            tryVerify(function() { return queued().length === 0 }, 30000)
        }
        // The link down, and kept down until cleanup: the dash hangs up on
        // every connection (from a live link, so that no answer of the old
        // connection is still on its way).
        function offline() {
            online()
            testDevice.refusing = true
            tryCompare(k, "velmoStatus", 0, 30000)
        }
        // The dash answers again; back once the kernel is in step with it
        // and its start is over.
        function linkBack() {
            syncs.clear()
            testDevice.refusing = false
            settled()
        }
        function settled() {
            tryVerify(function() {
                return k.velmoStatus === 1 && syncs.count > 0 && queued().length === 0 && !win.isBusyOnScreen
            }, 30000)
        }
        // The fake turns into the power module, online until cleanup.
        function asModule() {
            online()
            playingModule = true
            testDevice.playModule(true)
            tryVerify(function() { return k.velmoStatus === 1 && k.deviceId === VelmoEnums.Device_Rokta }, 30000)
        }
        // What the kernel holds for the device and has not sent.
        function queued() { return testDevice.queued(k) }
        function settingsDataSent() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData) }
        function record() { return testSettings.commonRecord(dash) }
        function u16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8) }
        function infoTexts() { return H.infoOverlays(win).map(function(o) { return o.infoMessageText }) }
        function commands(command) {
            return testDevice.framesOf(VelmoEnums.CommandMessage, command).map(function(f) { return f.parameter })
        }
        function commandOrder() {
            return testDevice.frames().filter(function(f) { return f.action === VelmoEnums.CommandMessage
                                                                  && f.command !== VelmoEnums.KeepOnline })
                    .map(function(f) { return f.command })
        }
        // The commands among `wanted` the device received, in order, as
        // [command, parameter].
        function commandsAmong(wanted) {
            return testDevice.frames().filter(function(f) { return f.action === VelmoEnums.CommandMessage
                                                                  && wanted.indexOf(f.command) >= 0 })
                    .map(function(f) { return [f.command, f.parameter] })
        }
        function f32(bytes, at) {
            var v = new DataView(new ArrayBuffer(4))
            for (var i = 0; i < 4; ++i)
                v.setUint8(i, bytes[at + i])
            return v.getFloat32(0, true)
        }
        // The start line's latitude in the newest settings the dash received.
        function sentLat() {
            var sent = settingsDataSent()
            return sent.length > 0 ? f32(H.last(sent).data, startPointLatAt) : NaN
        }
        function openPage() {
            page = win.open("GpsModuleSettings", { kernel: k })
            verify(page !== null)
            tryVerify(function() { return page.inited }, 30000)
            return page
        }
        function toggle(check) {
            check.checked = !check.checked
            check.toggled()
        }
        function lastQuestion() { return H.last(H.questions(win)) }

        // --- G sensor -------------------------------------------------------------

        function test_axis_bits() {
            gps.configBits = 0x0001
            dash.hasChanges = false
            openPage()
            verify(!page.invertXCheckBox.checked)
            verify(!dash.hasChanges)
            toggle(page.invertXCheckBox)
            compare(u16(record(), configBitsAt), 0x0005)
            verify(dash.commonSettingsHasChanges)
            toggle(page.invertXCheckBox)
            compare(u16(record(), configBitsAt), 0x0001)
            toggle(page.swapXYCheckBox)
            compare(u16(record(), configBitsAt), 0x0021)
            toggle(page.invertYCheckBox)
            compare(u16(record(), configBitsAt), 0x0029)
            // A reload shows the bits and writes nothing.
            dash.hasChanges = false
            k.newConfigDownloadedFromVelmo()
            verify(page.swapXYCheckBox.checked)
            verify(!dash.hasChanges)
        }

        function test_accelerometer_calibration() {
            online()
            openPage()
            verify(!page.resetCalibrationBtn.enabled)
            testDevice.clearFrames()
            page.calibrateBtn.clicked()
            tryVerify(function() { return commands(VelmoEnums.AccelerometerCalibration).length === 1 }, 30000)
            compare(commands(VelmoEnums.AccelerometerCalibration), [0])
            // X 3 in the low half, Y -2 in the high half.
            testDevice.sendCommandWith(VelmoEnums.AccelerometerCalibration, (0xFFFE << 16) | 3, 0)
            tryVerify(function() { return infoTexts().indexOf("Калибровка выполнена") >= 0 }, 30000)
            compare(gps.accXCalibrationValue, 3)
            compare(gps.accYCalibrationValue, -2)
            compare(gps.accZCalibrationValue, 0)
            var info = H.infoOverlays(win).filter(function(o) { return o.infoMessageText === "Калибровка выполнена" })[0]
            compare(info.busyTimeout, 10000)
            verify(info.ignoreHideBusy)
            verify(page.resetCalibrationBtn.enabled)
        }

        function test_accelerometer_reset() {
            gps.accXCalibrationValue = 3
            gps.accYCalibrationValue = -2
            dash.hasChanges = false
            // Offline: right after the click the queue (pumped by a timer)
            // holds whatever the page asked for.
            offline()
            openPage()
            verify(page.resetCalibrationBtn.enabled)
            page.resetCalibrationBtn.clicked()
            compare([gps.accXCalibrationValue, gps.accYCalibrationValue, gps.accZCalibrationValue], [0, 0, 0])
            verify(dash.commonSettingsHasChanges)
            verify(!page.resetCalibrationBtn.enabled)
            compare(queued(), [])
        }

        // --- start line --------------------------------------------------------------

        function test_start_line_fields() {
            quiet()
            openPage()
            page.latFloatField.text = "55.7520571"
            compare(gps.startPointLat, 55.7520571)
            verify(dash.commonSettingsHasChanges)
            page.courseFloatField.text = "360"
            compare(gps.startPointCourse, 360)
            page.courseFloatField.text = "360.01"
            compare(gps.startPointCourse, 360)
            // The page's apply: the kernel stores the single-precision
            // values, the fields show what it stored, the dash gets them.
            verify(page.applyButtonRight.visible)
            testDevice.clearFrames()
            page.applyButtonRight.clicked()
            verify(!dash.hasChanges)
            compare(page.latFloatField.text, "55.7520561")
            tryVerify(function() { return sentLat() === gps.startPointLat }, 30000)
            compare(f32(H.last(settingsDataSent()).data, startPointLatAt + 8), 360)
        }

        function test_start_line_calibration_answer_data() {
            return [
                // 55° 45.12345' and 37° 37.03789'.
                { tag: "moving", words: [554512345, 373703789, 12345], course: 123.45, texts: 1 },
                { tag: "course 0", words: [554512345, 373703789, 0], course: 0, texts: 2 },
            ]
        }
        function test_start_line_calibration_answer(data) {
            online()
            openPage()
            testDevice.sendCommandWith(VelmoEnums.StartLineCalibration, 0, 0, data.words)
            tryVerify(function() { return infoTexts().indexOf("Настройки стартовой линии применены") >= 0 }, 30000)
            fuzzyCompare(gps.startPointLat, 55 + 4512345 / 6000000, 1e-5)
            fuzzyCompare(gps.startPointLon, 37 + 3703789 / 6000000, 1e-5)
            fuzzyCompare(gps.startPointCourse, data.course, 1e-4)
            compare(page.latFloatField.text, Number(gps.startPointLat).toFixed(7))
            if (data.texts === 2) {
                tryVerify(function() { return infoTexts().indexOf("Не удалось распознать курс, калибровку нужно делать в движении!") >= 0 }, 30000)
                compare(infoTexts().indexOf("Настройки стартовой линии применены") < infoTexts().indexOf("Не удалось распознать курс, калибровку нужно делать в движении!"), true)
            } else {
                compare(infoTexts().indexOf("Не удалось распознать курс, калибровку нужно делать в движении!"), -1)
            }
        }

        function test_start_line_calibration_request_data() {
            return [
                { tag: "online dash", link: "dash", queued: true },
                { tag: "offline", link: "offline", queued: false },
                { tag: "boot loader", link: "boot loader", queued: false },
                { tag: "power module", link: "module", queued: false },
            ]
        }
        function test_start_line_calibration_request(data) {
            if (data.link === "module")
                asModule()
            else if (data.link !== "dash")
                offline()
            openPage()
            // What the opening asked for has gone out.
            if (data.link === "dash" || data.link === "module")
                tryVerify(function() { return queued().length === 0 }, 30000)
            testDevice.clearFrames()
            // The link as the boot loader holds it (reached on the fake only
            // in the middle of a firmware upload): up, but not online.
            if (data.link === "boot loader")
                k.velmoStatus = VelmoEnums.VelmoBootOnline
            page.calibrateStartLineBtn.clicked()
            // The queue is pumped by a timer: right after the click it holds
            // all the page asked for.
            var asked = queued()
            if (data.link === "boot loader")
                k.velmoStatus = VelmoEnums.VelmoOffline
            var q = lastQuestion()
            verify(q !== null)
            if (data.queued) {
                compare(asked, [[VelmoEnums.CommandMessage, VelmoEnums.StartLineCalibration, 0]])
                compare(q.dialogTitle, "Калибровка активирована!")
                tryVerify(function() { return commands(VelmoEnums.StartLineCalibration).length === 1 }, 30000)
                compare(commands(VelmoEnums.StartLineCalibration), [0])
            } else {
                compare(asked, [])
                compare(q.dialogTitle, "Внимание")
                compare(q.dialogText, "Для выполнения калибровки, нужно быть подключенным к устройству")
            }
        }

        function test_map_address() {
            // The address needs no link (and no request of the page is left
            // on its way to the dash for the next test).
            offline()
            openPage()
            page.latFloatField.text = "55.7520571"
            page.lonFloatField.text = "37.6172981"
            page.showOnMapBtn.clicked()
            compare(testUrls.opened.length, 1)
            // The numbers the fields hold: the stored single-precision values.
            var place = "/maps/place/" + Number(gps.startPointLat).toFixed(7) + "," + Number(gps.startPointLon).toFixed(7)
            compare(place, "/maps/place/" + page.latFloatField.text + "," + page.lonFloatField.text)
            var url = testUrls.opened[0]
            verify(url.startsWith("https://"), url)
            verify(url.endsWith(place), url)
            // A refused text does not reach the address.
            page.latFloatField.forceActiveFocus()
            page.latFloatField.text = "55.75x"
            page.showOnMapBtn.clicked()
            verify(testUrls.opened[1].endsWith(place), testUrls.opened[1])
        }

        function test_start_line_file_round_trip() {
            quiet()
            openPage()
            page.startPointNameField.text = "Трек"
            compare(gps.startPointName, "Трек")
            page.latFloatField.text = "55.1234567"
            page.lonFloatField.text = "37.7654321"
            page.courseFloatField.text = "90.5"
            testDevice.clearFrames()
            page.shareStartBtn.clicked()
            compare(win.fileDialogCalls, [[VelmoEnums.Device_Velmo7, VelmoEnums.StartLine_FileType, false, "Трек"]])
            // The export applies the line first: the file holds what the dash has.
            verify(!dash.hasChanges)
            tryVerify(function() { return sentLat() === gps.startPointLat }, 30000)
            // The window's dialog accepted: the kernel writes the applied line.
            var path = testSettings.scratchPath("line.vsl")
            k.exportFile(path, VelmoEnums.Device_Velmo7, VelmoEnums.StartLine_FileType)
            tryVerify(function() { return infoTexts().indexOf("Файл сохранен успешно\n" + path) >= 0 }, 30000)
            page.latFloatField.text = "10"
            page.startPointNameField.text = "другой"
            page.importStartBtn.clicked()
            compare(win.fileDialogCalls[1], [VelmoEnums.Device_Velmo7, VelmoEnums.StartLine_FileType, true, ""])
            k.loadDataFromFile(path, VelmoEnums.Device_Velmo7, VelmoEnums.StartLine_FileType)
            tryVerify(function() { return infoTexts().indexOf("Настройки стартовой линии загружены") >= 0 }, 30000)
            compare(gps.startPointName, "Трек")
            fuzzyCompare(gps.startPointLat, 55.1234567, 1e-6)
            fuzzyCompare(gps.startPointCourse, 90.5, 1e-6)
            // A damaged file changes nothing.
            var bad = testSettings.scratchPath("bad.vsl")
            verify(testSettings.writeBytes(bad, testSettings.compressed([1, 2, 3])))
            k.loadDataFromFile(bad, VelmoEnums.Device_Velmo7, VelmoEnums.StartLine_FileType)
            tryVerify(function() { return infoTexts().indexOf("Упс, с файлом что-то не то") >= 0 }, 30000)
            fuzzyCompare(gps.startPointLat, 55.1234567, 1e-6)
        }

        // --- reference lap -------------------------------------------------------------

        function test_opening_offline_shows_no_lap() {
            offline()
            openPage()
            verify(page.refLapInfoLbl.visible)
            compare(page.refLapInfoLbl.text, "<font color='#000000'>нет данных</font>")
            verify(!page.shareRefLapBtn.enabled)
            verify(!page.applyStartLineFromBestLampBtn.enabled)
            verify(!page.getRefLapBtn.enabled)
            compare(queued(), [])
        }

        function test_opening_online_asks_once() {
            online()
            testDevice.clearFrames()
            openPage()
            tryVerify(function() { return commands(VelmoEnums.GetRefLap).length === 1 }, 30000)
            compare(commands(VelmoEnums.GetRefLap), [0])
        }

        function test_link_changes() {
            offline()
            openPage()
            // The boot loader's state is not online: nothing asked.
            k.velmoStatus = VelmoEnums.VelmoBootOnline
            verify(!page.isOnline)
            compare(queued(), [])
            k.velmoStatus = VelmoEnums.VelmoOffline
            // The page as it stands when the kernel has told everyone the
            // link is up (the page heard it first: it connected first).
            var seen = []
            statusWatch = function() {
                if (k.velmoStatus === 1)
                    seen.push({ online: page.isOnline, label: page.refLapInfoLbl.visible, queued: queued() })
            }
            k.velmoStatusChangedSignal.connect(statusWatch)
            testDevice.clearFrames()
            testDevice.refusing = false
            tryVerify(function() { return seen.length > 0 }, 30000)
            verify(seen[0].online)
            verify(!seen[0].label)
            compare(seen[0].queued.filter(function(e) { return e[1] === VelmoEnums.GetRefLap }),
                    [[VelmoEnums.CommandMessage, VelmoEnums.GetRefLap, 0]])
            tryVerify(function() { return commands(VelmoEnums.GetRefLap).length === 1 }, 30000)
            // The dash's answer shows the label again.
            testDevice.sendData(VelmoEnums.RefLapData, 0, [0x81])
            tryCompare(page.refLapInfoLbl, "visible", true, 30000)
            compare(commands(VelmoEnums.GetRefLap), [0])
        }

        function test_no_lap_answer_and_delete() {
            online()
            testDevice.clearFrames()
            openPage()
            // The opening's request has gone out.
            tryVerify(function() { return commands(VelmoEnums.GetRefLap).length === 1 }, 30000)
            testDevice.sendData(VelmoEnums.RefLapData, 0, [0x81])
            tryVerify(function() { return infoTexts().indexOf("Ошибка #178, не могу скачать лучший круг") >= 0 }, 30000)
            tryCompare(page.refLapInfoLbl, "visible", true, 30000)
            compare(page.refLapInfoLbl.text, "<font color='#000000'>нет данных</font>")
            testDevice.clearFrames()
            page.deleteRefLapBtn.clicked()
            var q = lastQuestion()
            compare(q.dialogText, "Вы действительно хотите удалить лучший круг?")
            mouseClick(q.okBtn)
            // Both reach the dash (the queue may merge the refresh with one
            // still waiting at its head).
            tryVerify(function() {
                var order = commandOrder()
                return order.indexOf(VelmoEnums.EraseRefLap) >= 0 && order.indexOf(VelmoEnums.GetRefLap) >= 0
            }, 30000)
        }

        // The page queues the erase, then the refresh.
        function test_delete_queues_erase_then_refresh() {
            quiet()
            testDevice.clearFrames()
            openPage()
            // The opening's request has gone out: nothing for the refresh to
            // merge with.
            tryVerify(function() { return commands(VelmoEnums.GetRefLap).length > 0 && queued().length === 0 }, 30000)
            page.deleteRefLapBtn.clicked()
            mouseClick(lastQuestion().okBtn)
            // What the dash received from the erase on (one link keeps the
            // order; an earlier request still on its way lands before it).
            function fromErase() {
                var got = commandsAmong([VelmoEnums.EraseRefLap, VelmoEnums.GetRefLap])
                for (var i = 0; i < got.length; ++i) {
                    if (got[i][0] === VelmoEnums.EraseRefLap)
                        return got.slice(i)
                }
                return []
            }
            tryVerify(function() { return fromErase().length >= 2 }, 30000)
            compare(fromErase(), [[VelmoEnums.EraseRefLap, 0], [VelmoEnums.GetRefLap, 0]])
        }

        function test_ref_lap_needs_the_link_data() {
            return [
                { tag: "delete", button: "deleteRefLapBtn" },
                { tag: "import", button: "importRefLapBtn" },
            ]
        }
        function test_ref_lap_needs_the_link(data) {
            offline()
            openPage()
            page[data.button].clicked()
            compare(lastQuestion().dialogText, "Нужно быть подключенным к Velmo")
            compare(queued(), [])
            compare(win.fileDialogCalls, [])
        }

        // A lap from the dash: its label, finish date in the lap's own epoch.
        function test_lap_from_the_dash() {
            online()
            openPage()
            var stamp = 1715508180
            var buf = new ArrayBuffer(60)
            var v = new DataView(buf)
            v.setUint32(0, 83456, true)
            v.setFloat64(8, 55.5, true)
            v.setFloat64(16, 37.25, true)
            v.setFloat64(24, 90, true)
            v.setUint32(32, stamp, true)
            var bytes = []
            for (var i = 0; i < 60; ++i)
                bytes.push(v.getUint8(i))
            testDevice.sendData(VelmoEnums.RefLapData, 0, testSettings.compressed(bytes))
            tryVerify(function() { return page.refLapData.isLapExist === true }, 30000)
            var finish = new Date(stamp * 1000)
            var text = page.refLapInfoLbl.text
            verify(text.indexOf("1:23.456") > 0, text)
            verify(text.indexOf(Qt.formatDateTime(finish, "dd.MM.yy")) > 0, text)
            verify(text.indexOf("55.500000<br>37.250000<br>90.0") > 0, text)
            verify(text.indexOf("Точка старта не соответсвует!") > 0)
            verify(page.applyStartLineFromBestLampBtn.enabled)
            verify(page.shareRefLapBtn.enabled)
            page.shareRefLapBtn.clicked()
            compare(win.fileDialogCalls, [[VelmoEnums.Device_Velmo7, VelmoEnums.RefLap_FileType, false, ""]])
        }
    }
}
