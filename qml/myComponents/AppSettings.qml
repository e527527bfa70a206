pragma Singleton
import QtQml
import Qt.labs.settings 1.0

// The UI's own persistent state: one key per property at the top level of the
// application's settings store (the one named by organisation and application
// name). A stored value replaces the default at start; every change is
// written back, and sync() writes pending changes at once.
Settings {
    property int deviceSelectorStartupShowCount: 0
    property int lastDeviceIdSelected: 0            // VelmoEnums.Device_Velmo7
    property string lastSettingsFolder: ""
    property string lastLogsFolder: ""
    property string lastStartPointFolder: ""
    property string lastRefLapFolder: ""
    property string lastUserLogoFolder: ""
    property int lastLogExportFileFormat: 0
    property var canInputMessagesIdFormatIsHex: []
    property var canOutputMessagesIdFormatIsHex: []
    property var canInputMessagesIdFormatIsHexDash: []
    property var canOutputMessagesIdFormatIsHexDash: []
    property int app_x: -1
    property int app_y: -1
    property int app_height: -1
    property int variableHeightDemoCnt: 0
    property string lastLogImportFolder: ""
    property string lastLogExportFolder: ""
    property bool gear_settings_isUseDiff: true
    property bool gear_settings_isGearsKnown: true
    property int velmo_keypad_new_cnt: 0
    property int velmo_actions_new_cnt: 0
    property int android_privacy_cnt: 0
}
