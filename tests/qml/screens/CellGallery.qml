import QtQuick
import VELMO
import "qrc:/VELMO/qml/myComponents/cellRules.js" as CellRules

// Every dash cell and widget once, on black, filled from real sensor
// objects of the kernel's dash settings as the faces fill them (preview
// values from the warning thresholds). The widgets reach the window and its
// kernel through App, and keep the style's scale.
Rectangle {
    id: gallery
    width: 1280
    height: 800
    color: "#000"

    required property var kernel

    // Fills a cell from sensor id as the faces do: id, kind, units and a
    // preview value.
    function fill(cell, id) {
        const s = kernel.getSensor(id)
        cell.sensID = id
        cell.isFloat = s.isFloat
        const v = s.isWarningIfMore && !s.custom ? s.warningValueMax : s.warningValueMin
        if (s.isFloat)
            cell.sensorValueFloat = Math.round(v) / 100
        else
            cell.sensorValue = v
        return s
    }
    function fillPeaks(cell, id) {
        const s = fill(cell, id)
        cell.sensorUnits = s.units
        cell.showMinMax = CellRules.showsMinMax(id, s.custom)
        if (s.isFloat) {
            cell.sensorMaxValueFloat = Math.round(s.warningValueMax) / 100
            cell.sensorMinValueFloat = Math.round(s.warningValueMin) / 100
        } else {
            cell.sensorMaxValue = s.warningValueMax
            cell.sensorMinValue = s.warningValueMin
        }
    }

    // Table face: header row and three grid cells.
    Row {
        x: 10
        y: 10
        LumoTableHeaderCell { width: 120; height: 140; Component.onCompleted: gallery.fill(this, VelmoEnums.Gear_index) }
        LumoTableHeaderCell {
            width: 230; height: 140; isValueLevelVisible: true; valueLevel: 60
            Component.onCompleted: gallery.fill(this, VelmoEnums.EngineRpm_index)
        }
        LumoTableHeaderCell {
            width: 190; height: 140; isValueLevelVisible: true; valueLevel: 30
            Component.onCompleted: { gallery.fill(this, VelmoEnums.ThrottleLevel_index); sensorUnits = gallery.kernel.getSensor(VelmoEnums.ThrottleLevel_index).units }
        }
        LumoTableHeaderCell {
            width: 170; height: 140; isShowMaxPeak: true; sensorMaxValue: 240
            Component.onCompleted: gallery.fill(this, VelmoEnums.Speed_index)
        }
    }
    Row {
        x: 10
        y: 160
        Repeater {
            model: [VelmoEnums.OilPressure_index, VelmoEnums.WaterTemp_index, VelmoEnums.BatteryVolts_index]
            LumoTableCell {
                required property int modelData
                width: 220; height: 130; valueLevel: 70
                Component.onCompleted: { gallery.fill(this, modelData); sensorUnits = gallery.kernel.getSensor(modelData).units }
            }
        }
    }

    // Peaks face: header row and two grid cells.
    Row {
        x: 10
        y: 310
        LumoPeaksTableHeaderCell { width: 250; height: 120; sensorName: "" }
        Repeater {
            model: [VelmoEnums.EngineRpm_index, VelmoEnums.ThrottleLevel_index, VelmoEnums.Speed_index]
            LumoPeaksTableHeaderCell {
                required property int modelData
                width: 150; height: 120
                Component.onCompleted: {
                    const s = gallery.kernel.getSensor(modelData)
                    sensID = modelData
                    sensorMaxValue = s.warningValueMax
                    if (modelData === VelmoEnums.ThrottleLevel_index)
                        sensorUnits = s.units
                }
            }
        }
    }
    Row {
        x: 10
        y: 440
        LumoPeaksTableCell { width: 330; height: 170; Component.onCompleted: gallery.fillPeaks(this, VelmoEnums.OilTemp_index) }
        LumoPeaksTableCell { width: 330; height: 170; Component.onCompleted: gallery.fillPeaks(this, VelmoEnums.OilPressure_index) }
    }

    // Acceleration-test header cell.
    LumoTableHeaderCell_2 {
        x: 10; y: 630; width: 262; height: 147; isValueLevelVisible: true; valueLevel: 45
        Component.onCompleted: gallery.fill(this, VelmoEnums.Speed_index)
    }

    // Main face pieces: round gauge, rectangular cells, ECU map, DCCD.
    LumoCircleGauge {
        objectName: "galleryGauge"
        x: 760; y: 150; width: 300
        sensorMaxValue: 8000
        sensorWarningValue: 7000
        Component.onCompleted: gallery.fill(this, VelmoEnums.EngineRpm_index)
    }
    WarningButtonRedRect {
        x: 300; y: 620; width: 200; height: 150
        Component.onCompleted: gallery.fill(this, VelmoEnums.WaterTemp_index)
    }
    WarningButtonRedRect {
        x: 510; y: 620; width: 200; height: 150
        Component.onCompleted: gallery.fill(this, VelmoEnums.Gear_index)
    }
    AwdIndicator { x: 760; y: 600; width: 110 }
    EcuMap { x: 920; y: 640 }
    DCCD { x: 1110; y: 460; width: 85 }
    DCCD { x: 1180; y: 460; width: 85; curSkinMode: 1; isAutoMode: true; curPossition: 4 }
}
