#pragma once

#include <QString>
#include <cstdint>

// The LED conditions of a keypad's buttons: per colour ("red", "green",
// "blue") one word of active bits, one bit per button. The same for the
// dash's and the power module's keypads.
namespace KeypadLeds {

enum Colour { Red, Green, Blue, NoColour };

inline Colour colourOf(const QString &name)
{
    if (name == QLatin1String("red"))
        return Red;
    if (name == QLatin1String("green"))
        return Green;
    if (name == QLatin1String("blue"))
        return Blue;
    return NoColour;
}

// Sets or clears the active bit of a button's LED; false when the colour or
// button is not one of the keypad's or the bit already was so.
template <class Keypad>
bool setActive(Keypad *pad, Colour colour, int button, bool active)
{
    if (!pad || button < 0 || button >= 16 || colour == NoColour)
        return false;
    const uint16_t bit = uint16_t(1u << button);
    const uint16_t before = colour == Red ? pad->redFunctionsActiveBits()
        : colour == Green ? pad->greenFunctionsActiveBits() : pad->blueFunctionsActiveBits();
    const uint16_t after = active ? uint16_t(before | bit) : uint16_t(before & ~bit);
    if (after == before)
        return false;
    if (colour == Red)
        pad->setRedFunctionsActiveBits(after);
    else if (colour == Green)
        pad->setGreenFunctionsActiveBits(after);
    else
        pad->setBlueFunctionsActiveBits(after);
    return true;
}

} // namespace KeypadLeds
