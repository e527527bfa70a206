// Copying the settings objects into the power-module image and back.

#include "pdmsettings.h"

#include "fixedtext.h"
#include "pdmsettingsstruct.h"
#include "velmoenums.h"

#include <cstring>

// Fills the power-module image from the settings objects and loads those objects back from an
// image. toStruct runs one writer per section in a set order: head, inputs, outputs, functions,
// keypads, custom CAN. The output and function writers first reset entries that cannot be sent,
// and they zero each record before filling it. fromStruct copies every section back and emits each
// object's settingsChanged, then dataChanged. It then clears the change flag and recounts the
// active functions. toStruct leaves settingsCrc as it is; updatePdmSettingsCrc computes it.
void PdmSettings::otherToStruct(PdmSettingsStruct &image) const
{
    // settingsCrc, the serial number, byte 19 and the password digest belong
    // to the kernel; the reserved bytes are never written.
    PdmOtherSettingsStruct &h = image.otherSettings;
    const PdmOtherSettings *o = m_other;
    h.ecuProtocol = o->m_ecuProtocol;
    h.canbusBaud = o->m_canbusBaud;
    h.pwmFreq = o->m_pwmFreq;
    h.pdmOtherSettingConfigBits = o->m_pdmOtherSettingConfigBits;
    h.masterShutdownFunctionId = o->m_masterShutdownFunctionId;
    h.masterRetryFunctionId = o->m_masterRetryFunctionId;
    h.pdmSleepFunctionId = o->m_pdmSleepFunctionId;
    FixedText::write(h.deviceName, o->m_deviceName);
    for (int i = 0; i < 2; ++i) {
        h.pdmsSerial[i] = o->m_pdmsSerial.value(i);
        h.velmoSerial[i] = o->m_velmoSerial.value(i);
    }
}

void PdmSettings::inputsToStruct(PdmSettingsStruct &image) const
{
    for (int i = 0; i < InputsCount; ++i) {
        image.inputsConfig[i] = m_inputs.at(i)->m_config;
        FixedText::write(image.inputsNames[i], m_inputs.at(i)->m_inputName);
    }
}

void PdmSettings::outputsToStruct(PdmSettingsStruct &image)
{
    for (int i = 0; i < OutputsCount; ++i) {
        PdmOutputSettings *out = m_outputs.at(i);
        // An output with an empty name is restored to its defaults before it is written, taking
        // the recommended current for its index from defaultsRecommendedCurrent; this is why the
        // method is not const.
        if (out->outputName().isEmpty())
            out->reset(defaultsRecommendedCurrent(i));
        PdmOutputStruct &r = image.outputs[i];
        // Zeroing first leaves zero1, zero2 and any field that toStruct skips at 0, rather than at
        // whatever bytes the image held before.
        std::memset(&r, 0, sizeof(r));
        out->toStruct(r);
    }
}

void PdmSettings::functionsToStruct(PdmSettingsStruct &image)
{
    uint n = 0; // next counter number
    for (int i = 0; i < FunctionsCount; ++i) {
        PdmFunctionSettings *f = m_functions.at(i);
        PdmFunctionStruct &r = image.functions[i];
        std::memset(&r, 0, sizeof(r));

        const uint32_t bits = f->configBits();
        // configBits 0 marks a free slot; the object is reset so that the model matches the zeroed
        // record.
        if (bits == 0) {
            f->reset();
        } else if (f->isGlobal()) {
            // written as it is
        } else if (f->isCounter()) {
            // Numbers index the module's 32 counter values: counters past the
            // 32nd keep their number, and none may point past the last value.
            if (n < uint(MaxCounters)) {
                // Counters are numbered in slot order: with 35 counter functions, the first 32
                // found get 0 to 31.
                f->storeCounterNumber(uint16_t(n));
                ++n;
            } else if (f->additionalConstValueToCompareWith() >= MaxCounters) {
                // From the 33rd counter on, the number is kept, unless
                // additionalConstValueToCompareWith is MaxCounters or more; then
                // storeCounterNumber gets MaxCounters - 1.
                f->storeCounterNumber(uint16_t(MaxCounters - 1));
            }
        } else if (f->isInternal()) {
            // An internal function is cleared if its inChannelType is 0 or if isFuncUsed reports
            // its index as unused.
            if (f->inChannelType() == 0 || !isFuncUsed(uint(i)))
                f->reset();
        } else {
            // Any function that is neither global, counter nor internal is cleared.
            f->reset();
        }
        // Written after the branches, so a function that was reset writes its reset state into the
        // zeroed record.
        f->toStruct(r);
    }
    // Recounted after the resets above, which may have emptied slots.
    m_activePdmFunctions = countActiveFunctions();
    emit pdmActiveFunctionsCountUpdated();
}

