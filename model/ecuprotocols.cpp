/*
 * Holds the table of engine control unit protocols, indexed by protocol number, and turns it into
 * the lists the screens choose from and into display names. buildEcuList copies each row into a
 * map whose "idd" is the row index, so the table's order is the protocol numbering.
 * ecuProtocolName reads the same table behind a bounds check.
 */
#include "ecuprotocols.h"

#include <QVariantMap>

// Row order is the protocol numbering, so moving or inserting a row renumbers every later
// protocol. The initialiser must keep exactly EcuProtocolCount rows; there are 22 here.
const EcuProtocolRow ecuProtocolTable[EcuProtocolCount] = {
    { "Не выбрано", true },                       // EcuNone
    { "CAN OBD-II (500 kBit/s)", false },         // CanOBD
    { "Kline to Can adapter OBD-II", false },     // KlineOBD
    { "Link G4 Can GenericDash", true },          // CanLinkG4
    { "Link G4X/+ Can GenericDash", true },       // CanLinkG4Plus
    { "Haltech Can protocol V2", true },          // CanHaltechV2
    { "Motec M800 Can Set 3", true },             // CanMotecM800Set3
    { "Aim Rs-232", false },                      // CanRs232Aim
    { "Autronic SM4(v1.09) Rs-232", false },      // CanAutronicRs232
    { "AEMnet", true },                           // CanAemNetInfity
    { "Toyota Tundra 2012 (500 kBit/s)", false }, // CanToyotaTundra2012
    { "Pacman", false },                          // CanPacman
    { "Абит", true },                             // CanAbit
    { "Hondata KPro4", true },                    // CanHondataKPro4
    { "Vems HDLC Rs-232", false },                // CanVemsHDLC
    { "Motec M1", true },                         // CanMotecM1
    { "Subaru GRB 2008 (500 kBit/s)", false },    // CanSubaruGrb2008
    { "Mitsubishi Evo X (500 kBit/s)", false },   // CanEvoX
    { "Syvecs S7i Default", true },               // CanSyvecsS7i
    { "Ecumaster CAN", true },                    // CanEcumaster
    { "Ecumaster Rs232", false },                 // CanEcumasterRs232
    { "GEMS CAN", false },                        // CanGems
};

void buildEcuList(QVariantList &dashList, QVariantList &pdmList)
{
    // This early return makes repeated calls add nothing. pdmList is not checked, so it is filled
    // only when dashList is empty on entry.
    if (!dashList.isEmpty())
        return;
    for (int i = 0; i < EcuProtocolCount; ++i) {
        const EcuProtocolRow &row = ecuProtocolTable[i];
        QVariantMap entry;
        entry.insert(QStringLiteral("idd"), i);
        entry.insert(QStringLiteral("name"), row.name ? QString::fromUtf8(row.name) : QString());
        entry.insert(QStringLiteral("is4PDM"), row.is4PDM);
        dashList.append(entry);
        // The same map goes into both lists, so a power-module row keeps its idd. For example, row
        // 3 lands in both lists with idd 3, while row 1 goes only into dashList.
        if (row.is4PDM)
            pdmList.append(entry);
    }
}

QString ecuProtocolName(int protocol)
{
    // Out-of-range numbers such as -1 or 22 give an empty string, and so does a row with a null
    // name.
    if (protocol < 0 || protocol >= EcuProtocolCount || !ecuProtocolTable[protocol].name)
        return QString();
    return QString::fromUtf8(ecuProtocolTable[protocol].name);
}
