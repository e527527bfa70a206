pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The acceleration-test face of the dash: the GPS speed beside three sensor
// cells, then three columns of timed segments (speed ranges, distances and the
// user's own speed ranges), a braking row and the two peak G readings. It is a
// fixed 1280 x 800 picture scaled as a whole; the rows follow the run
// properties (speed, time, distance) against the demonstration results kept
// here. The controller (DashLumoRazgon) fills the cells and plays the run. The
// cells reach the window, its kernel and its helpers through App.
Rectangle {
    id: razgonDash

    property bool isRunning: true
    property bool isBreaking: false
    property int startTime: 0
    property int currentTime: 0
    property int currentSpeed: 0
    property int distanceDone: 0
    property string currentTimeDiffString: ((currentTime - startTime) / 100).toFixed(2)
    property int breakingTime: 120
    property var accelerometerValues: [25, 15]
    property var razgonSegmentsArray: [[0, 60], [0, 100], [0, 200], [100, 200], [0, 300], [100, 300], [200, 300]]
    property var addtionalRazgonSegmentsArray: [[0, 90], [100, 150], [100, 180], [150, 200]]
    property var distanceSegmentsTextArray: ["60FT", "330FT", "1/8", "1000FT", "1/4", "1 km", "1 mile"]
    property var distanceSegmentsArray: [18, 101, 201, 301, 402, 1000, 1600]
    property var razgonTimeResultsArray: [177, 583, 0, 0, 0, 0, 0]
    property var distanceTimeSpeedResultsArray: [[322, 53], [755, 98], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0]]
    property var additionalRazgonTimeResultsArray: [511, 1030, 0, 0]

    readonly property alias speedLabel: speedLabel
    readonly property alias speedMaxLabel: speedMaxLabel
    readonly property alias gpsSatellitesLabel: gpsSatellitesLabel
    readonly property alias topLineRepeater: topLineRepeater

    readonly property ThePreferenceTransport _common: DevSettings.dash ? DevSettings.dash.commonSettings : null
    readonly property bool _isRu: _common ? Number(_common.isRu) !== 0 : true

    readonly property string _done: "#94e001"
    readonly property string _filling: "#ff9a00"
    readonly property string _idle: "#6f7072"

    width: 1280
    height: 800
    color: "#000"
    transformOrigin: Item.TopLeft

    // A caption of the face.
    component Caption: BasicLabel {
        color: "#ffffff"
        font.pixelSize: 28
    }
    component GreyCaption: BasicLabel {
        color: "#84868f"
        font.pixelSize: 23
    }
    // A timed row: the dark track, the bar filled to `fill` (0 to 1) and the
    // row's name over it; the row's own labels go on top.
    component MeasureRow: Item {
        id: measureRow
        property real fill: 0
        property real trackWidth: 200
        property string barColor: "#ff9a00"
        property string name: ""
        property int namePixelSize: 37
        property string kind: ""
        readonly property real barWidth: fill * trackWidth
        height: 46
        Rectangle {
            objectName: "track"
            width: measureRow.trackWidth
            height: 46
            color: "#211e25"
        }
        Rectangle {
            objectName: "bar"
            width: measureRow.barWidth
            height: 46
            color: measureRow.barColor
            visible: width > 0
        }
        BasicLabel {
            objectName: measureRow.kind + "NameLbl"
            y: 15
            width: measureRow.trackWidth
            height: 25
            horizontalAlignment: Text.AlignHCenter
            color: "#404040"
            font.pixelSize: measureRow.namePixelSize
            text: measureRow.name
        }
    }
    // A value at the bottom of its box, centred.
    component RowValue: BasicLabel {
        y: 0
        height: 46
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        font.pixelSize: 36
    }
    // A speed-range row: full once the speed passes the range's top, then the
    // stored time; while it fills, the running time.
    component SpeedRow: MeasureRow {
        id: speedRow
        required property var segment
        required property int result
        property int speed: 0
        property bool running: false
        property string runningTime: ""
        readonly property real coefficient: speed > segment[1] ? 1
                                            : speed >= segment[0] ? (speed - segment[0]) / (segment[1] - segment[0]) : 0
        fill: coefficient
        barColor: barWidth === 200 ? "#94e001" : "#ff9a00"
        name: segment[0] + " - " + segment[1]
        width: 350
        RowValue {
            objectName: speedRow.kind + "TimeLbl"
            x: 200
            width: 150
            text: speedRow.barWidth === 200 ? (speedRow.result / 100).toFixed(2)
                  : speedRow.running && speedRow.barWidth !== 0 ? speedRow.runningTime : "-"
            color: speedRow.barWidth !== 0 && speedRow.result !== 0 ? speedRow.barColor : "#6f7072"
        }
    }

    DashLumoCommonHeader {
        objectName: "dashLumoHeader"
        x: 0
        y: 0
        width: 1280
        height: 80
    }

    Item {
        id: header
        objectName: "header"
        x: 0
        y: 36
        width: 1280
        height: 181

        GreyCaption {
            objectName: "maxLbl1"
            x: 67; y: 51; width: 156; height: 25
            text: razgonDash._isRu ? "СКОРОСТЬ GPS" : "GPS Speed"
        }
        Item {
            id: topLine
            objectName: "topLine"
            x: 433
            y: 34
            width: 785
            height: 147
            Repeater {
                id: topLineRepeater
                objectName: "topLineRepeater"
                model: 3
                delegate: LumoTableHeaderCell_2 {
                    required property int index
                    objectName: "topLineCell" + index
                    skinPos: index
                    isCanChangeSensID: true
                    isValueLevelVisible: sensID !== VelmoEnums.Gear_index
                    width: 785 / 3
                    height: 147
                    anchors.left: parent ? parent.left : undefined
                    anchors.leftMargin: index * 785 / 3
                }
            }
        }
        BasicLabel {
            id: gpsSatellitesLabel
            objectName: "gpsSatellitesLabel"
            x: 297; y: 149
            color: "white"
            opacity: 0.6
            font.pixelSize: 30
            text: "10"
        }
        Image {
            objectName: "gpsIcon"
            x: 338; y: 143
            source: "qrc:/VELMO/images/icons/settings/gps_white.svg"
            sourceSize.width: 35
            opacity: 0.6
        }
        GreyCaption {
            objectName: "maxLbl"
            x: 285; y: 51; width: 70; height: 25
            text: razgonDash._isRu ? "МАКС" : "max"
        }
        BasicLabel {
            id: speedLabel
            objectName: "speedLabel"
            x: 64; y: 80; width: 184; height: 120
            horizontalAlignment: Text.AlignRight
            color: "#FFE640"
            font.pixelSize: 120
            text: String(razgonDash.currentSpeed)
        }
        Rectangle {
            objectName: "maxSpeedBorder"
            x: 285; y: 77; width: 105; height: 57
            color: "#00000000"
            border.color: "#898989"
            border.width: 2
            BasicLabel {
                id: speedMaxLabel
                objectName: "speedMaxLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                color: "#ffe640"
                font.pixelSize: 50
                text: "323"
            }
        }
    }

    Item {
        id: measurements
        objectName: "measurements"
        x: 0
        y: 180
        width: 1280
        height: 620

        Caption { objectName: "razgonLbl"; x: 63; y: 64; width: 100; height: 25
            text: razgonDash._isRu ? "РАЗГОН" : "speed" }
        Caption { objectName: "distanceLbl"; x: 423; y: 64; width: 160; height: 25
            text: razgonDash._isRu ? "ДИСТАНЦИЯ" : "distance" }
        Caption { objectName: "additionalMeasureLbl"; x: 905; y: 64; width: 176; height: 25
            text: razgonDash._isRu ? "ДОП.ЗАМЕРЫ" : "user add." }
        GreyCaption { objectName: "secondsLbl"; x: 282; y: 64; width: 100; height: 25
            horizontalAlignment: Text.AlignHCenter
            text: razgonDash._isRu ? "СЕКУНД" : "seconds" }
        GreyCaption { objectName: "secondsLbl1"; x: 617; y: 64; width: 244; height: 25
            horizontalAlignment: Text.AlignHCenter
            text: razgonDash._isRu ? "СЕКУНД       СКОРОСТЬ" : "SECONDS       SPEED" }
        GreyCaption { objectName: "secondsLbl2"; x: 1130; y: 64; width: 100; height: 25
            horizontalAlignment: Text.AlignHCenter
            text: razgonDash._isRu ? "СЕКУНД" : "Seconds" }
        Caption { objectName: "breakingLbl"; x: 63; y: 492; width: 183; height: 25
            text: razgonDash._isRu ? "ТОРМОЖЕНИЕ" : "braking" }

        // Braking from 100 km/h: the bar shrinks with the speed while a
        // braking measurement runs.
        MeasureRow {
            id: breakMeasureItem
            objectName: "breakMeasureItem"
            kind: "break"
            x: 58
            y: 529
            width: 350
            fill: razgonDash.isBreaking && razgonDash.currentSpeed < 100 ? 1 - razgonDash.currentSpeed / 100 : 0
            barColor: "#a63131"
            name: "100 - 0"
            RowValue {
                objectName: "breakTimeLbl"
                x: 200
                width: 150
                text: breakMeasureItem.barWidth === 200 ? String(razgonDash.breakingTime) : "-"
                color: breakMeasureItem.barWidth !== 0 ? breakMeasureItem.barColor : razgonDash._idle
            }
            // No braking distance is kept: it reads "-" also once the bar is full.
            RowValue {
                objectName: "breakDistanceLbl"
                x: 300
                width: 150
                text: "-"
                color: breakMeasureItem.barWidth !== 0 ? breakMeasureItem.barColor : razgonDash._idle
            }
        }

        Caption { objectName: "accPeakLbl"; x: 558; y: 522; width: 183; height: 60
            text: razgonDash._isRu ? "ПИКОВОЕ \nУСКОРЕНИЕ" : "MAX \naccel." }
        Caption { objectName: "accPeakLbl1"; x: 865; y: 522; width: 183; height: 60
            text: razgonDash._isRu ? "ПИКОВОЕ \nТОРМОЖЕНИЕ" : "MAX \nbraking" }
        Repeater {
            model: [["accPeakBorder", "accPeakValueLbl", 717], ["breakPeakBorder", "breakPeakValueLbl", 1054]]
            delegate: Rectangle {
                id: peakBorder
                required property var modelData
                required property int index
                objectName: modelData[0]
                x: modelData[2]
                y: 516
                width: 125
                height: 72
                color: "#040404"
                radius: 36
                border.color: "#303032"
                border.width: 4
                BasicLabel {
                    objectName: peakBorder.modelData[1]
                    y: 23
                    width: 125
                    height: 33
                    horizontalAlignment: Text.AlignHCenter
                    color: "#8cea00"
                    font.pixelSize: 36
                    text: (razgonDash.accelerometerValues[peakBorder.index] / 10).toFixed(1) + " G"
                }
            }
        }

        Column {
            id: razgonColumn
            objectName: "razgonColumn"
            x: 58
            y: 103
            width: 350
            height: 372
            spacing: (372 - 46 * 7) / 6
            Repeater {
                model: razgonDash.razgonSegmentsArray.length
                delegate: SpeedRow {
                    required property int index
                    objectName: "razgonMeasureItem" + index
                    kind: "razgon"
                    segment: razgonDash.razgonSegmentsArray[index]
                    result: razgonDash.razgonTimeResultsArray[index]
                    speed: razgonDash.currentSpeed
                    running: razgonDash.isRunning
                    runningTime: razgonDash.currentTimeDiffString
                }
            }
        }

        Column {
            id: distanceColumn
            objectName: "distanceColumn"
            x: 423
            y: 103
            width: 445
            height: 372
            spacing: (372 - 46 * 7) / 6
            Repeater {
                model: razgonDash.distanceSegmentsArray.length
                delegate: MeasureRow {
                    id: distanceRow
                    required property int index
                    readonly property int length: razgonDash.distanceSegmentsArray[index]
                    readonly property var result: razgonDash.distanceTimeSpeedResultsArray[index]
                    readonly property bool _shown: barWidth !== 0
                    objectName: "distanceMeasureItem" + index
                    kind: "distance"
                    width: 445
                    trackWidth: 177
                    namePixelSize: 34
                    name: razgonDash.distanceSegmentsTextArray[index]
                    fill: razgonDash.distanceDone === 0 ? 0
                          : razgonDash.distanceDone < length ? razgonDash.distanceDone / length : 1
                    barColor: barWidth < 177 ? razgonDash._filling : razgonDash._done
                    RowValue {
                        objectName: "distanceTimeLbl"
                        x: 195
                        width: 100
                        text: distanceRow.barWidth === 177 ? (distanceRow.result[0] / 100).toFixed(2)
                              : razgonDash.isRunning && distanceRow._shown ? razgonDash.currentTimeDiffString : "-"
                        color: distanceRow._shown && distanceRow.result[0] !== 0 ? distanceRow.barColor : razgonDash._idle
                    }
                    RowValue {
                        objectName: "distanceSpeedLbl"
                        x: 323
                        width: 100
                        font.pixelSize: 35
                        font.capitalization: Font.MixedCase
                        text: distanceRow.barWidth === 177 ? distanceRow.result[1] + (razgonDash._isRu ? " км/ч" : " km/h")
                              : razgonDash.isRunning && distanceRow._shown ? String(razgonDash.currentSpeed) : "-"
                        color: distanceRow._shown && distanceRow.result[1] !== 0 ? distanceRow.barColor : razgonDash._idle
                    }
                }
            }
        }

        Column {
            id: additionalColumn
            objectName: "additionalColumn"
            x: 904
            y: 103
            width: 350
            height: 372
            spacing: (372 - 46 * 7) / 6
            Repeater {
                model: razgonDash.addtionalRazgonSegmentsArray.length
                delegate: SpeedRow {
                    required property int index
                    objectName: "additionalRazgonMeasureItem" + index
                    kind: "additionalRazgon"
                    segment: razgonDash.addtionalRazgonSegmentsArray[index]
                    result: razgonDash.additionalRazgonTimeResultsArray[index]
                    speed: razgonDash.currentSpeed
                    running: razgonDash.isRunning
                    runningTime: razgonDash.currentTimeDiffString
                }
            }
        }
    }
}