void PdmSettings::keypadsToStruct(PdmSettingsStruct &image) const
{
    for (int k = 0; k < KeypadsCount; ++k)
        m_keypads.at(k)->toStruct(image.keypads[k]);
}

void PdmSettings::customCanToStruct(PdmSettingsStruct &image)
{
    m_customCan->toPdmStruct(image.customCan, m_customCan->canAnalogInputs());
}

// Each writer fills only its own region. The reserved ranges, settingsCrc, pdmSerialNumber, flags
// and passwordHash are not written here, so they keep what the image held.
void PdmSettings::toStruct(PdmSettingsStruct &image)
{
    otherToStruct(image);
    inputsToStruct(image);
    outputsToStruct(image);
    functionsToStruct(image);
    keypadsToStruct(image);
    customCanToStruct(image);
}

void PdmSettings::fromStruct(const PdmSettingsStruct &image)
{
    const PdmOtherSettingsStruct &h = image.otherSettings;
    PdmOtherSettings *o = m_other;
    // Unlike otherToStruct, the load also takes settingsCrc and pdmSerialNumber from the image.
    o->m_settingsCrc = h.settingsCrc;
    o->m_pdmSerialNumber = h.pdmSerialNumber;
    o->m_ecuProtocol = h.ecuProtocol;
    o->m_canbusBaud = h.canbusBaud;
    o->m_pwmFreq = h.pwmFreq;
    o->m_pdmOtherSettingConfigBits = h.pdmOtherSettingConfigBits;
    o->m_masterShutdownFunctionId = h.masterShutdownFunctionId;
    o->m_masterRetryFunctionId = h.masterRetryFunctionId;
    o->m_pdmSleepFunctionId = h.pdmSleepFunctionId;
    // Only bits 6 and 7 of flags are decoded, into two booleans; the other bits are ignored.
    o->m_isThisTestSettings = (h.flags & PdmImage::TestSettingsFlag) != 0;
    o->m_isPasswordProtectionSet = (h.flags & PdmImage::PasswordProtectionFlag) != 0;
    // All 64 bytes are copied raw, whatever they hold.
    o->m_passwordHash = QByteArray(reinterpret_cast<const char *>(h.passwordHash), PdmImage::PasswordHashSize);
    o->m_deviceName = FixedText::read(h.deviceName);
    o->m_pdmsSerial = { h.pdmsSerial[0], h.pdmsSerial[1] };
    o->m_velmoSerial = { h.velmoSerial[0], h.velmoSerial[1] };
    emit o->settingsChanged();

    for (int i = 0; i < InputsCount; ++i) {
        PdmTicInput *in = m_inputs.at(i);
        in->m_config = image.inputsConfig[i];
        in->m_inputName = FixedText::read(image.inputsNames[i]);
        emit in->settingsChanged();
    }
    for (int i = 0; i < OutputsCount; ++i)
        m_outputs.at(i)->fromStruct(image.outputs[i]);
    for (int i = 0; i < FunctionsCount; ++i)
        m_functions.at(i)->fromStruct(image.functions[i]);
    for (int k = 0; k < KeypadsCount; ++k)
        m_keypads.at(k)->fromStruct(image.keypads[k]);
    m_customCan->fromPdmStruct(image.customCan, m_customCan->canAnalogInputs());

    // Keeps a pointer to the caller's image, not a copy of it.
    m_imageRef = &image;
    emit dataChanged();
    // Cleared after every signal above, so the freshly loaded state counts as unchanged.
    setHasChanges(false);
    m_activePdmFunctions = countActiveFunctions();
    emit pdmActiveFunctionsCountUpdated();
}
