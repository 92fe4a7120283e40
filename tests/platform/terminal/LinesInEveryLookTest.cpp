// The graphics screens in the looks with fewer colours (no colours at all,
// the Linux console's eight backgrounds): every line and box still shows
// against the ground it is drawn on.
#include "platform/terminal/MonochromeColours.h"
#include "platform/terminal/ScreenCells.h"
#include "platform/terminal/TerminalLook.h"
#include "screens/TitleSequence.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace orvex {
namespace {

using testing::ProgramHarness;

constexpr char32_t upperHalf = U'\u2580';
constexpr char32_t lowerHalf = U'\u2584';
constexpr char32_t fullBlock = U'\u2588';

Frame titleFrame() {
    ProgramHarness harness;
    try {
        titleSequence(harness.program);
    } catch (const testing::ScriptExhausted&) {
    }
    return harness.device.lastFrame();
}

// At the last question, one die rolled.
Frame diceFrame() {
    ProgramHarness harness("5\n1\n6\n");
    harness.run();
    return harness.device.lastFrame();
}

// A cell that shows pixels, not a printed character: half blocks, or a blank in one colour.
bool showsPixels(const TerminalCell& cell) {
    return cell.glyph == upperHalf || (cell.glyph == U' ' && cell.foreground == cell.background);
}

// What a cell shows in its upper and lower half, as the terminal draws it:
// in monochrome "light" or "dark" (reverse video where the background looks
// light, the ink on the glyph's part), otherwise the colour itself.
std::pair<std::string, std::string> shownHalves(const TerminalCell& cell, const TerminalLook& look) {
    auto name = [](Rgb colour) {
        std::ostringstream out;
        out << int{colour.red} << ',' << int{colour.green} << ',' << int{colour.blue};
        return out.str();
    };
    if (look.monochrome) {
        const bool reverse = looksLight(cell.background);
        const std::string ground = reverse ? "light" : "dark";
        const std::string ink = reverse ? "dark" : "light";
        if (cell.glyph == upperHalf) {
            return {ink, ground};
        }
        if (cell.glyph == lowerHalf) {
            return {ground, ink};
        }
        return {ground, ground};
    }
    if (cell.glyph == upperHalf) {
        return {name(cell.foreground), name(cell.background)};
    }
    if (cell.glyph == lowerHalf) {
        return {name(cell.background), name(cell.foreground)};
    }
    if (cell.glyph == fullBlock) {
        return {name(cell.foreground), name(cell.foreground)};
    }
    return {name(cell.background), name(cell.background)};
}

// Every pixel half next to one of the ground's colour that differs from it
// in colour must differ from it in the look too. The places where it does
// not, at most a few.
std::string vanishedLines(const Frame& frame, Rgb ground, const TerminalLook& look) {
    const TerminalGrid colours = composeFrame(frame, 80, 25);
    ScreenCells cells;
    cells.take(frame, ChangedRows::all());
    TerminalGrid shown = colours;
    fitToLook(shown, ScreenPlacement{}, look, LineColours::of(cells.grid(), look));
    // Halves from the top: row 2 * r is the upper half of terminal row r.
    auto colourAt = [&](int half, int column) {
        const TerminalCell& cell = colours.at(half / 2, column);
        return half % 2 == 0 && cell.glyph == upperHalf ? cell.foreground : cell.background;
    };
    auto lookAt = [&](int half, int column) {
        const auto halves = shownHalves(shown.at(half / 2, column), look);
        return half % 2 == 0 ? halves.first : halves.second;
    };
    auto pixelsAt = [&](int half, int column) { return showsPixels(colours.at(half / 2, column)); };
    std::string places;
    int count = 0;
    for (int half = 0; half < 50; ++half) {
        for (int column = 0; column < 80; ++column) {
            if (!pixelsAt(half, column) || colourAt(half, column) == ground) {
                continue;
            }
            const std::pair<int, int> neighbours[] = {
                {half - 1, column}, {half + 1, column}, {half, column - 1}, {half, column + 1}};
            for (const auto& [h, c] : neighbours) {
                if (h < 0 || h >= 50 || c < 0 || c >= 80 || !pixelsAt(h, c) || colourAt(h, c) != ground) {
                    continue;
                }
                if (lookAt(h, c) == lookAt(half, column)) {
                    if (++count <= 5) {
                        places += " row " + std::to_string(half / 2 + 1) +
                                  (half % 2 == 0 ? " upper" : " lower") + " column " +
                                  std::to_string(column + 1) + ";";
                    }
                    break;
                }
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " halves vanish:" + places;
}

TEST(LinesInEveryLook, TheDiceBoxesTheStripAndTheTitlesFrameShowAgainstTheirGround) {
    const Frame dice = diceFrame();
    const Frame title = titleFrame();
    ASSERT_EQ(dice.mode, DisplayMode::Graphics640x350);
    ASSERT_EQ(title.mode, DisplayMode::Graphics320x200);
    const struct {
        const char* look;
        TerminalLook fitted;
    } looks[] = {
        {"colour", TerminalLook{}},
        {"NO_COLOR", terminalLookFor(false, ColourDepth::Monochrome, "xterm")},
        {"Linux console", terminalLookFor(false, ColourDepth::Colours16, "linux")},
    };
    for (const auto& look : looks) {
        EXPECT_EQ(vanishedLines(dice, palette16[3], look.fitted), "") << "dice roller, " << look.look;
        EXPECT_EQ(vanishedLines(title, palette16[0], look.fitted), "") << "title, " << look.look;
    }
}

} // namespace
} // namespace orvex
