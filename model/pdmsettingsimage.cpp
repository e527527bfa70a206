// Copying the settings objects into the power-module image and back.

#include "pdmsettings.h"

#include "pdmsettingsstruct.h"
#include "velmoenums.h"

#include <cstring>

void PdmSettings::otherToStruct(PdmSettingsStruct &image) const
{
    m_other->toStruct(image.otherSettings);
}

void PdmSettings::inputsToStruct(PdmSettingsStruct &image) const
{
    for (int i = 0; i < InputsCount; ++i)
        m_inputs.at(i)->toStruct(image, i);
}

void PdmSettings::outputsToStruct(PdmSettingsStruct &image)
{
    for (int i = 0; i < OutputsCount; ++i) {
        PdmOutputSettings *out = m_outputs.at(i);
        if (out->outputName().isEmpty())
            out->reset(defaultsRecommendedCurrent(i));
        PdmOutputStruct &r = image.outputs[i];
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
        if (bits == 0) {
            f->reset();
        } else if (f->isGlobal()) {
            // written as it is
        } else if (f->isCounter()) {
            // Numbers index the module's 32 counter values: counters past the
            // 32nd keep their number, and none may point past the last value.
            if (n < uint(MaxCounters)) {
                f->storeCounterNumber(uint16_t(n));
                ++n;
            } else if (f->additionalConstValueToCompareWith() >= MaxCounters) {
                f->storeCounterNumber(uint16_t(MaxCounters - 1));
            }
        } else if (f->isInternal()) {
            if (f->inChannelType() == 0 || !isFuncUsed(uint(i)))
                f->reset();
        } else {
            f->reset();
        }
        f->toStruct(r);
    }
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
    m_other->fromStruct(image.otherSettings);
    for (int i = 0; i < InputsCount; ++i)
        m_inputs.at(i)->fromStruct(image, i);
    for (int i = 0; i < OutputsCount; ++i)
        m_outputs.at(i)->fromStruct(image.outputs[i]);
    for (int i = 0; i < FunctionsCount; ++i)
        m_functions.at(i)->fromStruct(image.functions[i]);
    for (int k = 0; k < KeypadsCount; ++k)
        m_keypads.at(k)->fromStruct(image.keypads[k]);
    m_customCan->fromPdmStruct(image.customCan, m_customCan->canAnalogInputs());

    m_imageRef = &image;
    emit dataChanged();
    setHasChanges(false);
    m_activePdmFunctions = countActiveFunctions();
    emit pdmActiveFunctionsCountUpdated();
}
