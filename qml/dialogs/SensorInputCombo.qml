pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The input list of a sensor sources row, made while the row's source offers
// inputs. The row keeps what the list shows (its entries, the chosen one and
// whether it is usable); the list mirrors that and hands a choice back. A
// list the row has let go (it goes away later) tells the row nothing more.
MyComboBox {
    id: combo

    // The sensor sources row (SensorSourceRow).
    required property var row

    readonly property bool isListShown: true
    readonly property bool isChannelOk: combo.row.isChannelOk
    readonly property bool isSensorChoosed: combo.row.isSensorChoosed
    readonly property string conflictString: combo.row.conflictString
    readonly property bool _current: combo.row.channelInComboBox === combo

    model: combo.row.channelInModel
    currentIndex: combo.row.inputPosition
    focusHighlight: combo.row.inputHighlight
    enabled: true
    uppercase: combo.row._type !== VelmoEnums.InputSourceCustomCan
    onCurrentIndexChanged: if (_current) combo.row.inputPosition = currentIndex
    onFocusHighlightChanged: if (_current) combo.row.inputHighlight = focusHighlight
    onActivated: function(index) { if (combo._current) combo.row.inputActivated(index) }
    onDownChanged: if (_current) combo.row.page._comboOpen = down
}
