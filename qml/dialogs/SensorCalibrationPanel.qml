pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The analog input panel of the sensor sources page: the calibrations that
// suit the input and the sensor; a click chooses one.
SensorSidePanel {
    id: adcPopUp

    // The sensor sources page (AllSensorsConfigDialog) and its choices
    // ({title, imgSrc, isCustomAnalog, aidd, tableId}).
    required property var page
    required property ListModel choices
    property int currentSensIndex: 0
    property int inputIndex: 0
    // The row whose opening the next choice answers.
    property var chooserRow: null
    signal sensorChoosedSignal()

    onSensorChoosedSignal: {
        if (chooserRow)
            chooserRow.sensorChoosed()
    }

    ListView {
        anchors.fill: parent
        clip: true
        model: adcPopUp.choices
        delegate: Button {
            id: adcRow
            required property int index
            required property string title
            required property string imgSrc
            width: ListView.view ? ListView.view.width : 0
            height: AppStyle.basicRowHeight
            background: Rectangle {
                color: adcRow.pressed ? "white" : "#F4F5F7"
                border.color: "lightGray"
                border.width: 1
            }
            contentItem: Item {}
            ListIconWrapper {
                id: adcIcon
                icon_src: adcRow.imgSrc
            }
            BasicLabel {
                anchors.left: adcIcon.right
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: adcRow.title
                textFormat: Text.PlainText
                color: "#1a1a1a"
                elide: Text.ElideRight
            }
            onClicked: adcPopUp.page.chooseCalibration(index)
        }
    }
    BasicLabel {
        anchors.centerIn: parent
        visible: adcPopUp.choices.count === 0
        text: "Нет ни одной доступной тарировки"
    }
}
