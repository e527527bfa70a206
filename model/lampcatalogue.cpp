/*
 * Builds the process-wide lamp list from a fixed table of lamp indexes, names and icon paths. The
 * rows of lampCatalogueTable are kept in the order the screens show them, not in lampIndex order,
 * so index 10 comes before 9. initLampsInfo turns each row into one map, and lampsInfo keeps the
 * result for the life of the process.
 */
#include "lampcatalogue.h"

#include <QString>
#include <QVariantMap>

// Each prefix is joined to its file name by adjacent string literal concatenation, so every icon
// pointer refers to one literal. The three macros are undefined right after the table so they
// cannot reach other code.
#define ICONS "qrc:/VELMO/images/icons/"
#define MAIN "qrc:/VELMO/images/skins/dash_lumo/main/"
#define DCCD "qrc:/VELMO/images/skins/dash_lumo/DCCD/"

// The array size is fixed by LampCatalogueCount, so an extra row fails to compile and a missing
// row would leave a zeroed row at the end. lampIndex 24 has no row, and the user and gear rows
// carry an empty icon path.
const LampCatalogueRow lampCatalogueTable[LampCatalogueCount] = {
    { 1, "Неисправность ABS", ICONS "abs.svg" },
    { 2, "Левый поворотник", MAIN "povorotnik_l.svg" },
    { 3, "Правый поворотник", MAIN "povorotnik_p.svg" },
    { 4, "Габаритные огни/Ближний свет", MAIN "fari_b.svg" },
    { 5, "Дальний свет", MAIN "fari_d.svg" },
    { 6, "Неисправность двигателя", MAIN "check_engine.svg" },
    { 7, "Индикатор передней блокировки дифф.", ICONS "awd_front_lock.svg" },
    { 8, "Индикатор меж-осевой блокировки дифф.", ICONS "awd_central_lock.svg" },
    { 10, "Индикатор полного привода", ICONS "awd_4wdOn.svg" },
    { 9, "Индикатор задней блокировки дифф.", ICONS "awd_rear_lock.svg" },
    { 11, "Неисправность полного привода", ICONS "4WD_error.svg" },
    { 12, "OverDrive OFF", ICONS "OD_off.svg" },
    { 13, "Неисправность тормозной системы", ICONS "brakes.svg" },
    { 14, "Открыта дверь", ICONS "doors.svg" },
    { 15, "Низкое давление масла", ICONS "oilPressure_red.svg" },
    { 16, "DCCD Auto", DCCD "DCCD_V0_AUTO.svg" },
    { 17, "DCCD Lock", DCCD "DCCD_V0_MODE0_6.svg" },
    { 18, "DCCD 85%", DCCD "DCCD_V0_MODE0_5.svg" },
    { 19, "DCCD 65%", DCCD "DCCD_V0_MODE0_4.svg" },
    { 20, "DCCD 35%", DCCD "DCCD_V0_MODE0_3.svg" },
    { 21, "DCCD 15%", DCCD "DCCD_V0_MODE0_2.svg" },
    { 22, "DCCD 0%", DCCD "DCCD_V0_MODE0_1.svg" },
    { 23, "Launch control", ICONS "rocket.svg" },
    { 25, "User 1 (без иконки)", "" },
    { 26, "User 2 (без иконки)", "" },
    { 27, "User 3 (без иконки)", "" },
    { 28, "User 4 (без иконки)", "" },
    { 29, "User 5 (без иконки)", "" },
    { 30, "User 6 (без иконки)", "" },
    { 31, "User 7 (без иконки)", "" },
    { 32, "Передача: Нейтраль", "" },
    { 33, "Передача: Задний ход", "" },
    { 34, "Передача: Парковка", "" },
    { 35, "Передача: Drive", "" },
    { 36, "Передача: Ручной режим", "" },
    { 37, "Передача: 1", "" },
    { 38, "Передача: 2", "" },
    { 39, "Передача: 3", "" },
    { 40, "Передача: 4", "" },
    { 41, "Передача: 5", "" },
    { 42, "Передача: 6", "" },
    { 43, "Передача: 7", "" },
    { 44, "Передача: 8", "" },
};

#undef ICONS
#undef MAIN
#undef DCCD

// Produces one QVariantMap per row, in table order. The names and paths are converted from UTF-8
// because the names hold non-ASCII text.
static QVariantList initLampsInfo()
{
    QVariantList list;
    list.reserve(LampCatalogueCount);
    for (const LampCatalogueRow &row : lampCatalogueTable) {
        QVariantMap entry;
        entry.insert(QStringLiteral("icon"), QString::fromUtf8(row.icon));
        entry.insert(QStringLiteral("lampIndex"), row.lampIndex);
        entry.insert(QStringLiteral("lampName"), QString::fromUtf8(row.lampName));
        list.append(entry);
    }
    return list;
}

// Built before main runs; the table above is constant-initialised, so it is
// complete whatever order the dynamic initialisers run in.
const QVariantList lampsInfo = initLampsInfo();
