#pragma once

#include "notifyingproperty.h"
#include "recordfields.h"

#include <QObject>
#include <QString>
#include <cstdint>

struct PdmSettingsStruct;

// One input of the power module: its mode (Doz124ModesBits) and its name.
// The image keeps them in two parallel arrays, one entry per input.
class PdmTicInput : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(uint16_t, config, setConfig, settingsChanged)
    NOTIFYING_PROPERTY(QString, inputName, setInputName, settingsChanged)

public:
    explicit PdmTicInput(QObject *parent = nullptr);

    // Record copies of input `index`: fromStruct takes its entries and then
    // emits settingsChanged() once; toStruct writes them (the name cut to
    // its 32-byte field).
    void fromStruct(const PdmSettingsStruct &image, int index);
    void toStruct(PdmSettingsStruct &image, int index) const;
    static const RecordLayout &fieldLayout();

signals:
    void settingsChanged();
};
