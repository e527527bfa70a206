#pragma once

// A start point in degrees as the dash settings and log headers keep it
// (single precision); usable only when all three values are non-zero.
struct StartPoint
{
    float lat = 0;
    float lon = 0;
    float course = 0;
    bool isUsable() const { return lat != 0 && lon != 0 && course != 0; }
};
