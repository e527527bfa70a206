/*
 * Maps screen names to QML documents under the module's resource root and creates screens from
 * them. A fixed table gives each name its path and whether its document is written; url, names and
 * isWritten only read that table. open() turns a name or URL into a document and skips planned
 * ones. It then picks an engine and context from the asking object, creates the object in two
 * phases with its initial properties, and hands ownership to the JS engine. Name, loading and
 * creation failures go through reportFailure, and reportLoadFailure gives documents that callers
 * loaded themselves the same path.
 */
#include "screenopener.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Written documents exist under the resource root; only Planned ones are turned away by open() and
// reportLoadFailure with a debug line instead of a failure report.
enum Presence { Written, Planned };

struct ScreenDocument
{
    // Compared exactly, case included, against the name open() or url() receives, so "wifi" does
    // not find "Wifi".
    const char *name;
    const char *path;   // below qrc:/VELMO/qml/
    Presence presence;  // Planned: named by the program, the document is not written yet
};

// The screen documents, one line each, sorted by name (case aside). Names are
// the documents' own names; the settings stack refers to its pages by these
// names as well. A new document gets its line here (or its line turns from
// Planned to Written).
const ScreenDocument screenDocuments[] = {
    {"ActionsConfigDialog", "dialogs/ActionsConfigDialog.qml", Written},
    {"AllSensorsConfigDialog", "dialogs/AllSensorsConfigDialog.qml", Written},
    {"BasicSettingsDialog", "dialogs/BasicSettingsDialog.qml", Written},
    {"ButtonsSetupDialog", "dialogs/ButtonsSetupDialog.qml", Written},
    {"CanAnalogInputsDialog", "canDialogs/CanAnalogInputsDialog.qml", Written},
    {"CanDigitalInputsDialog", "canDialogs/CanDigitalInputsDialog.qml", Written},
    {"CanInputMessagesDialog", "canDialogs/CanInputMessagesDialog.qml", Written},
    {"CanOutputDataDialog", "canDialogs/CanOutputDataDialog.qml", Written},
    {"CanOutputMessagesDialog", "canDialogs/CanOutputMessagesDialog.qml", Written},
    {"CounterFunctionDialog", "logicDialogs/CounterFunctionDialog.qml", Written},
    {"CustomAnalogSensorDialog", "dialogs/CustomAnalogSensorDialog.qml", Written},
    {"DashLumoSkin", "DashLumoSkin.qml", Written},
    {"DesktopFileDialog", "myComponents/DesktopFileDialog.qml", Written},
    {"GearDigitalInputsDialog", "dialogs/GearDigitalInputsDialog.qml", Written},
    {"GearSettingsDialog", "dialogs/GearSettingsDialog.qml", Written},
    {"GlobalFunctionDialog", "logicDialogs/GlobalFunctionDialog.qml", Written},
    {"GlobalFunctionsAndCountersDialog", "logicDialogs/GlobalFunctionsAndCountersDialog.qml", Written},
    {"GpsModuleSettings", "dialogs/GpsModuleSettings.qml", Written},
    {"HintDialog", "myComponents/HintDialog.qml", Written},
    {"InfoDialog", "dialogs/InfoDialog.qml", Written},
    {"InternalFunctionSettingsDialog", "logicDialogs/InternalFunctionSettingsDialog.qml", Written},
    {"KeypadButtonsSettingsDialog", "keypadDialogs/KeypadButtonsSettingsDialog.qml", Written},
    {"KeypadSettingsDialog", "keypadDialogs/KeypadSettingsDialog.qml", Written},
    {"KeypadTicInputsDialog", "keypadDialogs/KeypadTicInputsDialog.qml", Written},
    {"LampsConfigDialog", "dialogs/LampsConfigDialog.qml", Written},
    {"LapsLogDialog", "dialogs/LapsLogDialog.qml", Written},
    {"lightPwmDialog", "dialogs/lightPwmDialog.qml", Written},
    {"LogsDialog", "dialogs/LogsDialog.qml", Written},
    {"LogsSettingsDialog", "dialogs/LogsSettingsDialog.qml", Written},
    {"MainMenu", "MainMenu.qml", Written},
    {"MessageDialog", "myComponents/MessageDialog.qml", Written},
    {"MobileExportImportSettingsFileDialog", "dialogs/MobileExportImportSettingsFileDialog.qml", Written},
    {"OilPressureWarningDialog", "dialogs/OilPressureWarningDialog.qml", Written},
    {"OutputPortConfigDialog", "dialogs/OutputPortConfigDialog.qml", Written},
    {"PdmInputsSettingsDialog", "pdmDialogs/PdmInputsSettingsDialog.qml", Written},
    {"PdmOutputSettingsDialog", "pdmDialogs/PdmOutputSettingsDialog.qml", Written},
    {"PdmOutputsListDialog", "pdmDialogs/PdmOutputsListDialog.qml", Written},
    {"PdmPasswordSettingsDialog", "pdmDialogs/PdmPasswordSettingsDialog.qml", Written},
    {"PdmRealtimeDataDialog", "pdmDialogs/PdmRealtimeDataDialog.qml", Written},
    {"PdmSettingsDialog", "pdmDialogs/PdmSettingsDialog.qml", Written},
    {"PopUpMessage", "myComponents/PopUpMessage.qml", Written},
    {"rokta_logo", "rokta_logo.qml", Written},
    {"RpmWarningDialog", "dialogs/RpmWarningDialog.qml", Written},
    {"ScreenLoadNotice", "utils/ScreenLoadNotice.qml", Written},
    {"SensorMenu", "dialogs/SensorMenu.qml", Written},
    {"SensorsByInputType", "dialogs/SensorsByInputType.qml", Written},
    {"Settings", "Settings.qml", Written},
    {"SkinModeSettingsDialog", "dialogs/SkinModeSettingsDialog.qml", Written},
    {"SpeedGpsCalibrationDialog", "dialogs/SpeedGpsCalibrationDialog.qml", Written},
    {"splashScreen", "splashScreen.qml", Written},
    {"SyncDialog", "dialogs/SyncDialog.qml", Written},
    {"TripConfigDialog", "dialogs/TripConfigDialog.qml", Written},
    {"Update", "dialogs/Update.qml", Written},
    {"UserCustomSensorDialog", "dialogs/UserCustomSensorDialog.qml", Written},
    {"WarningDialog", "dialogs/WarningDialog.qml", Written},
    {"Wifi", "dialogs/Wifi.qml", Written},
};

