/*
 * Checks a JavaScript text library used from QML, which turns keypad, channel, function and
 * counter settings into display texts. It loads a small inline QML window that imports the library
 * and passes it the settings objects, a sensor lookup and a keypad catalogue. Before every test
 * row, init builds fresh PdmSettings, VelmoSettings, a SensorKernel and a QQmlEngine, and gives
 * names to chosen inputs, outputs, functions, keypads and sensors that the expected texts contain.
 * Each test sets slot properties by name through configure, evaluates a script expression in the
 * window's context through evaluate or text, and compares the returned string. Every warning fails
 * the test, so each text must come out without a script error, even for out-of-range, missing or
 * null input.
 */
#include "keypadtypemodel.h"
#include "keypadtypes.h"
#include "pdmsettings.h"
#include "testsupport.h"
#include "thesensorconfig.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"
#include "velmokeypad.h"
#include "velmosettings.h"
#include "velmotypes.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Links the statically built QML plugin into the test binary, so the import of the VELMO module in
// the window document resolves, along with the KeypadTypeModel type it declares, without loading a
// plugin library at run time.
Q_IMPORT_QML_PLUGIN(VELMOPlugin)

namespace {

// Stands in for the kernel's sensor lookup: the dash settings' sensors by id,
// owned by C++ as the kernel's are.
class SensorKernel : public QObject
{
    Q_OBJECT
public:
    // Stores the pointer only and does not own the settings. init creates this object after
    // m_dash, and cleanup deletes it before m_dash, so the pointer never outlives what it points
    // to.
    explicit SensorKernel(VelmoSettings *dash)
        : m_dash(dash)
    {
    }
    // Invokable, so the script can call it on the window's velmoKernel property. It hands the id
    // to the dash settings' sensorById with a default-constructed second argument. An unknown id
    // gives null, and init checks that id 60 gives null, which the missing-sensor rows depend on.
    Q_INVOKABLE TheSensorConfig *getSensor(quint8 sensId) const
    {
        TheSensorConfig *sensor = m_dash->sensorById(sensId, {});
        // The ownership is set only for a non-null result. A parentless QObject returned from an
        // invokable method would otherwise pass into JavaScript ownership, and the engine's
        // garbage collector could delete a sensor that the dash settings still hold.
        if (sensor)
            QQmlEngine::setObjectOwnership(sensor, QQmlEngine::CppOwnership);
        return sensor;
    }

private:
    // Not owned. It must stay valid for as long as this lookup is reachable from the window.
    VelmoSettings *m_dash;
};

// The window's members as main.qml declares them: the catalogue and thin
// functions under the window's names that hand the settings objects and the
// kernel to the text library.
const char *const WindowDocument = R"(
import QtQml
import VELMO
import "qrc:/VELMO/qml/utils/logicTexts.js" as LogicTexts

QtObject {
    id: velmo
    property QtObject pdm
    property QtObject dash
    property QtObject velmoKernel
    property KeypadTypeModel keypadTypeModel: KeypadTypeModel {}
    signal noticeShown(string text)

    function infoDialog(infoText) { noticeShown(infoText) }
    function getKeypadName(k, settings) { return LogicTexts.getKeypadName(k, settings, keypadTypeModel) }
    function getChannelName(inChannelType, inChannel) {
        return LogicTexts.getChannelName(inChannelType, inChannel, pdm, velmoKernel)
    }
    function getPdmFunctionDescription(thisFunctionID) {
        return LogicTexts.getPdmFunctionDescription(thisFunctionID, pdm, velmoKernel)
    }
    function getGlobalFuncDescription(f_list, f_id) {
        return LogicTexts.getGlobalFuncDescription(f_list, f_id, pdm, velmoKernel)
    }
    function getCounterDescription(f_list, f_id) {
        return LogicTexts.getCounterDescription(f_list, f_id, pdm, velmoKernel)
    }
    function createNewFuncId(funcList) { return LogicTexts.createNewFuncId(funcList, infoDialog) }

    // A screen's binding on a description.
    property string watchedDescription: getPdmFunctionDescription(3)
}
)";

// Turns a bit index from VelmoEnums into a mask. For example, bitOf(2) is 1u << 2, which is 4. n
// must lie in 0..31 for the shift to be defined on a 32-bit uint.
constexpr uint bitOf(int n) { return 1u << n; }

// Expected delay marks put this character before the delay taken from trueDelayHystOrFlash, and
// Down before the delay taken from falseDelayHystOrFlash.
const QString Up = QString(QChar(0x2B06));
const QString Down = QString(QChar(0x2B07));

// Pieces of the rich texts.
const QString GlobalHead = QStringLiteral("Активна<br><font color='#909090'>Если </font><font color='#000000'>[");
// In a global function's text, this goes between two members joined by AND and keeps them inside
// the same bracket. Together with the other three pieces, members a AND b, then OR c, give
// GlobalHead + a + AndJoint + b + OrJoint + c + GlobalTail.
const QString AndJoint = QStringLiteral("<br><font color='#909090'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;И </font>");
// This goes between two members joined by OR. It closes the current bracket with its answer and
// opens a new bracket, so each OR starts a new group.
const QString OrJoint = QStringLiteral("] = ДА</font> <br><br><font color='#909090'>ИЛИ</font> <font color='#000000'>[");
// Closes the last bracket. GlobalHead opens the first one, so a single member reads GlobalHead +
// member + GlobalTail.
const QString GlobalTail = QStringLiteral("] = ДА</font>");

// The string-list property comes back from the QObject as a copy, so the entry is changed in a
// local list that is then written back whole. The index check comes before the subscript, so an
// index past the list stops the helper instead of writing past the end. The final read-back
// confirms that the setter kept the new entry. A failed check returns from this helper only, with
// the test already marked failed.
void setListEntry(QObject *o, const char *prop, int index, const QString &text)
{
    QStringList list = o->property(prop).toStringList();
    QVERIFY(index < list.size());
    list[index] = text;
    QVERIFY(o->setProperty(prop, list));
    QCOMPARE(o->property(prop).toStringList().at(index), text);
}

// Applies slot settings given by property name. The byte lists come as
// lists of numbers.
void configure(PdmFunctionSettings *f, const QVariantMap &fields)
{
    // Each key must be a property name of PdmFunctionSettings. setProperty returns false for an
    // unknown name or a value it cannot convert, and QVERIFY2 then reports the offending key.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // These two keys hold byte lists, so the numbers given in the map are packed into a
        // QList<uint8_t> before setting.
        if (it.key() == QLatin1String("functionsOrder")
            || it.key() == QLatin1String("currentStateOveride_InChannelType")) {
            // functionsOrder always gets 16 bytes and the override types always get 4, whatever
            // the row supplies. Unlisted entries stay 0. For example, {21} becomes 21 followed by
            // fifteen zeros, which is why a one-member global function sees slot 0 in positions it
            // does not read.
            QList<uint8_t> bytes(it.key() == QLatin1String("functionsOrder") ? 16 : 4, 0);
            const QVariantList values = it.value().toList();
            for (int i = 0; i < values.size(); ++i)
                bytes[i] = uint8_t(values.at(i).toUInt());
            QVERIFY(f->setProperty(qPrintable(it.key()), QVariant::fromValue(bytes)));
        } else {
            QVERIFY2(f->setProperty(qPrintable(it.key()), it.value()), qPrintable(it.key()));
        }
    }
}

} // namespace

// Qt Test runs each private slot in declaration order, calling init before and cleanup after every
// function and every data row. No state from one row reaches the next.
class TestLogicTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void catalogueRows_data();
    void catalogueRows();
    void catalogueFromScript();
    void keypadName_data();
    void keypadName();
    void channelName_data();
    void channelName();
    void conditionDescription_data();
    void conditionDescription();
    void globalFunctionDescription_data();
    void globalFunctionDescription();
    void counterDescription_data();
    void counterDescription();
    void newFuncIdFindsFirstFreeSlot_data();
    void newFuncIdFindsFirstFreeSlot();
    void newFuncIdWithFullPool();
    void bindingFollowsSlotEdits();
    void worksBeforeSettingsExist();

private:
    // Evaluates the expression like evaluate and also requires the result to be a string.
    QString text(const QString &expression);
    // Evaluates a script expression with the window as scope and records a failure on a script
    // error.
    QVariant evaluate(const QString &expression);

    // Settings for the power module. The texts read inputs, outputs, functions, keypads and CAN
    // inputs from it through the window's pdm property.
    PdmSettings *m_pdm = nullptr;
    // Dash settings. They supply the sensors behind the kernel lookup and the second keypad and
    // function pools under dash.extra.
    VelmoSettings *m_dash = nullptr;
    SensorKernel *m_kernel = nullptr;
    // Created in init and deleted in cleanup after the window and before the settings it reaches
    // through the window's properties.
    QQmlEngine *m_engine = nullptr;
    // The created window object. createWithInitialProperties leaves it to the caller, so cleanup
    // deletes it first.
    QObject *m_window = nullptr;
};

