pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The dialog reaches the window, its kernel and its helpers through App.

// The power module's settings password. Set mode: a new password typed
// twice becomes the module's settings password. Enter mode: the password is
// typed once to unlock the settings of a module that refused them. The typed
// text goes to the kernel (which keeps only its digest) and nowhere else;
// the dialog stores nothing and logs nothing.
BasicDialog {
    id: pdmPasswordDialog

    property bool isSetPassword: false

    readonly property alias passwordField: passwordField
    readonly property alias password2Field: password2Field
    readonly property bool okAllowed: isSetPassword
                                      ? passwordField.text.length > 2 && password2Field.text.length > 2
                                        && passwordField.text === password2Field.text
                                      : passwordField.text.length > 2

    isModal: true
    showDialogButtons: true
    backgroundItemWidth: 700 * AppStyle.pixelScale
    backgroundItemHeight: (isSetPassword ? 400 : 350) * AppStyle.pixelScale
    backgroundItem.radius: 10 * AppStyle.pixelScale
    dialogTitle.text: isSetPassword ? "Установить парольную защиту на доступ к настройкам?"
                                    : "Введите пароль, чтобы получить доступ к настройкам"
    dialogText.text: isSetPassword ? "введите пароль дважды" : "введите пароль"
    dialogText.font.pixelSize: dialogTitle.font.pixelSize
    saveButton.text: "ОК"
    saveButton.enabled: okAllowed

    RegularExpressionValidator {
        id: passValidator
        regularExpression: /^[a-zA-Z0-9_]+/
    }

    Column {
        id: fields
        parent: pdmPasswordDialog.backgroundItem
        width: parent.width
        y: pdmPasswordDialog.dialogText.y + 2 * pdmPasswordDialog.dialogText.contentHeight
        spacing: 20 * AppStyle.pixelScale
        height: 2 * password2Field.height + spacing

        MyTextField {
            id: passwordField
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400 * AppStyle.pixelScale
            validator: passValidator
            maximumLength: 30
            echoMode: TextInput.Password
            color: acceptableInput ? "black" : "red"
        }
        MyTextField {
            id: password2Field
            visible: pdmPasswordDialog.isSetPassword
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400 * AppStyle.pixelScale
            height: 60 * AppStyle.pixelScale
            validator: passValidator
            maximumLength: 30
            echoMode: TextInput.Password
            color: acceptableInput ? "black" : "red"
        }
    }

    Connections {
        target: pdmPasswordDialog.saveButton
        function onClicked() {
            App.kernel.setPdmPasswordSettings(passwordField.text, pdmPasswordDialog.isSetPassword)
        }
    }
}
