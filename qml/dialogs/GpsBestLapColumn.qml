pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The GPS module's best lap, kept in the dash: what the kernel knows of it,
// taking its start line, and its cloud and file buttons. The page does what
// the buttons ask.
Item {
    id: bestLapColumn

    // The kernel's summary of the dash's best lap.
    property var refLapData: ({})
    property bool isOnline: false
    property real s: 1
    // The width of the page's file buttons.
    property real buttonWidth: 100
    property string infoText: ""

    readonly property alias refLapInfoLbl: refLapInfoLbl
    readonly property alias applyStartLineFromBestLampBtn: applyStartLineFromBestLampBtn
    readonly property alias uploaRefLapBtn: uploaRefLapBtn
    readonly property alias downloadRefLapBtn: downloadRefLapBtn
    readonly property alias shareRefLapBtn: shareRefLapBtn
    readonly property alias importRefLapBtn: importRefLapBtn
    readonly property alias getRefLapBtn: getRefLapBtn
    readonly property alias deleteRefLapBtn: deleteRefLapBtn

    signal applyStartLineClicked()
    signal cloudClicked()
    signal exportClicked()
    signal importClicked()
    signal getClicked()
    signal deleteClicked()

    MyGroup {
        id: bestLapGroup
        title: "Лучший круг(хранится в Velmo)"
        anchors.centerIn: parent
        width: 0.95 * parent.width
        height: parent.height - AppStyle.basicRowHeight / 2

        Item {
            width: parent.width / 2
            height: parent.height
            BasicLabel {
                id: refLapInfoLbl
                width: parent.width
                height: contentHeight
                visible: false
                textFormat: Text.RichText
                verticalAlignment: Text.AlignTop
                color: "#808080"
                lineHeight: 1.1
                wrapMode: Text.WordWrap
                text: bestLapColumn.infoText
            }
            BasicButton {
                id: applyStartLineFromBestLampBtn
                anchors.top: refLapInfoLbl.bottom
                anchors.topMargin: 5
                visible: refLapInfoLbl.visible
                color: "#E24147"
                text: "Применить\nлинию старта"
                enabled: bestLapColumn.refLapData.isLapExist === true
                         && bestLapColumn.refLapData.isStartPointValid !== true
                onClicked: bestLapColumn.applyStartLineClicked()
            }
        }
        MyColumn {
            x: parent.width / 2
            width: parent.width / 2
            height: parent.height
            maxSpacing: 20 * bestLapColumn.s
            GpsFileButton {
                id: uploaRefLapBtn
                width: bestLapColumn.buttonWidth
                anchors.horizontalCenter: parent.horizontalCenter
                icon.source: "qrc:/VELMO/images/icons/cloud_upload_white.svg"
                text: "Загрузить"
                onClicked: bestLapColumn.cloudClicked()
            }
            GpsFileButton {
                id: downloadRefLapBtn
                width: bestLapColumn.buttonWidth
                anchors.horizontalCenter: parent.horizontalCenter
                icon.source: "qrc:/VELMO/images/icons/settings/cloud_white.svg"
                text: "Скачать"
                onClicked: bestLapColumn.cloudClicked()
            }
            GpsFileButton {
                id: shareRefLapBtn
                width: bestLapColumn.buttonWidth
                anchors.horizontalCenter: parent.horizontalCenter
                icon.source: "qrc:/VELMO/images/icons/export_white.svg"
                text: "Экспорт"
                enabled: bestLapColumn.refLapData.isLapExist === true
                onClicked: bestLapColumn.exportClicked()
            }
            GpsFileButton {
                id: importRefLapBtn
                width: bestLapColumn.buttonWidth
                anchors.horizontalCenter: parent.horizontalCenter
                icon.source: "qrc:/VELMO/images/icons/export_white.svg"
                buttonIcon.rotation: 180
                text: "Импорт"
                onClicked: bestLapColumn.importClicked()
            }
            GpsFileButton {
                id: getRefLapBtn
                width: bestLapColumn.buttonWidth
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Обновить"
                enabled: bestLapColumn.isOnline
                onClicked: bestLapColumn.getClicked()
            }
            BasicButton {
                id: deleteRefLapBtn
                anchors.horizontalCenter: parent.horizontalCenter
                color: "#E24147"
                icon.source: "qrc:/VELMO/images/icons/delete.svg"
                text: "Удалить"
                onClicked: bestLapColumn.deleteClicked()
            }
        }
    }
}