// Runs once, before any init.
void TestLogicTexts::initTestCase()
{
    TestSupport::setAppNames();
    // Registers the project's QML and meta types once for the whole run. The window document and
    // the settings properties it reads depend on them.
    registerVelmoTypes();
    KeypadTypeModel::registerQmlType();
    KeypadTypeModel::registerQmlType();   // repeated registration is harmless
}

// Runs before every test function and every data row. Each row starts from default settings, with
// only the names below added.
void TestLogicTexts::init()
{
    // Turns every warning raised during the test, including QML messages, into a test failure. A
    // text that silently fails to evaluate therefore cannot pass.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    m_pdm = new PdmSettings;
    m_dash = new VelmoSettings;
    // Built on m_dash, so it must come after it.
    m_kernel = new SensorKernel(m_dash);

    // Names the texts pick up.
    m_pdm->inputs().at(0)->setInputName(QStringLiteral("Зажигание"));
    m_pdm->inputs().at(2)->setInputName(QStringLiteral("Педаль"));
    // Input index 23 is the last of the list. The expected text shows it as #24, and index 24
    // already gives the unknown-name mark.
    m_pdm->inputs().at(23)->setInputName(QStringLiteral("Последний"));
    // An empty output name appears as empty parentheses, for example output #1() in the expected
    // texts.
    m_pdm->outputs().at(0)->setOutputName(QString());
    m_pdm->outputs().at(1)->setOutputName(QStringLiteral("Фары"));
    m_pdm->outputs().at(31)->setOutputName(QStringLiteral("Насос"));
    m_pdm->functions().at(5)->setFunctionName(QStringLiteral("Вентилятор"));
    m_pdm->functions().at(6)->setFunctionName(QStringLiteral("Круги"));
    // Function index 199 is the last in the pool of 200 that newFuncIdWithFullPool expects.
    m_pdm->functions().at(199)->setFunctionName(QStringLiteral("Крайняя"));
    m_pdm->customCan()->canDigitalInputs().at(0)->setInputName(QStringLiteral("Кнопка руля"));
    m_pdm->customCan()->canAnalogInputs().at(15)->setInputName(QStringLiteral("Давление топлива"));
    // Keypad 0 button 0 is the name that channel type 15 with channel 0 shows. The other entries
    // match types 17, 20, 21, 26 and 27 in the same way.
    setListEntry(m_pdm->keypads().at(0), "buttonsNames", 0, QStringLiteral("Стартер"));
    setListEntry(m_pdm->keypads().at(2), "buttonsNames", 4, QStringLiteral("Старт"));
    setListEntry(m_pdm->keypads().at(0), "doz124InputsNames", 0, QStringLiteral("Концевик"));
    setListEntry(m_pdm->keypads().at(1), "doz124InputsNames", 0, QStringLiteral("Бак"));
    setListEntry(m_pdm->keypads().at(2), "doz124InputsNames", 17, QStringLiteral("Уровень"));
    setListEntry(m_pdm->keypads().at(3), "doz124InputsNames", 1, QStringLiteral("Т масла"));
    setListEntry(m_pdm->keypads().at(3), "doz124InputsNames", 23, QStringLiteral("Крайний"));
    m_dash->customSensors().at(0)->setCustomShortName(QStringLiteral("Масло"));
    // The float flag decides how compare values read. A float sensor shows 1234 as 12.34, and a
    // whole sensor shows 3000 as 3000.
    m_dash->customSensors().at(0)->setIsFloat(true);
    m_dash->customSensors().at(1)->setCustomShortName(QStringLiteral("Обороты"));
    m_dash->customSensors().at(1)->setIsFloat(false);
    // Confirms that id 100 reaches the first custom sensor, so 101 reaches the second, and that id
    // 60 has no sensor. The channel and condition rows rely on all three.
    QCOMPARE(m_kernel->getSensor(100)->sensorName(), QStringLiteral("Масло"));
    QVERIFY(!m_kernel->getSensor(60));

    m_engine = new QQmlEngine;
    // Lets the engine look for QML modules under the resource root as well as in its default
    // paths.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // The engine also reports QML errors through this signal. Each one fails the current test with
    // its text. QFAIL here returns from the lambda only.
    connect(m_engine, &QQmlEngine::warnings, this, [](const QList<QQmlError> &errors) {
        for (const QQmlError &e : errors)
            QFAIL(qPrintable(e.toString()));
    });
    QQmlComponent component(m_engine);
    // Giving the inline document a qrc URL gives it a location, used for resolving its imports and
    // in error messages.
    component.setData(WindowDocument, QUrl(QStringLiteral("qrc:/tst_logictexts/Window.qml")));
    // A document that fails to compile, for example because the library or the module cannot be
    // found, stops init with the component's error text.
    QVERIFY2(component.status() == QQmlComponent::Ready, qPrintable(component.errorString()));
    // Setting the three properties at creation, rather than afterwards, means the
    // watchedDescription binding is first evaluated with the settings and kernel already present.
    m_window = component.createWithInitialProperties({
        {QStringLiteral("pdm"), QVariant::fromValue<QObject *>(m_pdm)},
        {QStringLiteral("dash"), QVariant::fromValue<QObject *>(m_dash)},
        {QStringLiteral("velmoKernel"), QVariant::fromValue<QObject *>(m_kernel)},
    });
    QVERIFY2(m_window, qPrintable(component.errorString()));
}

// Deletion runs in the reverse order of dependence. The window, whose bindings read the settings,
// goes first. Then the engine, then the kernel, which points at m_dash, then the dash and
// power-module settings. Each pointer is reset so that a later init starts clean.
void TestLogicTexts::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_engine;
    m_engine = nullptr;
    delete m_kernel;
    m_kernel = nullptr;
    delete m_dash;
    m_dash = nullptr;
    delete m_pdm;
    m_pdm = nullptr;
}

// The window's context is used with the window as scope object, so the expression can call the
// window's functions and read pdm, dash and keypadTypeModel without qualification.
QVariant TestLogicTexts::evaluate(const QString &expression)
{
    QQmlExpression e(m_engine->contextForObject(m_window), m_window, expression);
    const QVariant result = e.evaluate();
    // On a script error, the failure is recorded at this helper's location and an invalid QVariant
    // is returned. The caller's comparison then fails as well instead of reading a stale value.
    if (e.hasError()) {
        QTest::qFail(qPrintable(e.error().toString()), __FILE__, __LINE__);
        return {};
    }
    return result;
}

// A result that is not a string fails, even if it would convert. For example, undefined from
// getKeypadName does not count as an empty text.
QString TestLogicTexts::text(const QString &expression)
{
    const QVariant v = evaluate(expression);
    if (v.typeId() != QMetaType::QString)
        QTest::qFail(qPrintable(QStringLiteral("not a text: ") + expression), __FILE__, __LINE__);
    return v.toString();
}

// ---- keypad catalogue -------------------------------------------------------

void TestLogicTexts::catalogueRows_data()
{
    // One row for each catalogue row 0..9, with the long list text, the short name, the device id,
    // the default CAN id and the default serial.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<int>("idd");
    QTest::addColumn<int>("canId");
    QTest::addColumn<int>("serial");
    QTest::newRow("1x7") << 0 << "Velmo 1x7" << "Velmo 1x7" << 8 << 0x118 << 0xFFFF;
    QTest::newRow("2x4") << 1 << "Velmo 2x4" << "Velmo 2x4" << 9 << 0x118 << 0xFFFF;
    QTest::newRow("bm 4-8") << 2 << "Blink Marine 4-8 (Link, Ecumaster ID 0x15)"
                            << "Blink Marine 4-8 (Link, Ecumaster...)" << 11 << 0x180 << 0x15;
    QTest::newRow("bm 10") << 3 << "Blink Marine 10 (Link, Ecumaster ID 0x15)"
                           << "Blink Marine 10 (Link, Ecumaster...)" << 26 << 0x180 << 0x15;
    QTest::newRow("bm 12") << 4 << "Blink Marine 12 (Link, Ecumaster ID 0x15)"
                           << "Blink Marine 12 (Link, Ecumaster...)" << 10 << 0x180 << 0x15;
    QTest::newRow("grayhill canopen") << 5 << "GrayHill-CanOpen (Motec use ID 0xA, Haltech use ID 0xC)"
                                      << "GrayHill-CanOpen (Motec, Haltech...)" << 12 << 0x700 << 0xA;
    // The J1939 row is the only one with default CAN id 0. Its short name drops the bracketed part
    // instead of cutting it with an ellipsis.
    QTest::newRow("grayhill j1939") << 6 << "GrayHill-J1939 (CAN 250kbit)" << "GrayHill-J1939" << 23 << 0x000 << 0x80;
    QTest::newRow("idrive") << 7 << "BMW iDrive" << "BMW iDrive" << 21 << 0x267 << 0xFFFF;
    QTest::newRow("kivra") << 8 << "Kivra-I-X" << "Kivra-I-X" << 24 << 0x180 << 0x0000;
    QTest::newRow("kivra rgb") << 9 << "Kivra-I-X-RGB" << "Kivra-I-X-RGB" << 27 << 0x180 << 0x0000;
}

