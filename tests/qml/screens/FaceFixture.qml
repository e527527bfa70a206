import QtQuick
import VELMO

// What the face tests share: the preview screen opened at a mode, and
// changes to sensors, positions and cell counts that restore() puts back.
QtObject {
    id: fixture

    required property MainWindow window
    property var kernel: window ? window.kernel : null

    property var _sensors: ({})
    property string _positions: ""
    property string _counts: ""

    // Remembers the positions and counts before a test changes them.
    function keep() {
        _positions = JSON.stringify(DevSettings.dash.skinsPos)
        _counts = JSON.stringify(DevSettings.dash.commonSettings.skinsSettings)
    }
    function restore() {
        for (var key in _sensors) {
            var parts = key.split(".")
            kernel.getSensor(Number(parts[0]))[parts[1]] = _sensors[key]
        }
        _sensors = {}
        if (_positions !== "")
            DevSettings.dash.skinsPos = JSON.parse(_positions)
        if (_counts !== "")
            DevSettings.dash.commonSettings.skinsSettings = JSON.parse(_counts)
        DevSettings.dash.commonSettings.isRu = 1
    }
    // Changes a sensor field until restore().
    function setSensor(id, field, value) {
        var s = kernel.getSensor(id)
        if (_sensors[id + "." + field] === undefined)
            _sensors[id + "." + field] = s[field]
        s[field] = value
    }
    // Switches a sensor off (no input) until restore().
    function switchOff(id) { setSensor(id, "inputDataSource", VelmoEnums.InputSourceNo) }
    // Writes a position of skin 0 straight into the settings (nothing applied).
    function setPosition(mode, pos, id) {
        var skins = DevSettings.dash.skinsPos
        var modes = skins[0]
        var cells = modes[mode]
        cells[pos] = id
        modes[mode] = cells
        skins[0] = modes
        DevSettings.dash.skinsPos = skins
    }
    // Writes a mode's cell count of skin 0 straight into the settings.
    function setCount(mode, count) {
        var skins = DevSettings.dash.commonSettings.skinsSettings
        var row = skins[0]
        row[VelmoEnums.Mode_0_CellsCount + mode] = count
        skins[0] = row
        DevSettings.dash.commonSettings.skinsSettings = skins
    }
    // The switched-on sensors among the built-in ones, gear and drivetrain
    // indicator aside (their cells show no number).
    function enabledIds() {
        var out = []
        for (var id = 1; id < 26; id++) {
            var s = kernel.getSensor(id)
            if (s && s.enable && id !== VelmoEnums.Gear_index && id !== VelmoEnums.AWD_Indicator_index)
                out.push(id)
        }
        return out
    }
    // Stores ids at the first positions of `mode` (the kernel's current
    // mode), as many cells and `mode` as the default mode through the
    // kernel, saves the settings in a file, empties those positions and loads
    // the file back, as a user loads a settings file. restoreApplied() puts
    // the stored settings back.
    function loadAsFile(mode, ids, name) {
        var row = DevSettings.dash.commonSettings.skinsSettings[0]
        var cells = DevSettings.dash.skinsPos[0][mode]
        _undo = { positions: cells.slice(0, ids.length), defaultMode: Number(row[VelmoEnums.DefaultMode]),
                  count: Number(row[VelmoEnums.Mode_0_CellsCount + mode]), mode: mode }
        _storeThrough(mode, ids, mode, ids.length)
        var path = testSettings.scratchPath(name)
        kernel.exportFile(path, VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType)
        _storeThrough(mode, ids.map(function() { return 0 }), _undo.defaultMode, 6)
        kernel.loadDataFromFile(path, VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType)
    }
    property var _undo: null
    function _storeThrough(mode, ids, defaultMode, count) {
        for (var p = 0; p < ids.length; p++)
            kernel.saveNewSkinPos(ids[p], p)
        kernel.saveNewSkinSettings(VelmoEnums.DefaultMode, defaultMode)
        kernel.saveNewSkinSettings(VelmoEnums.Mode_0_CellsCount + mode, count)
    }
    // Puts back what loadAsFile() stored, through the kernel.
    function restoreApplied() {
        if (_undo)
            _storeThrough(_undo.mode, _undo.positions, _undo.defaultMode, _undo.count)
        _undo = null
    }
    // The preview value of a sensor as the table face shows it.
    function previewValue(s) {
        return s.isWarningIfMore && !s.custom ? s.warningValueMax : s.warningValueMin
    }
}
