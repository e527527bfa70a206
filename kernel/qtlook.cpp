/*
 * Puts Qt's own texts into Russian and gives file dialogs a usable size. installQtTranslations
 * loads the catalogues into a translator that the application owns. FileDialogSizer is an event
 * filter that acts only on the Show events of QFileDialog objects among the objects it watches: it
 * resizes the dialog and lays out the columns of its tree view.
 */
#include "qtlook.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <QTreeView>

namespace QtLook {

bool installQtTranslations(QCoreApplication *app)
{
    // Parented to app, so the translator lives as long as the application; when loading fails it
    // is deleted at once instead.
    auto *translator = new QTranslator(app);
    // "qt_ru" names Qt's per-module catalogues (qtbase_ru, qtdeclarative_ru, ...)
    // and loads them all.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return app->installTranslator(translator);
}

bool FileDialogSizer::eventFilter(QObject *watched, QEvent *event)
{
    // Sizing happens on every show. For example, 800×500 on a screen with 900×700 available grows
    // to 960×600 and is then capped at 900×600.
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
            QSize size = dialog->size().expandedTo(QSize(MinWidth, MinHeight));
            if (const QScreen *screen = dialog->screen())
                size = size.boundedTo(screen->availableSize());
            if (size != dialog->size())
                dialog->resize(size);
            // With last-section stretching off, only the first (name) column takes the spare
            // width, and the other columns fit their contents.
            if (auto *tree = dialog->findChild<QTreeView *>()) {
                QHeaderView *header = tree->header();
                header->setStretchLastSection(false);
                header->setSectionResizeMode(QHeaderView::ResizeToContents);
                header->setSectionResizeMode(0, QHeaderView::Stretch);
            }
        }
    }
    // The base filter returns false, so the Show event still reaches the dialog.
    return QObject::eventFilter(watched, event);
}

} // namespace QtLook