// Builds a map from role name to value through roleNames, so the checks do not depend on the
// numbers behind the roles.
void TestLogicTexts::catalogueRows()
{
    QFETCH(int, row);
    QFETCH(QString, listText);
    QFETCH(QString, shortName);
    QFETCH(int, idd);
    QFETCH(int, canId);
    QFETCH(int, serial);

    KeypadTypeModel model;
    QCOMPARE(model.rowCount(), 10);
    // The model's count must equal the number of kinds in KeypadTypes, so the table and the model
    // cannot drift apart in size.
    QCOMPARE(model.count(), int(KeypadTypes::kinds().size()));
    const QModelIndex i = model.index(row);
    const QHash<int, QByteArray> roles = model.roleNames();
    QHash<QByteArray, QVariant> byName;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        byName.insert(it.value(), model.data(i, it.key()));
    // Exactly five named roles. A role added or lost changes this count.
    QCOMPARE(byName.size(), 5);
    QCOMPARE(byName.value("text").toString(), listText);
    QCOMPARE(byName.value("shortName").toString(), shortName);
    QCOMPARE(byName.value("idd").toInt(), idd);
    QCOMPARE(byName.value("defaultCanId").toInt(), canId);
    QCOMPARE(byName.value("defaultSerial").toInt(), serial);
    // DisplayRole gives the same long text as the text role.
    QCOMPARE(model.data(i, Qt::DisplayRole).toString(), listText);

    // get returns the row as a map keyed by role name, which is how the script reads it.
    const QVariantMap got = model.get(row);
    QCOMPARE(got.value(QStringLiteral("text")).toString(), listText);
    QCOMPARE(got.value(QStringLiteral("idd")).toInt(), idd);
}

// Repeats catalogue checks through the window's own KeypadTypeModel instance, as the script sees
// it.
void TestLogicTexts::catalogueFromScript()
{
    QCOMPARE(evaluate(QStringLiteral("keypadTypeModel.count")).toInt(), 10);
    QCOMPARE(text(QStringLiteral("keypadTypeModel.get(3).shortName")),
             QStringLiteral("Blink Marine 10 (Link, Ecumaster...)"));
    QCOMPARE(evaluate(QStringLiteral("keypadTypeModel.get(5).defaultCanId")).toInt(), 0x700);
    // Row 4's device id equals Device_EcumasterKeypad12, which ties the table value 10 in
    // catalogueRows to that enum.
    QCOMPARE(evaluate(QStringLiteral("keypadTypeModel.get(4).idd")).toInt(), int(VelmoEnums::Device_EcumasterKeypad12));
    // Rows outside the table give nothing to read, and no script error.
    QCOMPARE(evaluate(QStringLiteral("keypadTypeModel.get(10).idd === undefined")).toBool(), true);
    QCOMPARE(evaluate(QStringLiteral("keypadTypeModel.get(-1).text === undefined")).toBool(), true);
    KeypadTypeModel model;
    // Reading past the last row from C++ gives an invalid QVariant.
    QVERIFY(!model.data(model.index(10), KeypadTypeModel::TextRole).isValid());
}

// ---- keypad names ------------------------------------------------------------

void TestLogicTexts::keypadName_data()
{
    // dash selects which keypad list is configured and passed. slot is the keypad whose properties
    // are set. k is inserted as raw script text, so it can be a number, a negative number or a
    // quoted string.
    QTest::addColumn<bool>("dash");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("configBits");
    QTest::addColumn<int>("keypadType");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("expected");

    // Bit 0x02 alone, or no bits, gives the no-keypad text, while bit 0x01 or 0x04 makes the slot
    // count as used. A used slot prints " -> " and the catalogue short name found by keypadType.
    QTest::newRow("sleep bit only") << false << 0 << 0x02 << 8 << "0" << " -> нет";
    QTest::newRow("no bits") << false << 1 << 0x00 << 27 << "1" << " -> нет";
    QTest::newRow("use bit, kivra") << false << 2 << 0x04 << 24 << "2" << " -> Kivra-I-X";
    QTest::newRow("configure bit, blink marine 4-8") << false << 3 << 0x01 << 11 << "3"
                                                     << " -> Blink Marine 4-8 (Link, Ecumaster...)";
    // Type 26 is matched by device id, not by row position. It finds Blink Marine 10, which sits
    // at row 3.
    QTest::newRow("both bits, row 4 holds 26") << false << 0 << 0x05 << 26 << "0"
                                              << " -> Blink Marine 10 (Link, Ecumaster...)";
    QTest::newRow("grayhill j1939") << false << 1 << 0x07 << 23 << "1" << " -> GrayHill-J1939";
    // Type 0 is not a device id in the catalogue, so the text is empty, not the no-keypad text.
    QTest::newRow("model not in catalogue") << false << 0 << 0x01 << 0 << "0" << "";
    // The power module's list ends before slot 4, and -1 and 'a' are no slot, so all three give an
    // empty text.
    QTest::newRow("slot past the list") << false << 0 << 0x01 << 8 << "4" << "";
    QTest::newRow("negative slot") << false << 0 << 0x01 << 8 << "-1" << "";
    QTest::newRow("slot not a number") << false << 0 << 0x01 << 8 << "'a'" << "";
    QTest::newRow("dash slot 1") << true << 1 << 0x01 << 21 << "1" << " -> BMW iDrive";
    QTest::newRow("dash unused slot") << true << 0 << 0x02 << 21 << "0" << " -> нет";
    // For the dash list, slot 2 also gives an empty text.
    QTest::newRow("dash k = 2") << true << 1 << 0x01 << 21 << "2" << "";
}

void TestLogicTexts::keypadName()
{
    QFETCH(bool, dash);
    QFETCH(int, slot);
    QFETCH(int, configBits);
    QFETCH(int, keypadType);
    QFETCH(QString, k);
    QFETCH(QString, expected);

    // Both branches are cast to QObject so the conditional has one type, and the keypad classes
    // are then set only through named properties.
    QObject *keypad = dash ? static_cast<QObject *>(m_dash->extra()->keypads().at(slot))
                           : static_cast<QObject *>(m_pdm->keypads().at(slot));
    QVERIFY(keypad->setProperty("keypadConfigBits", configBits));
    QVERIFY(keypad->setProperty("keypadType", keypadType));
    const QString list = dash ? QStringLiteral("dash.extra.keypads") : QStringLiteral("pdm.keypads");
    // For example, k "1" with the dash list becomes getKeypadName(1, dash.extra.keypads).
    QCOMPARE(text(QStringLiteral("getKeypadName(%1, %2)").arg(k, list)), expected);
}

// ---- channel names -----------------------------------------------------------

