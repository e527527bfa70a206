import QtQuick
import QtQuick.Controls.Basic
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The power module's live monitor against the fake power module: the stream
// it keeps running, its veil, the header values and the four tables.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // The fake plays the power module for this file only.
    Component.onCompleted: testDevice.playModule(true)
    Component.onDestruction: testDevice.playModule(false)

    SignalSpy { id: liveSpy; target: win.kernel; signalName: "newPdmRealtimeDataRecieved" }

    TestCase {
        name: "PdmRealtime"
        when: windowShown && win.ready

        property var page: null
        property var stack: null
        readonly property var pdm: DevSettings.pdm

        function online() {
            tryVerify(function() { return win.kernel.velmoStatus === 1 && win.kernel.deviceId === VelmoEnums.Device_Rokta },
                      30000)
        }

        function init() {
            failOnWarning(/.*/)
            online()
            pdm.reloadFromStruct()
            pdm.hasChanges = false
            testDevice.streamLive(0)
            testDevice.setLive({})
        }

        function cleanup() {
            testDevice.streamLive(0)
            if (H.alive(stack))
                stack.destroy()
            if (H.alive(page))
                page.destroy()
            stack = null
            page = null
            tryVerify(function() { return win.openCount() === 0 }, 30000)
            pdm.reloadFromStruct()
            pdm.hasChanges = false
            H.clearOverlays(win)
        }

        function openPage() {
            page = win.open("PdmRealtimeDataDialog", {})
            verify(page !== null)
            verify(page.inited)
            return page
        }

        function starts(parameter) {
            return testDevice.framesOf(1, VelmoEnums.PdmStartRealTimeDataLoop).filter(function(f) {
                return f.parameter === parameter })
        }

        // The row item of the model entry with idd, in list (rows beyond the
        // visible ones are built in the list's cache, later).
        function rowOf(list, model, idd) {
            var item = function() {
                for (var i = 0; i < model.count; ++i) {
                    if (model.get(i).idd === idd) {
                        list.forceLayout()
                        return list.itemAtIndex(i)
                    }
                }
                return null
            }
            tryVerify(function() { return item() !== null }, 30000, "row " + idd)
            return item()
        }

        function ids(model) {
            var out = []
            for (var i = 0; i < model.count; ++i)
                out.push(model.get(i).idd)
            return out
        }

        // Sends one live message and waits until the kernel has taken it.
        function live(fields) {
            testDevice.setLive(fields)
            liveSpy.clear()
            testDevice.sendLive()
            tryVerify(function() { return liveSpy.count >= 1 }, 30000)
        }

        // The menu opens the page on the settings stack and closing it stops
        // the stream; the fake streams while asked to.
        function test_open_and_close_through_the_menu() {
            testDevice.setLive({ battVoltage: 12480, totalCurrent: 734, boardTemperature: -5 })
            testDevice.streamLive(200)
            stack = win.open("Settings", { selectedDevice: VelmoEnums.Device_Rokta })
            verify(stack !== null)
            tryVerify(function() { return stack.depth === 1 && stack.currentItem !== null }, 30000)
            verify(win.isPdmSettingsOnScreen)
            testDevice.clearFrames()
            stack.currentItem.rowClicked(VelmoEnums.PdmSettings_CurrentState)
            verify(!win.isPdmSettingsOnScreen)
            tryVerify(function() { return stack.depth === 2 }, 30000)
            var monitor = stack.currentItem
            compare(monitor.dialogTitle.text, "Текущее состояние PDM")
            verify(win.kernel.isPdmRealtimeModeOn)
            verify(monitor.offlineVeil.visible)
            tryVerify(function() { return starts(1).length === 1 }, 30000)
            tryCompare(monitor, "isOnline", true, 30000)
            verify(!monitor.offlineVeil.visible)
            var header = []
            for (var i = 0; i < 3; ++i)
                header.push(monitor.pdmDataCells.itemAt(i).valueLabel.text)
            compare(header, ["-5С", "7.3А", "12.5В"])

            testDevice.clearFrames()
            stack.pop(null, StackView.Immediate)
            // The stack destroys the page it popped a moment later.
            tryVerify(function() { return !win.kernel.isPdmRealtimeModeOn }, 30000)
            verify(!win.pdmStartRealtimeTimer.running)
            tryVerify(function() { return starts(0).length === 1 }, 30000)
        }

        // A silent stream veils the tables 500 ms after the last message; the
        // restart timer's first tick only counts, later ones ask again.
        function test_silence_veils_and_asks_again() {
            openPage()
            testDevice.setLive({ battVoltage: 12250 })
            testDevice.streamLive(200)
            win.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1)
            tryCompare(page, "isOnline", true, 30000)
            verify(win.pdmStartRealtimeTimer.running)
            compare(page.pdmDataModel.get(2).pdmDataValue, "battVoltage")
            testDevice.streamLive(0)
            tryCompare(page, "isOnline", false, 30000)
            verify(page.offlineVeil.visible)
            testDevice.clearFrames()
            tryVerify(function() { return starts(1).length >= 1 }, 30000)
            verify(win.pdmStartRealtimeTimer.errors >= 2)
            compare(win.pdmStartRealtimeTimer.interval, 1500)
        }

        // The kernel zeroes the live values without a signal when it sends a
        // start command; the next link-state change shows the zeros.
        function test_zeroed_values_show_after_a_link_change() {
            openPage()
            live({ battVoltage: 12480, totalCurrent: 734, boardTemperature: 31 })
            var cell = page.pdmDataCells.itemAt(2)
            compare(cell.valueLabel.text, "12.5В")
            testDevice.clearFrames()
            win.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1)
            tryVerify(function() { return starts(1).length >= 1 }, 30000)
            compare(cell.valueLabel.text, "12.5В")
            testDevice.dropClient()
            tryCompare(win.kernel, "velmoStatus", 0, 30000)
            compare(cell.valueLabel.text, "0.0В")
            compare(page.pdmDataCells.itemAt(0).valueLabel.text, "0С")
            compare(page.pdmDataCells.itemAt(1).valueLabel.text, "0.0А")
            verify(page.offlineVeil.visible)
        }

        // Opened and closed while offline: nothing is asked for.
        function test_offline_sends_nothing() {
            testDevice.dropClient()
            tryCompare(win.kernel, "velmoStatus", 0, 30000)
            testDevice.clearFrames()
            openPage()
            verify(page.offlineVeil.visible)
            page.destroy()
            tryVerify(function() { return !H.alive(page) }, 30000)
            verify(!win.pdmStartRealtimeTimer.running)
            online()
            // Frames of the new connection arrive; none of them is a stream command.
            tryVerify(function() { return testDevice.frameCount > 0 }, 30000)
            compare(testDevice.framesOf(1, VelmoEnums.PdmStartRealTimeDataLoop).length, 0)
        }

        function test_header_values_data() {
            return [
                { tag: "12480", field: "battVoltage", value: 12480, cell: 2, text: "12.5В" },
                { tag: "12250", field: "battVoltage", value: 12250, cell: 2, text: "12.3В" },
                { tag: "734", field: "totalCurrent", value: 734, cell: 1, text: "7.3А" },
                { tag: "-5", field: "boardTemperature", value: -5, cell: 0, text: "-5С" },
                { tag: "zero V", field: "battVoltage", value: 0, cell: 2, text: "0.0В" },
            ]
        }
        function test_header_values(data) {
            openPage()
            var fields = {}
            fields[data.field] = data.value
            live(fields)
            compare(page.pdmDataCells.itemAt(data.cell).valueLabel.text, data.text)
        }

        function test_named_rows_first() {
            for (var i = 0; i < pdm.outputs.length; ++i)
                pdm.outputs[i].outputName = ""
            for (var j = 0; j < pdm.inputs.length; ++j)
                pdm.inputs[j].inputName = ""
            pdm.outputs[7].outputName = "Насос"
            pdm.outputs[3].outputName = "Fan"
            openPage()
            var expected = [3, 7]
            for (var k = 0; k < 30; ++k) {
                if (k !== 3 && k !== 7)
                    expected.push(k)
            }
            compare(ids(page.outputsModel), expected)
            var inputs = []
            for (var n = 0; n < 20; ++n)
                inputs.push(n)
            compare(ids(page.inputsModel), inputs)
            compare(rowOf(page.listOfOutputs, page.outputsModel, 3).outputNameLabel.text, "Fan")
            compare(rowOf(page.listOfOutputs, page.outputsModel, 0).outputNameLabel.text, "")
            compare(rowOf(page.listOfInputs, page.inputsModel, 0).nameLabel.text, "------")
            // A new configuration rebuilds every table.
            pdm.inputs[5].inputName = "Старт"
            win.kernel.newConfigDownloadedFromVelmo()
            compare(page.inputsModel.get(0).idd, 5)
        }

        function test_output_cells() {
            openPage()
            var currents = [1234, 125, 0, 10]
            live({ outputsCurrent: currents, outputsState: 1 | 2, outputsOvercurrentFlags: 2 | 8,
                   outputsFaultFlags: 4 | 8 })
            var texts = ["12.3A", "1.3A", "0.0A"]
            var colours = ["green", "orange", "red", "red"]
            for (var i = 0; i < 4; ++i) {
                var r = rowOf(page.listOfOutputs, page.outputsModel, i)
                if (i < 3)
                    compare(r.currentAmps.text, texts[i])
                verify(Qt.colorEqual(r.greenLamp.circle.color, colours[i]), "lamp " + i)
                compare(r.greenLamp.circle.opacity, 0.5)
            }
            verify(Qt.colorEqual(rowOf(page.listOfOutputs, page.outputsModel, 5).greenLamp.circle.color, "gray"))
        }

        // The load bar of an output rated 20 A.
        function test_load_bar_data() {
            return [
                { tag: "1000", current: 1000, load: 0.5, colour: "#60d451" },
                { tag: "1400", current: 1400, load: 0.7, colour: "#d2d451" },
                { tag: "1800", current: 1800, load: 0.9, colour: "#d45151" },
                { tag: "2500", current: 2500, load: 1, colour: "#d45151" },
            ]
        }
        function test_load_bar(data) {
            var rated = win.pdmDescription.outputsRecommendedCurrent
            var output = rated.indexOf(20)
            verify(output >= 0, "an output rated 20 A")
            openPage()
            var currents = []
            currents[output] = data.current
            live({ outputsCurrent: currents })
            var r = rowOf(page.listOfOutputs, page.outputsModel, output)
            fuzzyCompare(r.loadFill.width / r.loadBar.width, data.load, 1e-6)
            verify(Qt.colorEqual(r.loadFill.color, data.colour))
            verify(!r.percentLabel.visible)
        }

        function test_pwm_bar_data() {
            return [
                { tag: "50", duty: 50, load: 0.5, colour: "#60d451" },
                { tag: "75", duty: 75, load: 0.75, colour: "#d2d451" },
                { tag: "above 100 fills the bar", duty: 150, load: 1, colour: "#d2d451" },
            ]
        }
        function test_pwm_bar(data) {
            pdm.outputs[2].configBits = Number(pdm.outputs[2].configBits) | (1 << VelmoEnums.OutputPwmModeActive)
            openPage()
            var duties = [0, 0, data.duty]
            live({ pwmDuties: duties, outputsCurrent: [0, 0, 9999] })
            var r = rowOf(page.listOfOutputs, page.outputsModel, 2)
            fuzzyCompare(r.loadFill.width / r.loadBar.width, data.load, 1e-6)
            verify(Qt.colorEqual(r.loadFill.color, data.colour))
            verify(r.percentLabel.visible)
            compare(r.percentLabel.text, "%")
            compare(r.currentAmps.text, "100.0A")
        }

        function test_rows_update_in_place() {
            openPage()
            var first = rowOf(page.listOfOutputs, page.outputsModel, 0)
            var input = rowOf(page.listOfInputs, page.inputsModel, 4)
            live({ outputsCurrent: [500], inputsState: 1 << 4 })
            verify(rowOf(page.listOfOutputs, page.outputsModel, 0) === first)
            compare(first.currentAmps.text, "5.0A")
            verify(input.lamp.active)
            verify(Qt.colorEqual(input.lamp.circle.color, "green"))
            live({ outputsCurrent: [700] })
            verify(rowOf(page.listOfOutputs, page.outputsModel, 0) === first)
            compare(first.currentAmps.text, "7.0A")
            verify(!input.lamp.active)
        }

        // A message every 200 ms: the rows keep up. The longest event-loop
        // gap is printed for the benchmark notes, not asserted.
        function test_a_steady_stream() {
            openPage()
            var first = rowOf(page.listOfOutputs, page.outputsModel, 0)
            // The window's banner ("connected") slides and redraws on its
            // own; the stream is measured once it rests.
            var banner = win.popUpMessage.strip
            tryVerify(function() { return !banner.popUpAnimationOnShow.running && !banner.popUpDelay.running
                                          && !banner.popUpAnimationOnHide.running }, 30000)
            // The same meter on the page without a stream: what the machine
            // itself adds (ten ticks of the page's 500 ms timer).
            var idle = testLoopGap.runUntil(page.onlineTimer, "triggered", 10, 120000)
            verify(idle >= 0)
            testDevice.setLive({ outputsCurrent: [1230] })
            testDevice.streamLive(200)
            win.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1)
            // Going online lifts the veil and the whole page is drawn anew;
            // the stream is measured from the third message on.
            var online = testLoopGap.runUntil(win.kernel, "newPdmRealtimeDataRecieved", 2, 120000)
            verify(online >= 0)
            verify(page.isOnline)
            var gap = testLoopGap.runUntil(win.kernel, "newPdmRealtimeDataRecieved", 25, 120000)
            verify(gap >= 0)
            var turn = testLoopGap.signalGap
            verify(rowOf(page.listOfOutputs, page.outputsModel, 0) === first)
            compare(first.currentAmps.text, "12.3A")
            console.log("live monitor, 25 messages at 200 ms: longest event-loop gap", gap.toFixed(1),
                        "ms, longest turn with a message", turn.toFixed(1),
                        "ms; going online (veil lifted, page redrawn)", online.toFixed(1),
                        "ms; idle page, no stream", idle.toFixed(1), "ms")
        }

        function test_functions_and_counters() {
            var counter = pdm.functions[10]
            counter.configBits = 1 << VelmoEnums.FunctionIsCounter
            counter.functionName = "Laps"
            counter.additionalConstValueToCompareWith = 3
            var big = pdm.functions[12]
            big.configBits = 1 << VelmoEnums.FunctionIsCounter
            big.functionName = "Big"
            big.additionalConstValueToCompareWith = 40
            var global = pdm.functions[40]
            global.configBits = 1 << VelmoEnums.FunctionIsGlobal
            global.functionName = "Свет"
            pdm.functions[11].configBits = 1 << VelmoEnums.FunctionIsInternal
            openPage()
            compare(ids(page.globalFunctionsModel), [10, 12, 40])
            compare(page.globalFunctionsModel.get(1).counterValueIndex, 0)
            var counters = []
            counters[0] = 9
            counters[3] = 7
            live({ countersValue: counters, functionsState: [0, 1 << 8] })
            var laps = rowOf(page.listOfGlobalFunctions, page.globalFunctionsModel, 10)
            compare(laps.nameLabel.text, "Laps   7")
            compare(laps.nameLabel.font.capitalization, Font.AllUppercase)
            verify(!laps.lamp.visible)
            compare(rowOf(page.listOfGlobalFunctions, page.globalFunctionsModel, 12).nameLabel.text, "Big   9")
            var light = rowOf(page.listOfGlobalFunctions, page.globalFunctionsModel, 40)
            verify(light.lamp.visible)
            verify(light.lamp.active)
            live({ functionsState: [1 << 8, 0] })
            verify(!light.lamp.active)
        }

        function test_can_rows() {
            pdm.other.ecuProtocol = 1
            var reads = [[5, 4], [9, 2], [12, 4], [14, 40]]
            for (var i = 0; i < reads.length; ++i) {
                var f = pdm.functions[reads[i][0]]
                f.configBits = 1 << VelmoEnums.FunctionIsInternal
                f.inChannelType = VelmoEnums.ChannelType_ECU_CanData
                f.inChannel = reads[i][1]
            }
            // Not internal: no row.
            pdm.functions[3].inChannelType = VelmoEnums.ChannelType_ECU_CanData
            pdm.functions[3].inChannel = 7
            var can = pdm.customCan
            for (var d = 0; d < can.canDigitalInputs.length; ++d)
                can.canDigitalInputs[d].isInputEnabled = d === 3
            for (var a = 0; a < can.canAnalogInputs.length; ++a)
                can.canAnalogInputs[a].isInputEnabled = a === 1
            can.canDigitalInputs[3].inputName = "Кнопка"
            can.canAnalogInputs[1].inputName = "Давление"
            openPage()
            var sensors = DevSettings.dash.sensors
            var rows = []
            for (var r = 0; r < page.canDataModel.count; ++r) {
                var m = page.canDataModel.get(r)
                rows.push([m.canDataType, m.canDataName, m.idd])
            }
            compare(rows, [
                [VelmoEnums.ChannelType_VelmoCanSensorsData, "Velmo", 0],
                [VelmoEnums.ChannelType_ECU_CanData, "ECU", 0],
                [VelmoEnums.ChannelType_ECU_CanData, sensors[4].shortSensorName, 4],
                [VelmoEnums.ChannelType_ECU_CanData, sensors[2].shortSensorName, 2],
                [VelmoEnums.ChannelType_ECU_CanData, "40", 40],
                [VelmoEnums.ChannelType_CanbusDigitalInput, "Кнопка", 3],
                [VelmoEnums.ChannelType_CanbusInData, "Давление", 1]
            ])
            var list = page.listCanDataFunctions
            list.forceLayout()
            var item = function(i) {
                tryVerify(function() { return list.itemAtIndex(i) !== null }, 30000, "can row " + i)
                return list.itemAtIndex(i)
            }
            // Before a packet: names alone, the analog value bound.
            compare(item(2).nameLabel.text, sensors[4].shortSensorName)
            compare(item(6).nameLabel.text, "Давление   0")
            var ecu = []
            ecu[4] = 3500
            live({ ecuSensors: ecu, pdmCAN_AI: [0, -12], pdmCAN_DI: 1 << 3, pdmFlags: 1 })
            compare(item(2).nameLabel.text, sensors[4].shortSensorName + "   3500")
            compare(item(4).nameLabel.text, "40")
            compare(item(6).nameLabel.text, "Давление   -12")
            compare(item(0).nameLabel.text, "Velmo")
            verify(item(0).lamp.visible && item(0).lamp.active)
            verify(item(1).lamp.visible && !item(1).lamp.active)
            verify(!item(2).lamp.visible)
            verify(item(5).lamp.visible && item(5).lamp.active)
            verify(!item(6).lamp.visible)
            live({ pdmFlags: 2, pdmCAN_DI: 0 })
            verify(!item(0).lamp.active)
            verify(item(1).lamp.active)
            verify(!item(5).lamp.active)
        }

        function test_no_ecu_protocol_no_ecu_rows() {
            pdm.other.ecuProtocol = 0
            pdm.functions[5].configBits = 1 << VelmoEnums.FunctionIsInternal
            pdm.functions[5].inChannelType = VelmoEnums.ChannelType_ECU_CanData
            openPage()
            for (var r = 1; r < page.canDataModel.count; ++r)
                verify(page.canDataModel.get(r).canDataType !== VelmoEnums.ChannelType_ECU_CanData)
            compare(page.canDataModel.get(0).canDataName, "Velmo")
        }
    }
}
