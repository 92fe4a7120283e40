/*
 * Draws the animated title in graphics mode and then blocks until Esc. The steps run in a fixed
 * order: name and notes, frame, boxes and fan, closing words. Between strokes they call show,
 * which makes the animation visible and lets Ctrl+C leave by an exception instead of a return
 * value that each step would have to pass on.
 */
#include "screens/TitleSequence.h"

#include "screens/Program.h"
#include "text/Errors.h"

#include <array>
#include <string_view>

namespace orvex {

namespace {

constexpr std::string_view name = " Orvex Character Manager";
// The name's 24 characters fill columns 8 to 31; the lines under it start in the same column and
// carry their own blanks to sit centred.
constexpr int textColumn = 8;

struct TitleLine {
    int row;
    int colour;
    std::string_view text;
};
constexpr std::array<TitleLine, 3> titleLines = {{
    {8, 51, "      Version 2.01      "},
    {9, 52, "          1994          "},
    {10, 53, "        Freeware       "},
}};

struct Letter {
    int column;
    int colour;
    std::string_view letter;
};
// Column 19, between the words, stays empty.
constexpr std::array<Letter, 11> pressEscape = {{
    {14, 51, "P"},
    {15, 52, "R"},
    {16, 53, "E"},
    {17, 54, "S"},
    {18, 55, "S"},
    {20, 56, "E"},
    {21, 57, "S"},
    {22, 58, "C"},
    {23, 59, "A"},
    {24, 60, "P"},
    {25, 61, "E"},
}};

// The drawing shows as it goes, as often as the display can show it; Ctrl+C
// ends the title there and then, before the drawing is done too.
void show(Console& console) {
    console.presentIfDue();
    if (console.breakRequested()) {
        throw BreakRequested();
    }
}

void writeName(Console& console) {
    // The same cells are printed 21 times, so the name runs through the colours and stays in 70.
    for (int colour = 50; colour <= 70; ++colour) {
        console.setColours(colour);
        console.moveCursor(7, textColumn);
        console.printLine(name);
        show(console);
    }
    for (const TitleLine& line : titleLines) {
        console.setColours(line.colour);
        console.moveCursor(line.row, textColumn);
        console.printLine(line.text);
    }
    show(console);
}

// Grey rectangles from black at the edge to white inside.
void drawFrame(Console& console) {
    for (int colour = 16; colour <= 31; ++colour) {
        // Colour 16 gives the box (1, 1) to (319, 199), colour 31 the box (16, 16) to (304, 184).
        const int inset = colour - 15;
        console.drawBox(inset, inset, 320 - inset, 200 - inset, colour);
        show(console);
    }
}

void drawBoxesAndFan(Console& console) {
    for (int y = 100; y <= 175; ++y) {
        const int colour = y - 83;
        console.drawBox(25, y, 295, 175, colour);
        console.drawBox(27, y, 293, 173, colour);
        show(console);
    }
    for (int y = 175; y >= 100; --y) {
        // Climbs from 17 at y = 175 to 92 at y = 100, the colours of the boxes above in the
        // opposite direction.
        const int colour = 192 - y;
        console.drawLine(25, y, 295, 175, colour);
        console.drawLine(27, y, 293, 173, colour);
        show(console);
    }
}

void spellPressEscape(Console& console) {
    for (const Letter& letter : pressEscape) {
        console.moveCursor(12, letter.column);
        console.setColours(letter.colour);
        console.printLine(letter.letter);
        show(console);
    }
}

void waitForEscape(Console& console) {
    while (true) {
        // Other keys are dropped. Ctrl+C arrives as a key here and leaves by the same exception
        // that show throws.
        const Key key = console.readKey(false);
        if (key.kind == KeyKind::Escape) {
            return;
        }
        if (key.kind == KeyKind::Break) {
            throw BreakRequested();
        }
    }
}

} // namespace

void titleSequence(Program& program) {
    Console& console = program.console;
    console.setDisplayMode(DisplayMode::Graphics320x200);
    writeName(console);
    drawFrame(console);
    drawBoxesAndFan(console);
    spellPressEscape(console);
    console.moveCursor(25, 1);
    waitForEscape(console);
}

} // namespace orvex