void TestLogicTexts::channelName_data()
{
    // The channel is 0-based and shown 1-based: channel 2 appears as #3. Names come from the lists
    // that init filled.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("expected");

    QTest::newRow("logic input") << 1 << 2 << "PDM: вход #3(Педаль)";
    QTest::newRow("analog input") << 2 << 23 << "PDM: вход #24(Последний)";
    QTest::newRow("can digital input") << 28 << 0 << "PDM: вход CAN #1(Кнопка руля)";
    QTest::newRow("can data") << 9 << 15 << "PDM: Данные CAN #16(Давление топлива)";
    QTest::newRow("output state, empty name") << 3 << 0 << "PDM: выход #1()";
    QTest::newRow("output current") << 4 << 1 << "PDM: ток вых. #2(Фары)";
    QTest::newRow("overcurrent flag") << 5 << 31 << "PDM: флаг перегрузки вых. #32(Насос)";
    QTest::newRow("fault flag") << 10 << 1 << "PDM: флаг ошибки вых. #2(Фары)";
    // Constant type 6 gives one text for channel 0 and the other for every nonzero channel, 1 and
    // 255 alike.
    QTest::newRow("constant never") << 6 << 0 << "КОНСТАНТА НИКОГДА";
    QTest::newRow("constant always") << 6 << 1 << "КОНСТАНТА ВСЕГДА";
    QTest::newRow("constant 255") << 6 << 255 << "КОНСТАНТА ВСЕГДА";
    // Type 7 shows a function's name and type 8 a counter's name, both taken from the function
    // pool by index.
    QTest::newRow("global function") << 7 << 5 << "PDM: результат функции Вентилятор";
    QTest::newRow("last function") << 7 << 199 << "PDM: результат функции Крайняя";
    QTest::newRow("counter") << 8 << 6 << "PDM: значение счетчика (Круги)";
    // Sensor types 11 and 14 look the channel up as a sensor id through the kernel and show its
    // short name after their own prefix.
    QTest::newRow("dash sensor") << 11 << 100 << "Velmo: Масло";
    QTest::newRow("ecu sensor") << 14 << 101 << "ECU: Обороты";
    QTest::newRow("dash inputs") << 12 << 3 << "Velmo: цифровой вход #4";
    QTest::newRow("dash outputs") << 13 << 0 << "Velmo: состояние выхода #1";
    QTest::newRow("keypad 1 button") << 15 << 0 << "1 кейпад, кнопка #1(Стартер)";
    QTest::newRow("keypad 3 button 5") << 17 << 4 << "3 кейпад, кнопка #5(Старт)";
    QTest::newRow("keypad 2 digital input") << 21 << 0 << "2 кейпад, цифровой вход #1(Бак)";
    QTest::newRow("keypad 3 analog input 18") << 26 << 17 << "3 кейпад, аналоговый вход #18(Уровень)";
    QTest::newRow("keypad 4 analog input 24") << 27 << 23 << "4 кейпад, аналоговый вход #24(Крайний)";
    // Type 19 picks a fixed name by channel 0..4. Channel 7 has no name, so only the prefix
    // remains.
    QTest::newRow("pdm temperature") << 19 << 0 << "PDM: Температура";
    QTest::newRow("pdm total current") << 19 << 1 << "PDM: Общий ток";
    QTest::newRow("pdm voltage") << 19 << 2 << "PDM: Напряжение";
    QTest::newRow("pdm can velmo") << 19 << 3 << "PDM: CAN Velmo";
    QTest::newRow("pdm can ecu") << 19 << 4 << "PDM: CAN ECU";
    QTest::newRow("pdm data 7") << 19 << 7 << "PDM: ";
    // Disabled, dash-only and unlisted types, and negative types, all give the same placeholder.
    QTest::newRow("disabled") << 0 << 0 << "--";
    QTest::newRow("dash can digital input") << 29 << 0 << "--";
    QTest::newRow("io16 expander") << 30 << 1 << "--";
    QTest::newRow("internal di") << 31 << 1 << "--";
    QTest::newRow("flag state") << 32 << 1 << "--";
    QTest::newRow("unknown type") << 200 << 1 << "--";
    QTest::newRow("negative type") << -3 << 1 << "--";

    // Indexes outside their lists.
    QTest::newRow("input 25") << 1 << 24 << "PDM: вход #25(?)";
    // Out-of-range indexes still print index + 1, with a question mark for the name. For example,
    // -1 prints #0.
    QTest::newRow("negative input") << 1 << -1 << "PDM: вход #0(?)";
    QTest::newRow("output 33") << 3 << 32 << "PDM: выход #33(?)";
    QTest::newRow("function 200") << 7 << 200 << "PDM: результат функции ?";
    QTest::newRow("counter 255") << 8 << 255 << "PDM: значение счетчика (?)";
    QTest::newRow("can digital input 33") << 28 << 32 << "PDM: вход CAN #33(?)";
    QTest::newRow("can data 17") << 9 << 16 << "PDM: Данные CAN #17(?)";
    QTest::newRow("keypad button 17") << 18 << 16 << "4 кейпад, кнопка #17(?)";
    QTest::newRow("keypad input 25") << 20 << 24 << "1 кейпад, цифровой вход #25(?)";
    // A missing sensor prints only the prefix.
    QTest::newRow("no such sensor") << 11 << 60 << "Velmo: ";
    QTest::newRow("no such ecu sensor") << 14 << 255 << "ECU: ";
    // 356 minus 256 is 100, the id of the first custom sensor. The empty name shows that the id is
    // not cut to 8 bits on its way to the lookup.
    QTest::newRow("sensor id beyond 8 bits") << 11 << 356 << "Velmo: ";
}

void TestLogicTexts::channelName()
{
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(QString, expected);
    // Two arg calls are chained so that each number fills the next placeholder in turn.
    QCOMPARE(text(QStringLiteral("getChannelName(%1, %2)").arg(type).arg(channel)), expected);
}

// ---- condition descriptions --------------------------------------------------

