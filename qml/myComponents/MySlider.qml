import QtQuick
import QtQuick.Controls.Basic
import VELMO
// The customised parts of the control carry ids that its own bindings use.
// qmllint disable deferred-property-id

// A titled slider for a whole number, with round minus and plus buttons at its
// ends and the value written inside its pill-shaped handle.
Item {
    id: root

    property string text: ""
    property bool pseudoFloat: false
    property int value: 0
    property int stepSize: 10
    property int maximumValue: 1500
    property int minimumValue: 10
    property string units: ""

    readonly property real _s: AppStyle.pixelScale
    readonly property real _t: height / 2

    implicitWidth: 200 * _s
    implicitHeight: width / 2.5

    onValueChanged: controlSlider.value = value
    onMinimumValueChanged: if (value < minimumValue) value = minimumValue
    onMaximumValueChanged: if (value > maximumValue) value = maximumValue

    BasicLabel {
        id: topLabel
        objectName: "topLabel"
        x: 0
        y: 0
        text: root.text
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: 22 * root._s
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 1000 } }
    }

    Button {
        id: minBtn
        objectName: "minBtn"
        width: root._t
        height: root._t
        x: -root._t / 6
        y: topLabel.y + topLabel.height + root._t / 4
        padding: 0
        contentItem: Item {}
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 1000 } }
        background: Rectangle {
            radius: width / 2
            color: minBtn.pressed ? "white" : "#f6f6f6"
            border.width: 1
            border.color: "gray"
            Rectangle {
                width: parent.width / 3
                height: parent.height / 15
                anchors.centerIn: parent
                color: "#2584b4"
            }
        }
        onClicked: if (root.value > root.minimumValue) root.value = root.value - root.stepSize
    }

    Slider {
        id: controlSlider
        objectName: "controlSlider"
        width: root.width - 2 * root._t
        height: root._t
        x: (root.width - width) / 2
        y: topLabel.y + topLabel.height + root._t / 4
        from: root.minimumValue
        to: root.maximumValue
        stepSize: root.stepSize
        snapMode: Slider.SnapAlways

        function updateValue() {
            root.value = controlSlider.value
        }
        onVisualPositionChanged: updateValue()

        background: Rectangle {
            width: controlSlider.width
            height: controlSlider.height
            color: "#333"
            radius: height / 2
            opacity: visible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 1000 } }
        }

        handle: Item {
            id: handleItem
            objectName: "handleItem"
            property real handleHeight: 0.8 * controlSlider.height
            readonly property color fill: controlSlider.pressed ? "#f0f0f0" : "#f6f6f6"
            height: handleHeight
            width: 2.2 * handleHeight
            x: controlSlider.leftPadding + controlSlider.visualPosition * (controlSlider.availableWidth - width)
            y: controlSlider.topPadding + (controlSlider.availableHeight - height) / 2

            Rectangle {
                x: 0
                width: handleItem.handleHeight
                height: handleItem.handleHeight
                radius: width / 2
                color: handleItem.fill
            }
            Rectangle {
                x: handleItem.handleHeight / 2
                width: 1.2 * handleItem.handleHeight
                height: handleItem.handleHeight
                color: handleItem.fill
            }
            Rectangle {
                x: 1.2 * handleItem.handleHeight
                width: handleItem.handleHeight
                height: handleItem.handleHeight
                radius: width / 2
                color: handleItem.fill
            }
            BasicLabel {
                id: valueLabel
                objectName: "valueLabel"
                anchors.centerIn: parent
                font.pixelSize: 28 * root._s
                text: (root.pseudoFloat ? (root.value / 1000).toFixed(2) : String(Math.round(root.value))) + root.units
            }
        }
    }

    Button {
        id: plBtn
        objectName: "plBtn"
        width: root._t
        height: root._t
        x: root.width - width + root._t / 6
        y: topLabel.y + topLabel.height + root._t / 4
        padding: 0
        contentItem: Item {}
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 1000 } }
        background: Rectangle {
            radius: width / 2
            color: plBtn.pressed ? "white" : "#f6f6f6"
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
        onClicked: if (root.value < root.maximumValue) root.value = root.value + root.stepSize
    }
}
