import QtQuick
import QtTest
import VELMO

// One of each control in the window's dark theme. With controlsShotPath set
// (tools/controls-screenshot.sh) it saves pictures of the window.
Item {
    id: testWindow
    width: 1280
    height: 800

    // What the main window gives the controls.
    property real scaleX: AppStyle.pixelScale
    property bool isMobile: false
    property var lastDialog: null
    property int dialogCount: 0

    FontLoader {
        id: cFontLoaderMediumItalic
        source: "qrc:/VELMO/fonts/display_medium_italic.ttf"
    }

    Component {
        id: fakeDialogComponent
        FakeMessageDialog {}
    }

    function createDialog(props, handlers) {
        var dialog = fakeDialogComponent.createObject(testWindow, props || {})
        if (typeof handlers === "function") {
            dialog.accepted.connect(function() { handlers(dialog) })
        } else if (handlers) {
            if (handlers.accepted)
                dialog.accepted.connect(function() { handlers.accepted(dialog) })
            if (handlers.canceled)
                dialog.canceled.connect(function() { handlers.canceled(dialog) })
        }
        lastDialog = dialog
        dialogCount++
        return dialog
    }

    readonly property string displayFontFamily: cFontLoaderMediumItalic.name

    // The controls reach this stand-in of the window through App.
    Component.onCompleted: {
        App.window = testWindow
        AppStyle.appWindowWidth = width
    }

    Rectangle {
        anchors.fill: parent
        color: "#1A1A1A"
    }

    BasicLabel {
        x: 40
        y: 10
        height: 50
        color: "white"
        font.pixelSize: AppStyle.basicTitleSize
        text: "Элементы управления"
    }

    Rectangle {
        id: card
        x: 20
        y: 70
        width: 820
        height: 710
        color: "#F4F5F7"
        radius: 6

        MyGroup {
            x: 30
            y: 40
            width: 760
            height: 120
            title: "Кнопки и подписи"

            MyRow {
                width: parent.width
                height: parent.height
                leftPadding: 10
                rightPadding: 10
                BasicButton { text: "Применить" }
                BasicButton { text: "Отмена"; color: "#975a5a" }
                BasicButton { text: "Экспорт"; icon.source: "qrc:/VELMO/images/icons/arrow_down.svg" }
                BasicButton { text: "Нет"; enabled: false }
            }
        }

        MyColumn {
            x: 30
            y: 190
            width: 360
            height: 500
            BasicLabel { text: "Выбор канала" }
            MyComboBox {
                id: combo
                enabled: true
                model: ListModel {
                    ListElement { text: "Аналоговый вход 1" }
                    ListElement { text: "Аналоговый вход 2" }
                    ListElement { text: "Занят другим датчиком"; disabled: true }
                    ListElement { text: "Цифровой вход 1" }
                }
            }
            MyComboBox {
                enabled: true
                focusHighlight: true
                comboColor: "white"
                textColor: "#333"
                model: ListModel { ListElement { text: "Нужен выбор" } }
            }
            MySpinBox { enabled: true; value: 3000; units: "об/мин" }
            MySpinBox { enabled: true; pseudoFloat: true; precision: 100; minimumValue: 0; value: 1234; units: "бар" }
            MySpinBox { enabled: false; value: 1500 }
            MySlider {
                width: 340
                text: "Ток отключения"
                minimumValue: 100
                maximumValue: 30000
                stepSize: 100
                pseudoFloat: true
                units: " A"
                value: 12500
            }
        }

        MyColumn {
            x: 420
            y: 190
            width: 380
            height: 500
            MyTextField { width: 360; text: "Velmo 7"; placeholderText: "Имя" }
            IntTextField { enabled: true; intValue: 120; width: 360 }
            HexTextField { enabled: true; intTo: 0x7FF; intValue: 0x7E8; width: 360 }
            FloatTextField { enabled: true; floatDec: 2; floatValue: 12.5; width: 360 }
            CheckBoxLumo { text: "Включено"; checked: true }
            CheckBoxLumo { text: "Выключено" }
            CheckBoxLumo { text: "Недоступно"; checked: true; enabled: false }
            Item {
                width: 360
                height: 50
                MyRadioButton { width: 170; height: 50; text: "DEC"; checked: true; font.pixelSize: AppStyle.basicFontSize }
                MyRadioButton { x: 180; width: 170; height: 50; text: "HEX"; font.pixelSize: AppStyle.basicFontSize }
            }
        }
    }

    Rectangle {
        x: 860
        y: 70
        width: 400
        height: 710
        color: "#222"
        border.color: "#555"
        radius: 6

        Column {
            x: 0
            y: 20
            width: parent.width
            spacing: 16

            Repeater {
                model: ["Первая строка", "Вторая строка", "Третья строка"]
                MyListViewRow {
                    width: 400
                    height: AppStyle.basicRowHeight
                    ListIconWrapper { icon_src: index === 0 ? "qrc:/VELMO/images/icons/arrow_down.svg" : "" }
                    BasicLabel {
                        x: 1.4 * AppStyle.basicRowHeight + 0.85 * AppStyle.basicRowHeight + 10
                        height: parent.height
                        text: modelData
                    }
                }
            }

            BasicLabel { x: 20; color: "white"; text: "Яркость" }
            SliderLightPWM { x: 20; width: 360; value: 60 }
        }
    }

    TestCase {
        name: "Gallery"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
        }

        function test_gallery() {
            compare(AppStyle.appWindowWidth, 1280)
            compare(combo.currentText, "Аналоговый вход 1")
            waitForRendering(testWindow)
            if (controlsShotPath !== "") {
                // Let the first-width slides and fades settle.
                tryVerify(function() { return combo.opacity === 1 }, 30000)
                waitForRendering(testWindow)
                grabImage(testWindow).save(controlsShotPath)
                combo.listPopup().open()
                tryCompare(combo.popup, "opened", true, 30000)
                waitForRendering(testWindow)
                grabImage(testWindow).save(controlsShotPath.replace(/\.png$/, "") + "_open.png")
                combo.popup.close()
            }
        }
    }
}
