pragma Singleton
import QtQml

// The live settings objects of both devices. The main window fills them from
// the kernel once at start-up; the kernel owns the objects.
QtObject {
    property QtObject pdm: null     // PdmSettings
    property QtObject dash: null    // VelmoSettings
}