// Joined with a path from the table: "dialogs/Wifi.qml" becomes qrc:/VELMO/qml/dialogs/Wifi.qml.
const QString documentRoot = QStringLiteral("qrc:/VELMO/qml/");

const ScreenDocument *documentOf(const QString &name)
{
    // A linear search, so lookup does not depend on the table's sort order; a name not listed
    // gives null.
    for (const ScreenDocument &d : screenDocuments) {
        if (name == QLatin1String(d.name))
            return &d;
    }
    return nullptr;
}

QUrl urlOf(const ScreenDocument &d)
{
    return QUrl(documentRoot + QLatin1String(d.path));
}

// A planned document not written yet, by its URL.
bool isPlannedDocument(const QUrl &url)
{
    for (const ScreenDocument &d : screenDocuments) {
        // Whole URLs are compared, so a planned document is recognised only under the exact URL
        // urlOf builds, whether it was asked for by name or by that full URL.
        if (d.presence == Planned && urlOf(d) == url)
            return true;
    }
    return false;
}

// A URL rather than a screen name.
bool looksLikeUrl(const QVariant &screen)
{
    // A QUrl value counts as a URL whatever its text; anything else is judged by its string form.
    if (screen.metaType().id() == QMetaType::QUrl)
        return true;
    const QString text = screen.toString();
    // Any colon or slash marks a URL: "SyncDialog" is a name, while "dialogs/Wifi.qml" and
    // "qrc:/VELMO/qml/MainMenu.qml" are taken as URLs and never looked up in the table.
    return text.contains(QLatin1Char(':')) || text.contains(QLatin1Char('/'));
}

} // namespace

ScreenOpener::ScreenOpener(QObject *parent)
    : QObject(parent)
{
}

QUrl ScreenOpener::url(const QString &name)
{
    const ScreenDocument *d = documentOf(name);
    // An unknown name gives an empty QUrl rather than a path guessed under the root.
    return d ? urlOf(*d) : QUrl();
}

QStringList ScreenOpener::names()
{
    QStringList list;
    // Copied out in table order, Planned entries included.
    for (const ScreenDocument &d : screenDocuments)
        list.append(QString::fromLatin1(d.name));
    return list;
}

bool ScreenOpener::isWritten(const QString &name)
{
    const ScreenDocument *d = documentOf(name);
    // False both for an unknown name and for a Planned entry.
    return d && d->presence == Written;
}

// QT_DEBUG decides this at compile time, so the CONSTANT property cannot change while the program
// runs.
bool ScreenOpener::showsFailures()
{
#ifdef QT_DEBUG
    return true;
#else
    return false;
#endif
}

