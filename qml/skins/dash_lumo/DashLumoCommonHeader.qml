pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The lamp strip across the top of every dash face: a row of lamps on each
// side, the logo with the screen-mode settings icon beside it, and the column
// that three left lamps move into on the round face. Every lamp is drawn lit.
// It reaches the window, its kernel and its helpers through App.
Item {
    id: dashLumoHeader

    readonly property real scaleX: width / 1280
    readonly property bool _roundMode: App.previewMode === 1

    width: parent ? parent.width : 1280
    height: 40 * scaleX * 3
    // The top edge of the highest lamp, in the header's coordinates.
    readonly property real lampsTop: Math.min(leftRow.childrenRect.y, rightRow.childrenRect.y)

    component Lamp: Image {
        smooth: true
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.Linear } }
    }

    Row {
        id: leftRow
        objectName: "leftRow"
        x: 0
        width: parent.width / 2
        height: parent.height
        spacing: 20 * dashLumoHeader.scaleX
        leftPadding: 52 * dashLumoHeader.scaleX
        Lamp {
            id: povorotniki_l
            objectName: "povorotniki_l"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/skins/dash_lumo/main/povorotnik_l.svg"
            sourceSize.width: 56 * dashLumoHeader.scaleX
            sourceSize.height: 42 * dashLumoHeader.scaleX
        }
        Lamp {
            id: abs
            objectName: "abs"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/icons/abs.svg"
            sourceSize.width: 56 * dashLumoHeader.scaleX
        }
        Lamp {
            id: awderror
            objectName: "awderror"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/icons/4WD_error.svg"
            sourceSize.width: 65 * dashLumoHeader.scaleX
            opacity: dashLumoHeader._roundMode ? 0 : 1
        }
        Lamp {
            id: launch
            objectName: "launch"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/icons/rocket.svg"
            sourceSize.width: 40 * dashLumoHeader.scaleX
            opacity: dashLumoHeader._roundMode ? 0 : 1
        }
        Lamp {
            id: doors
            objectName: "doors"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/icons/doors.svg"
            sourceSize.width: 50 * dashLumoHeader.scaleX
            opacity: dashLumoHeader._roundMode ? 0 : 1
        }
        Lamp {
            id: brakes
            objectName: "brakes"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/icons/brakes.svg"
            sourceSize.width: 50 * dashLumoHeader.scaleX
        }
    }

    Lamp {
        id: settings_button
        objectName: "settings_button"
        source: "qrc:/VELMO/images/icons/settings_yellow.svg"
        sourceSize.width: 59 * dashLumoHeader.scaleX
        anchors.right: velmoLogo.left
        anchors.rightMargin: height / 2
        anchors.verticalCenter: parent.verticalCenter
        visible: !App.window.disabledModeMask.visible
        MouseArea {
            objectName: "settingsMouseArea"
            anchors.fill: parent
            onPressed: settings_button.opacity = 0.5
            onReleased: settings_button.opacity = 1
            onCanceled: settings_button.opacity = 1
            onClicked: App.window.modeMenuShow()
        }
    }

    Text {
        id: velmoLogo
        objectName: "velmoLogo"
        text: "VELMO"
        font.pixelSize: 11 * 3.3 * dashLumoHeader.scaleX
        font.family: App.window.displayFontFamily
        font.italic: true
        color: "#ffffff"
        smooth: true
        width: 0.8 * contentWidth
        horizontalAlignment: Text.AlignHCenter
        anchors.centerIn: parent
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.Linear } }
    }

    Row {
        id: rightRow
        objectName: "rightRow"
        x: width
        width: parent.width / 2
        height: parent.height
        spacing: 13 * dashLumoHeader.scaleX
        rightPadding: 52 * dashLumoHeader.scaleX
        layoutDirection: Qt.RightToLeft
        Lamp {
            id: povorotniki_p
            objectName: "povorotniki_p"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/skins/dash_lumo/main/povorotnik_p.svg"
            sourceSize.width: 56 * dashLumoHeader.scaleX
            sourceSize.height: 42 * dashLumoHeader.scaleX
        }
        Lamp {
            id: check
            objectName: "check"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/skins/dash_lumo/main/check_engine.svg"
            sourceSize.width: 119 * dashLumoHeader.scaleX
            sourceSize.height: 47 * dashLumoHeader.scaleX
        }
        Lamp {
            id: oilpress
            objectName: "oilpress"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/icons/oilPressure_red.svg"
            sourceSize.width: 75 * dashLumoHeader.scaleX
        }
        Lamp {
            id: fari_blizhniy
            objectName: "fari_blizhniy"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/skins/dash_lumo/main/fari_b.svg"
            sourceSize.width: 59 * dashLumoHeader.scaleX
            sourceSize.height: 41 * dashLumoHeader.scaleX
        }
        Lamp {
            id: fari_dalniy
            objectName: "fari_dalniy"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/skins/dash_lumo/main/fari_d.svg"
            sourceSize.width: 59 * dashLumoHeader.scaleX
            sourceSize.height: 41 * dashLumoHeader.scaleX
        }
        Lamp {
            id: nos
            objectName: "nos"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/VELMO/images/icons/NOS.svg"
            sourceSize.height: 41 * dashLumoHeader.scaleX
            // The picture is 249 × 111.
            width: height * 249 / 111
            height: 41 * dashLumoHeader.scaleX
        }
    }

    Lamp {
        id: awderrorRound
        objectName: "awderrorRound"
        x: 52 * dashLumoHeader.scaleX
        y: 115 * dashLumoHeader.scaleX
        source: "qrc:/VELMO/images/icons/4WD_error.svg"
        sourceSize.width: 65 * dashLumoHeader.scaleX
        opacity: dashLumoHeader._roundMode ? 1 : 0
    }
    Lamp {
        id: launchRound
        objectName: "launchRound"
        x: 58 * dashLumoHeader.scaleX
        y: 170 * dashLumoHeader.scaleX
        source: "qrc:/VELMO/images/icons/rocket.svg"
        sourceSize.width: 50 * dashLumoHeader.scaleX
        opacity: dashLumoHeader._roundMode ? 1 : 0
    }
    Lamp {
        id: doorsRound
        objectName: "doorsRound"
        x: 58 * dashLumoHeader.scaleX
        y: 250 * dashLumoHeader.scaleX
        source: "qrc:/VELMO/images/icons/doors.svg"
        sourceSize.width: 50 * dashLumoHeader.scaleX
        opacity: dashLumoHeader._roundMode ? 1 : 0
    }

    // The disabled-mode mask shows its own settings icon where this one stands.
    Component.onCompleted: {
        var s = parent ? parent.scale : 1
        var icon = App.window.disabledModeMask.settings_button
        if (icon) {
            icon.x = settings_button.x * s
            icon.y = settings_button.y * s
        }
    }
}
