pragma Singleton
import QtQml
import VELMO

// The live settings objects of both devices. The main window fills them from
// the kernel once at start-up; the kernel owns the objects.
QtObject {
    property PdmSettings pdm: null
    property VelmoSettings dash: null
}
