#include "platform/terminal/CursorMoves.h"

#include "support/EmulatedTerminal.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

// From every kind of place the cursor may be known to stand at, to every cell
// of a small terminal: the move ends there, scrolls nothing, and is never
// longer than the absolute position.
TEST(CursorMoves, EveryMoveEndsWhereItShouldInNoMoreBytesThanAPosition) {
    constexpr int width = 12;
    constexpr int height = 6;
    const CursorPlace froms[] = {{-1, -1}, {0, 0}, {2, 5}, {5, 11}, {3, -1}, {5, -1}, {0, 11}};
    for (const CursorPlace from : froms) {
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                testing::EmulatedTerminal terminal(width, height);
                // Where the terminal really is when the column is unknown to the program: anywhere.
                const int realColumn = from.column >= 0 ? from.column : 7;
                terminal.feed("\x1b[" + std::to_string(std::max(from.row, 0) + 1) + ";" +
                              std::to_string(realColumn + 1) + "H");
                std::string move;
                appendCursorMove(move, from, row, column);
                terminal.feed(move);
                const std::string absolute =
                    "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
                const std::string where = std::to_string(from.row) + "," + std::to_string(from.column) +
                                          " to " + std::to_string(row) + "," + std::to_string(column);
                EXPECT_EQ(terminal.cursor().row, row) << where;
                EXPECT_EQ(terminal.cursor().column, column) << where;
                EXPECT_EQ(terminal.faults(), "") << where;
                EXPECT_LE(move.size(), absolute.size()) << where;
                EXPECT_EQ(cursorMoveLength(from, row, column), move.size());
            }
        }
    }
}

TEST(CursorMoves, ShortMovesTakeAByteOrTwo) {
    struct Case {
        CursorPlace from;
        int row;
        int column;
        std::string move;
    };
    const Case cases[] = {
        {{4, 10}, 5, 10, "\n"},     {{4, 10}, 4, 9, "\b"},        {{4, 10}, 5, 0, "\n\r"},
        {{4, -1}, 4, 0, "\r"},      {{4, 10}, 4, 10, ""},         {{4, 10}, 4, 11, "\x1b[C"},
        {{-1, -1}, 0, 0, "\x1b[H"}, {{-1, -1}, 9, 0, "\x1b[10H"},
    };
    for (const Case& c : cases) {
        std::string move;
        appendCursorMove(move, c.from, c.row, c.column);
        EXPECT_EQ(move, c.move) << c.row << "," << c.column;
    }
}

} // namespace
} // namespace orvex
