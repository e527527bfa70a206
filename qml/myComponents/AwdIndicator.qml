pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The indicator takes its scale (scaleX) from the face that shows it, which
// passes its own.

// A top view of the drivetrain: wheels, half-shafts, propeller shafts and
// the three differentials. Driven parts are green, the others dark grey; a
// differential whose lock lamp is assigned to an input is drawn larger with
// a light ring, a locked one is filled orange.
Item {
    id: awdIcon
    // The scale of the face that shows it (the face passes its own).
    property real scaleX: AppStyle.pixelScale

    width: parent ? 0.9 * parent.width : 0
    height: 1.2 * width

    property int wheelWidth: width / 5
    property int wheelHeight: height / 3
    property int driveWidth: wheelHeight / 5
    property bool fL_Wheel: false
    property bool fR_Wheel: false
    property bool rL_Wheel: true
    property bool rR_Wheel: true
    // In use: the differential's lock lamp is assigned to an input (updateConfig()).
    property bool fDiff: false
    property bool cDiff: false
    property bool rDiff: false
    property bool fDiff_active: false
    property bool cDiff_active: false
    property bool rDiff_active: false
    property string onColor: "#67B43F"
    property string offColor: "#3B3C41"
    property string activeColor: "#EF7F1A"

    readonly property bool _front: fL_Wheel || fR_Wheel
    readonly property bool _rear: rL_Wheel || rR_Wheel

    // Marks the differentials whose lock lamp is assigned to an input of the
    // dash or of the logic-input module. The low seven bits of an entry hold
    // the lamp, so an inverted module input (bit 7) counts as well. A hidden
    // indicator marks none.
    function updateConfig() {
        fDiff = false
        cDiff = false
        rDiff = false
        if (!visible)
            return
        const common = DevSettings.dash ? DevSettings.dash.commonSettings : null
        if (!common)
            return
        const lists = [common.inputPortAssigment, common.input16ChannelModuleSettings]
        for (let i = 0; i < lists.length; ++i) {
            const entries = lists[i]
            for (let j = 0; j < entries.length; ++j) {
                const lamp = Number(entries[j]) & 0x7F
                if (lamp === VelmoEnums.Lamp_FrontDiffOn)
                    fDiff = true
                else if (lamp === VelmoEnums.Lamp_MiddleDiffOn)
                    cDiff = true
                else if (lamp === VelmoEnums.Lamp_RearDiffOn)
                    rDiff = true
            }
        }
    }

    Component.onCompleted: App.kernel.configChangedSignal.connect(awdIcon.updateConfig)
    Component.onDestruction: App.kernel.configChangedSignal.disconnect(awdIcon.updateConfig)

    Rectangle {
        objectName: "frontLeftWheel"
        x: 0
        y: 0
        width: awdIcon.wheelWidth
        height: awdIcon.wheelHeight
        radius: 0.2 * awdIcon.wheelWidth
        color: awdIcon.fL_Wheel ? awdIcon.onColor : awdIcon.offColor
    }
    Rectangle {
        objectName: "frontRightWheel"
        x: awdIcon.width - awdIcon.wheelWidth
        y: 0
        width: awdIcon.wheelWidth
        height: awdIcon.wheelHeight
        radius: 0.2 * awdIcon.wheelWidth
        color: awdIcon.fR_Wheel ? awdIcon.onColor : awdIcon.offColor
    }
    Rectangle {
        objectName: "rearLeftWheel"
        x: 0
        y: awdIcon.height - awdIcon.wheelHeight
        width: awdIcon.wheelWidth
        height: awdIcon.wheelHeight
        radius: 0.2 * awdIcon.wheelWidth
        color: awdIcon.rL_Wheel ? awdIcon.onColor : awdIcon.offColor
    }
    Rectangle {
        objectName: "rearRightWheel"
        x: awdIcon.width - awdIcon.wheelWidth
        y: awdIcon.height - awdIcon.wheelHeight
        width: awdIcon.wheelWidth
        height: awdIcon.wheelHeight
        radius: 0.2 * awdIcon.wheelWidth
        color: awdIcon.rR_Wheel ? awdIcon.onColor : awdIcon.offColor
    }

    Rectangle {
        x: awdIcon.wheelWidth
        y: awdIcon.wheelHeight / 2 - awdIcon.driveWidth / 2
        width: (awdIcon.width - 2 * awdIcon.wheelWidth) / 2
        height: awdIcon.driveWidth
        color: awdIcon.fL_Wheel ? awdIcon.onColor : awdIcon.offColor
    }
    Rectangle {
        x: awdIcon.width / 2
        y: awdIcon.wheelHeight / 2 - awdIcon.driveWidth / 2
        width: (awdIcon.width - 2 * awdIcon.wheelWidth) / 2
        height: awdIcon.driveWidth
        color: awdIcon.fR_Wheel ? awdIcon.onColor : awdIcon.offColor
    }
    Rectangle {
        x: awdIcon.wheelWidth
        y: awdIcon.height - awdIcon.wheelHeight / 2 - awdIcon.driveWidth / 2
        width: (awdIcon.width - 2 * awdIcon.wheelWidth) / 2
        height: awdIcon.driveWidth
        color: awdIcon.rL_Wheel ? awdIcon.onColor : awdIcon.offColor
    }
    Rectangle {
        x: awdIcon.width / 2
        y: awdIcon.height - awdIcon.wheelHeight / 2 - awdIcon.driveWidth / 2
        width: (awdIcon.width - 2 * awdIcon.wheelWidth) / 2
        height: awdIcon.driveWidth
        color: awdIcon.rR_Wheel ? awdIcon.onColor : awdIcon.offColor
    }
    Rectangle {
        objectName: "frontPropShaft"
        x: awdIcon.width / 2 - awdIcon.driveWidth / 2
        y: awdIcon.wheelHeight / 2
        width: awdIcon.driveWidth
        height: (awdIcon.height - awdIcon.wheelHeight) / 2
        color: awdIcon._front ? awdIcon.onColor : awdIcon.offColor
    }
    Rectangle {
        objectName: "rearPropShaft"
        x: awdIcon.width / 2 - awdIcon.driveWidth / 2
        y: awdIcon.wheelHeight / 2 + (awdIcon.height - awdIcon.wheelHeight) / 2
        width: awdIcon.driveWidth
        height: (awdIcon.height - awdIcon.wheelHeight) / 2
        color: awdIcon._rear ? awdIcon.onColor : awdIcon.offColor
    }

    Rectangle {
        objectName: "frontDiff"
        property bool isOn: awdIcon._front
        property bool isUse: awdIcon.fDiff
        property bool isActive: awdIcon.fDiff_active
        // Grows by 30 % about its own centre while in use.
        readonly property real s: isUse ? 1.3 * awdIcon.wheelWidth : awdIcon.wheelWidth
        x: awdIcon.width / 2 - s / 2
        y: awdIcon.wheelHeight / 2 - s / 2
        width: s
        height: s
        radius: s / 2
        color: isActive ? awdIcon.activeColor : (isOn ? awdIcon.onColor : awdIcon.offColor)
        border.color: (isUse || isActive) ? "#c6c6c6" : "transparent"
        border.width: 3 * awdIcon.scaleX
    }
    Rectangle {
        objectName: "centreDiff"
        property bool isOn: awdIcon._front && awdIcon._rear
        property bool isUse: awdIcon.cDiff
        property bool isActive: awdIcon.cDiff_active
        // Grows by 30 % about its own centre while in use.
        readonly property real s: isUse ? 1.3 * awdIcon.wheelWidth : awdIcon.wheelWidth
        x: awdIcon.width / 2 - s / 2
        y: awdIcon.height / 2 - s / 2
        width: s
        height: s
        radius: 0.2 * s
        color: isActive ? awdIcon.activeColor : (isOn ? awdIcon.onColor : awdIcon.offColor)
        border.color: (isUse || isActive) ? "#c6c6c6" : "transparent"
        border.width: 3 * awdIcon.scaleX
    }
    Rectangle {
        objectName: "rearDiff"
        property bool isOn: awdIcon._rear
        property bool isUse: awdIcon.rDiff
        property bool isActive: awdIcon.rDiff_active
        // Grows by 30 % about its own centre while in use.
        readonly property real s: isUse ? 1.3 * awdIcon.wheelWidth : awdIcon.wheelWidth
        x: awdIcon.width / 2 - s / 2
        y: awdIcon.height - awdIcon.wheelHeight / 2 - s / 2
        width: s
        height: s
        radius: s / 2
        color: isActive ? awdIcon.activeColor : (isOn ? awdIcon.onColor : awdIcon.offColor)
        border.color: (isUse || isActive) ? "#c6c6c6" : "transparent"
        border.width: 3 * awdIcon.scaleX
    }
}
