pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The card reaches the window, its kernel and its helpers through App.

// The dash's two trip odometers: their readings (the dash's total distance
// less the reference stored at the last reset), a reset of each, and the
// switch of the trip line of the current screen mode.
BasicDialog {
    id: tripConfigDialog
    objectName: "TripConfigDialog"

    required property VelmoSettings dash
    required property VelmoKernel kernel

    // The dash was seen online and not offline since.
    property bool isOnline: false
    property bool isNeedToResetA: false
    property bool isNeedToResetB: false
    // The last total received, in 0.1 km; 0 stands for no value.
    property int trip: 0

    readonly property ThePreferenceTransport common: dash.commonSettings
    readonly property bool _hasReading: trip !== 0 && isOnline
    // Index of the current mode's configuration byte in the skin's row; the
    // row ends with entry 23, so the modes above 10 have none.
    readonly property int _configIndex: VelmoEnums.Mode_0_Config + kernel.curSkinMode
    readonly property bool _hasConfigByte: _configIndex <= VelmoEnums.Reserved

    readonly property alias isShowTripCheckBox: tripCheckBox
    readonly property alias tripAValueLabel: tripAValue
    readonly property alias tripBValueLabel: tripBValue
    readonly property alias tripAButton: tripAReset
    readonly property alias tripBButton: tripBReset
    readonly property alias busyIndicator: busy

    showDialogButtons: false
    showWithAnimation: false
    isModal: true
    backgroundItemWidth: 500 * AppStyle.pixelScale
    backgroundItemHeight: 380 * AppStyle.pixelScale
    backgroundItem.radius: 10 * AppStyle.pixelScale
    dialogTitle.text: ""

    // A reading: (total − reference) / 10 with one decimal, in km.
    function readingText(reference) {
        if (!_hasReading)
            return "------"
        return ((trip - Number(reference)) / 10).toFixed(1) + " км"
    }

    function statusChanged() {
        if (!isOnline && kernel.velmoStatus === 1) {
            isOnline = true
            App.window.timerGetTrips.interval = 1500
            App.window.timerGetTrips.start()
        } else if (kernel.velmoStatus === 0) {
            isOnline = false
        }
    }

    function tripRecieved(newTrip) {
        if (isNeedToResetA || isNeedToResetB) {
            // The reading becomes the reset counter's reference; the reset
            // is sent even when the reference was that already.
            var reference = isNeedToResetA ? tripAField : tripBField
            if (!reference.edit(newTrip))
                reference.touch()
            isNeedToResetA = false
            isNeedToResetB = false
            kernel.applyNewVelmoSettings()
        }
        trip = newTrip
        console.log("newTrip: " + newTrip)
    }

    function _skinRow() {
        var skins = common.skinsSettings
        return skins ? skins[kernel.curSkinNum] : undefined
    }

    function updateTripSettings() {
        var row = _skinRow()
        tripCheckBox.enabled = false
        tripCheckBox.checked = _hasConfigByte && row !== undefined
                               && (Number(row[_configIndex]) >> VelmoEnums.ModeConfig_IsTripOn & 1) === 1
        tripCheckBox.enabled = true
    }

    function _reset(isA) {
        trip = 0
        isNeedToResetA = isA
        isNeedToResetB = !isA
        kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetTrip, 0)
    }

    function _close() {
        destroyBasicDialog()
    }

    Component.onCompleted: {
        kernel.velmoStatusChangedSignal.connect(statusChanged)
        kernel.tripValueRecieved.connect(tripRecieved)
        kernel.newConfigDownloadedFromVelmo.connect(updateTripSettings)
        App.window.applicationSuspended.connect(_close)
        App.window.applicationHidden.connect(_close)
        updateTripSettings()
        if (kernel.velmoStatus === 1) {
            isOnline = true
            App.window.timerGetTrips.interval = 1000
            App.window.timerGetTrips.start()
        }
    }
    Component.onDestruction: {
        kernel.velmoStatusChangedSignal.disconnect(statusChanged)
        kernel.tripValueRecieved.disconnect(tripRecieved)
        kernel.newConfigDownloadedFromVelmo.disconnect(updateTripSettings)
        App.window.applicationSuspended.disconnect(_close)
        App.window.applicationHidden.disconnect(_close)
    }

    SettingField { id: tripAField; target: tripConfigDialog.common; property: "tripA" }
    SettingField { id: tripBField; target: tripConfigDialog.common; property: "tripB" }

    Item {
        id: card
        parent: tripConfigDialog.backgroundItem
        anchors.fill: parent

        BusyIndicator {
            id: busy
            anchors.centerIn: parent
            running: !tripConfigDialog._hasReading
            visible: running
        }

        CheckBoxLumo {
            id: tripCheckBox
            text: "показывать одометр"
            anchors.horizontalCenter: parent.horizontalCenter
            y: height
            // Modes above 10 have no configuration byte.
            visible: tripConfigDialog._hasConfigByte
            enabled: false
            onCheckedChanged: {
                if (!enabled || !tripConfigDialog._hasConfigByte)
                    return
                var row = tripConfigDialog._skinRow()
                if (row === undefined)
                    return
                var bit = 1 << VelmoEnums.ModeConfig_IsTripOn
                var value = Number(row[tripConfigDialog._configIndex])
                value = checked ? (value | bit) : (value & ~bit)
                tripConfigDialog.kernel.saveNewSkinSettings(tripConfigDialog._configIndex, value)
                console.log("skinsSettings: " + tripConfigDialog._skinRow())
            }
        }

        Item {
            id: blockA
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: parent.width / 2
            height: parent.height - 1.5 * tripCheckBox.height

            Column {
                id: columnA
                anchors.fill: parent
                spacing: (blockA.height - tripALabel.contentHeight - tripAValue.contentHeight - tripAReset.height) / 4
                topPadding: spacing

                BasicLabel {
                    id: tripALabel
                    text: "Одометр А"
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                BasicLabel {
                    id: tripAValue
                    text: tripConfigDialog.readingText(tripConfigDialog.common.tripA)
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                BasicButton {
                    id: tripAReset
                    text: "Сбросить"
                    anchors.horizontalCenter: parent.horizontalCenter
                    enabled: tripConfigDialog._hasReading
                    onClicked: tripConfigDialog._reset(true)
                }
            }
        }

        Item {
            id: blockB
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: parent.width / 2
            height: blockA.height

            Column {
                anchors.fill: parent
                spacing: columnA.spacing
                topPadding: columnA.spacing

                BasicLabel {
                    text: "Одометр B"
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                BasicLabel {
                    id: tripBValue
                    text: tripConfigDialog.readingText(tripConfigDialog.common.tripB)
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                BasicButton {
                    id: tripBReset
                    text: "Сбросить"
                    anchors.horizontalCenter: parent.horizontalCenter
                    enabled: tripConfigDialog._hasReading
                    onClicked: tripConfigDialog._reset(false)
                }
            }
        }
    }
}
