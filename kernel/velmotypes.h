#pragma once

// Registers the backend types, list types and UI singletons with the QML
// engine (module "VELMO" 1.0 and "NetHelpers" 1.0). Called by main before the
// main document loads, and by tests that load documents.
void registerVelmoTypes();
