/*
 * Builds the fixed name lists that sensors read through the SensorNameSource interface. Analog
 * group names are indexed by AnalogGroups value and input source names by InputSources value, so
 * the order of the entries here is the mapping. The analog sensor catalogue is filled last by
 * createSensorCatalogue.
 */
#include "sensornames.h"

#include "analogsensorcatalogue.h"

// Position is the enum value: analogGroups.at(0) names group 0, and inputSources.at(1) is the ECU
// source.
SensorNames::SensorNames()
    : analogGroups{
        QStringLiteral("нет(или другое..)"),
        QStringLiteral("Давление(Относительное)"),
        QStringLiteral("Давление(Абсолютное)"),
        QStringLiteral("Температура жидкости с подтяжкой к 5В"),
        QStringLiteral("Температура жидкости"),
        QStringLiteral("Топливо воздушная смесь 0-5В"),
        QStringLiteral("Температура выхлопа 0-5В"),
        QStringLiteral("Температура воздуха с подтяжкой к 5В"),
        QStringLiteral("Температура воздуха"),
        QStringLiteral("Датчик положения 5В"),
        QStringLiteral("Датчик положения с подтяжкой"),
        QStringLiteral("Высокое давление 5В"),
    }
    , inputSources{
        QStringLiteral("нет(или другое)"),
        QStringLiteral("ECU"),
        QStringLiteral("Аналоговый вход"),
        QStringLiteral("Вход для импульсных датчиков"),
        QStringLiteral("Вход/Выход общего назначения"),
        QStringLiteral("Аналоговый вход"),
        QStringLiteral("GPS модуль"),
        QStringLiteral("(расчет из скорости и оборотов)"),
        QStringLiteral("Встроенный"),
        QStringLiteral("EGT -> CAN модуль"),
        QStringLiteral("CAN"),
    }
{
    // Fills the per-group lists of analog sensor names.
    createSensorCatalogue(catalogue);
}
