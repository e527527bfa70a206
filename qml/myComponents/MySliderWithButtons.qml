import QtQuick
import QtQuick.Controls.Basic
import VELMO
// The customised parts of the control carry ids that its own bindings use.
// qmllint disable deferred-property-id

// A real-valued slider with a title, round minus and plus buttons and a value
// text that the component keeps itself.
Item {
    id: root

    property string valueText: ""
    property string units: ""
    property string title: ""
    property real to: 0
    property real from: 0
    property real value: 0
    property real stepSize: 0
    property real titleFontSize: 22 * _s
    property bool isFloat: false
    property alias sliderY: sliderCenter.y
    property alias sliderHeight: sliderCenter.height

    readonly property real _s: AppStyle.pixelScale
    readonly property real _t: height / 2
    readonly property real _top: title !== "" ? sliderTitle.y + sliderTitle.height + _t / 4 : _t / 4

    function updateText(curValue) {
        var number = isFloat ? Number(curValue).toFixed(2) : String(Math.round(curValue))
        valueText = number + units
    }

    onIsFloatChanged: updateText(sliderCenter.value)
    onUnitsChanged: updateText(sliderCenter.value)

    BasicLabel {
        id: sliderTitle
        objectName: "sliderTitle"
        x: 0.1 * root.width
        y: 0
        visible: root.title !== ""
        text: root.title
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: root.titleFontSize
    }

    Button {
        id: minusBtn
        objectName: "minusBtn"
        width: root._t
        height: root._t
        x: -root._t / 6
        y: root._top
        padding: 0
        contentItem: Item {}
        background: Rectangle {
            radius: width / 2
            color: minusBtn.pressed ? "white" : "#f6f6f6"
            border.width: 1
            border.color: "gray"
            Rectangle {
                width: parent.width / 3
                height: parent.height / 15
                anchors.centerIn: parent
                color: "#2584b4"
            }
        }
        onClicked: sliderCenter.decrease()
    }

    Slider {
        id: sliderCenter
        objectName: "sliderCenter"
        width: root.width - 2 * root._t
        height: root._t
        x: (root.width - width) / 2
        y: root._top
        from: root.from
        to: root.to
        stepSize: root.stepSize
        value: root.value
        snapMode: Slider.SnapAlways

        function updateValue() {
            root.updateText(sliderCenter.value)
            root.value = sliderCenter.value
        }
        onValueChanged: updateValue()
        onVisualPositionChanged: updateValue()
        Component.onCompleted: updateValue()

        background: Rectangle {
            width: sliderCenter.width
            height: sliderCenter.height
            color: "#333"
            radius: height / 2
        }

        handle: Item {
            id: handleItem
            property real handleHeight: 0.8 * sliderCenter.height
            readonly property color fill: sliderCenter.pressed ? "#f0f0f0" : "#f6f6f6"
            height: handleHeight
            width: 2.5 * handleHeight
            x: sliderCenter.leftPadding + sliderCenter.visualPosition * (sliderCenter.availableWidth - width)
            y: sliderCenter.topPadding + (sliderCenter.availableHeight - height) / 2

            Rectangle {
                x: 0
                width: handleItem.handleHeight
                height: handleItem.handleHeight
                radius: width / 2
                color: handleItem.fill
            }
            Rectangle {
                x: handleItem.handleHeight / 2
                width: 1.5 * handleItem.handleHeight
                height: handleItem.handleHeight
                color: handleItem.fill
            }
            Rectangle {
                x: 1.5 * handleItem.handleHeight
                width: handleItem.handleHeight
                height: handleItem.handleHeight
                radius: width / 2
                color: handleItem.fill
            }
            BasicLabel {
                anchors.centerIn: parent
                font.pixelSize: 28 * root._s
                text: root.valueText
            }
        }
    }

    Button {
        id: plBtn1
        objectName: "plBtn1"
        width: root._t
        height: root._t
        x: root.width - width + root._t / 6
        y: root._top
        padding: 0
        contentItem: Item {}
        background: Rectangle {
            radius: width / 2
            color: plBtn1.pressed ? "white" : "#f6f6f6"
            border.width: 1
            border.color: "gray"
            Rectangle {
                width: parent.width / 3
                height: parent.width / 15
                anchors.centerIn: parent
                color: "#2584b4"
            }
            Rectangle {
                width: parent.width / 15
                height: parent.width / 3
                anchors.centerIn: parent
                color: "#2584b4"
            }
        }
        onClicked: sliderCenter.increase()
    }
}
