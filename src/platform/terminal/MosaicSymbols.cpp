#include "platform/terminal/MosaicSymbols.h"

#include <algorithm>
#include <array>

namespace orvex {
namespace {

struct Borrowed {
    std::uint8_t pattern;
    char32_t symbol;
};

// Sextant patterns drawn by older blocks: blank, the two column halves and the full block.
constexpr std::array<Borrowed, 4> sextantsElsewhere = {{
    {0b000000, U' '},
    {0b010101, U'\u258C'},
    {0b101010, U'\u2590'},
    {0b111111, U'\u2588'},
}};

// Octant patterns drawn by older blocks: the quadrants and halves, the
// quarters across the cell, and the six half-width quarters.
constexpr std::array<Borrowed, 26> octantsElsewhere = {{
    {0x00, U' '},          {0x01, U'\U0001CEA8'}, {0x02, U'\U0001CEAB'}, {0x03, U'\U0001FB82'},
    {0x05, U'\u2598'},     {0x0A, U'\u259D'},     {0x0F, U'\u2580'},     {0x14, U'\U0001FBE6'},
    {0x28, U'\U0001FBE7'}, {0x3F, U'\U0001FB85'}, {0x40, U'\U0001CEA3'}, {0x50, U'\u2596'},
    {0x55, U'\u258C'},     {0x5A, U'\u259E'},     {0x5F, U'\u259B'},     {0x80, U'\U0001CEA0'},
    {0xA0, U'\u2597'},     {0xA5, U'\u259A'},     {0xAA, U'\u2590'},     {0xAF, U'\u259C'},
    {0xC0, U'\u2582'},     {0xF0, U'\u2584'},     {0xF5, U'\u2599'},     {0xFA, U'\u259F'},
    {0xFC, U'\u2586'},     {0xFF, U'\u2588'},
}};

// The mosaic blocks hold every other pattern in ascending order from `first`.
template <std::size_t patterns, std::size_t borrowed>
constexpr std::array<char32_t, patterns> symbolTable(char32_t first,
                                                     const std::array<Borrowed, borrowed>& elsewhere) {
    std::array<char32_t, patterns> table{};
    char32_t next = first;
    std::size_t taken = 0;
    for (std::size_t pattern = 0; pattern < patterns; ++pattern) {
        if (taken < elsewhere.size() && elsewhere[taken].pattern == pattern) {
            table[pattern] = elsewhere[taken++].symbol;
        } else {
            table[pattern] = next++;
        }
    }
    return table;
}

constexpr auto sextants = symbolTable<64>(U'\U0001FB00', sextantsElsewhere);
constexpr auto octants = symbolTable<256>(U'\U0001CD00', octantsElsewhere);
static_assert(sextants[63 - 1] == U'\U0001FB3B', "60 sextants from U+1FB00");
static_assert(octants[0xFE] == U'\U0001CDE5', "230 octants from U+1CD00");

} // namespace

int mosaicRows(CellMosaic mosaic) {
    switch (mosaic) {
    case CellMosaic::Sextants:
        return 3;
    case CellMosaic::Octants:
        return 4;
    case CellMosaic::HalfBlocks:
        break;
    }
    return 2;
}

char32_t sextantSymbol(std::uint8_t pattern) {
    return sextants[pattern & 0x3F];
}

char32_t octantSymbol(std::uint8_t pattern) {
    return octants[pattern];
}

} // namespace orvex
