// The style singleton's metrics at the window widths that matter, and every
// form control loading on its own (no main window names, before and after the
// first width) without a single warning.
#include "testsupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Imports the statically linked VELMO module, so that "import VELMO" resolves in the inline
// documents and in the resource documents created below.
Q_IMPORT_QML_PLUGIN(VELMOPlugin)

class TestQmlStyle : public QObject
{
    Q_OBJECT

private:
    // Owned by the test object through its parent, so one engine serves every test function and
    // every data row, and the style singleton lives in it for the whole run.
    QQmlEngine *m_engine = nullptr;
    // The single AppStyle instance of the engine; each row's width is written into it, so a row
    // sees the width left by the previous one until it sets its own.
    QObject *m_style = nullptr;
    // Keeps alive the item through which the singleton was reached, until cleanupTestCase drops
    // it.
    QScopedPointer<QObject> m_holder;
    // Engine warnings gathered since the last init; cleanup fails the test function if any
    // arrived.
    QList<QQmlError> m_errors;

    // setProperty returns false when the singleton has no property of that name, so a renamed
    // width property fails here and not as wrong metrics later.
    void setWidth(qreal w) { QVERIFY(m_style->setProperty("appWindowWidth", w)); }

private slots:
    void initTestCase()
    {
        TestSupport::setAppNames();
        m_engine = new QQmlEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        connect(m_engine, &QQmlEngine::warnings, this,
                [this](const QList<QQmlError> &e) { m_errors << e; });
        QQmlComponent c(m_engine);
        // The singleton is read back through a property of a tiny inline document, because C++
        // holds no direct handle on a QML singleton; the empty URL makes it a document with no
        // location.
        c.setData("import QtQuick\nimport VELMO\nItem { property QtObject style: AppStyle }", QUrl());
        m_holder.reset(c.create());
        QVERIFY2(m_holder, qPrintable(c.errorString()));
        m_style = m_holder->property("style").value<QObject *>();
        QVERIFY(m_style);
    }

    void init()
    {
        // Any message logged during the test function fails it, on top of the engine warnings
        // collected for cleanup.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_errors.clear();
    }

    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.value(0).toString())); }

    void metrics_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("pixelScale");
        QTest::addColumn<int>("comboHeight");
        QTest::addColumn<int>("textInputHeight");
        QTest::addColumn<int>("checkboxHeight");
        QTest::addColumn<int>("spinboxHeight");
        QTest::addColumn<int>("basicRowHeight");
        QTest::addColumn<int>("basicFontSize");
        QTest::addColumn<int>("basicTitleSize");
        // Before the main window reports its width everything is 0.
        QTest::newRow("no width yet") << 0.0 << 0.0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
        // pixelScale is width / 1280, so 900 gives 0.703125, and the 45 of comboHeight at 1280
        // becomes 45 × 0.703125 = 31.64, kept as 31.
        QTest::newRow("900") << 900.0 << 0.703125 << 31 << 35 << 31 << 35 << 53 << 14 << 17;
        QTest::newRow("1280") << 1280.0 << 1.0 << 45 << 50 << 45 << 50 << 76 << 20 << 25;
        QTest::newRow("1920") << 1920.0 << 1.5 << 67 << 75 << 67 << 75 << 114 << 30 << 38;
        // 1279 px: 44.96 and 76.44 are cut, never rounded up.
        QTest::newRow("1279") << 1279.0 << 1279.0 / 1280 << 44 << 49 << 44 << 49 << 76 << 20 << 25;
    }

    void metrics()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, pixelScale);
        setWidth(width);
        QCOMPARE(m_style->property("pixelScale").toReal(), pixelScale);
        for (const char *name : {"comboHeight", "textInputHeight", "checkboxHeight", "spinboxHeight",
                                 "basicRowHeight", "basicFontSize", "basicTitleSize"}) {
            // Reads the current row's value of the column with this name, so one loop checks seven
            // columns; the type id must match the int the column was declared with.
            const int expected = *static_cast<int *>(QTest::qData(name, qMetaTypeId<int>()));
            const QVariant v = m_style->property(name);
            // The property must be an int: a real such as 31.64 would still pass the toInt
            // comparison below, so the type is checked first.
            QCOMPARE(v.metaType().id(), QMetaType::Int);
            QVERIFY2(v.toInt() == expected,
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(name).arg(v.toInt()).arg(expected)));
        }
        // The border colour is the same at every width, the width 0 row included.
        QCOMPARE(m_style->property("borderColor").toString(), QStringLiteral("#b6b6b6"));
    }

    // The metrics must drop again when the width shrinks, not only follow the first width the
    // singleton sees.
    void metricsFollowEveryWidthChange()
    {
        setWidth(1280);
        QCOMPARE(m_style->property("comboHeight").toInt(), 45);
        setWidth(900);
        QCOMPARE(m_style->property("comboHeight").toInt(), 31);
        QCOMPARE(m_style->property("basicFontSize").toInt(), 14);
    }

    void documentLoadsStandalone_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<qreal>("width");
        const QStringList docs = {
            "AppStyle", "BasicLabel", "BasicButton", "MyRow", "MyColumn", "MyGroup", "MyFlickable",
            "MyComboBox", "MyComboBox2", "MySpinBox", "MySlider", "SliderLightPWM",
            "MySliderWithButtons", "MyTextField", "IntTextField", "HexTextField", "FloatTextField",
            "CheckBoxLumo", "MyRadioButton", "MyListViewRow", "ListIconWrapper"};
        for (const QString &d : docs) {
            // Each document loads twice: at width 0, as before the main window reports a width,
            // and at 1280, where pixelScale is 1.
            QTest::addRow("%s@0", qPrintable(d)) << d << 0.0;
            QTest::addRow("%s@1280", qPrintable(d)) << d << 1280.0;
        }
    }

    // No main window: no scaleX, isMobile, font loader or createDialog.
    void documentLoadsStandalone()
    {
        QFETCH(QString, document);
        QFETCH(qreal, width);
        setWidth(width);
        // Documents are taken from the module's resource path; isReady is false on a compile error
        // or a missing import.
        QQmlComponent c(m_engine, QUrl(QStringLiteral("qrc:/VELMO/qml/myComponents/%1.qml").arg(document)));
        QVERIFY2(c.isReady(), qPrintable(c.errorString()));
        QScopedPointer<QObject> obj(c.create());
        QVERIFY2(obj, qPrintable(c.errorString()));
        // Lets queued work that the creation started run now, so its warnings fall inside this
        // test function and fail it.
        QCoreApplication::processEvents();
    }

    void cleanupTestCase()
    {
        // Destroys the holding item before the engine, which goes later with the test object.
        m_holder.reset();
    }
};

// Creates the application and runs every private slot as a test, with init and cleanup around
// each.
QTEST_MAIN(TestQmlStyle)
#include "tst_qmlstyle.moc"
