#include "screenopener.h"

#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

struct ScreenDocument
{
    const char *name;
    const char *path;   // below qrc:/VELMO/qml/
};

// The screen documents. Names are the documents' own names; the settings
// stack refers to its pages by these names as well.
const ScreenDocument screenDocuments[] = {
    // Main window
    {"MainMenu", "MainMenu.qml"},
    {"Settings", "Settings.qml"},
    {"splashScreen", "splashScreen.qml"},
    {"rokta_logo", "rokta_logo.qml"},
    {"DashLumoSkin", "DashLumoSkin.qml"},
    {"MessageDialog", "myComponents/MessageDialog.qml"},
    {"PopUpMessage", "myComponents/PopUpMessage.qml"},
    {"DesktopFileDialog", "myComponents/DesktopFileDialog.qml"},
    {"ScreenLoadNotice", "utils/ScreenLoadNotice.qml"},
    {"HintDialog", "myComponents/HintDialog.qml"},
    // Dash overlays and pages
    {"InfoDialog", "dialogs/InfoDialog.qml"},
    {"SyncDialog", "dialogs/SyncDialog.qml"},
    {"LogsDialog", "dialogs/LogsDialog.qml"},
    {"LogsSettingsDialog", "dialogs/LogsSettingsDialog.qml"},
    {"LapsLogDialog", "dialogs/LapsLogDialog.qml"},
    {"SkinModeSettingsDialog", "dialogs/SkinModeSettingsDialog.qml"},
    {"SensorMenu", "dialogs/SensorMenu.qml"},
    {"WarningDialog", "dialogs/WarningDialog.qml"},
    {"RpmWarningDialog", "dialogs/RpmWarningDialog.qml"},
    {"OilPressureWarningDialog", "dialogs/OilPressureWarningDialog.qml"},
    {"GearSettingsDialog", "dialogs/GearSettingsDialog.qml"},
    {"TripConfigDialog", "dialogs/TripConfigDialog.qml"},
    {"lightPwmDialog", "dialogs/lightPwmDialog.qml"},
    {"BasicSettingsDialog", "dialogs/BasicSettingsDialog.qml"},
    {"SensorsByInputType", "dialogs/SensorsByInputType.qml"},
    {"ButtonsSetupDialog", "dialogs/ButtonsSetupDialog.qml"},
    {"OutputPortConfigDialog", "dialogs/OutputPortConfigDialog.qml"},
    {"CustomAnalogSensorDialog", "dialogs/CustomAnalogSensorDialog.qml"},
    {"UserCustomSensorDialog", "dialogs/UserCustomSensorDialog.qml"},
    {"Wifi", "dialogs/Wifi.qml"},
    {"Update", "dialogs/Update.qml"},
    {"MobileExportImportSettingsFileDialog", "dialogs/MobileExportImportSettingsFileDialog.qml"},
    {"GpsModuleSettings", "dialogs/GpsModuleSettings.qml"},
    {"AllSensorsConfigDialog", "dialogs/AllSensorsConfigDialog.qml"},
    {"LampsConfigDialog", "dialogs/LampsConfigDialog.qml"},
    {"GearDigitalInputsDialog", "dialogs/GearDigitalInputsDialog.qml"},
    {"ActionsConfigDialog", "dialogs/ActionsConfigDialog.qml"},
    // Power module
    {"PdmSettingsDialog", "pdmDialogs/PdmSettingsDialog.qml"},
    {"PdmInputsSettingsDialog", "pdmDialogs/PdmInputsSettingsDialog.qml"},
    {"PdmOutputsListDialog", "pdmDialogs/PdmOutputsListDialog.qml"},
    {"PdmOutputSettingsDialog", "pdmDialogs/PdmOutputSettingsDialog.qml"},
    {"PdmRealtimeDataDialog", "pdmDialogs/PdmRealtimeDataDialog.qml"},
    {"PdmPasswordSettingsDialog", "pdmDialogs/PdmPasswordSettingsDialog.qml"},
    // Keypads, logic, user CAN
    {"KeypadSettingsDialog", "keypadDialogs/KeypadSettingsDialog.qml"},
    {"KeypadTicInputsDialog", "keypadDialogs/KeypadTicInputsDialog.qml"},
    {"KeypadButtonsSettingsDialog", "keypadDialogs/KeypadButtonsSettingsDialog.qml"},
    {"GlobalFunctionsAndCountersDialog", "logicDialogs/GlobalFunctionsAndCountersDialog.qml"},
    {"GlobalFunctionDialog", "logicDialogs/GlobalFunctionDialog.qml"},
    {"CanInputMessagesDialog", "canDialogs/CanInputMessagesDialog.qml"},
    {"CanDigitalInputsDialog", "canDialogs/CanDigitalInputsDialog.qml"},
    {"CanAnalogInputsDialog", "canDialogs/CanAnalogInputsDialog.qml"},
    {"CanOutputMessagesDialog", "canDialogs/CanOutputMessagesDialog.qml"},
    {"CanOutputDataDialog", "canDialogs/CanOutputDataDialog.qml"},
};

