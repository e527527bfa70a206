/*
 * FakeLogicHost answers the three LogicHost queries from plain public fields. LogicFixture owns
 * one zeroed block of LinkedImages::BlockSize bytes, views it as LinkedDevicesImagesStruct and
 * hands it with the host to Logic. Members initialize in declaration order, so host and block must
 * stay above logic, or Logic would receive a null block. Call own() to choose the device the
 * describer speaks for, and fillInstallation() to write serials, names and the host's built-in
 * sensors.
 */
#pragma once

// A kernel stand-in for the logic describer and a linked installation whose
// image slots the tests fill: dash 500 "Main dash" (slot 0) linked with the
// modules 1234, 4321 and 999 (absent) and the second dash 777 "Second"
// (slot 1), which itself names an absent second dash 600; module 4321
// "Rear" (slot 0) linked with module 1234 "Front" (slot 1) and the dashes
// 500 and 777; power-module slot 2 stays empty.

#include "fixedtext.h"
#include "linkeddevicesimages.h"
#include "logic.h"
#include "velmoenums.h"

#include <QHash>
#include <memory>

// Starts as device 255, the same value own() sets for any kind other than dash or pdm.
class FakeLogicHost : public LogicHost
{
public:
    quint8 deviceId = 255;
    quint8 slot = 0;
    // Built-in sensor answers by index; an index not inserted here yields std::nullopt.
    QHash<int, LogicSensorInfo> sensors;

    quint8 logicDeviceId() const override { return deviceId; }
    quint8 logicLinkedDeviceSlot() const override { return slot; }
    std::optional<LogicSensorInfo> logicBuiltInSensor(int index) const override
    {
        const auto it = sensors.constFind(index);
        if (it == sensors.constEnd())
            return std::nullopt;
        return *it;
    }
};

struct LogicFixture
{
    FakeLogicHost host;
    // Exactly the block's size, so that AddressSanitizer sees any read past it.
    std::unique_ptr<quint8[]> block{new quint8[LinkedImages::BlockSize]()};
    Logic logic{&host, block.get()};

    // Each accessor writes straight into the block Logic reads, so edits show up without copying.
    LinkedDevicesImagesStruct &images() { return *reinterpret_cast<LinkedDevicesImagesStruct *>(block.get()); }
    PdmSettingsStruct &pdm(int s) { return images().pdm[s]; }
    LinkedDashImage &dash(int s) { return images().dash[s]; }

    // "dash" selects Device_Velmo7 and "pdm" selects Device_Rokta. The slot picks which image of
    // that kind is the host's own; for example, own("pdm", 0) speaks as module "Rear".
    void own(const QString &kind, int slot)
    {
        host.deviceId = kind == QLatin1String("dash") ? quint8(VelmoEnums::Device_Velmo7)
                      : kind == QLatin1String("pdm")  ? quint8(VelmoEnums::Device_Rokta)
                                                      : quint8(255);
        host.slot = quint8(slot);
    }

