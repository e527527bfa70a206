pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// Its kernel is handed over by its opener; it reaches the window and its
// helpers through App.

// The dash's GPS module: on the circuit tab the lap timer's start line (its
// point, course and track name, its calibration by driving through it, its
// files and a web map of the point) and the best lap kept in the dash; on the
// G sensor tab the accelerometer's axes and its calibration.
BasicDialog {
    id: gpsModuleSettingsDialog
    objectName: "GpsModuleSettings"

    property VelmoSettings dash: DevSettings.dash
    required property VelmoKernel kernel

    // Untyped: its 16-bit members are types Qt 6.4's lint does not know.
    readonly property var gpsModuleSettings: dash ? dash.commonSettings.gpsAccelerationMeasureSettings : null
    property var refLapData: kernel ? kernel.refLapData : ({})
    // False while reloadData() fills the controls.
    property bool inited: false
    property int selectedTab: 0
    // The page's view of the link: true from state 1, false from state 0.
    property bool isOnline: false

    // The public web map showing the start line point.
    readonly property string mapBaseUrl: "https://www.google.com/maps/place/"
    readonly property real _s: AppStyle.pixelScale
    readonly property string notConnectedText: "Нужно быть подключенным к Velmo"
    readonly property string cloudText: "Облачный функционал в разработке"

    readonly property alias invertXCheckBox: gSensorColumn.invertXCheckBox
    readonly property alias invertYCheckBox: gSensorColumn.invertYCheckBox
    readonly property alias swapXYCheckBox: gSensorColumn.swapXYCheckBox
    readonly property alias calibrateBtn: gSensorColumn.calibrateBtn
    readonly property alias resetCalibrationBtn: gSensorColumn.resetCalibrationBtn
    readonly property alias latFloatField: latFloatField
    readonly property alias lonFloatField: lonFloatField
    readonly property alias courseFloatField: courseFloatField
    readonly property alias startPointNameField: startPointNameField
    readonly property alias showOnMapBtn: showOnMapBtn
    readonly property alias startLineGroup: startLineGroup
    readonly property alias coordinatesGroup: coordGroup
    readonly property alias uploadStartBtn: uploadStartBtn
    readonly property alias downloadStartBtn: downloadStartBtn
    readonly property alias shareStartBtn: shareStartBtn
    readonly property alias importStartBtn: importStartBtn
    readonly property alias calibrateStartLineBtn: calibrateStartLineBtn
    readonly property alias refLapInfoLbl: bestLapColumn.refLapInfoLbl
    readonly property alias applyStartLineFromBestLampBtn: bestLapColumn.applyStartLineFromBestLampBtn
    readonly property alias uploaRefLapBtn: bestLapColumn.uploaRefLapBtn
    readonly property alias downloadRefLapBtn: bestLapColumn.downloadRefLapBtn
    readonly property alias shareRefLapBtn: bestLapColumn.shareRefLapBtn
    readonly property alias importRefLapBtn: bestLapColumn.importRefLapBtn
    readonly property alias getRefLapBtn: bestLapColumn.getRefLapBtn
    readonly property alias deleteRefLapBtn: bestLapColumn.deleteRefLapBtn
    readonly property alias tabsRow: tabsRow

    fullScreen: true
    dialogTitle.text: "Настройки GPS модуля"
    headerIcon: "qrc:/VELMO/images/icons/settings/gps_white.svg"
    extraButton: "qrc:/VELMO/images/icons/information.svg"
    applyButtonRight.visible: dash !== null && dash.hasChanges

    Connections {
        target: gpsModuleSettingsDialog.applyButtonRight
        function onClicked() {
            gpsModuleSettingsDialog.kernel.applyNewVelmoSettings()
            gpsModuleSettingsDialog.kernel.refLapDataRecieved()
        }
    }
    Connections {
        target: gpsModuleSettingsDialog.extraButtonRight
        function onClicked() {
            var component = Qt.createComponent(ScreenOpener.url("HintDialog"))
            if (component.status === Component.Ready)
                component.createObject(App.window, { hintsCount: 3, currIndex: 1, hintsExt: ".png",
                                                hintsPath: "qrc:/VELMO/images/hints/gps_hints/gps_hint_" })
        }
    }

    function _online() { return kernel.velmoStatus === 1 }
    function _onDash() { return kernel.deviceId === VelmoEnums.Device_Velmo7 }
    function _notice(text) { App.window.createDialog({ dialogTitle: "Внимание", dialogText: text }) }
    function _send(command) { kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, command, 0) }

    function reloadData() {
        inited = false
        // The switches, the number fields and the name follow their settings.
        inited = true
        kernel.refLapDataRecieved()
    }

    function calibrateDone() {
        reloadData()
        ScreenOpener.open("InfoDialog", App.window, { infoMessageText: "Калибровка выполнена", busyTimeout: 10000,
                                                 ignoreHideBusy: true })
    }

    function refLapInfoUpdate() {
        refLapData = kernel.refLapData
        bestLapColumn.refLapInfoLbl.visible = true
    }

    function statusChanged() {
        var status = kernel.velmoStatus
        if (!isOnline && status === 1) {
            isOnline = true
            refreshRefLap()
        } else if (status === 0) {
            isOnline = false
        }
    }

    function refreshRefLap() {
        bestLapColumn.refLapInfoLbl.visible = false
        _send(VelmoEnums.GetRefLap)
    }

    // The reference lap as the label shows it.
    function refLapText(lap) {
        if (!lap || !lap.isLapExist)
            return "<font color='#000000'>нет данных</font>"
        var text = "Время круга<br><font color='#000000'>" + lap.lapTimeString + "</font><br>"
                + "<br>Дата финиша<br><font color='#000000'>" + lap.finishTime + " " + lap.finishDate + "</font><br>"
                + "<br>Координаты<br>старта<br><font color='#000000'>" + Number(lap.startPointLat).toFixed(6)
                + "<br>" + Number(lap.startPointLon).toFixed(6) + "<br>" + Number(lap.startPointCourse).toFixed(1)
                + "</font><br>"
        if (!lap.isStartPointValid)
            text += "<br><font color='#bd0000'>Точка старта не соответсвует!</font>"
        return text
    }

    // The web map's address for the point the fields hold.
    function mapUrl() {
        return mapBaseUrl + encodeURIComponent(latFloatField.valueText(latFloatField.floatValue, 7)) + ","
                + encodeURIComponent(lonFloatField.valueText(lonFloatField.floatValue, 7))
    }

    function calibrateStartLine() {
        if (_online() && _onDash()) {
            _send(VelmoEnums.StartLineCalibration)
            App.window.createDialog({ dialogTitle: "Калибровка активирована!",
                           dialogText: "\nДля выполнения калибровки, не отключаясь от Velmo, двигайтесь по прямой со скоростью 15 - 30 км/ч.\n\nПри прохождении стартовой линии, нажмите физическую кнопку Velmo. \n\nНовые координаты будут записаны." })
        } else {
            _notice("Для выполнения калибровки, нужно быть подключенным к устройству")
        }
    }

    function exportStartLine() {
        kernel.applyNewVelmoSettings()
        App.window.showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.StartLine_FileType, false, startPointNameField.text)
    }

    function importRefLap() {
        if (!_online() || !_onDash()) {
            _notice(notConnectedText)
            return
        }
        App.window.showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.RefLap_FileType, true, "")
    }

    function getRefLap() {
        if (!_online()) {
            _notice(notConnectedText)
            return
        }
        refreshRefLap()
    }

    function deleteRefLap() {
        if (!_online()) {
            _notice(notConnectedText)
            return
        }
        App.window.createDialog({ dialogTitle: "Внимание", dialogText: "Вы действительно хотите удалить лучший круг?",
                       isCancelBtnVisible: true }, function() {
            gpsModuleSettingsDialog._send(VelmoEnums.EraseRefLap)
            gpsModuleSettingsDialog._send(VelmoEnums.GetRefLap)
        })
    }

    function applyStartLineFromRefLap() {
        App.window.createDialog({ dialogTitle: "Внимание", dialogText: "Применить линию старта из лучшего круга?",
                       isCancelBtnVisible: true }, function() {
            gpsModuleSettingsDialog.kernel.applyStartLineFromRefLap()
        })
    }

    Component.onCompleted: {
        isOnline = _online()
        kernel.configChangedSignal.connect(reloadData)
        kernel.refLapDataRecieved.connect(refLapInfoUpdate)
        kernel.newConfigDownloadedFromVelmo.connect(reloadData)
        kernel.accelerometerCalibrationDataRecieved.connect(calibrateDone)
        kernel.velmoStatusChangedSignal.connect(statusChanged)
        reloadData()
        if (_online())
            _send(VelmoEnums.GetRefLap)
        else
            bestLapColumn.refLapInfoLbl.visible = true
    }
    Component.onDestruction: {
        kernel.configChangedSignal.disconnect(reloadData)
        kernel.refLapDataRecieved.disconnect(refLapInfoUpdate)
        kernel.newConfigDownloadedFromVelmo.disconnect(reloadData)
        kernel.accelerometerCalibrationDataRecieved.disconnect(calibrateDone)
        kernel.velmoStatusChangedSignal.disconnect(statusChanged)
    }


    Rectangle {
        id: content
        parent: gpsModuleSettingsDialog.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        Row {
            id: tabsRow
            width: parent.width
            height: 0.7 * AppStyle.basicRowHeight
            Repeater {
                model: 2
                delegate: Rectangle {
                    id: tab
                    required property int index
                    width: tabsRow.width / 2
                    height: tabsRow.height
                    color: gpsModuleSettingsDialog.selectedTab === index ? "#F4F5F7" : "#ebebeb"
                    BasicLabel {
                        anchors.centerIn: parent
                        color: "#333"
                        text: tab.index === 0 ? "Кольцевые гонки" : "G сенсор"
                    }
                    Image {
                        visible: gpsModuleSettingsDialog.selectedTab !== tab.index
                        width: 15
                        height: parent.height
                        x: tab.index === 0 ? parent.width - width : 0
                        opacity: 0.1
                        source: "qrc:/VELMO/images/shadows_gradients/d5d5d5.jpg"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: gpsModuleSettingsDialog.selectedTab = tab.index
                    }
                }
            }
        }

        // --- G sensor ------------------------------------------------------
        GpsGSensorTab {
            id: gSensorColumn
            visible: gpsModuleSettingsDialog.selectedTab === 1
            anchors.top: tabsRow.bottom
            anchors.topMargin: 10 * gpsModuleSettingsDialog._s
            width: parent.width
            gps: gpsModuleSettingsDialog.gpsModuleSettings
            s: gpsModuleSettingsDialog._s
            active: gpsModuleSettingsDialog.inited
            onCalibrate: gpsModuleSettingsDialog._send(VelmoEnums.AccelerometerCalibration)
        }

        // --- Circuit racing ----------------------------------------------------
        Item {
            id: lapTimerColumn
            visible: gpsModuleSettingsDialog.selectedTab === 0
            anchors.top: tabsRow.bottom
            anchors.bottom: parent.bottom
            x: 40 * gpsModuleSettingsDialog._s
            width: 575 * gpsModuleSettingsDialog._s

            MyGroup {
                id: startLineGroup
                title: "Линия старта"
                anchors.centerIn: parent
                width: 0.95 * parent.width
                height: parent.height - AppStyle.basicRowHeight / 4

                Row {
                    anchors.fill: parent
                    // The inner group's title stands above its frame: below the outer title.
                    anchors.topMargin: AppStyle.basicFontSize + 8 * gpsModuleSettingsDialog._s
                    spacing: 20 * gpsModuleSettingsDialog._s

                    MyGroup {
                        id: coordGroup
                        title: "Координаты"
                        width: showOnMapBtn.width + 40 * gpsModuleSettingsDialog._s
                        height: parent.height
                        MyColumn {
                            anchors.fill: parent
                            maxSpacing: 20 * gpsModuleSettingsDialog._s
                            BasicLabel { text: "Lat(Широта)" }
                            SettingFloatField {
                                id: latFloatField
                                width: showOnMapBtn.width
                                height: AppStyle.textInputHeight
                                field: SettingField { target: gpsModuleSettingsDialog.gpsModuleSettings; property: "startPointLat" }
                            }
                            BasicLabel { text: "Lon(Долгота)" }
                            SettingFloatField {
                                id: lonFloatField
                                width: showOnMapBtn.width
                                height: AppStyle.textInputHeight
                                field: SettingField { target: gpsModuleSettingsDialog.gpsModuleSettings; property: "startPointLon" }
                            }
                            BasicLabel { text: "Course(Курс)" }
                            SettingFloatField {
                                id: courseFloatField
                                width: showOnMapBtn.width
                                height: AppStyle.textInputHeight
                                field: SettingField { target: gpsModuleSettingsDialog.gpsModuleSettings; property: "startPointCourse" }
                            }
                            BasicButton {
                                id: showOnMapBtn
                                color: "#2385b2"
                                text: "На карте"
                                onClicked: Qt.openUrlExternally(gpsModuleSettingsDialog.mapUrl())
                            }
                        }
                    }

                    MyColumn {
                        width: parent.width - coordGroup.width - parent.spacing
                        height: parent.height
                        maxSpacing: 20 * gpsModuleSettingsDialog._s
                        BasicLabel {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "название трека"
                        }
                        SettingTextField {
                            id: startPointNameField
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: calibrateStartLineBtn.width
                            field: SettingField { target: gpsModuleSettingsDialog.gpsModuleSettings; property: "startPointName" }
                        }
                        GpsFileButton {
                            id: uploadStartBtn
                            anchors.horizontalCenter: parent.horizontalCenter
                            icon.source: "qrc:/VELMO/images/icons/cloud_upload_white.svg"
                            text: "Загрузить"
                            onClicked: gpsModuleSettingsDialog._notice(gpsModuleSettingsDialog.cloudText)
                        }
                        GpsFileButton {
                            id: downloadStartBtn
                            width: uploadStartBtn.width
                            anchors.horizontalCenter: parent.horizontalCenter
                            icon.source: "qrc:/VELMO/images/icons/settings/cloud_white.svg"
                            text: "Скачать"
                            onClicked: gpsModuleSettingsDialog._notice(gpsModuleSettingsDialog.cloudText)
                        }
                        GpsFileButton {
                            id: shareStartBtn
                            width: uploadStartBtn.width
                            anchors.horizontalCenter: parent.horizontalCenter
                            icon.source: "qrc:/VELMO/images/icons/export_white.svg"
                            text: "Экспорт"
                            onClicked: gpsModuleSettingsDialog.exportStartLine()
                        }
                        GpsFileButton {
                            id: importStartBtn
                            width: uploadStartBtn.width
                            anchors.horizontalCenter: parent.horizontalCenter
                            icon.source: "qrc:/VELMO/images/icons/export_white.svg"
                            buttonIcon.rotation: 180
                            text: "Импорт"
                            onClicked: App.window.showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.StartLine_FileType, true, "")
                        }
                        BasicButton {
                            id: calibrateStartLineBtn
                            anchors.horizontalCenter: parent.horizontalCenter
                            icon.source: "qrc:/VELMO/images/icons/settings/gps_white.svg"
                            text: "Калибровать"
                            onClicked: gpsModuleSettingsDialog.calibrateStartLine()
                        }
                    }
                }
            }
        }

        GpsBestLapColumn {
            id: bestLapColumn
            visible: gpsModuleSettingsDialog.selectedTab === 0
            anchors.top: tabsRow.bottom
            anchors.topMargin: AppStyle.basicRowHeight / 4
            anchors.bottom: parent.bottom
            x: lapTimerColumn.x + lapTimerColumn.width
            width: parent.width - x - 20 * gpsModuleSettingsDialog._s
            refLapData: gpsModuleSettingsDialog.refLapData
            isOnline: gpsModuleSettingsDialog.isOnline
            s: gpsModuleSettingsDialog._s
            buttonWidth: uploadStartBtn.width
            infoText: gpsModuleSettingsDialog.refLapText(gpsModuleSettingsDialog.refLapData)
            onApplyStartLineClicked: gpsModuleSettingsDialog.applyStartLineFromRefLap()
            onCloudClicked: gpsModuleSettingsDialog._notice(gpsModuleSettingsDialog.cloudText)
            onExportClicked: App.window.showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.RefLap_FileType, false, "")
            onImportClicked: gpsModuleSettingsDialog.importRefLap()
            onGetClicked: gpsModuleSettingsDialog.getRefLap()
            onDeleteClicked: gpsModuleSettingsDialog.deleteRefLap()
        }
    }
}
