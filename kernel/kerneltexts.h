/*
 * Holds every text the kernel shows the user, each one an inline function that returns a
 * QStringLiteral, grouped in one namespace per area. The texts are Russian and are returned as
 * they are, with line breaks and, in one case, HTML already inside. Most take no arguments. The
 * few that do append a number or a site name to a fixed text, and one is built by extending
 * another, so changing the base text changes both.
 */
#pragma once

#include <QString>

// What the kernel shows the user, one table per area. Each text is used
// exactly where and when it was before; the screens show them as they are.
namespace KernelTexts {

// Settings synchronisation.
namespace Sync {
// Shown once the connected device's settings match the client's.
inline QString connectedAndSynced() { return QStringLiteral("Подключен и синхронизирован"); }
inline QString dashSettingsLoaded() { return QStringLiteral("все настройки загружены из velmo"); }
inline QString pdmSettingsLoaded() { return QStringLiteral("все настройки загружены из PDM"); }
// Tells the user the device's settings could not be read because the client and firmware versions
// do not match.
inline QString settingsUnreadable()
{
    return QStringLiteral("Не удалось прочитать настройки устройства, версии клиента и прошивки несовместимы!");
}
// Two paragraphs joined by a blank line: the device did not confirm it received the settings,
// which will be compared again on the next connection.
inline QString uploadUnanswered()
{
    return QStringLiteral("Устройство не подтвердило получение настроек, они могут быть не применены.\n\n"
                          "Проверьте связь с устройством: при подключении настройки будут сверены.");
}
} // namespace Sync

// The connected device's presence.
namespace Device {
inline QString dashConnected() { return QStringLiteral("есть связь"); }
inline QString pdmConnected() { return QStringLiteral("есть связь с PDM"); }
// The embedded line break splits the text over two lines.
inline QString pdmInUpdateMode() { return QStringLiteral("PDM в режиме\nобновления"); }
} // namespace Device

// Live data and calibrations.
namespace LiveData {
inline QString incompatible() { return QStringLiteral("Версия клиента и прошивки устройства несовместимы!"); }
// Only an error number, with no explanation.
inline QString adcRawBroken() { return QStringLiteral("Ошибка #179"); }
inline QString ok() { return QStringLiteral("Ок"); }
// The text names the conditions: moving in the chosen gear, speed above 30 km/h and engine speed
// above 1000 rpm.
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

// Firmware: the web service's lists and downloads, the upload to a device
// and the client's own update.
namespace Firmware {
inline QString tryAgain()
{
    return QStringLiteral(
        "ОШИБКА, что-то пошло не так. Попробуйте отключить питание, закрыть приложение и попробовать все сначала");
}
// Built from tryAgain(), so it is that text followed by a note that WiFi range is limited.
inline QString tryAgainWifi() { return tryAgain() + QStringLiteral(". При использовании WiFi рабочая дистанция ограничена"); }
inline QString fileDamaged() { return QStringLiteral("ОШИБКА, что-то пошло не так. Возможно файл поврежден!"); }
inline QString wifiOrFileDamaged()
{
    return QStringLiteral("ОШИБКА, при использовании WiFi рабочая дистанция ограничена, а также возможно файл поврежден");
}
inline QString settingsSizeMismatch()
{
    return QStringLiteral(
        "ОШИБКА, размер настроек не соответствует версии, обновите прошивку и клиентское приложение!");
}
inline QString installed() { return QStringLiteral("Обновление успешно установлено!"); }
inline QString deviceInUpdateMode() { return QStringLiteral("устройство в\nрежиме обновления"); }
inline QString noLocalFiles()
{
    // Contains h2, br and h3 tags, so it needs a view that renders rich text.
    return QStringLiteral("<h2>Нет локальных файлов</h2><br><h3>для того чтобы загрузить обновления, возможно требуется "
                          "подключиться к сети интернет</h3>");
}
inline QString savedConnectToInstall()
{
    return QStringLiteral(
        "Файл успешно сохранен, подключитесь к устройству с помощью WiFi, чтобы установить обновление");
}
inline QString savedReadyToInstall() { return QStringLiteral("Файл успешно сохранен и готов к установке"); }
// A firmware download that failed, stalled, came damaged or could not be stored.
inline QString downloadFailed()
{
    return QStringLiteral("Ошибка загрузки файла обновления\n\nпроверьте подключение к сети интернет!");
}
inline QString downloadDamaged() { return QStringLiteral("Файл обновления поврежден, попробуйте загрузить его снова"); }
inline QString downloadNotStored()
{
    return QStringLiteral("Ошибка сохранения файла обновления, пожалуйста проверьте привелегии приложения");
}
// Ends with a line break, so what is appended after it starts on a new line.
inline QString updatesAvailable() { return QStringLiteral("Доступны обновления прошивки для:\n"); }
// Introduces the current version after a comma.
inline QString currentVersionSeparator() { return QStringLiteral(", текущая - "); }
inline QString updateRecommended() { return QStringLiteral("\n рекомендуется выполнить обновление устройст"); }
// The client's own update.
inline QString clientDownloadNoRights()
{
    return QStringLiteral("Ошибка загрузки обновления\n\nкажется нет прав на запись");
}
inline QString clientDownloadNoNetwork()
{
    return QStringLiteral("Ошибка загрузки обновления\n\nпроверьте подключение к сети интернет!");
}
inline QString clientDownloadError(int code)
{
    // For code 404 the result is the fixed text followed by "#404".
    return QStringLiteral("Ошибка загрузки обновления #") + QString::number(code);
}
inline QString manualDownload(const QString &site)
{
    // The fixed text ends with a space and the site follows on the same line; in manualInstall it
    // ends with a line break, so the site goes on its own line.
    return QStringLiteral("Упс, что то пошло не так!\nПопробуйте загрузить обновление вручную с сайта ") + site;
}
inline QString manualInstall(const QString &site)
{
    return QStringLiteral("Загрузите обновление вручную с сайта\n") + site;
}
} // namespace Firmware

// Settings images.
namespace Images {
inline QString pdmImageDamaged()
{
    // Says default settings were loaded and will reach the PDM only once they are applied.
    return QStringLiteral("Настройки, полученные из PDM, повреждены.\nЗагружены настройки по умолчанию, "
                          "в PDM они будут записаны только после применения.");
}
} // namespace Images

} // namespace KernelTexts
