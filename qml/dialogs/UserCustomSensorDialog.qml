pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The page reaches the window, its kernel and its helpers through App.

// The dash's own sensors: the first 20 custom sensor slots, each with a short
// name and the kind of quantity it shows. A slot with a name is a sensor the
// sources page lists. Every keystroke is stored at once.
BasicDialog {
    id: userCustomSensorDialog

    // What the page edits; the settings stack pushes it without properties.
    property VelmoSettings dash: DevSettings.dash
    property VelmoKernel kernel: null

    readonly property int slotsShown: 20
    readonly property int nameLength: 11

    readonly property alias customSensorsListModel: slotsModel
    readonly property alias sensorTypeModel: typesModel
    readonly property alias listOfCustomSensors: slotsList

    // A slot's name or kind was stored.
    signal customHasChangesSignal(int data)

    fullScreen: true
    dialogTitle.text: "добавить свои показатели и настроить их"
    headerIcon: "qrc:/VELMO/images/icons/settings/custom_white.svg"
    applyButtonRight.visible: dash ? dash.hasChanges : false

    // True while the lists are emptied and refilled: the rows' controls
    // follow the lists then, and store nothing.
    property bool _loading: false

    function loadModel() {
        _loading = true
        slotsModel.clear()
        typesModel.clear()
        var names = kernel ? kernel.analogGroupsNames : []
        for (var i = 0; i < names.length; ++i)
            typesModel.append({ text: names[i] })
        for (var n = 0; n < slotsShown; ++n)
            slotsModel.append({ slot: n })
        // The rows of the new lists are made now.
        slotsList.forceLayout()
        _loading = false
    }

    Connections {
        target: userCustomSensorDialog.applyButtonRight
        function onClicked() {
            if (userCustomSensorDialog.kernel)
                userCustomSensorDialog.kernel.applyNewVelmoSettings()
        }
    }

    Component.onCompleted: {
        if (!kernel)
            kernel = App.kernel
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.connect(loadModel)
        loadModel()
    }
    Component.onDestruction: {
        if (kernel)
            kernel.newConfigDownloadedFromVelmo.disconnect(loadModel)
    }

    ListModel { id: slotsModel }
    ListModel { id: typesModel }

    ListView {
        id: slotsList
        parent: userCustomSensorDialog.backgroundItem
        anchors.fill: parent
        clip: true
        model: slotsModel
        cacheBuffer: 20 * AppStyle.basicRowHeight
        boundsBehavior: Flickable.StopAtBounds

        delegate: Rectangle {
            id: listBtn
            required property int index

            readonly property int curIndex: index
            readonly property var thisRowSensor: {
                // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (customSensors).
                var list = userCustomSensorDialog.dash ? userCustomSensorDialog.dash.customSensors : [] // qmllint disable type
                return index >= 0 && index < list.length ? list[index] : null
            }
            property bool inited: false
            readonly property alias sensorNameField: nameField
            readonly property alias sensorTypeCombo: typeCombo
            readonly property real _s: AppStyle.pixelScale

            width: ListView.view ? ListView.view.width : 0
            height: AppStyle.basicRowHeight
            border.color: "lightGray"
            border.width: 1
            // Follows what the row shows, not what is stored.
            color: typeCombo.currentIndex > 0 || nameField.text.length > 0 ? "#F4F5F7" : "#ebeced"

            SettingField {
                id: nameSetting
                target: listBtn.thisRowSensor
                property: "customShortName"
            }
            SettingField {
                id: groupSetting
                target: listBtn.thisRowSensor
                property: "analogGroup"
            }

            function changeName() {
                if (!inited || !thisRowSensor || userCustomSensorDialog._loading)
                    return
                var wasFree = thisRowSensor.customShortName === ""
                var name = nameField.text.trim()
                if (thisRowSensor.customShortName !== name) {
                    nameSetting.edit(name)
                    // Taking a name sets the sensor up for its kind; giving
                    // the name up frees its source as well.
                    if (wasFree || name === "")
                        thisRowSensor.setupCustomSens()
                    userCustomSensorDialog.customHasChangesSignal(curIndex)
                }
                if (thisRowSensor.customShortName === "") {
                    typeCombo.enabled = false
                    typeCombo.currentIndex = 0
                } else {
                    typeCombo.enabled = true
                }
            }

            function changeGroup(groupIndex) {
                if (!inited || !typeCombo.enabled || !thisRowSensor || groupIndex < 0
                        || userCustomSensorDialog._loading)
                    return
                if (Number(thisRowSensor.analogGroup) === groupIndex)
                    return
                groupSetting.edit(groupIndex)
                thisRowSensor.setupCustomSens()
                userCustomSensorDialog.customHasChangesSignal(curIndex)
            }

            Component.onCompleted: {
                if (thisRowSensor) {
                    var named = thisRowSensor.customShortName !== ""
                    typeCombo.currentIndex = named ? Number(thisRowSensor.analogGroup) : 0
                    nameField.text = thisRowSensor.customShortName
                    typeCombo.enabled = named
                }
                inited = true
            }

            Text {
                id: rowNumber
                x: height / 2
                anchors.verticalCenter: parent.verticalCenter
                height: AppStyle.basicRowHeight / 2
                width: 3 * height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: "gray"
                font.pixelSize: Math.max(1, height / 2)
                text: listBtn.curIndex + 1
            }

            Row {
                id: editing
                readonly property real spanWidth: listBtn.width - rowNumber.x - rowNumber.width
                anchors.right: parent.right
                anchors.rightMargin: 30 * listBtn._s
                anchors.verticalCenter: parent.verticalCenter
                spacing: 30 * listBtn._s

                MyTextField {
                    id: nameField
                    anchors.verticalCenter: parent.verticalCenter
                    width: editing.spanWidth / 4
                    height: typeCombo.height
                    placeholderText: "название"
                    maximumLength: userCustomSensorDialog.nameLength
                    onTextChanged: listBtn.changeName()
                    onAccepted: listBtn.changeName()
                }
                BasicLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Тип: "
                }
                MyComboBox {
                    id: typeCombo
                    anchors.verticalCenter: parent.verticalCenter
                    width: editing.spanWidth / 3
                    height: AppStyle.textInputHeight
                    model: typesModel
                    onCurrentIndexChanged: listBtn.changeGroup(currentIndex)
                }
            }
        }
    }
}