const QString documentRoot = QStringLiteral("qrc:/VELMO/qml/");

// The file behind a qrc: URL (":/..."), or the local file.
QString fileOf(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

ScreenOpener::ScreenOpener(QObject *parent)
    : QObject(parent)
{
}

QUrl ScreenOpener::url(const QString &name)
{
    for (const ScreenDocument &d : screenDocuments) {
        if (name == QLatin1String(d.name))
            return QUrl(documentRoot + QLatin1String(d.path));
    }
    return QUrl();
}

QStringList ScreenOpener::names()
{
    QStringList list;
    for (const ScreenDocument &d : screenDocuments)
        list.append(QString::fromLatin1(d.name));
    return list;
}

bool ScreenOpener::showsFailures()
{
#ifdef QT_DEBUG
    return true;
#else
    return false;
#endif
}

QObject *ScreenOpener::open(const QVariant &screen, QObject *parent, const QVariantMap &properties)
{
    QUrl document = screen.metaType().id() == QMetaType::QUrl ? screen.toUrl() : url(screen.toString());
    if (document.isEmpty())
        document = QUrl(screen.toString());
    QQmlEngine *engine = qmlEngine(parent);
    if (!engine)
        engine = qmlEngine(this);
    if (!engine || document.isEmpty())
        return nullptr;
    const QString file = fileOf(document);
    if (!file.isEmpty() && !QFile::exists(file)) {
        // A screen the program does not have yet.
        qDebug().noquote() << "no screen document" << document.toString();
        return nullptr;
    }

    QQmlComponent component(engine, document, QQmlComponent::PreferSynchronous);
    if (component.isLoading()) {
        reportFailure(document, QStringLiteral("the document loads asynchronously"), parent);
        return nullptr;
    }
    QQmlContext *context = parent ? qmlContext(parent) : nullptr;
    QObject *object = component.isReady() ? component.beginCreate(context ? context : engine->rootContext())
                                          : nullptr;
    if (!object) {
        reportFailure(document, component.errorString(), parent);
        return nullptr;
    }
    object->setParent(parent);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        if (auto *parentItem = qobject_cast<QQuickItem *>(parent))
            item->setParentItem(parentItem);
        else if (auto *window = qobject_cast<QQuickWindow *>(parent))
            item->setParentItem(window->contentItem());
    }
    component.setInitialProperties(object, properties);
    component.completeCreate();
    if (component.isError()) {
        delete object;
        reportFailure(document, component.errorString(), parent);
        return nullptr;
    }
    // The screens close themselves with destroy().
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

void ScreenOpener::reportFailure(const QUrl &document, const QString &errorText, QObject *parent)
{
    qWarning().noquote() << "screen" << document.toString() << "did not open:" << errorText.trimmed();
    emit failed(document, errorText.trimmed());
    if (!showsFailures())
        return;
    QQmlEngine *engine = qmlEngine(parent) ? qmlEngine(parent) : qmlEngine(this);
    QQuickItem *host = qobject_cast<QQuickItem *>(parent);
    if (!host) {
        if (auto *window = qobject_cast<QQuickWindow *>(parent))
            host = window->contentItem();
    }
    if (!engine || !host)
        return;
    QQmlComponent notice(engine, url(QStringLiteral("ScreenLoadNotice")), QQmlComponent::PreferSynchronous);
    QObject *object = notice.createWithInitialProperties(
            {{QStringLiteral("screenUrl"), document.toString()}, {QStringLiteral("errorText"), errorText.trimmed()}},
            engine->rootContext());
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        item->setParent(host);
        item->setParentItem(host);
        QQmlEngine::setObjectOwnership(item, QQmlEngine::JavaScriptOwnership);
    } else {
        delete object;
    }
}
