/*
 * Checks two effects of QtLook on a Qt application: installQtTranslations loads Qt's own Russian
 * translations, and a FileDialogSizer event filter enlarges non-native file dialogs. initTestCase
 * must pass first, because every later slot relies on the translator it installs into qApp. The
 * data-driven slot looks strings up by translation context, and the button test sees the same
 * texts through a real widget. The dialog test writes a file into a temporary folder, opens a
 * detail-view dialog on it, and measures the window size and the tree's column widths against the
 * texts the file model shows.
 */
#include "qtlook.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Qt's own texts in Russian and file dialogs that show their columns.
class TestQtLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void standardTextsAreRussian_data();
    void standardTextsAreRussian();
    void standardButtonIsRussian();
    void fileDialogShowsItsColumns();
};

void TestQtLook::initTestCase()
{
    // If this fails, the remaining slots are not run, and without the translator every Russian
    // comparison would fail anyway.
    QVERIFY2(QtLook::installQtTranslations(qApp), "Qt's Russian translations (qt6-translations-l10n) are missing");
}

void TestQtLook::standardTextsAreRussian_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("russian");
    QTest::newRow("cancel") << "QPlatformTheme" << "Cancel" << QStringLiteral("Отмена");
    QTest::newRow("save") << "QPlatformTheme" << "Save" << QStringLiteral("Сохранить");
    QTest::newRow("size column") << "QFileSystemModel" << "Size" << QStringLiteral("Размер");
    QTest::newRow("look in") << "QFileDialog" << "Look in:" << QStringLiteral("Перейти к:");
}

void TestQtLook::standardTextsAreRussian()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, russian);
    // translate takes char pointers, so context and source go through toLatin1; this only works
    // because every row uses ASCII source texts.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData()), russian);
}

void TestQtLook::standardButtonIsRussian()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

void TestQtLook::fileDialogShowsItsColumns()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("trackday.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A known, non-zero size makes the Size column show a text whose width is measured below.
    QVERIFY(file.write(QByteArray(737, 'x')) == 737);
    file.close();

    // The filter is installed on the whole application before the dialog exists, so it sees the
    // dialog's events from its first show and overrides the 400x300 set below.
    qApp->installEventFilter(new QtLook::FileDialogSizer(qApp));
    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QSize room = dialog.screen()->availableSize();
    // The expected size is the sizer's minimum clipped to the screen's free area: on a screen
    // narrower than MinWidth, the screen width is expected.
    QCOMPARE(dialog.width(), qMin(int(QtLook::FileDialogSizer::MinWidth), room.width()));
    QCOMPARE(dialog.height(), qMin(int(QtLook::FileDialogSizer::MinHeight), room.height()));

    auto *tree = dialog.findChild<QTreeView *>();
    QVERIFY(tree);
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    QVERIFY(model);
    QModelIndex name;
    // The model fills directory entries asynchronously, so this polls for up to 30 s until the
    // file's index exists and its Size cell has text.
    QTRY_VERIFY_WITH_TIMEOUT((name = model->index(dir.filePath(QStringLiteral("trackday.csv")))).isValid()
                && !model->data(name.siblingAtColumn(1)).toString().isEmpty(), 30000);
    // Each column is as wide as its widest text: no "737...tes".
    const QFontMetrics metrics(tree->font());
    // Columns 1 to 3 of a QFileSystemModel are size, type and date; column 0, the name, is not
    // checked.
    for (int column = 1; column < 4; ++column) {
        const QString text = model->data(name.siblingAtColumn(column)).toString();
        // QTRY_ gives the header time to resize its sections after the model's data arrives.
        QTRY_VERIFY2(tree->header()->sectionSize(column) >= metrics.horizontalAdvance(text),
                     qPrintable(QStringLiteral("column %1 cuts \"%2\"").arg(column).arg(text)));
    }
}

QTEST_MAIN(TestQtLook)
#include "tst_qtlook.moc"