void TestLogicTexts::conditionDescription_data()
{
    using E = VelmoEnums;
    // Each row is applied to function slot 10, then that slot's description is read.
    QTest::addColumn<QVariantMap>("slot");
    QTest::addColumn<QString>("expected");

    const uint invert = bitOf(E::FunctionIsInvert);
    const uint rising = bitOf(E::FunctionIsInChannelRisingEdge);
    const uint minutes = bitOf(E::FunctionIsTimeMinutes);
    // Builds a slot map from source type, channel and operator, plus any extra fields. The extras
    // map is taken by value and returned with the three keys added.
    auto slot = [](uint type, uint channel, uint op, QVariantMap more = {}) {
        more.insert(QStringLiteral("inChannelType"), type);
        more.insert(QStringLiteral("inChannel"), channel);
        more.insert(QStringLiteral("conditionOperator"), op);
        return more;
    };

    // With the counter bit set, only the function's name is shown. Source, invert bit and delay
    // are all ignored.
    QTest::newRow("counter shows its name only")
        << QVariantMap{{"configBits", bitOf(E::FunctionIsCounter) | invert}, {"functionName", "Круги"},
                       {"inChannelType", 1}, {"trueDelayHystOrFlash", 1500}}
        << "Счетчик: Круги";
    // Delays are read in milliseconds and shown in seconds with two decimals. For example, 1500
    // gives 1.50, 10 gives 0.01 and 65535 gives 65.54. The invert bit appends its mark after the
    // condition.
    QTest::newRow("input 3, inverted, on delay")
        << slot(1, 2, E::IfTrue, {{"configBits", invert}, {"trueDelayHystOrFlash", 1500}})
        << "вход PDM #3(Педаль) активен (ИНВЕРТ.) (" + Up + "1.50с)";
    QTest::newRow("both delays")
        << slot(1, 0, E::IfFalse, {{"trueDelayHystOrFlash", 10}, {"falseDelayHystOrFlash", 65535}})
        << "вход PDM #1(Зажигание) не активен (" + Up + "0.01с) (" + Down + "65.54с)";
    QTest::newRow("no delays") << slot(1, 2, E::IfTrue) << "вход PDM #3(Педаль) активен";
    // 1005 ms is 1.005 s, which rounds half up to 1.01, while 1004 gives 1.00.
    QTest::newRow("delay 1005 rounds half up")
        << slot(1, 2, E::IfTrue, {{"trueDelayHystOrFlash", 1005}}) << "вход PDM #3(Педаль) активен (" + Up + "1.01с)";
    QTest::newRow("delay 1004") << slot(1, 2, E::IfTrue, {{"trueDelayHystOrFlash", 1004}})
                                << "вход PDM #3(Педаль) активен (" + Up + "1.00с)";
    // Delay marks ignore the minutes bit: 1125 still shows as 1.13 seconds.
    QTest::newRow("delay in seconds whatever the minutes bit")
        << slot(1, 2, E::IfTrue, {{"configBits", minutes}, {"trueDelayHystOrFlash", 1125}})
        << "вход PDM #3(Педаль) активен (" + Up + "1.13с)";
    // Flash shows both times inside the sentence instead of delay marks. 500 and 250 become 0.50
    // and 0.25.
    QTest::newRow("flash: no delay marks")
        << slot(1, 2, E::IfFlash, {{"trueDelayHystOrFlash", 500}, {"falseDelayHystOrFlash", 250}})
        << "Переключение, мигание, если вход PDM #3(Педаль) активен, (ДА = 0.50 сек, НЕТ = 0.25 сек)";
    // With the minutes bit, flash keeps the same number, 1125 as 1.13, and only the unit text
    // changes.
    QTest::newRow("flash in minutes")
        << slot(1, 2, E::IfFlash, {{"configBits", minutes}, {"trueDelayHystOrFlash", 1125}, {"falseDelayHystOrFlash", 2000}})
        << "Переключение, мигание, если вход PDM #3(Педаль) активен, (ДА = 1.13 мин, НЕТ = 2.00 мин)";
    QTest::newRow("flash on a global function")
        << slot(7, 5, E::IfFlash, {{"trueDelayHystOrFlash", 1000}, {"falseDelayHystOrFlash", 1000}})
        << "Переключение, мигание, если результат функции PDM Вентилятор = ДА, (ДА = 1.00 сек, НЕТ = 1.00 сек)";
    // Pulse shows only the true-side time. The edge text follows the rising-edge bit, and without
    // it the falling-edge text is used.
    QTest::newRow("pulse: no delay marks")
        << slot(1, 2, E::IfPulse, {{"trueDelayHystOrFlash", 500}, {"falseDelayHystOrFlash", 250}})
        << "Импульс (по заднему фронту, вход PDM #3(Педаль), время импульса = 0.50 сек)";
    QTest::newRow("pulse on keypad input, rising")
        << slot(20, 0, E::IfPulse, {{"configBits", rising}, {"trueDelayHystOrFlash", 100}})
        << "Импульс (по переднему фронту, 1 кейпад, цифровой вход #1(Концевик), время импульса = 0.10 сек)";
    QTest::newRow("toggle on a global function")
        << slot(7, 5, E::IfToggle, {{"configBits", rising}, {"trueDelayHystOrFlash", 300}})
        << "Переключатель(по переднему фронту, результат функции PDM Вентилятор)";
    QTest::newRow("toggle on a can input, falling")
        << slot(28, 0, E::IfToggle) << "Переключатель(по заднему фронту, вход PDM CAN #1(Кнопка руля))";
    // Toggle on an output state gives no text, and with the invert bit gives only the mark. Pulse
    // on an overcurrent flag also gives no text, while pulse on an output state gives the full
    // sentence.
    QTest::newRow("toggle on output state: empty") << slot(3, 1, E::IfToggle) << "";
    QTest::newRow("toggle on fault flag, inverted: mark only")
        << slot(10, 1, E::IfToggle, {{"configBits", invert}}) << " (ИНВЕРТ.)";
    QTest::newRow("pulse on overcurrent flag: empty")
        << slot(5, 1, E::IfPulse, {{"trueDelayHystOrFlash", 500}}) << "";
    QTest::newRow("pulse on output state")
        << slot(3, 1, E::IfPulse, {{"trueDelayHystOrFlash", 500}})
        << "Импульс (по заднему фронту, выход PDM #2(Фары), время импульса = 0.50 сек)";
    QTest::newRow("output state false, off delay")
        << slot(3, 0, E::IfFalse, {{"falseDelayHystOrFlash", 200}}) << "выход PDM #1() не активен (" + Down + "0.20с)";
    QTest::newRow("overcurrent flag") << slot(5, 1, E::IfTrue) << "флаг перегрузки вых. PDM #2(Фары) активен";
    QTest::newRow("fault flag false") << slot(10, 31, E::IfFalse) << "флаг ошибки вых. PDM #32(Насос) не активен";
    QTest::newRow("global function true") << slot(7, 5, E::IfTrue) << "результат функции PDM Вентилятор = ДА";
    QTest::newRow("global function false") << slot(7, 5, E::IfFalse) << "результат функции PDM Вентилятор = НЕТ";
    QTest::newRow("keypad button true") << slot(15, 0, E::IfTrue) << "1 кейпад, кнопка #1(Стартер) активна";
    QTest::newRow("keypad button false") << slot(17, 4, E::IfFalse) << "3 кейпад, кнопка #5(Старт) не активна";
    QTest::newRow("keypad button flash")
        << slot(17, 4, E::IfFlash, {{"trueDelayHystOrFlash", 250}, {"falseDelayHystOrFlash", 750}})
        << "Переключение, мигание, если 3 кейпад, кнопка #5(Старт) активен, (ДА = 0.25 сек, НЕТ = 0.75 сек)";
    QTest::newRow("keypad input true") << slot(21, 0, E::IfTrue) << "2 кейпад, цифровой вход #1(Бак) активен";
    QTest::newRow("state source, compare operator: empty") << slot(1, 2, E::IfEqual) << "";

    // Output current compare values are shown divided by 100: 1550 gives 15.50 and 5 gives 0.05.
    // Analog inputs, CAN data, counters and temperature show the raw value.
    QTest::newRow("output current <=")
        << slot(4, 1, E::IfLessThanOrEqual, {{"constValueToCompareWith", 1550}})
        << "ток вых. PDM #2(Фары) меньше или равен 15.50";
    QTest::newRow("output current ==") << slot(4, 1, E::IfEqual, {{"constValueToCompareWith", 5}})
                                       << "ток вых. PDM #2(Фары) равен 0.05";
    QTest::newRow("output current hysteresis")
        << slot(4, 1, E::IfHysteresis, {{"constMaxValueToCompareWith", 2000}, {"constMinValueToCompareWith", 1050}})
        << "ток вых. PDM #2(Фары) гистерезис, включение если > 20.00, выключение если < 10.50";
    // Voltage is also shown divided by 100: 1400 and 1250 give 14.00 and 12.50.
    QTest::newRow("voltage hysteresis")
        << slot(19, 2, E::IfHysteresis, {{"constMaxValueToCompareWith", 1400}, {"constMinValueToCompareWith", 1250}})
        << "PDM, Напряжение гистерезис, вкл. если > 14.00, выкл. если < 12.50";
    QTest::newRow("temperature ==") << slot(19, 0, E::IfEqual, {{"constValueToCompareWith", 50}})
                                    << "PDM, Температура, значение равно 50";
    QTest::newRow("pdm data true") << slot(19, 3, E::IfTrue) << "PDM, CAN Velmo, если активен";
    QTest::newRow("pdm data false") << slot(19, 4, E::IfFalse) << "PDM, CAN ECU, если не активен";
    // Data channel 9 has no name, so nothing stands between the two commas.
    QTest::newRow("pdm data 9 >") << slot(19, 9, E::IfGreaterThan, {{"constValueToCompareWith", 3}})
                                  << "PDM, , значение больше 3";
    QTest::newRow("analog input !=") << slot(2, 2, E::IfNotEqual, {{"constValueToCompareWith", 7}})
                                     << "вход PDM #3(Педаль), значение не равно 7";
    QTest::newRow("analog input hysteresis")
        << slot(2, 0, E::IfHysteresis, {{"constMaxValueToCompareWith", 900}, {"constMinValueToCompareWith", 100}})
        << "вход PDM #1(Зажигание) гистерезис, вкл. если > 900, выкл. если < 100";
    QTest::newRow("can data >= with delay")
        << slot(9, 15, E::IfGreaterThanOrEqual, {{"constValueToCompareWith", 300}, {"trueDelayHystOrFlash", 2000}})
        << "Данные PDM CAN #16(Давление топлива), значение больше или равно 300 (" + Up + "2.00с)";
    QTest::newRow("can data hysteresis")
        << slot(9, 15, E::IfHysteresis, {{"constMaxValueToCompareWith", 40}, {"constMinValueToCompareWith", 30}})
        << "Данные PDM CAN #16(Давление топлива) гистерезис, включение если > 40, выключение если < 30";
    // Analog input 18 of keypad 2 has no name set, so it shows empty parentheses.
    QTest::newRow("keypad 2 analog >")
        << slot(25, 17, E::IfGreaterThan, {{"constValueToCompareWith", 100}})
        << "2 кейпад, аналоговый вход #18(), значение больше 100";
    QTest::newRow("keypad 3 analog <")
        << slot(26, 17, E::IfLessThan, {{"constValueToCompareWith", 12}})
        << "3 кейпад, аналоговый вход #18(Уровень), значение меньше 12";
    QTest::newRow("keypad 4 analog hysteresis")
        << slot(27, 1, E::IfHysteresis, {{"constMaxValueToCompareWith", 10}, {"constMinValueToCompareWith", 5}})
        << "4 кейпад, аналоговый вход #2(Т масла) гистерезис, включение если > 10, выключение если < 5";
    QTest::newRow("counter value ==") << slot(8, 6, E::IfEqual, {{"constValueToCompareWith", 5}})
                                      << "значение счетчика PDM (Круги) равно 5";
    QTest::newRow("counter value <=") << slot(8, 6, E::IfLessThanOrEqual, {{"constValueToCompareWith", 1234}})
                                      << "значение счетчика PDM (Круги) меньше или равно 1234";
    // Hysteresis on a counter value leaves only the prefix.
    QTest::newRow("counter value hysteresis: prefix only")
        << slot(8, 6, E::IfHysteresis, {{"constMaxValueToCompareWith", 10}, {"constMinValueToCompareWith", 5}})
        << "значение счетчика PDM (Круги)";
    // The float flag set in init makes the sensor's values read as hundredths: 1234 gives 12.34,
    // and 9000 and 8050 give 90.00 and 80.50.
    QTest::newRow("float sensor >") << slot(11, 100, E::IfGreaterThan, {{"constValueToCompareWith", 1234}})
                                    << "Velmo, Масло, больше 12.34";
    QTest::newRow("float sensor hysteresis")
        << slot(11, 100, E::IfHysteresis, {{"constMaxValueToCompareWith", 9000}, {"constMinValueToCompareWith", 8050}})
        << "Velmo, Масло, гистерезис, вкл. если > 90.00, выкл. если < 80.50";
    QTest::newRow("whole sensor ==") << slot(14, 101, E::IfEqual, {{"constValueToCompareWith", 3000}})
                                     << "ECU, Обороты, равно 3000";
    QTest::newRow("whole sensor >=") << slot(14, 101, E::IfGreaterThanOrEqual, {{"constValueToCompareWith", 7}})
                                     << "ECU, Обороты, больше или равно 7";
    // With no sensor behind id 60, the name is empty and the value stays raw.
    QTest::newRow("missing sensor") << slot(11, 60, E::IfNotEqual, {{"constValueToCompareWith", 1234}})
                                    << "Velmo, , не равно 1234";
    // A value source under a state operator keeps only its prefix. IfTrue still appends the
    // on-delay mark.
    QTest::newRow("value source, toggle: prefix only")
        << slot(2, 2, E::IfToggle, {{"trueDelayHystOrFlash", 100}}) << "вход PDM #3(Педаль)";
    QTest::newRow("value source, pulse: prefix only")
        << slot(4, 1, E::IfPulse, {{"trueDelayHystOrFlash", 100}}) << "ток вых. PDM #2(Фары)";
    QTest::newRow("value source, true: prefix and delay")
        << slot(2, 2, E::IfTrue, {{"trueDelayHystOrFlash", 100}}) << "вход PDM #3(Педаль) (" + Up + "0.10с)";

    // For the constant source, channel 0 with IfFalse and channel 1 with IfTrue give one text, and
    // channel 1 with IfFalse gives the other.
    QTest::newRow("constant false, channel 0") << slot(6, 0, E::IfFalse) << "Всегда активен";
    QTest::newRow("constant false, channel 1") << slot(6, 1, E::IfFalse) << "Никогда";
    QTest::newRow("constant true, channel 1") << slot(6, 1, E::IfTrue) << "Всегда активен";
    QTest::newRow("constant true, channel 0, inverted") << slot(6, 0, E::IfTrue, {{"configBits", invert}})
                                                       << "Никогда (ИНВЕРТ.)";
    QTest::newRow("constant flash")
        << slot(6, 1, E::IfFlash, {{"trueDelayHystOrFlash", 1000}, {"falseDelayHystOrFlash", 2000}})
        << "Постоянное переключение, мигание, (ДА = 1.00 сек, НЕТ = 2.00 сек)";
    // Flash on constant channel 0 gives the same text as the never case, with no times.
    QTest::newRow("constant flash never")
        << slot(6, 0, E::IfFlash, {{"trueDelayHystOrFlash", 1000}}) << "Никогда";
    QTest::newRow("constant, compare operator") << slot(6, 1, E::IfEqual) << "";

    // Sources with no description of their own still get delay and invert marks, each with its
    // leading space.
    QTest::newRow("dash input: delay marks only")
        << slot(12, 0, E::IfTrue, {{"trueDelayHystOrFlash", 1000}}) << " (" + Up + "1.00с)";
    QTest::newRow("dash output") << slot(13, 0, E::IfFalse) << "";
    QTest::newRow("dash can input, inverted") << slot(29, 0, E::IfTrue, {{"configBits", invert}}) << " (ИНВЕРТ.)";
    QTest::newRow("disabled slot") << slot(0, 0, E::IfTrue) << "";
    QTest::newRow("flag state") << slot(32, 0, E::IfTrue, {{"falseDelayHystOrFlash", 50}}) << " (" + Down + "0.05с)";

    // Out-of-range indexes reach the description with the question-mark name, for example input 30
    // as #31(?).
    QTest::newRow("input outside the list") << slot(1, 30, E::IfTrue) << "вход PDM #31(?) активен";
    QTest::newRow("function outside the list") << slot(7, 230, E::IfFalse) << "результат функции PDM ? = НЕТ";
    QTest::newRow("keypad button outside the list") << slot(16, 20, E::IfTrue) << "2 кейпад, кнопка #21(?) активна";
}

