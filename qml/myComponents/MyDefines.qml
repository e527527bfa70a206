pragma Singleton
import QtQml

// Fixed limits of the devices' logic-function tables, and the devices'
// factory values that screens show as hints.
QtObject {
    readonly property int max_PDM_FUNCTIONS_COUNT: 200
    readonly property int max_DASH_FUNCTIONS_COUNT: 60
    // The access point's password as the devices leave the factory.
    readonly property string accessPointFactoryPassword: "5820419637"
}
