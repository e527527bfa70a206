pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// A page of the settings stack: it reaches the window, its kernel and its
// helpers through App.

// The active sensors listed either for their warnings (a switch turns a
// sensor's warning on or off, a click on a row whose switch is on opens the
// sensor's warning dialog) or for the ECU (a switch makes the ECU the
// sensor's source or takes it away). Edits stay in the dash settings until
// "Применить".
BasicDialog {
    id: setWarningsListDialog

    property bool setWarnings: false
    property bool setEcu: false
    property VelmoSettings dash: DevSettings.dash
    property VelmoKernel kernel: App.kernel
    property var velmoDescription: kernel ? kernel.velmoDescription : ({})
    // Counts the rebuilds: an answer to a question of an older list is dropped.
    property int generation: 0

    readonly property alias workingModel: rows
    readonly property alias listOfSensors: list

    fullScreen: true
    dialogTitle.text: setWarnings ? "Активируйте и настройте предупреждения по желаемым показателям"
                                  : "Выберите какие данные получать с ECU"
    headerIcon: setWarnings ? "qrc:/VELMO/images/icons/settings/alert_white.svg"
                            : "qrc:/VELMO/images/icons/settings/ecu_white.svg"
    applyButtonRight.visible: dash !== null && dash.hasChanges

    function loadModel() {
        generation++
        rows.clear()
        if (!dash || !kernel)
            return
        const ids = dash.getActiveSensorsList()
        const protocol = dash.commonSettings.currEcuProtocol
        const on = []
        const off = []
        for (let i = 0; i < ids.length; ++i) {
            const s = kernel.getSensor(ids[i])
            if (!s)
                continue
            let enabled
            if (setWarnings && s.isWarningPermit)
                enabled = s.isWarningEnable
            else if (setEcu && s.ecuProtocolsSupport.indexOf(protocol) >= 0)
                enabled = s.inputDataSource === VelmoEnums.InputSourceEcu
            else
                continue
            const row = { title: s.sensorName, idd: s.sensorID, imgSrc: s.icon, isEnabled: enabled }
            if (enabled)
                on.push(row)
            else
                off.push(row)
        }
        const sorted = on.concat(off)
        for (let j = 0; j < sorted.length; ++j)
            rows.append(sorted[j])
    }

    // Entry i of list name under group of the board description, "" past its end.
    function describe(group, name, i) {
        const g = velmoDescription ? velmoDescription[group] : undefined
        const list = g ? g[name] : undefined
        return (list && i >= 0 && i < list.length) ? String(list[i]) : ""
    }

    // Where a sensor's data comes from.
    function sourceText(s) {
        if (!s)
            return ""
        if (s.sensorID === VelmoEnums.BatteryVolts_index)
            return "Встроенный"
        const i = s.inputSourceIndex
        switch (s.inputDataSource) {
        case VelmoEnums.InputSourceAnalog:
        case VelmoEnums.InputSourceCustomAnalog:
            return "Аналоговый " + describe("analogInputs", "description", i) + ", пин "
                    + describe("analogInputs", "pin", i)
        case VelmoEnums.InputSourceFrequency:
            return describe("freqInputs", "description", i) + ", пин " + describe("freqInputs", "pin", i)
        case VelmoEnums.InputSourceDigital_IO:
            return s.dataSourceName + " #" + (i + 1)
        default:
            return s.dataSourceName
        }
    }

    // The warning level of a row's sensor.
    function levelText(s) {
        if (!s)
            return ""
        if (s.sensorID === VelmoEnums.OilPressure_index)
            return "По таблице"
        const value = v => s.isFloat ? (v / 100).toFixed(2) : String(v)
        return s.isWarningIfMore ? "> " + value(s.warningValueMax) + s.units
                                 : "< " + value(s.warningValueMin) + s.units
    }

    // The warning dialog of a sensor, as a child of this page.
    function openWarning(id) {
        const props = { dash: dash, kernel: kernel }
        if (id === VelmoEnums.EngineRpm_index)
            return ScreenOpener.open("RpmWarningDialog", setWarningsListDialog, props)
        if (id === VelmoEnums.OilPressure_index)
            return ScreenOpener.open("OilPressureWarningDialog", setWarningsListDialog, props)
        props.currIndex = id
        return ScreenOpener.open("WarningDialog", setWarningsListDialog, props)
    }

    Component.onCompleted: loadModel()

    Connections {
        target: setWarningsListDialog.kernel
        function onNewConfigDownloadedFromVelmo() { setWarningsListDialog.loadModel() }
    }
    Connections {
        target: setWarningsListDialog.applyButtonRight
        function onClicked() { setWarningsListDialog.kernel.applyNewVelmoSettings() }
    }

    ListModel { id: rows }

    Rectangle {
        parent: setWarningsListDialog.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        ListView {
            id: list
            anchors.fill: parent
            clip: true
            model: rows
            cacheBuffer: 20 * AppStyle.basicRowHeight

            delegate: Item {
                id: thisRow

                required property int index
                required property string title
                required property int idd
                required property string imgSrc
                required property bool isEnabled

                readonly property TheSensorConfig sensor: setWarningsListDialog.kernel.getSensor(idd)
                // The two settings a switch edits, stored at once.
                readonly property SettingField warningField: SettingField {
                    target: thisRow.sensor
                    property: "isWarningEnable"
                }
                readonly property SettingField sourceField: SettingField {
                    target: thisRow.sensor
                    property: "inputDataSource"
                }
                readonly property string subTitleText: setWarningsListDialog.sourceText(sensor)
                readonly property bool active: sensor !== null && sensor.enable
                readonly property alias enablChkBox: enableSwitch
                readonly property alias lBtn: rowButton
                readonly property alias wrnLvl: levelLabel
                readonly property alias red1: redDot
                readonly property alias quickWarning: quickPanel
                readonly property alias listRightIcon: chevron
                readonly property alias itemTitle: singleTitle
                readonly property alias sensorTitle: titleLabel
                readonly property alias subTitle: subLabel

                width: list.width
                height: AppStyle.basicRowHeight
                clip: true

                function switchToggled() {
                    const s = sensor
                    if (!s)
                        return
                    if (setWarningsListDialog.setWarnings) {
                        if (!enableSwitch.checked)
                            panelHide.start()
                        chevronAnimate(enableSwitch.checked)
                        warningField.edit(enableSwitch.checked)
                    } else if (!enableSwitch.checked) {
                        sourceField.edit(VelmoEnums.InputSourceNo)
                    } else if (Number(sourceField.value) === VelmoEnums.InputSourceNo) {
                        sourceField.edit(VelmoEnums.InputSourceEcu)
                    } else {
                        askReassign(s)
                    }
                }

                // The sensor reads another source already: take it over only when asked.
                function askReassign(s) {
                    const gen = setWarningsListDialog.generation
                    const page = setWarningsListDialog
                    const row = thisRow
                    const number = s.inputDataSource === VelmoEnums.InputSourceAnalog
                                 ? " #" + (s.inputSourceIndex + 1) : ""
                    App.window.createDialog({
                        dialogTitle: s.sensorName,
                        isCancelBtnVisible: true,
                        dialogText: "Данный показатель уже подключен используя\n" + s.dataSourceName + number
                                    + "\n\nХотите переназначить?"
                    }, {
                        accepted: function() {
                            if (gen !== page.generation)
                                return
                            row.sourceField.edit(VelmoEnums.InputSourceEcu)
                        },
                        canceled: function() {
                            if (gen === page.generation)
                                row.enablChkBox.checked = false
                        }
                    })
                }

                function chevronAnimate(on) {
                    if (on) {
                        chevronHide.stop()
                        chevronShow.start()
                        panelShow.start()
                    } else {
                        panelShow.stop()
                        chevronShow.stop()
                        chevronHide.start()
                    }
                }

                Component.onCompleted: {
                    if (setWarningsListDialog.setWarnings)
                        chevronAnimate(isEnabled)
                }

                Rectangle {
                    id: rowButton
                    anchors.fill: parent
                    color: rowArea.pressed ? "white" : "#F4F5F7"
                    border.width: 1
                    border.color: "lightGray"

                    signal clicked()

                    onClicked: {
                        if (setWarningsListDialog.setWarnings && enableSwitch.checked)
                            setWarningsListDialog.openWarning(thisRow.idd)
                    }

                    MouseArea {
                        id: rowArea
                        anchors.fill: parent
                        onClicked: rowButton.clicked()
                    }
                }

                ListIconWrapper {
                    id: icon
                    icon_src: thisRow.imgSrc
                }

                BasicLabel {
                    id: singleTitle
                    anchors.left: icon.right
                    anchors.leftMargin: height / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.72 * thisRow.width
                    height: thisRow.height / 2
                    visible: !thisRow.active
                    color: "#1a1a1a"
                    text: thisRow.title
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    clip: true
                }
                BasicLabel {
                    id: titleLabel
                    anchors.left: icon.right
                    anchors.leftMargin: height / 2
                    y: 0.1 * height
                    width: 0.72 * thisRow.width
                    height: thisRow.height / 2 / 1.1
                    visible: thisRow.active
                    color: "#1a1a1a"
                    font.pixelSize: AppStyle.basicFontSize
                    text: thisRow.title
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    clip: true
                }
                BasicLabel {
                    id: subLabel
                    anchors.left: icon.right
                    anchors.leftMargin: height / 2
                    y: thisRow.height / 2
                    width: 0.72 * thisRow.width
                    height: thisRow.height / 2 / 1.1
                    visible: thisRow.active
                    color: "gray"
                    font.pixelSize: Math.max(1, Math.floor(0.7 * AppStyle.basicFontSize))
                    text: thisRow.subTitleText
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    clip: true
                }

                Item {
                    id: quickPanel
                    x: 0.57 * setWarningsListDialog.width
                    width: Math.max(0, enableSwitch.x - x)
                    height: thisRow.height
                    anchors.top: parent.top
                    anchors.topMargin: -height
                    visible: setWarningsListDialog.setWarnings

                    BasicLabel {
                        id: levelLabel
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: quickPanel.width / 2.3
                        horizontalAlignment: Text.AlignLeft
                        textFormat: Text.PlainText
                        text: setWarningsListDialog.levelText(thisRow.sensor)
                    }
                    Rectangle {
                        id: redDot
                        width: 0.3 * thisRow.height
                        height: width
                        radius: width / 2
                        anchors.right: levelLabel.left
                        anchors.rightMargin: 0.3 * thisRow.height
                        anchors.verticalCenter: parent.verticalCenter
                        color: "red"
                        opacity: 0.5
                        visible: thisRow.sensor !== null && thisRow.sensor.isUseShiftLight
                    }

                    NumberAnimation {
                        id: panelShow
                        target: quickPanel
                        property: "anchors.topMargin"
                        to: 0
                        duration: 800
                        easing.type: Easing.OutElastic
                    }
                    NumberAnimation {
                        id: panelHide
                        target: quickPanel
                        property: "anchors.topMargin"
                        to: -quickPanel.height
                        duration: 800
                        easing.type: Easing.InElastic
                    }
                }

                CheckBoxLumo {
                    id: enableSwitch
                    width: 2 * height
                    anchors.right: parent.right
                    anchors.rightMargin: thisRow.height
                    anchors.verticalCenter: parent.verticalCenter
                    checked: thisRow.isEnabled
                    onToggled: thisRow.switchToggled()
                }

                Image {
                    id: chevron
                    source: "qrc:/VELMO/images/icons/settings/listItemRight.svg"
                    height: 0.3 * thisRow.height
                    sourceSize.height: Math.max(1, Math.floor(height))
                    fillMode: Image.PreserveAspectFit
                    anchors.right: parent.right
                    anchors.rightMargin: thisRow.height / 2
                    anchors.verticalCenter: parent.verticalCenter
                    visible: setWarningsListDialog.setWarnings

                    NumberAnimation {
                        id: chevronShow
                        target: chevron
                        property: "scale"
                        from: 0
                        to: 1
                        duration: 800
                        easing.type: Easing.OutElastic
                    }
                    NumberAnimation {
                        id: chevronHide
                        target: chevron
                        property: "scale"
                        from: 1
                        to: 0
                        duration: 800
                        easing.type: Easing.InElastic
                    }
                }
            }
        }
    }
}