// Slot 10 is reconfigured for every row. Passing the id both as a number and as the string '10'
// must give the same text.
void TestLogicTexts::conditionDescription()
{
    QFETCH(QVariantMap, slot);
    QFETCH(QString, expected);
    configure(m_pdm->functions().at(10), slot);
    QCOMPARE(text(QStringLiteral("getPdmFunctionDescription(10)")), expected);
    QCOMPARE(text(QStringLiteral("getPdmFunctionDescription('10')")), expected);
}

// ---- global functions --------------------------------------------------------

void TestLogicTexts::globalFunctionDescription_data()
{
    using E = VelmoEnums;
    // list is raw script text for the pool passed in, slotId is the described slot's index, and
    // slot holds the settings applied to that slot.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("slotId");
    QTest::addColumn<QVariantMap>("slot");
    QTest::addColumn<QString>("expected");

    const uint global = bitOf(E::FunctionIsGlobal);
    // Members (see the test body): 20 input 3 true, 21 output 2 false,
    // 22 keypad 3 button 5 true, 23 voltage hysteresis, 24 an input whose
    // name is mark-up.
    const QString c20 = QStringLiteral("вход PDM #3(Педаль) активен");
    const QString c21 = QStringLiteral("выход PDM #2(Фары) не активен");
    const QString c22 = QStringLiteral("3 кейпад, кнопка #5(Старт) активна");
    // The greater-than and less-than signs of the hysteresis text come out as entities, because
    // the joined text is rich text.
    const QString c23 = QStringLiteral("PDM, Напряжение гистерезис, вкл. если &gt; 14.00, выкл. если &lt; 12.50");
    // The markup in input 1's name comes out with every special character turned into an entity,
    // both quote kinds included.
    const QString c24 = QStringLiteral("вход PDM #2(&lt;b&gt;A &amp; &quot;B&quot; &#39;C&#39;&lt;/b&gt;) активен");

    // Without the global bit, and with functionsCount 0, the description is a fixed text each. A
    // count of 17, one more than the 16 places in functionsOrder, gives an empty text.
    QTest::newRow("not global") << "pdm.functions" << "30" << QVariantMap{{"functionsCount", 2}}
                                << "это не глобальная функция";
    QTest::newRow("empty") << "pdm.functions" << "30" << QVariantMap{{"configBits", global}} << "пустая функция";
    QTest::newRow("17 members") << "pdm.functions" << "30" << QVariantMap{{"configBits", global}, {"functionsCount", 17}}
                                << "";
    QTest::newRow("one member")
        << "pdm.functions" << "30"
        << QVariantMap{{"configBits", global}, {"functionsCount", 1}, {"functionsOrder", QVariantList{21}}}
        << GlobalHead + c21 + GlobalTail;
    // Bit i of operatorsBetweenFunctions joins member i to member i + 1, AND when set and OR when
    // clear. Here 1 sets bit 0, so 20 AND 21, and bit 1 is clear, so OR 22.
    QTest::newRow("0 and 1 by AND, then OR 2")
        << "pdm.functions" << "30"
        << QVariantMap{{"configBits", global}, {"functionsCount", 3}, {"operatorsBetweenFunctions", 1},
                       {"functionsOrder", QVariantList{20, 21, 22}}}
        << GlobalHead + c20 + AndJoint + c21 + OrJoint + c22 + GlobalTail;
    QTest::newRow("all OR")
        << "pdm.functions" << "30"
        << QVariantMap{{"configBits", global}, {"functionsCount", 3}, {"operatorsBetweenFunctions", 0},
                       {"functionsOrder", QVariantList{22, 20, 21}}}
        << GlobalHead + c22 + OrJoint + c20 + OrJoint + c21 + GlobalTail;
    // With 0b110, bit 0 is clear (OR), bit 1 is set (AND), and bit 2 would join the third member
    // to a fourth that does not exist, so it has no effect.
    QTest::newRow("OR then AND, bit of the last member ignored")
        << "pdm.functions" << "30"
        << QVariantMap{{"configBits", global}, {"functionsCount", 3}, {"operatorsBetweenFunctions", 0b110},
                       {"functionsOrder", QVariantList{20, 21, 22}}}
        << GlobalHead + c20 + OrJoint + c21 + AndJoint + c22 + GlobalTail;
    // Sixteen members alternate slots 20 and 21, and 0xFFFF sets every joint to AND, giving
    // fifteen AndJoints and one tail.
    QString sixteen = GlobalHead;
    QVariantList order;
    for (int i = 0; i < 16; ++i) {
        order << (20 + i % 2);
        sixteen += (i % 2 ? c21 : c20) + (i == 15 ? GlobalTail : AndJoint);
    }
    QTest::newRow("16 members")
        << "pdm.functions" << "30"
        << QVariantMap{{"configBits", global}, {"functionsCount", 16}, {"operatorsBetweenFunctions", 0xFFFF},
                       {"functionsOrder", order}}
        << sixteen;
    QTest::newRow("descriptions are escaped")
        << "pdm.functions" << "30"
        << QVariantMap{{"configBits", global}, {"functionsCount", 2}, {"operatorsBetweenFunctions", 1},
                       {"functionsOrder", QVariantList{23, 24}}}
        << GlobalHead + c23 + AndJoint + c24 + GlobalTail;
    // The global slot lies in the dash pool, but its member ids 21 and 20 are read from the power
    // module's pool. Dash slot 20, set in the body, would otherwise give a different text.
    QTest::newRow("members always from the power module's pool")
        << "dash.extra.functions" << "3"
        << QVariantMap{{"configBits", global}, {"functionsCount", 2}, {"operatorsBetweenFunctions", 0},
                       {"functionsOrder", QVariantList{21, 20}}}
        << GlobalHead + c21 + OrJoint + c20 + GlobalTail;
    // Member id 250 lies outside the pool and shows as a question mark, while the other member
    // still prints.
    QTest::newRow("member id outside the pool")
        << "pdm.functions" << "30"
        << QVariantMap{{"configBits", global}, {"functionsCount", 2}, {"operatorsBetweenFunctions", 1},
                       {"functionsOrder", QVariantList{250, 20}}}
        << GlobalHead + "?" + AndJoint + c20 + GlobalTail;
    // A slot past the pool, a negative slot and an undefined list all give just the question mark.
    QTest::newRow("slot outside the list") << "pdm.functions" << "200" << QVariantMap{} << "?";
    QTest::newRow("negative slot") << "pdm.functions" << "-1" << QVariantMap{} << "?";
    QTest::newRow("no list") << "undefined" << "0" << QVariantMap{} << "?";
}

