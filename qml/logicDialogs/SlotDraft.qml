import QtQuick
import VELMO

// What an editor of one slot of the power module's function pool (a
// condition, a counter) saves, held until commit(): put() stages a save's
// values through fields of the slot, made as they are first needed;
// commit() writes those that changed, in one step, and marks the logic
// functions changed. Closing the editor drops what was not committed.
SettingDraft {
    id: draft

    // The slot being edited.
    required property QtObject slot

    property var _fields: ({})
    readonly property Component _maker: Component { SettingField {} }

    // The field of a property of the slot: the whole value, the bits of a
    // mask, or one entry of a list.
    function field(name, mask, index) {
        var key = name + "/" + mask + "/" + index
        var f = _fields[key]
        if (!f) {
            f = _maker.createObject(draft, { target: draft.slot, property: name, mask: mask, index: index, draft: draft })
            f.target = Qt.binding(function() { return draft.slot })
            _fields[key] = f
        }
        return f
    }

    // Stages a save: values maps property names to values, bits maps
    // configuration bit numbers to whether they are set, and entries lists
    // [list property, index, value] for single entries of lists.
    function put(values, bits, entries) {
        for (var name in values)
            field(name, 0, -1).edit(values[name])
        for (var b in bits)
            field("configBits", 1 << Number(b), -1).edit(bits[b] ? 1 : 0)
        for (var i = 0; i < (entries || []).length; ++i)
            field(entries[i][0], 0, entries[i][1]).edit(entries[i][2])
    }
}
