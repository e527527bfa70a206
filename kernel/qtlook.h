#pragma once

#include <QObject>

class QCoreApplication;

// Qt's own texts and dialogs in the program's language and at a usable size.
namespace QtLook {

// Loads Qt's Russian catalogue (standard buttons, file dialogs, their
// columns and places) from Qt's translations folder into app. False when
// the catalogue is not installed; the standard texts then stay English.
bool installQtTranslations(QCoreApplication *app);

// Sizes every file dialog the application shows so that its columns are
// readable: at least MinWidth × MinHeight (within the screen), the name
// column taking the room the size, type and date columns leave.
class FileDialogSizer : public QObject
{
    Q_OBJECT
public:
    static constexpr int MinWidth = 960;
    static constexpr int MinHeight = 600;
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace QtLook