// The member slots are configured anew for each row, because init resets every slot.
void TestLogicTexts::globalFunctionDescription()
{
    using E = VelmoEnums;
    QFETCH(QString, list);
    QFETCH(QString, slotId);
    QFETCH(QVariantMap, slot);
    QFETCH(QString, expected);

    // Slot 20 also has the internal bit set, yet as a member it still shows its plain condition
    // text.
    configure(m_pdm->functions().at(20), {{"inChannelType", 1}, {"inChannel", 2}, {"conditionOperator", E::IfTrue},
                                          {"configBits", bitOf(E::FunctionIsInternal)}});
    configure(m_pdm->functions().at(21), {{"inChannelType", 3}, {"inChannel", 1}, {"conditionOperator", E::IfFalse}});
    configure(m_pdm->functions().at(22), {{"inChannelType", 17}, {"inChannel", 4}, {"conditionOperator", E::IfTrue}});
    configure(m_pdm->functions().at(23), {{"inChannelType", 19}, {"inChannel", 2}, {"conditionOperator", E::IfHysteresis},
                                          {"constMaxValueToCompareWith", 1400}, {"constMinValueToCompareWith", 1250}});
    configure(m_pdm->functions().at(24), {{"inChannelType", 1}, {"inChannel", 1}, {"conditionOperator", E::IfTrue}});
    // Member 24 reads input 1, so this name with markup exercises the escaping row.
    m_pdm->inputs().at(1)->setInputName(QStringLiteral("<b>A & \"B\" 'C'</b>"));
    // A slot of the other list with the same ids must not be read.
    configure(m_dash->extra()->functions().at(20), {{"inChannelType", 6}, {"inChannel", 1}});

    // Rows with an empty slot map skip configure. The out-of-range rows could not index their slot
    // anyway.
    const bool dash = list.startsWith(QLatin1String("dash"));
    if (!slot.isEmpty())
        configure((dash ? m_dash->extra()->functions() : m_pdm->functions()).at(slotId.toInt()), slot);
    // For example, list pdm.functions and slot 30 give getGlobalFuncDescription(pdm.functions,
    // 30).
    QCOMPARE(text(QStringLiteral("getGlobalFuncDescription(%1, %2)").arg(list, slotId)), expected);
}

// ---- counters ----------------------------------------------------------------

void TestLogicTexts::counterDescription_data()
{
    using E = VelmoEnums;
    // Each row is applied to function slot 40, then the counter text for that slot is compared.
    QTest::addColumn<QVariantMap>("slot");
    QTest::addColumn<QString>("expected");

    const uint counter = bitOf(E::FunctionIsCounter);
    const QString limits = QStringLiteral("<font color='#909090'>Мин: </font>0<font color='#909090'> Макс: </font>10"
                                          "<font color='#909090'> значение при старте: </font>");
    // Minimum 0, maximum 10 and start value 3 form the opening line that every row shares.
    const QVariantMap base{{"configBits", counter}, {"constMinValueToCompareWith", 0},
                           {"constMaxValueToCompareWith", 10}, {"constValueToCompareWith", 3}};
    // Copies base and lets the extra fields replace keys of the same name, for example a
    // configBits that keeps the counter bit and adds more.
    auto with = [&base](const QVariantMap &more) {
        QVariantMap m = base;
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            m.insert(it.key(), it.value());
        return m;
    };

    QTest::newRow("limits and start value") << base << limits + "3";
    // With the EEPROM bit set, the start value is replaced by the last-state text.
    QTest::newRow("starts from last value")
        << with({{"configBits", counter | bitOf(E::FunctionIsStoreInEeprom)}}) << limits + "последнее состояние";
    // Limits print raw, even when the minimum is larger than the maximum.
    QTest::newRow("large limits")
        << with({{"constMinValueToCompareWith", 65535}, {"constMaxValueToCompareWith", 1000}, {"constValueToCompareWith", 0}})
        << "<font color='#909090'>Мин: </font>65535<font color='#909090'> Макс: </font>1000"
           "<font color='#909090'> значение при старте: </font>0";
    // A set inChannelType adds the increase line. Its edge follows the rising-edge bit, and its
    // reset answer follows the reset-on-max bit.
    QTest::newRow("increase on rising edge, reset on max")
        << with({{"configBits", counter | bitOf(E::FunctionIsInChannelRisingEdge) | bitOf(E::FunctionIsResetCounterOnMax)},
                 {"inChannelType", 1}, {"inChannel", 2}})
        << limits + "3<br><font color='#909090'>Увеличение счетчика по </font>переднему фронту, PDM: вход #3(Педаль)"
                    "<br><font color='#909090'>Сбрасывать на минимум </font>ДА";
    // The additional channel adds the decrease line, with its edge from the additional-channel
    // rising bit and its reset answer from the reset-on-min bit. Here only reset-on-max is set, so
    // the answer is no.
    QTest::newRow("decrease on falling edge, no reset")
        << with({{"configBits", counter | bitOf(E::FunctionIsResetCounterOnMax)},
                 {"additionalInChannelType", 17}, {"additionalInChannel", 4}})
        << limits + "3<br><font color='#909090'>Уменьшение счетчика по </font>заднему фронту, 3 кейпад, кнопка #5(Старт)"
                    "<br><font color='#909090'>Сбрасывать на максимум </font>НЕТ";
    QTest::newRow("both sources")
        << with({{"configBits", counter | bitOf(E::FunctionIsAdditionalChannelRisingEdge) | bitOf(E::FunctionIsResetCounterOnMin)},
                 {"inChannelType", 15}, {"inChannel", 0}, {"additionalInChannelType", 7}, {"additionalInChannel", 5}})
        << limits + "3<br><font color='#909090'>Увеличение счетчика по </font>заднему фронту, 1 кейпад, кнопка #1(Стартер)"
                    "<br><font color='#909090'>Сбрасывать на минимум </font>НЕТ"
                    "<br><font color='#909090'>Уменьшение счетчика по </font>переднему фронту, PDM: результат функции Вентилятор"
                    "<br><font color='#909090'>Сбрасывать на максимум </font>ДА";
    // Read against the expected text, override entry i takes its type from the four-byte list, its
    // channel from functionsOrder[i], its value from functionsOrder[i + 4], and its kind from bits
    // i and i + 4 of operatorsBetweenFunctions. Bits 4 and 5 set give the two override lines, with
    // bits 0 and 1 choosing rising, then falling. Entry 2 has type 0 and is skipped, so its value
    // 99 never shows. Bit 7 clear makes entry 3 a hold, and bit 3 set gives its yes answer.
    QTest::newRow("override slots")
        << with({{"currentStateOveride_InChannelType", QVariantList{1, 7, 0, 3}},
                 {"functionsOrder", QVariantList{0, 5, 9, 1, 7, 0, 99, 9}},
                 {"operatorsBetweenFunctions", 0b00111010}})
        << limits + "3"
                    "<br>Переназначение,  <font color='#909090'>по</font> переднему фронту, PDM: вход #1(Зажигание)"
                    "<font color='#909090'>, Значение: </font>7"
                    "<br>Переназначение, <font color='#909090'>по</font> заднему фронту, PDM: результат функции Вентилятор"
                    "<font color='#909090'>, Значение: </font>0"
                    "<br>Блокировка, <font color='#909090'>если </font>PDM: выход #2(Фары) = ДА"
                    "<font color='#909090'>, Значение: </font>9";
    // Entry 2 with every operator bit clear gives a hold on the no answer, and its value 255
    // prints raw.
    QTest::newRow("hold while not active")
        << with({{"currentStateOveride_InChannelType", QVariantList{0, 0, 28, 0}},
                 {"functionsOrder", QVariantList{0, 0, 0, 0, 0, 0, 255, 0}},
                 {"operatorsBetweenFunctions", 0}})
        << limits + "3<br>Блокировка, <font color='#909090'>если </font>PDM: вход CAN #1(Кнопка руля) = НЕТ"
                    "<font color='#909090'>, Значение: </font>255";
    // Input 1's name, set with markup in the body, comes out escaped in the counter text too.
    QTest::newRow("channel names are escaped")
        << with({{"inChannelType", 1}, {"inChannel", 1}})
        << limits + "3<br><font color='#909090'>Увеличение счетчика по </font>заднему фронту, "
                    "PDM: вход #2(&lt;i&gt;x&amp;y&lt;/i&gt;)<br><font color='#909090'>Сбрасывать на минимум </font>НЕТ";
    // Output 40 lies outside the list and shows as #41 with a question mark.
    QTest::newRow("source outside its list")
        << with({{"inChannelType", 3}, {"inChannel", 40}})
        << limits + "3<br><font color='#909090'>Увеличение счетчика по </font>заднему фронту, PDM: выход #41(?)"
                    "<br><font color='#909090'>Сбрасывать на минимум </font>НЕТ";
}

