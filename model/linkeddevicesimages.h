#pragma once

#include "dashimage.h"
#include "pdmimage.h"

#include <QtGlobal>
#include <cstddef>

// The kernel's block of linked-device images: the settings images of every
// device of a linked installation, two dash images followed by three
// power-module images. The logic describer takes the names of inputs,
// outputs, buttons, CAN inputs and functions of another device from here.
// A slot that nothing has written is all zero; a linked serial of 0 means
// "not linked".

namespace LinkedImages {
constexpr int DashSlotsCount = 2;
constexpr int PdmSlotsCount = 3;
constexpr int BlockSize = DashSlotsCount * DashImage::Size + PdmSlotsCount * PdmImage::ImageSize;

constexpr int dashSlotOffset(int slot) { return slot * DashImage::Size; }
constexpr int pdmSlotOffset(int slot) { return DashSlotsCount * DashImage::Size + slot * PdmImage::ImageSize; }

// Counts of the dash-side tables the describer reads.
constexpr int DashCustomSensorsCount = DashImage::CustomSensorsCount;
constexpr int DashFunctionsCount = 60;
constexpr int DashKeypadsCount = 2;
constexpr int DashKeypadButtonsCount = 16;
constexpr int SensorShortNameSize = 24;
} // namespace LinkedImages

#pragma pack(push, 1)

// One dash settings image as it sits in a linked slot.
struct LinkedDashImage
{
    SkinsPosStruct skinsPos;
    SensorConfigStruct sensors[DashImage::SensorsCount];
    SensorConfigStruct customSensors[LinkedImages::DashCustomSensorsCount];
    CommonSettingsStruct commonSettings;
    CustomAnalogSensorStruct customAnalogSensors[DashImage::CustomAnalogCount];
    VelmoExtraSettingsStruct extra;
};

struct LinkedDevicesImagesStruct
{
    LinkedDashImage dash[LinkedImages::DashSlotsCount];
    PdmSettingsStruct pdm[LinkedImages::PdmSlotsCount];
};

#pragma pack(pop)

static_assert(LinkedImages::BlockSize == 180632, "linked images block");
static_assert(sizeof(LinkedDevicesImagesStruct) == LinkedImages::BlockSize, "linked images block");
static_assert(offsetof(LinkedDevicesImagesStruct, pdm) == LinkedImages::pdmSlotOffset(0), "linked images block");
static_assert(sizeof(LinkedDashImage) == DashImage::Size, "dash image");
static_assert(offsetof(LinkedDashImage, sensors) == DashImage::SensorsOffset, "dash image");
static_assert(offsetof(LinkedDashImage, customSensors) == DashImage::CustomSensorsOffset, "dash image");
static_assert(offsetof(LinkedDashImage, commonSettings) == DashImage::CommonOffset, "dash image");
static_assert(offsetof(LinkedDashImage, customAnalogSensors) == DashImage::CustomAnalogOffset, "dash image");
static_assert(offsetof(LinkedDashImage, extra) == DashImage::ExtraOffset, "dash image");
// The fields the describer reads, where the device protocol places them.
static_assert(offsetof(LinkedDashImage, commonSettings) + offsetof(CommonSettingsStruct, velmoSerialNum) == 6150, "dash image");
static_assert(offsetof(LinkedDashImage, commonSettings) + offsetof(CommonSettingsStruct, secondVelmoSerialNum) == 6152, "dash image");
static_assert(offsetof(LinkedDashImage, commonSettings) + offsetof(CommonSettingsStruct, deviceName) == 6600, "dash image");
static_assert(offsetof(LinkedDashImage, commonSettings) + offsetof(CommonSettingsStruct, pdmsSerial) == 6632, "dash image");
static_assert(offsetof(LinkedDashImage, extra) + offsetof(VelmoExtraSettingsStruct, customCan)
              + offsetof(VelmoCustomCanStruct, canDigitalInputs) == 18744, "dash image");
static_assert(offsetof(LinkedDashImage, extra) + offsetof(VelmoExtraSettingsStruct, functions) == 21192, "dash image");
static_assert(offsetof(LinkedDashImage, extra) + offsetof(VelmoExtraSettingsStruct, keypads)
              + offsetof(VelmoKeypadStruct, buttonsNames) == 26480, "dash image");
static_assert(sizeof(SensorConfigStruct::customShortName) == LinkedImages::SensorShortNameSize, "dash image");
static_assert(sizeof(VelmoKeypadStruct::buttonsNames) / sizeof(VelmoKeypadStruct::buttonsNames[0])
              == LinkedImages::DashKeypadButtonsCount, "dash image");
