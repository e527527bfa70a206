#pragma once

// Registers the list types the settings objects hand to QML. The QML types
// themselves are registered declaratively with the modules "VELMO" 1.0 and
// "NetHelpers" 1.0 (qml/registration), which a program brings in with
// Q_IMPORT_QML_PLUGIN(VELMOPlugin) and Q_IMPORT_QML_PLUGIN(NetHelpersPlugin).
// Called by main before the main document loads, and by tests that load
// documents.
void registerVelmoTypes();