QObject *ScreenOpener::open(const QVariant &screen, QObject *parent, const QVariantMap &properties, QObject *scope)
{
    QUrl document;
    // Names go through the table; URLs are used as given, so a document outside the table can
    // still be opened.
    if (looksLikeUrl(screen)) {
        document = screen.toUrl();
    } else {
        const QString name = screen.toString();
        const ScreenDocument *d = documentOf(name);
        // An unknown name is reported with the name itself as the URL, so failed() and the notice
        // show what was asked for.
        if (!d) {
            reportFailure(QUrl(name), QStringLiteral("no screen of this name"), parent);
            return nullptr;
        }
        document = urlOf(*d);
    }
    // Checked after the name is resolved, so a planned screen is skipped whether it was asked for
    // by name or by its full URL.
    if (isPlannedDocument(document)) {
        // A screen the program does not have yet.
        qDebug().noquote() << "no screen document" << document.toString();
        return nullptr;
    }
    // The asking object's engine comes first; the singleton's own engine is used when neither
    // scope nor parent belongs to one.
    QObject *asking = scope ? scope : parent;
    QQmlEngine *engine = asking ? qmlEngine(asking) : nullptr;
    if (!engine)
        engine = qmlEngine(this);
    // Without any engine nothing opens, and unlike the other failures this one is not reported.
    if (!engine)
        return nullptr;

    // PreferSynchronous is only a request; a document still loading in the background cannot be
    // created in this call, so it counts as a failure.
    QQmlComponent component(engine, document, QQmlComponent::PreferSynchronous);
    if (component.isLoading()) {
        reportFailure(document, QStringLiteral("the document loads asynchronously"), parent);
        return nullptr;
    }
    // Creating in the asker's context lets the screen resolve names as the asker does; an asker
    // without a context falls back to the root context.
    QQmlContext *context = asking ? qmlContext(asking) : nullptr;
    // beginCreate leaves completion pending, so parent and initial properties are in place before
    // completion handlers run; a component with errors gives no object and its errorString is
    // reported.
    QObject *object = component.isReady() ? component.beginCreate(context ? context : engine->rootContext())
                                          : nullptr;
    if (!object) {
        reportFailure(document, component.errorString(), parent);
        return nullptr;
    }
    // The QObject parent is set even for non-item objects. A visual item also gets a parent item,
    // taken from an item parent or a window's content item, and otherwise stays out of the scene.
    object->setParent(parent);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        if (auto *parentItem = qobject_cast<QQuickItem *>(parent))
            item->setParentItem(parentItem);
        else if (auto *window = qobject_cast<QQuickWindow *>(parent))
            item->setParentItem(window->contentItem());
    }
    // Initial properties, required ones among them, are applied between the two creation phases; a
    // required one left unset makes completeCreate end in an error.
    component.setInitialProperties(object, properties);
    component.completeCreate();
    if (component.isError()) {
        // A failed completion leaves a half-made object, which is deleted before the failure is
        // reported.
        delete object;
        reportFailure(document, component.errorString(), parent);
        return nullptr;
    }
    // The screens close themselves with destroy().
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    // The caller gets the object parented and completed; every other path above returns null.
    return object;
}

// Lets loaders and page stacks that load documents themselves share open()'s reporting, with host
// in the place of parent.
void ScreenOpener::reportLoadFailure(const QUrl &document, const QString &errorText, QObject *host)
{
    // Planned documents stay quiet here too, as they do in open().
    if (isPlannedDocument(document)) {
        qDebug().noquote() << "no screen document" << document.toString();
        return;
    }
    reportFailure(document, errorText, host);
}

void ScreenOpener::reportFailure(const QUrl &document, const QString &errorText, QObject *parent)
{
    // The warning and the signal go out in every build, with surrounding whitespace trimmed from
    // the error text.
    qWarning().noquote() << "screen" << document.toString() << "did not open:" << errorText.trimmed();
    emit failed(document, errorText.trimmed());
    // Release builds stop after the signal; only debug builds put a notice on screen.
    if (!showsFailures())
        return;
    // The parent's engine is preferred, the singleton's own engine otherwise.
    QQmlEngine *engine = parent && qmlEngine(parent) ? qmlEngine(parent) : qmlEngine(this);
    // The notice needs an item to sit in: the parent when it is an item, or a window's content
    // item when it is a window. Any other parent shows no notice.
    QQuickItem *host = qobject_cast<QQuickItem *>(parent);
    if (!host) {
        if (auto *window = qobject_cast<QQuickWindow *>(parent))
            host = window->contentItem();
    }
    if (!engine || !host)
        return;
    // Created directly rather than through open(), so a notice that fails to load does not report
    // itself again.
    QQmlComponent notice(engine, url(QStringLiteral("ScreenLoadNotice")), QQmlComponent::PreferSynchronous);
    // Built in the root context, with the failed URL and the trimmed error as its initial
    // properties.
    QObject *object = notice.createWithInitialProperties(
            {{QStringLiteral("screenUrl"), document.toString()}, {QStringLiteral("errorText"), errorText.trimmed()}},
            engine->rootContext());
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        // Parented to the host both as an object and as a visual item, so it shows over the host.
        item->setParent(host);
        item->setParentItem(host);
        QQmlEngine::setObjectOwnership(item, QQmlEngine::JavaScriptOwnership);
    } else {
        // A notice that did not load (null) or is not an item is dropped; deleting null does
        // nothing.
        delete object;
    }
}