void TestLogicTexts::counterDescription()
{
    QFETCH(QVariantMap, slot);
    QFETCH(QString, expected);
    // Input 1 is renamed for every row. Only the escaping row reads it.
    m_pdm->inputs().at(1)->setInputName(QStringLiteral("<i>x&y</i>"));
    configure(m_pdm->functions().at(40), slot);
    QCOMPARE(text(QStringLiteral("getCounterDescription(pdm.functions, 40)")), expected);
    // Slots 200 and -5 are outside the pool and always give the question mark, whatever slot 40
    // holds.
    QCOMPARE(text(QStringLiteral("getCounterDescription(pdm.functions, 200)")), QStringLiteral("?"));
    QCOMPARE(text(QStringLiteral("getCounterDescription(pdm.functions, -5)")), QStringLiteral("?"));
}

// ---- free slots --------------------------------------------------------------

void TestLogicTexts::newFuncIdFindsFirstFreeSlot_data()
{
    using E = VelmoEnums;
    // Only slot 0 is configured. The expected value is the first index the script treats as free.
    QTest::addColumn<QVariantMap>("slot0");
    QTest::addColumn<int>("expected");
    QTest::newRow("fresh pool") << QVariantMap{} << 0;
    QTest::newRow("counter taken") << QVariantMap{{"configBits", bitOf(E::FunctionIsCounter)}} << 1;
    QTest::newRow("global taken") << QVariantMap{{"configBits", bitOf(E::FunctionIsGlobal)}} << 1;
    QTest::newRow("internal taken") << QVariantMap{{"configBits", bitOf(E::FunctionIsInternal)}} << 1;
    QTest::newRow("source set") << QVariantMap{{"inChannelType", 1}} << 1;
    // A slot counts as taken by the counter, global or internal bit, or by a nonzero source type.
    // The invert, internal-in-global and EEPROM bits and a name all leave it free.
    QTest::newRow("other bits leave it free")
        << QVariantMap{{"configBits", bitOf(E::FunctionIsInvert) | bitOf(E::FunctionIsInternalInGlobal)
                                          | bitOf(E::FunctionIsStoreInEeprom)},
                       {"functionName", "x"}} << 0;
}

void TestLogicTexts::newFuncIdFindsFirstFreeSlot()
{
    QFETCH(QVariantMap, slot0);
    QFETCH(int, expected);
    // The old-style signal string connects to the window's QML signal. infoDialog emits that
    // signal, so each shown notice is counted here.
    QSignalSpy notices(m_window, SIGNAL(noticeShown(QString)));
    configure(m_pdm->functions().at(0), slot0);
    QCOMPARE(evaluate(QStringLiteral("createNewFuncId(pdm.functions)")).toInt(), expected);
    // Nothing is claimed: the same slot again.
    QCOMPARE(evaluate(QStringLiteral("createNewFuncId(pdm.functions)")).toInt(), expected);
    QCOMPARE(notices.count(), 0);
}

void TestLogicTexts::newFuncIdWithFullPool()
{
    using E = VelmoEnums;
    QSignalSpy notices(m_window, SIGNAL(noticeShown(QString)));
    const QList<PdmFunctionSettings *> functions = m_pdm->functions();
    // Every slot is taken through one of the three bits in turn, except slot 150, which is taken
    // only by its source type. That shows the source check applies even in a full pool.
    for (int i = 0; i < functions.size(); ++i) {
        if (i == 150)
            functions.at(i)->setInChannelType(E::ChannelType_Doz124LogicInput);
        else
            functions.at(i)->setConfigBitsUint(bitOf(i % 3 == 0 ? E::FunctionIsInternal
                                                    : i % 3 == 1 ? E::FunctionIsCounter : E::FunctionIsGlobal));
    }
    // A full pool returns -1 and shows one notice that ends with the pool length, 200 here.
    QCOMPARE(evaluate(QStringLiteral("createNewFuncId(pdm.functions)")).toInt(), -1);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Лимит доступного количества функций исчерпан, 200"));

    // Clearing the last slot's bits frees it, so 199 is found and no new notice appears.
    functions.at(199)->setConfigBitsUint(0);
    QCOMPARE(evaluate(QStringLiteral("createNewFuncId(pdm.functions)")).toInt(), 199);
    QCOMPARE(notices.count(), 1);

    // The dash's own pool has its own length.
    const int dashPool = int(m_dash->extra()->functions().size());
    for (PdmFunctionSettings *f : m_dash->extra()->functions())
        f->setConfigBitsUint(bitOf(E::FunctionIsGlobal));
    QCOMPARE(evaluate(QStringLiteral("createNewFuncId(dash.extra.functions)")).toInt(), -1);
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.at(1).at(0).toString(),
             QStringLiteral("Лимит доступного количества функций исчерпан, %1").arg(dashPool));
}

// A screen's binding on a description follows later edits of the slot.
void TestLogicTexts::bindingFollowsSlotEdits()
{
    using E = VelmoEnums;
    // Slot 3 is the slot the window's watchedDescription binding describes. It starts with default
    // settings, and its text is empty.
    PdmFunctionSettings *f = m_pdm->functions().at(3);
    QCOMPARE(m_window->property("watchedDescription").toString(), QString());
    // Changing the source type and channel re-evaluates the binding. This shows the script reads
    // these slot properties in a way the binding tracks.
    f->setInChannelType(E::ChannelType_GlobalFunction);
    f->setInChannel(5);
    QCOMPARE(m_window->property("watchedDescription").toString(), QStringLiteral("результат функции PDM Вентилятор = ДА"));
    // Renaming function 5 alone changes the text, so the binding also depends on the name of the
    // function being referred to.
    m_pdm->functions().at(5)->setFunctionName(QStringLiteral("Помпа"));
    QCOMPARE(m_window->property("watchedDescription").toString(), QStringLiteral("результат функции PDM Помпа = ДА"));
    f->setConditionOperator(E::IfFalse);
    QCOMPARE(m_window->property("watchedDescription").toString(), QStringLiteral("результат функции PDM Помпа = НЕТ"));
}

// Before the window has its settings objects, every function answers with
// a placeholder and no script error.
void TestLogicTexts::worksBeforeSettingsExist()
{
    // Only pdm and the kernel are cleared; dash stays. The binding re-evaluates at once and falls
    // back to the question mark.
    m_window->setProperty("pdm", QVariant::fromValue<QObject *>(nullptr));
    m_window->setProperty("velmoKernel", QVariant::fromValue<QObject *>(nullptr));
    QCOMPARE(m_window->property("watchedDescription").toString(), QStringLiteral("?"));
    // Channel names still build their prefix and index with no pool. Sensor types lose the name
    // entirely.
    QCOMPARE(text(QStringLiteral("getChannelName(1, 2)")), QStringLiteral("PDM: вход #3(?)"));
    QCOMPARE(text(QStringLiteral("getChannelName(17, 4)")), QStringLiteral("3 кейпад, кнопка #5(?)"));
    QCOMPARE(text(QStringLiteral("getChannelName(11, 100)")), QStringLiteral("Velmo: "));
    QCOMPARE(text(QStringLiteral("getPdmFunctionDescription(0)")), QStringLiteral("?"));
    // With no keypad list, the result is still a string, empty for both undefined and null.
    QCOMPARE(text(QStringLiteral("getKeypadName(0, undefined)")), QString());
    QCOMPARE(text(QStringLiteral("getKeypadName(0, null)")), QString());
    QCOMPARE(text(QStringLiteral("getGlobalFuncDescription(null, 0)")), QStringLiteral("?"));
    QCOMPARE(text(QStringLiteral("getCounterDescription(undefined, 0)")), QStringLiteral("?"));
    QSignalSpy notices(m_window, SIGNAL(noticeShown(QString)));
    // With no pool, the free-slot search returns -1 and shows one notice.
    QCOMPARE(evaluate(QStringLiteral("createNewFuncId(undefined)")).toInt(), -1);
    QCOMPARE(notices.count(), 1);
}

// A hand-written main lets the support call run before the QApplication is built. qExec then runs
// the test slots with the command-line arguments, which can pick single functions or rows.
int main(int argc, char **argv)
{
    TestSupport::failOnCriticalMessages();
    QApplication app(argc, argv);
    TestLogicTexts t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_logictexts.moc"
