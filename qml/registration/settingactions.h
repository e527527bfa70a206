#pragma once

#include <QObject>
#include <QtQml/qqml.h>

class UserCanAnalogInput;
class VelmoSettings;

// Whole-record actions a page asks of the settings, where one choice of the
// user changes several fields at once or an editor readies a record it
// cannot show as stored. Each marks the sections it changed by the rule of
// an edit through a field (SettingField::markSectionChanged).
class SettingActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SettingActions(QObject *parent = nullptr);

    // Either takes the settings object as QML hands it over; another object
    // is left alone (false).
    //
    // Frees the inputs of the dash's gear lamps (N, R, P, D, M, 1..8): no
    // input, not inverted, no pull-up. Returns true when any lamp had one.
    Q_INVOKABLE static bool freeGearLampInputs(QObject *dash);

    // Readies a CAN analog input for its editor, which cannot show some
    // stored values: the input is switched on, a mask of 0 (or any mask of
    // a signed value) becomes the full mask of the value's size, a
    // multiplier or divider of 0 becomes 1, a chain index above maxFrameId
    // becomes 0 and, with repairByteIndex, a byte outside the window its
    // size and byte order allow becomes the window's first byte. Only the
    // last three count as changes of the CAN settings; returns true when
    // one was made.
    // The largest CAN message id of a frame format (1 standard, 2 extended).
    Q_INVOKABLE static int canIdLimit(int mode);
    Q_INVOKABLE static bool prepareCanInputForEditor(QObject *input, bool repairByteIndex, int maxFrameId);
    // The bytes a CAN analog input's value may start at: 1..7 for a 16-bit
    // value whose high byte comes first, 0..6 for the other 16-bit order,
    // else 0..7.
    static int firstByteAllowed(const UserCanAnalogInput *input);
    static int lastByteAllowed(const UserCanAnalogInput *input);
};
