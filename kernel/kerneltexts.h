#pragma once

#include <QString>

// What the kernel shows the user, one table per area. Each text is used
// exactly where and when it was before; the screens show them as they are.
namespace KernelTexts {

// Settings synchronisation.
namespace Sync {
inline QString connectedAndSynced() { return QStringLiteral("Подключен и синхронизирован"); }
inline QString dashSettingsLoaded() { return QStringLiteral("все настройки загружены из velmo"); }
inline QString pdmSettingsLoaded() { return QStringLiteral("все настройки загружены из PDM"); }
inline QString settingsUnreadable()
{
    return QStringLiteral("Не удалось прочитать настройки устройства, версии клиента и прошивки несовместимы!");
}
} // namespace Sync

// The connected device's presence.
namespace Device {
inline QString dashConnected() { return QStringLiteral("есть связь"); }
inline QString pdmConnected() { return QStringLiteral("есть связь с PDM"); }
inline QString pdmInUpdateMode() { return QStringLiteral("PDM в режиме\nобновления"); }
} // namespace Device

// Live data and calibrations.
namespace LiveData {
inline QString incompatible() { return QStringLiteral("Версия клиента и прошивки устройства несовместимы!"); }
inline QString adcRawBroken() { return QStringLiteral("Ошибка #179"); }
inline QString ok() { return QStringLiteral("Ок"); }
inline QString gearCalibrationNeedsMotion()
{
    return QStringLiteral("для калибровки, вы должны находиться в движении на выбранной передаче\n скорость должна "
                          "превышать 30км/ч, а обороты двигателя выше 1000об/мин");
}
inline QString speedCalibrationNeedsMotion()
{
    return QStringLiteral(
        "для калибровки, вы должны находиться в движении\n\nлибо проверьте подключение датчика к нужному порту");
}
inline QString startLineApplied() { return QStringLiteral("Настройки стартовой линии применены"); }
inline QString courseNotRecognised()
{
    return QStringLiteral("Не удалось распознать курс, калибровку нужно делать в движении!");
}
} // namespace LiveData

// Logs on the dash and their download.
namespace Logs {
inline QString refLapDownloadFailed() { return QStringLiteral("Ошибка #178, не могу скачать лучший круг"); }
} // namespace Logs

} // namespace KernelTexts
