import QtQuick
import VELMO

// Base of the settings pages (fullScreen: header bar over a light content
// area) and of the card overlays (a card on a dark veil). It owns every way
// of ending a dialog and the busy veil with its spinner and progress bar.
// A dialog inside the settings stack (App.settingsStack) that was not made
// modal is a page: ending it pops it off the stack (or destroys the stack at
// depth 1).
Item {
    id: basicDialog

    property bool showDialogButtons: false
    property bool fullScreen: false
    property bool isModal: false
    property int workingWidth: _mobile ? 0.99 * _windowValue("dialogsWidth", width) : 0.9 * width
    property int workingHeight: _mobile ? 0.99 * _windowValue("dialogsHeight", height) : 0.9 * height
    property bool showWithAnimation: false
    property bool destroyOnCancel: true
    property bool centerButtons: true
    property string extraButton: ""
    property bool destroyOnOverlayClick: true
    property bool isLoading: false
    property string messageText: ""
    property int loadingProgressValue: 0
    property int backgroundItemWidth: 0
    property int backgroundItemHeight: 0
    property bool confirmBeforeDestroy: false
    property bool customBackButtonFunction: false
    property string headerIcon: ""

    property alias header: headerRect
    property alias extraButtonRight: headerRect.extraButton
    property alias applyButtonRight: headerRect.applyButton
    property alias backgroundItem: grayBack
    property alias dialogTitle: titleText
    property alias headerTitle: headerRect.title
    property alias dialogText: bodyText
    property alias cancelButton: cancelBtn
    property alias saveButton: saveBtn
    property alias cornerCloseIcon: cornerClose
    property alias scaleAnimationOnShow: scaleAnimationOnShow
    property alias opacityAndShow: opacityAndShow
    property alias opacityAndDestroy: opacityAndDestroy
    property alias opacityAndStackBack: opacityAndStackBack
    property alias overlay: overlay
    property alias loadingView: loadingView
    property alias functionCounter: headerRect.functionCounter

    signal progressMove(int progress)
    signal onAccepted()
    signal onCanceled()

    readonly property real _s: AppStyle.pixelScale
    readonly property bool _mobile: App.window !== null && App.window.isMobile === true
    readonly property bool _syncOn: App.window !== null && App.window.isSyncDialogOn === true
    readonly property bool _pdmOnScreen: App.window !== null && App.window.isPdmSettingsOnScreen === true
    readonly property real _menuHeight: (App.window !== null)
                                        ? App.window.mainMenu.height : height
    property bool _closing: false
    // Where the keyboard was when this dialog opened (null once that is gone).
    property Item _focusBefore: null

    function _windowValue(name, fallback) {
        if (name === "dialogsWidth" && App.window !== null)
            return App.window.dialogsWidth
        if (name === "dialogsHeight" && App.window !== null)
            return App.window.dialogsHeight
        return fallback
    }

    // The settings stack when this dialog lies inside it (a page, or a
    // dialog a page made as its child), else null.
    function _stack() {
        var stack = App.settingsStack
        for (var p = basicDialog.parent; p && stack; p = p.parent) {
            if (p === stack)
                return stack
        }
        return null
    }

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    opacity: 0
    focus: true

    // The card's size follows the window: a dialog may be created before the
    // window has its final size.
    function updateBackgroundItemSize() {
        grayBack.width = Qt.binding(function() {
            return (backgroundItemWidth !== 0 && backgroundItemWidth < workingWidth) ? backgroundItemWidth : workingWidth
        })
        grayBack.height = Qt.binding(function() {
            return (backgroundItemHeight !== 0 && backgroundItemHeight < workingHeight)
                    ? backgroundItemHeight : workingHeight
        })
    }

    // Ends an edit under way in one of the page's fields (a refused entry is
    // put back), before a panel of the page closes or the page itself.
    function endEdit() {
        basicDialog.forceActiveFocus()
    }

    function destroyBasicDialog() {
        if (isLoading && loadingProgressValue > 0)
            return
        if (_closing)
            return
        _closing = true
        // An edit under way ends first, while its field still takes it back.
        endEdit()
        basicDialog.enabled = false
        if (isModal) {
            _returnFocus()
            opacityAndDestroy.start()
        } else {
            opacityAndStackBack.start()
        }
    }

    // The keyboard goes back to where it was when this overlay opened (a
    // list's row, a field), when that is still shown and lies in the topmost
    // page or overlay still open; else to that page or overlay (drawn last),
    // so that Escape and Back reach it; else to the host.
    function _returnFocus() {
        var root = basicDialog
        while (root.parent)
            root = root.parent
        var next = _topmostOpen(root)
        var back = _focusBefore
        if (back && back.visible && back.enabled && !_within(back, basicDialog) && (!next || _within(back, next))) {
            back.forceActiveFocus()
            return
        }
        if (next)
            next.forceActiveFocus()
        else if (basicDialog.parent)
            basicDialog.parent.forceActiveFocus()
    }
    function _within(item, ancestor) {
        for (var it = item; it; it = it.parent) {
            if (it === ancestor)
                return true
        }
        return false
    }
    function _topmostOpen(item) {
        var kids = []
        for (var i = 0; i < item.children.length; ++i)
            kids.push({ item: item.children[i], at: i })
        kids.sort(function(a, b) { return a.item.z !== b.item.z ? a.item.z - b.item.z : a.at - b.at })
        for (var k = kids.length - 1; k >= 0; --k) {
            var c = kids[k].item
            if (!c.visible)
                continue
            var inner = _topmostOpen(c)
            if (inner)
                return inner
            if (c !== basicDialog && c._closing === false && c.enabled)
                return c
        }
        return null
    }

    // The back button's choice, also taken by Back and Escape.
    function _backAction() {
        if (confirmBeforeDestroy) {
            // A page that asks before it closes declares confirmFunction itself; the lint sees only this base type.
            if (typeof basicDialog.confirmFunction === "function") // qmllint disable type
                basicDialog.confirmFunction()
        } else if (customBackButtonFunction) {
            if (typeof basicDialog.customBackButtonAction === "function")
                basicDialog.customBackButtonAction()
        } else {
            destroyBasicDialog()
        }
    }

    onProgressMove: (progress) => {
        if (progress === 100) {
            isLoading = false
            loadingProgressValue = 0
            return
        }
        if (progress < 100 && progress !== 0 && !isLoading)
            isLoading = true
        if (progress > loadingProgressValue || progress === 0)
            loadingProgressValue = progress
    }

    // Back and Escape act on release; the press is taken too so that a
    // stack behind the page does not see it. While loading both travel on.
    // A release whose press closed something else (a question above) is not
    // a second Escape.
    property bool _backPressed: false
    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Back || event.key === Qt.Key_Escape) && !isLoading) {
            event.accepted = true
            _backPressed = true
        }
    }
    Keys.onReleased: (event) => {
        if (event.key !== Qt.Key_Back && event.key !== Qt.Key_Escape)
            return
        if (isLoading) {
            event.accepted = false
            return
        }
        event.accepted = true
        if (!_backPressed)
            return
        _backPressed = false
        if (destroyOnCancel)
            _backAction()
        else
            basicDialog.visible = false
    }

    Rectangle {
        id: overlay
        anchors.fill: parent
        color: "#000000"
        opacity: 0.95
        z: basicDialog.isLoading ? 2 : 0

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (!basicDialog.destroyOnOverlayClick || basicDialog.isLoading)
                    return
                if (basicDialog.destroyOnCancel)
                    basicDialog.destroyBasicDialog()
                else
                    basicDialog.visible = false
            }
        }

        BasicDialogLoading {
            id: loadingView
            anchors.fill: parent
            visible: basicDialog.isLoading
            progress: basicDialog.loadingProgressValue
        }
    }

    Rectangle {
        id: grayBack
        anchors.horizontalCenter: parent.horizontalCenter
        color: basicDialog.isLoading ? "transparent" : "#F4F5F7"
        opacity: 1

        MouseArea {
            anchors.fill: parent
        }

        Text {
            id: titleText
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font.family: basicDialog._fontFamily
            font.capitalization: Font.AllUppercase
            font.pixelSize: Math.max(1, AppStyle.basicTitleSize)
            visible: !basicDialog.fullScreen
        }

        Text {
            id: bodyText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: titleText.bottom
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: "black"
            font.family: basicDialog._fontFamily
            font.capitalization: Font.AllUppercase
            font.pixelSize: Math.max(1, AppStyle.basicFontSize)
        }

        BasicDialogButton {
            id: saveBtn
            text: "Сохранить"
            width: basicDialog.width / 5
            height: basicDialog.width / 22
            visible: basicDialog.showDialogButtons
            opacity: enabled ? 1 : 0.5
            anchors.bottom: parent.bottom
            face: "#2385b2"
            fontFamily: basicDialog._fontFamily
            onClicked: {
                if (basicDialog.destroyOnCancel)
                    basicDialog.destroyBasicDialog()
                else
                    basicDialog.visible = false
            }
        }

        BasicDialogButton {
            id: cancelBtn
            text: "Отмена"
            width: basicDialog.width / 5
            height: basicDialog.width / 22
            visible: basicDialog.showDialogButtons
            anchors.bottom: parent.bottom
            face: "#999"
            fontFamily: basicDialog._fontFamily
            onClicked: {
                basicDialog.onCanceled()
                if (basicDialog.destroyOnCancel)
                    basicDialog.destroyBasicDialog()
            }
        }

        NumberAnimation {
            id: scaleAnimationOnShow
            target: grayBack
            property: "scale"
            from: 0
            to: 1.0
            duration: 800
            easing.type: Easing.OutElastic
            running: basicDialog.showWithAnimation
        }
    }

    BasicDialogHeader {
        id: headerRect
        z: 1
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: basicDialog.width
        height: 70 * basicDialog._s
        visible: false
        s: basicDialog._s
        fontFamily: basicDialog._fontFamily
        icon: basicDialog.headerIcon
        extraIcon: basicDialog.extraButton
        activeFunctions: basicDialog._activeFunctions
        countShown: basicDialog._pdmOnScreen
        title.text: titleText.text
        onBackClicked: basicDialog._backAction()
    }

    Item {
        id: cornerClose
        z: 10
        width: 90 * basicDialog._s
        height: width
        x: basicDialog.width - 1.5 * width
        y: width / 2
        visible: !cancelBtn.visible && !basicDialog.fullScreen && !basicDialog.isLoading && !basicDialog._syncOn

        Rectangle {
            width: parent.width * 0.7
            height: width
            anchors.centerIn: parent
            color: "#efefef"
            border.width: 1
            border.color: "darkGray"
            radius: width * 0.05

            Image {
                anchors.centerIn: parent
                source: "qrc:/VELMO/images/icons/close.svg"
                sourceSize.width: Math.max(1, Math.floor(parent.width / 2.5))
                sourceSize.height: Math.max(1, Math.floor(parent.height / 2.5))
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: basicDialog.destroyBasicDialog()
        }
    }

    NumberAnimation {
        id: opacityAndShow
        target: basicDialog
        property: "opacity"
        to: 1
        duration: 200
        easing.type: basicDialog.isLoading ? Easing.InQuart : Easing.OutQuad
    }

    NumberAnimation {
        id: opacityAndDestroy
        target: basicDialog
        property: "opacity"
        to: 0
        duration: 200
        onStopped: basicDialog.destroy()
    }

    NumberAnimation {
        id: opacityAndStackBack
        target: basicDialog
        property: "opacity"
        to: 0
        duration: 200
        onStopped: {
            var stack = basicDialog._stack()
            if (basicDialog.fullScreen && stack) {
                if (stack.depth > 1) {
                    stack.pop()
                    stack.forceActiveFocus()
                } else {
                    stack.destroy()
                }
            } else {
                // Not a page: an ended dialog is removed all the same.
                basicDialog.destroy()
            }
        }
    }

    readonly property string _fontFamily: (App.window !== null ? App.window.displayFontFamily : "")
    readonly property int _activeFunctions: (typeof DevSettings !== "undefined" && DevSettings && DevSettings.pdm)
                                            ? DevSettings.pdm.activePdmFunctions : 0

    Component.onCompleted: {
        if (!isModal)
            isModal = _stack() === null
        _focusBefore = basicDialog.Window.activeFocusItem
        basicDialog.forceActiveFocus()
        if (fullScreen) {
            headerRect.visible = true
            grayBack.y = Qt.binding(function() { return headerRect.height })
            grayBack.width = Qt.binding(function() { return basicDialog.width })
            grayBack.height = Qt.binding(function() { return basicDialog.height - headerRect.height })
        } else {
            headerRect.visible = false
            updateBackgroundItemSize()
            grayBack.y = Qt.binding(function() { return (basicDialog._menuHeight - grayBack.height) / 2 })
        }
        var halfGap = function() { return Qt.binding(function() { return basicDialog.width / 44 }) }
        if (centerButtons) {
            saveBtn.anchors.right = grayBack.horizontalCenter
            saveBtn.anchors.rightMargin = halfGap()
            cancelBtn.anchors.left = grayBack.horizontalCenter
            cancelBtn.anchors.leftMargin = halfGap()
        } else {
            cancelBtn.anchors.right = grayBack.right
            cancelBtn.anchors.rightMargin = halfGap()
            saveBtn.anchors.right = cancelBtn.left
            saveBtn.anchors.rightMargin = halfGap()
        }
        saveBtn.anchors.bottomMargin = halfGap()
        cancelBtn.anchors.bottomMargin = halfGap()
        titleText.width = Qt.binding(function() { return grayBack.width })
        titleText.anchors.top = grayBack.top
        titleText.anchors.topMargin = Qt.binding(function() { return 25 * basicDialog._s })
        bodyText.width = Qt.binding(function() { return 0.9 * grayBack.width })
        bodyText.anchors.topMargin = Qt.binding(function() { return 25 * basicDialog._s })
        opacityAndShow.start()
    }
}
