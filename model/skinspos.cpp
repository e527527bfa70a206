/*
 * Converts the skin cell table between the dash record and nested QVariantLists of 10 skins × 6
 * modes × 34 cells, and writes the factory layout. read and write go through RecordLists, so a
 * missing skin, mode or cell is written as 0. writeFactory clears the whole record first, then
 * copies each factory row into skin 0.
 */
#include "skinspos.h"

#include "dashrecords.h"
#include "recordlists.h"

#include <cstring>

namespace SkinsPos {

// Columns are mode, count of cells used, and sensor ids for cells 0..count-1. No row exists for
// mode 5, so it stays empty.
const FactoryMode factoryCells[] = {
    {0, 11, {2, 13, 3, 1, 6, 4, 12, 9, 13, 19, 17}},  // main
    {1, 11, {2, 16, 3, 1, 6, 4, 12, 9, 19, 13, 17}},  // round
    {2, 8, {2, 13, 3, 1, 6, 4, 12, 16}},              // table
    {3, 8, {2, 13, 3, 1, 6, 4, 12, 16}},              // peaks
    {4, 3, {16, 18, 13}},                             // acceleration test
};
// Taken from the array size, so adding a row needs no other change.
const int factoryCellsCount = int(sizeof(factoryCells) / sizeof(factoryCells[0]));

// Every mode holds the same 34-zero list and every skin the same six-mode list, giving 10 × 6 × 34
// uint zeros.
QVariantList emptyTable()
{
    QVariantList cells;
    for (int c = 0; c < CellsCount; ++c)
        cells.append(QVariant(0u));
    QVariantList modes;
    for (int m = 0; m < ModesCount; ++m)
        modes.append(QVariant(cells));
    QVariantList skins;
    for (int s = 0; s < SkinsCount; ++s)
        skins.append(QVariant(modes));
    return skins;
}

QVariantList read(const SkinsPosStruct &record)
{
    QVariantList skins;
    skins.reserve(SkinsCount);
    for (int s = 0; s < SkinsCount; ++s)
        skins.append(QVariant(RecordLists::fromArray2(record.cells[s])));
    return skins;
}

void write(const QVariantList &table, SkinsPosStruct &record)
{
    for (int s = 0; s < SkinsCount; ++s) {
        // A table with fewer than 10 skins has the missing skins written as empty lists, which
        // toArray2 turns into all-zero cells.
        const QVariantList modes = s < table.size() ? table.at(s).toList() : QVariantList();
        RecordLists::toArray2(modes, record.cells[s]);
    }
}

void writeFactory(SkinsPosStruct &record)
{
    // Clearing first is what empties every skin other than 0, and every cell past a row's count.
    std::memset(&record, 0, sizeof(record));
    for (int i = 0; i < factoryCellsCount; ++i) {
        const FactoryMode &row = factoryCells[i];
        // Copies count bytes into the start of skin 0's mode row. For example, the acceleration
        // test row gives cells 0..2 = 16, 18, 13 and leaves cells 3..33 at 0.
        std::memcpy(record.cells[0][row.mode], row.cells, size_t(row.count));
    }
}

} // namespace SkinsPos
