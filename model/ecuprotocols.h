#pragma once

#include <QString>
#include <QVariantList>

// The engine control unit protocols both devices can read (EcuProtocols
// values). Row position = protocol number.
struct EcuProtocolRow
{
    const char *name;   // UTF-8
    bool is4PDM;        // offered for the power module too
};

inline constexpr int EcuProtocolCount = 22;
extern const EcuProtocolRow ecuProtocolTable[EcuProtocolCount];

// Fills the two lists with one map per protocol (keys "idd", "name",
// "is4PDM"): every protocol into dashList, the power-module ones into pdmList
// as well. Does nothing when dashList is not empty, so a second call adds no
// duplicates.
void buildEcuList(QVariantList &dashList, QVariantList &pdmList);

// Name of protocol number; empty for a number past the table.
QString ecuProtocolName(int protocol);
