pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import VELMO

// The box takes the window's isMobile and display font from App, and its
// list's delegate reaches the box by id.
// The customised parts of the control carry ids that its own bindings use.
// qmllint disable deferred-property-id

// The drop-down list of the settings screens: rows that cannot be chosen, a
// list fitted to the window, a backdrop that dims the window while the list is
// open, and a thick frame that asks the user for a choice.
ComboBox {
    id: control

    property string comboColor: "#2385b2"
    property string textColor: "#fff"
    property string borderColor: "transparent"
    property bool uppercase: true
    // Entries may carry names from settings images and files: shown as they
    // are, never read as markup.
    property int textFormat: Text.PlainText
    property bool focusHighlight: false
    property int currentIndexCache: 0
    property string disabledRole: "disabled"
    readonly property bool _mobile: App.window !== null && App.window.isMobile === true
    property real listFontPixelSize: _mobile ? height / 2.4 : 18 * AppStyle.pixelScale
    property string listFontFamily: "sans-serif"
    property int listFontCapitalization: Font.MixedCase
    property real listRowHeight: _mobile ? height : 40 * AppStyle.pixelScale
    property real popupCalculatedWidth: 1.1 * width
    property Item backdropInstance: null
    // Set while a list opened by openByKey() waits for its key's release.
    property bool _openedByKey: false

    readonly property real _ps: AppStyle.pixelScale
    readonly property string _displayFont: (App.window !== null ? App.window.displayFontFamily : "")

    enabled: false
    opacity: enabled ? 1 : 0.5
    implicitWidth: 300 * AppStyle.pixelScale
    implicitHeight: AppStyle.comboHeight
    textRole: "text"
    leftPadding: height / 3
    rightPadding: 2 * height / 3
    topPadding: 0
    bottomPadding: 0
    indicator: null

    // Opens the list from a key pressed elsewhere (the Return of a list whose
    // row the box belongs to): the box takes the keyboard, and letting that
    // key go leaves the list open.
    function openByKey() {
        forceActiveFocus(Qt.TabFocusReason)
        _openedByKey = true
        listPopup().open()
    }
    Keys.onReleased: (event) => {
        if (_openedByKey && !event.isAutoRepeat) {
            _openedByKey = false
            event.accepted = true
        }
    }

    function getModelItem(idx) {
        if (idx < 0 || !control.model || control.model.count === undefined || idx >= control.model.count)
            return null
        return control.model.get(idx)
    }

    function getModelText(idx) {
        var item = getModelItem(idx)
        if (!item)
            return ""
        if (item[control.textRole] !== undefined)
            return item[control.textRole]
        if (item.text !== undefined)
            return item.text
        return ""
    }

    function isIndexDisabled(idx) {
        var item = getModelItem(idx)
        return item !== null && item[control.disabledRole] === true
    }

    function estimatePopupWidthFromModel() {
        var widest = control.width
        if (!control.model || control.model.count === undefined)
            return widest
        // The list holds the measure.
        if (!_metrics)
            listPopup()
        var metrics = _metrics
        for (var i = 0; i < control.model.count; ++i) {
            metrics.text = getModelText(i)
            widest = Math.max(widest, metrics.width)
        }
        return widest + 30 * _ps
    }

    function updatePopupWidth() {
        popupCalculatedWidth = Math.max(1.1 * control.width, estimatePopupWidthFromModel())
    }

    function updatePopupHeight() {
        var comboPopup = control.popup
        if (!comboPopup || !comboPopup.visible)
            return
        var listView = comboPopup.contentItem as ListView
        if (!listView)
            return
        if (listView.contentItem.children.length === 0) {
            // An empty model never creates a row: wait for rows only when
            // there are some to come.
            if (control.count > 0)
                // Qt 6.4's lint takes Qt.callLater for a QJSValue property, not a method.
                Qt.callLater(updatePopupHeight) // qmllint disable type
            return
        }
        var pos = control.mapToItem(null, 0, 0)
        var winW = control.Window.width
        var winH = control.Window.height
        var h = control.height
        var w = control.width
        var above = pos.y
        var below = winH - (pos.y + h)
        var left = pos.x
        var right = winW - (pos.x + w)
        var r = control.listRowHeight
        var c = listView.contentHeight
        var pw = comboPopup.width
        var m = 5 * _ps
        var maxVisibleRows = Math.floor((Math.max(above, below) - 20) / r)
        var contentRows = Math.ceil(c / r)
        var rows, finalHeight, px, py
        if (c <= below - m || c <= above - m) {
            rows = Math.min(contentRows, maxVisibleRows)
            finalHeight = rows * r
            py = below >= above ? h + m : -(finalHeight + m)
            px = -0.05 * w
        } else {
            rows = Math.min(contentRows, Math.floor((winH - 2 * m) / r))
            finalHeight = rows * r
            if (right >= pw + m)
                px = w + m
            else if (left >= pw + m)
                px = -pw - m
            else
                px = -0.05 * w
            py = -pos.y + (winH - finalHeight) / 2
        }
        comboPopup.x = px
        comboPopup.y = py
        comboPopup.height = finalHeight + 3 * _ps
    }

    function _closeBackdrop() {
        if (backdropInstance) {
            backdropInstance.destroy()
            backdropInstance = null
        }
    }

    // The list is made the first time it is wanted: a press (of the mouse or
    // of Space) makes it before its release opens it. Most boxes of a page
    // are never opened.
    popup: null
    function listPopup(): T.Popup {
        if (!popup)
            popup = listComponent.createObject(control) as T.Popup
        return popup
    }

    onPressedChanged: {
        if (pressed) {
            currentIndexCache = currentIndex
            listPopup()
        }
    }
    Component.onDestruction: _closeBackdrop()
    onActivated: function(index) {
        if (isIndexDisabled(index)) {
            currentIndex = currentIndexCache
            return
        }
        focusHighlight = false
    }

    background: Rectangle {
        color: (control.pressed || control.down) ? "#FF512F" : control.comboColor
        radius: 0.07 * control.height
        // The keyboard's focus shows as a white frame.
        border.width: (control.focusHighlight ? 6 : (control.visualFocus ? 3 : 2)) * control._ps
        border.color: control.focusHighlight ? "#FF512F" : (control.visualFocus ? "white" : control.borderColor)

        Image {
            id: arrow
            objectName: "arrow"
            source: (control.pressed || control.comboColor === "#333")
                    ? "qrc:/VELMO/images/icons/arrow_down.svg"
                    : "qrc:/VELMO/images/icons/arrow_down_black.svg"
            sourceSize.width: Math.max(1, Math.floor(control.height / 3))
            fillMode: Image.PreserveAspectFit
            y: (control.height - height) / 2
            x: control.width - width - sourceSize.width / 2
        }
    }

    contentItem: Text {
        text: control.currentText
        textFormat: control.textFormat
        font.family: control._displayFont
        font.pixelSize: AppStyle.basicFontSize
        font.capitalization: control.uppercase ? Font.AllUppercase : Font.MixedCase
        color: control.pressed ? "white" : control.textColor
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        // A caption longer than the box ends in "…"; the whole text is in the
        // list and in the tool tip.
        elide: Text.ElideRight
        ToolTip.text: control.currentText
        ToolTip.visible: control.hovered && truncated
        ToolTip.delay: 500
    }

    delegate: ItemDelegate {
        id: row
        required property int index
        readonly property bool rowDisabled: control.isIndexDisabled(index)
        readonly property bool isCurrent: control.currentIndex === index
        width: ListView.view ? ListView.view.width : 0
        height: control.listRowHeight
        padding: 0
        leftPadding: 10 * control._ps
        rightPadding: 10 * control._ps
        enabled: !rowDisabled
        opacity: rowDisabled ? 0.6 : 1
        highlighted: control.highlightedIndex === index && !rowDisabled
        hoverEnabled: control.hoverEnabled

        contentItem: Text {
            text: control.getModelText(row.index)
            textFormat: control.textFormat
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font.bold: row.isCurrent
            font.pixelSize: control.listFontPixelSize
            font.family: control.listFontFamily
            font.capitalization: control.listFontCapitalization
            color: row.rowDisabled ? "#999999" : "white"
        }

        background: Rectangle {
            color: row.rowDisabled ? "#222222" : (row.isCurrent ? Qt.rgba(1, 0x51 / 255, 0x2f / 255, 0.8) : "transparent")
            border.width: 1 * control._ps
            border.color: (row.highlighted && !row.isCurrent) ? "#aaa" : "transparent"
            radius: 0.02 * width
        }
    }

    // What measures the entries for the list's width: the list's own.
    property TextMetrics _metrics: null

    Component {
        id: listComponent
        Popup {
            id: comboPopup
            x: -0.05 * control.width
            y: control.height - 1
            width: control.popupCalculatedWidth
            implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
            padding: 1
            modal: false

            TextMetrics {
                id: listMetrics
                font.pixelSize: control.listFontPixelSize
                font.family: control.listFontFamily
                font.capitalization: control.listFontCapitalization
                font.bold: true
            }
            Component.onCompleted: control._metrics = listMetrics

            // Only the open list needs this; it is made on first use.
            Component {
                id: backdropComponent
                Rectangle {
                    anchors.fill: parent
                    color: "black"
                    opacity: 0.7
                    MouseArea {
                        anchors.fill: parent
                        onClicked: comboPopup.close()
                    }
                }
            }

            // The list's scroll indicator and face are made when the list first
            // shows and kept for the box's later openings: most boxes of a page
            // are never opened.
            property bool used: false
            property ScrollIndicator indicator: null
            Component {
                id: indicatorComponent
                ScrollIndicator { active: true }
            }

            onVisibleChanged: {
                if (visible) {
                    if (!used) {
                        indicator = indicatorComponent.createObject(listView)
                        faceComponent.createObject(popupFace)
                        used = true
                    }
                    // The choice shown when the list opened, however it was opened.
                    control.currentIndexCache = control.currentIndex
                    control.updatePopupWidth()
                    // Qt 6.4's lint takes Qt.callLater for a QJSValue property, not a method.
                    Qt.callLater(control.updatePopupHeight) // qmllint disable type
                    if (!control.backdropInstance && control.Window.contentItem)
                        control.backdropInstance = backdropComponent.createObject(control.Window.contentItem)
                } else {
                    control._closeBackdrop()
                }
            }

            contentItem: ListView {
                id: listView
                clip: true
                implicitHeight: contentHeight
                model: comboPopup.visible ? control.delegateModel : null
                currentIndex: control.highlightedIndex
                highlightMoveDuration: 0
                ScrollIndicator.vertical: comboPopup.indicator
            }

            // The list's face: made with the scroll indicator when the list first
            // shows (a Loader cannot make a component of this document on Qt 6.4).
            background: Item {
                id: popupFace
            }
            Component {
                id: faceComponent
                Item {
                    anchors.fill: parent
                    Loader {
                        id: shadowLoader
                        // Shadows need a hardware scene graph; the software
                        // renderer draws the plain list.
                        anchors.fill: parent
                        active: GraphicsInfo.api !== GraphicsInfo.Software
                        source: "ComboPopupShadow.qml"
                        onLoaded: {
                            item.source = shadowSource
                            item.boxFocused = Qt.binding(function() { return control.visualFocus })
                        }
                    }
                    Rectangle {
                        id: shadowSource
                        anchors.fill: parent
                        visible: false
                        color: "#333333"
                        radius: 7 * control._ps
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: !shadowLoader.active
                        color: "#333333"
                        opacity: 0.85
                        radius: 7 * control._ps
                    }
                }
            }
        }
    }
}
