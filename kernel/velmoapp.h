#pragma once

#include <QUrl>

class QQmlApplicationEngine;
class QQmlEngine;

// How the program sets up its process and its QML engine before the main
// window loads; the program and the tests that drive that window share it.
namespace VelmoApp {

// The main window's document.
QUrl mainDocument();
// Before the application object exists: the Quick Controls style and theme.
void prepareProcess();
// Once it exists: the names the settings store is found by, the C locale,
// and Qt's own texts in the program's language.
void setIdentity();
// The engine: where the compiled-in modules are found, and the list types
// the settings objects hand to QML.
void prepareEngine(QQmlEngine *engine);
// Loads the main window as the program shows it: its first frame holds only
// the splash image, and the rest of the window is built right after that
// frame is on the screen, when its kernel also reads the settings store and
// opens its connections. False when the window did not load.
bool loadMainWindow(QQmlApplicationEngine *engine);

} // namespace VelmoApp
