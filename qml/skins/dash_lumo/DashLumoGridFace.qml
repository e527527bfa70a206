pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The layout the table and peaks faces share: the lamp strip, a header row of
// four cells under it, and a grid of 6, 8, 12 or 15 sensor cells with a grey
// line along the top of every grid row. A face derived from it names the entry
// of the skin settings that holds its cell count and gives the two cell
// delegates; its controller fills the cells. Every length is in units of a
// 1280-wide canvas times scaleX. The cells and the lamp strip reaches the
// window, its kernel and its helpers through App.
Rectangle {
    id: gridFace

    readonly property real scaleX: width / 1280
    // The entry of the skin settings (row curSkinNum) that holds the count.
    property int cellsCountEntry: VelmoEnums.Mode_2_CellsCount
    property int tableCellsCount: {
        var rows = DevSettings.dash ? DevSettings.dash.commonSettings.skinsSettings : undefined
        var skin = App.kernel.curSkinNum
        var row = rows && skin >= 0 && skin < 10 ? rows[skin] : undefined
        return row ? Number(row[cellsCountEntry]) : 0
    }
    // How far the header row stands below the lamp strip with 8 and with 6
    // cells, in parts of its own height.
    property real headerGapAt8: 0
    property real headerGapAt6: 0
    // The cells of the header row and of the grid; each gets its index.
    property Component headerCellDelegate
    property Component gridCellDelegate

    property alias dashLumoHeader: dashLumoHeader
    property alias topLine: topLine
    property alias sensorRepeaterGrid: sensorRepeaterGrid
    property alias sensorsRepeater: sensorsRepeater
    property alias tableHeaderRepeater: tableHeaderRepeater

    // Once, when the grid is complete and laid out for the stored count.
    signal needToUpdate()

    property bool _gridReady: false

    color: "#000"

    // The sensor ids at the positions of a skin's mode, by position.
    function positionsOf(skin, mode) {
        var skins = DevSettings.dash ? DevSettings.dash.skinsPos : undefined
        var modes = skins ? skins[skin] : undefined
        return (modes ? modes[mode] : undefined) || []
    }

    // Columns, rows and the cell height as a part of the cell width, by
    // count; null for a count that has no layout (the layout stays).
    function gridLayout(count) {
        switch (count) {
        case 15: return { columns: 5, rows: 3, heightFactor: 0.7 }
        case 12: return { columns: 4, rows: 3, heightFactor: 0.55 }
        case 8: return { columns: 4, rows: 2, heightFactor: 0.6 }
        case 6: return { columns: 3, rows: 2, heightFactor: 0.5 }
        default: return null
        }
    }

    // Lays the grid out for tableCellsCount. A new column or row count
    // creates the cells anew. With 15 and 12 cells the header row is 180
    // units high and the grid follows it closely; with 8 and 6 the header row
    // is as high as a cell and the grid stands in the middle of the space
    // left under it.
    function reloadGrid() {
        var layout = gridLayout(tableCellsCount)
        if (!layout)
            return
        var grid = sensorRepeaterGrid
        // The grid places its cells as soon as its columns or rows change and
        // must never hold more cells than places: fewer cells are made before
        // the grid shrinks, more after it has grown (the layouts grow in both
        // directions together).
        var cells = layout.columns * layout.rows
        if (cells < sensorsRepeater.count)
            sensorsRepeater.model = cells
        grid.columns = layout.columns
        grid.rows = layout.rows
        sensorsRepeater.model = cells
        grid.cellHeight = Math.trunc(grid.cellWidth * layout.heightFactor)
        var few = layout.rows === 2
        topLine.height = few ? grid.cellHeight : 180 * scaleX
        topLine.anchors.topMargin = few ? (layout.columns === 4 ? headerGapAt8 : headerGapAt6) * topLine.height : 0
        grid.height = grid.cellHeight * grid.rows
        grid.anchors.topMargin = few
                ? (height - grid.height - topLine.height - topLine.anchors.topMargin - dashLumoHeader.height) / 2
                : 0.02 * grid.height
    }

    onTableCellsCountChanged: reloadGrid()
    // A new size lays the grid out again (the cells stay when the counts do).
    onWidthChanged: if (_gridReady) reloadGrid()
    onHeightChanged: if (_gridReady) reloadGrid()

    DashLumoCommonHeader {
        id: dashLumoHeader
        objectName: "dashLumoHeader"
    }

    Item {
        id: topLine
        objectName: "topLine"
        anchors.top: dashLumoHeader.bottom
        anchors.topMargin: 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: sensorRepeaterGrid.width
        height: 180 * gridFace.scaleX

        Repeater {
            id: tableHeaderRepeater
            objectName: "tableHeaderRepeater"
            model: 4
            delegate: gridFace.headerCellDelegate
        }
    }

    Repeater {
        id: linesRepeater
        objectName: "linesRepeater"
        model: sensorRepeaterGrid.rows
        delegate: Rectangle {
            required property int index
            objectName: "gridLine" + index
            width: sensorRepeaterGrid.width
            height: 2 * gridFace.scaleX
            x: sensorRepeaterGrid.x
            y: sensorRepeaterGrid.y + index * sensorRepeaterGrid.cellHeight
            color: "gray"
            opacity: 0.4
        }
    }

    Grid {
        id: sensorRepeaterGrid
        objectName: "sensorRepeaterGrid"

        property int cellWidth: Math.trunc(width / columns)
        property int cellHeight: Math.trunc(cellWidth * 0.5)

        columns: 5
        rows: 3
        spacing: 0
        width: 0.9 * gridFace.width
        height: (gridFace.height - (topLine.y + topLine.height)) * 0.90
        anchors.top: topLine.bottom
        anchors.topMargin: 0.02 * height
        anchors.horizontalCenter: parent.horizontalCenter

        Repeater {
            id: sensorsRepeater
            objectName: "sensorsRepeater"
            model: sensorRepeaterGrid.columns * sensorRepeaterGrid.rows
            delegate: gridFace.gridCellDelegate
        }

        Component.onCompleted: {
            gridFace.reloadGrid()
            gridFace._gridReady = true
            gridFace.needToUpdate()
        }
    }
}