    // Names go into the first and last entries of many arrays (sensors 0 and 31, functions 59 and
    // 199, inputs 23), so reads at both ends of each array are exercised.
    void fillInstallation()
    {
        LinkedDashImage &d0 = dash(0);
        d0.commonSettings.velmoSerialNum = 500;
        d0.commonSettings.secondVelmoSerialNum = 777;
        d0.commonSettings.pdmsSerial[0] = 1234;
        d0.commonSettings.pdmsSerial[1] = 4321;
        d0.commonSettings.pdmsSerial[2] = 999;
        FixedText::write(d0.commonSettings.deviceName, QStringLiteral("Main dash"));
        FixedText::write(d0.customSensors[0].customShortName, QStringLiteral("Oil"));
        // Cyrillic names check that FixedText stores and reads back text beyond ASCII.
        FixedText::write(d0.customSensors[5].customShortName, QStringLiteral("Наддув"));
        d0.customSensors[5].config = 0x0005;        // enabled, float
        FixedText::write(d0.customSensors[31].customShortName, QStringLiteral("Last sensor"));
        FixedText::write(d0.extra.customCan.canDigitalInputs[1].inputName, QStringLiteral("Brake"));
        FixedText::write(d0.extra.customCan.canDigitalInputs[31].inputName, QStringLiteral("D32"));
        FixedText::write(d0.extra.functions[0].functionName, QStringLiteral("DashFn"));
        FixedText::write(d0.extra.functions[59].functionName, QStringLiteral("LastFn"));
        FixedText::write(d0.extra.keypads[0].buttonsNames[0], QStringLiteral("Сигнал"));
        FixedText::write(d0.extra.keypads[1].buttonsNames[15], QStringLiteral("Wipers"));

        LinkedDashImage &d1 = dash(1);
        d1.commonSettings.velmoSerialNum = 777;
        d1.commonSettings.secondVelmoSerialNum = 600;      // no such dash
        d1.commonSettings.pdmsSerial[0] = 4321;
        FixedText::write(d1.commonSettings.deviceName, QStringLiteral("Second"));
        FixedText::write(d1.extra.functions[3].functionName, QStringLiteral("SecondFn"));

        PdmSettingsStruct &p0 = pdm(0);
        // The high bits make the full 32-bit serial differ from the 4321 that the dash and module
        // 1234 images list.
        p0.otherSettings.pdmSerialNumber = 0x00AB0000u | 4321u;   // links store the low half
        FixedText::write(p0.otherSettings.deviceName, QStringLiteral("Rear"));
        p0.otherSettings.pdmsSerial[0] = 1234;
        p0.otherSettings.pdmsSerial[1] = 4000;                     // no such module
        p0.otherSettings.velmoSerial[0] = 500;
        p0.otherSettings.velmoSerial[1] = 777;
        FixedText::write(p0.inputsNames[0], QStringLiteral("Start"));
        FixedText::write(p0.inputsNames[1], QStringLiteral("Temp"));
        FixedText::write(p0.inputsNames[23], QStringLiteral("In24"));
        FixedText::write(p0.outputs[0].outputName, QStringLiteral("Main"));
        FixedText::write(p0.outputs[1].outputName, QStringLiteral("Fan"));
        FixedText::write(p0.outputs[31].outputName, QStringLiteral("Out32"));
        FixedText::write(p0.functions[0].functionName, QStringLiteral("Lights"));
        FixedText::write(p0.functions[7].functionName, QStringLiteral("Cnt"));
        FixedText::write(p0.functions[199].functionName, QStringLiteral("F199"));
        FixedText::write(p0.keypads[1].buttonsNames[3], QStringLiteral("Horn"));
        FixedText::write(p0.keypads[3].buttonsNames[15], QStringLiteral("K4B16"));
        FixedText::write(p0.keypads[0].doz124InputsNames[0], QStringLiteral("Door"));
        FixedText::write(p0.keypads[3].doz124InputsNames[23], QStringLiteral("K4I24"));
        FixedText::write(p0.customCan.canAnalogInputs[0].inputName, QStringLiteral("Boost"));
        FixedText::write(p0.customCan.canAnalogInputs[15].inputName, QStringLiteral("A16"));
        FixedText::write(p0.customCan.canDigitalInputs[0].inputName, QStringLiteral("Clutch"));
        FixedText::write(p0.customCan.canDigitalInputs[31].inputName, QStringLiteral("PD32"));

        PdmSettingsStruct &p1 = pdm(1);
        p1.otherSettings.pdmSerialNumber = 1234;
        FixedText::write(p1.otherSettings.deviceName, QStringLiteral("Front"));
        p1.otherSettings.pdmsSerial[0] = 4321;
        p1.otherSettings.velmoSerial[0] = 777;
        FixedText::write(p1.inputsNames[0], QStringLiteral("Ign"));
        FixedText::write(p1.outputs[2].outputName, QStringLiteral("Horn"));
        FixedText::write(p1.functions[5].functionName, QStringLiteral("FrontFn"));

        // Only indexes 3 and 4 resolve, and they differ in their second field. Any other built-in
        // sensor index gives no information.
        host.sensors.insert(3, LogicSensorInfo{QStringLiteral("RPM"), false});
        host.sensors.insert(4, LogicSensorInfo{QStringLiteral("Lambda"), true});
    }
};
