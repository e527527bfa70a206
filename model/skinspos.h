#pragma once

#include <QVariantList>
#include <QtGlobal>

struct SkinsPosStruct;

// The skin cell table: which sensor id each cell of each dash face shows,
// held in memory as 10 skins of 6 screen modes of 34 cell values.
namespace SkinsPos {

constexpr int SkinsCount = 10;
constexpr int ModesCount = 6;
constexpr int CellsCount = 34;

// Byte of skin s, mode m, cell c in the record.
constexpr int cellOffset(int skin, int mode, int cell)
{
    return skin * ModesCount * CellsCount + mode * CellsCount + cell;
}

// 10 x 6 x 34 zeros (every cell empty).
QVariantList emptyTable();
// The record as 10 x 6 x 34 nested lists of sensor ids (uint).
QVariantList read(const SkinsPosStruct &record);
// Writes every cell of the record from the nested lists; a cell that the
// lists lack is written as 0 (empty).
void write(const QVariantList &table, SkinsPosStruct &record);

// Factory cells of skin 0, one row per screen mode (mode 5 has none); every
// other cell, and every other skin, is empty.
struct FactoryMode
{
    int mode;
    int count;
    quint8 cells[CellsCount];
};
extern const FactoryMode factoryCells[];
extern const int factoryCellsCount;

// Writes the factory cells into a record: every cell 0, then skin 0's rows.
void writeFactory(SkinsPosStruct &record);

} // namespace SkinsPos
