#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// What the logic describer needs of the built-in sensor that a sensor
// channel of 31 or less names.
struct LogicSensorInfo
{
    QString shortSensorName;
    bool isFloat = false;
};

// What the logic describer reads of the kernel. The kernel implements it;
// the linked-device image block is handed to the describer separately.
class LogicHost
{
public:
    virtual ~LogicHost() = default;

    // Model of the connected device (a DeviceModelId; 255 while none is known).
    virtual quint8 logicDeviceId() const = 0;
    // Slot of the own device's image among the linked images.
    virtual quint8 logicLinkedDeviceSlot() const = 0;
    // Element `index` of the sensors list of the current dash settings;
    // nothing when there is no such element (or no dash settings).
    virtual std::optional<LogicSensorInfo> logicBuiltInSensor(int index) const = 0;
};
