// The picture fitted to the terminal: its margin, monochrome and the Linux console's backgrounds.
#include "platform/terminal/TerminalLook.h"

#include "platform/terminal/EightBackgrounds.h"
#include "platform/terminal/MonochromeColours.h"
#include "platform/terminal/TerminalRenderer.h"

#include "support/EmulatedTerminal.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Composes frames into grids of the terminal's size, lets fitToLook change them in place and
// compares single cells; one grid also goes through the renderer into an emulated terminal. The
// monochrome and eight-background tests call the conversions for one cell directly, first on
// chosen cases and then on all 256 pairs of palette colours. In this frame the text is on colour 1
// and the border is colour 4, so a margin cell cannot pass for a screen cell.
Frame redBorderedScreen() {
    Frame frame;
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    frame.border = 4;
    return frame;
}

TEST(TerminalLook, TheMarginTakesTheTerminalsOwnColoursUnlessTheBorderIsAskedFor) {
    const Frame frame = redBorderedScreen();
    // The 80x25 screen leaves 20 columns and 5 rows over: 10 columns on each side, 2 rows above
    // and 3 below. Counted from zero, it covers rows 2 to 26 and columns 10 to 89.
    const ScreenPlacement at = placeScreen(100, 30);
    TerminalGrid own = composeFrame(frame, 100, 30);
    fitToLook(own, at, terminalLookFor(false, ColourDepth::TrueColour, "xterm"));
    TerminalGrid painted = composeFrame(frame, 100, 30);
    fitToLook(painted, at, terminalLookFor(true, ColourDepth::TrueColour, "xterm"));
    const TerminalCell screen{U' ', palette16[14], palette16[1]};
    // Two corners of the terminal and one cell just outside each edge of the screen, such as
    // column 9 on the left and column 90 on the right.
    for (const auto& [row, column] : {std::pair{0, 0}, {1, 50}, {2, 9}, {2, 90}, {27, 50}, {29, 99}}) {
        EXPECT_TRUE(own.at(row, column).terminalColours) << row << "," << column;
        EXPECT_EQ(painted.at(row, column), (TerminalCell{U' ', palette16[4], palette16[4]}))
            << row << "," << column;
    }
    // The first and last cells of the screen and one near its middle: fitting the margin must not
    // reach into them.
    for (const auto& [row, column] : {std::pair{2, 10}, {26, 89}, {14, 50}}) {
        EXPECT_EQ(own.at(row, column), screen) << row << "," << column;
    }

    TerminalRenderer renderer(ColourDepth::TrueColour);
    const std::string out = renderer.render(own, TerminalCursor{});
    EXPECT_EQ(out.find("48;2;170;0;0"), std::string::npos) << "no red";
    testing::EmulatedTerminal terminal(100, 30);
    terminal.feed(out);
    EXPECT_EQ(testing::firstDifference(terminal, own, TerminalCursor{}), "");
    // The emulated terminal knows only the bytes it was fed, so the renderer must have left these
    // cells in default colours rather than sent a colour that looks alike.
    EXPECT_TRUE(terminal.screen().at(0, 0).terminalColours) << "the margin in the terminal's own colours";
}

// The upper half block paints its top half in the foreground and its bottom half in the
// background, the lower one the reverse, and the full block is all foreground. Swapping glyph and
// colours together therefore keeps the picture.
constexpr char32_t upperHalf = U'\u2580';
constexpr char32_t lowerHalf = U'\u2584';
constexpr char32_t fullBlock = U'\u2588';

std::string attributesOf(int foreground, int background) {
    std::string out;
    appendMonochrome(out, palette16[static_cast<std::size_t>(foreground)],
                     palette16[static_cast<std::size_t>(background)]);
    return out;
}

// The background alone decides on reverse video: 0 and 1 stay plain, while 2, 3, 4, 5 and 7 are
// reversed. Bold comes with foregrounds 14 and 15, but not with dark grey, 8. Each sequence starts
// with 0, so nothing carries over from the cell before.
TEST(MonochromeColours, BarsAndBandsInReverseVideoTheWorkAreaPlainBrightTextBold) {
    const struct {
        const char* use;
        int foreground, background;
        const char* attributes;
    } cases[] = {
        {"work area", 14, 1, "\x1b[0;1m"},      {"form text", 15, 1, "\x1b[0;1m"},
        {"title bar", 14, 2, "\x1b[0;7;1m"},    {"section header", 15, 4, "\x1b[0;7;1m"},
        {"status bar", 15, 0, "\x1b[0;1m"},     {"error band", 15, 5, "\x1b[0;7;1m"},
        {"too small message", 7, 0, "\x1b[0m"}, {"notice band", 0, 7, "\x1b[0;7m"},
        {"dark grey text", 8, 1, "\x1b[0m"},    {"dice ground", 0, 3, "\x1b[0;7m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attributesOf(c.foreground, c.background), c.attributes) << c.use;
    }
    EXPECT_TRUE(noColourAskedFor("1"));
    EXPECT_FALSE(noColourAskedFor(""));
    EXPECT_FALSE(noColourAskedFor(nullptr));
}

// A half block's upper half shows in the ink, which is light on a plain cell
// and dark on a reverse one; each half must show light exactly where its colour looks light.
TEST(MonochromeColours, EveryHalfBlockShowsEachHalfAsLightOrDarkAsItsColour) {
    for (int upper = 0; upper < 16; ++upper) {
        for (int lower = 0; lower < 16; ++lower) {
            const Rgb up = palette16[static_cast<std::size_t>(upper)];
            const Rgb down = palette16[static_cast<std::size_t>(lower)];
            const TerminalCell shown = monochromeCell(TerminalCell{upperHalf, up, down});
            const bool reverse = looksLight(shown.background);
            // With the upper half block the top half shows the ink, which is the opposite of the
            // ground; with another glyph it shows the ground. Colour 4 over 1 needs the half block
            // on a plain cell, while 4 over 4 needs a reverse cell without it, or its top half
            // would turn dark.
            const bool upperLight = shown.glyph == upperHalf ? !reverse : reverse;
            EXPECT_EQ(upperLight, looksLight(up)) << upper << " over " << lower;
            EXPECT_EQ(reverse, looksLight(down)) << upper << " over " << lower;
        }
    }
    // Fixed points for the sweep above, which compares looksLight only with itself and could pass
    // even if every colour counted as dark.
    EXPECT_FALSE(looksLight(palette16[0]));
    EXPECT_FALSE(looksLight(palette16[1]));
    EXPECT_TRUE(looksLight(palette16[4]));
    const TerminalCell text{U'A', palette16[0], palette16[1]};
    EXPECT_EQ(monochromeCell(text), text) << "text always shows in the ink";
}

TEST(EightBackgrounds, ABrightBackgroundBecomesTheForegroundOrItsDarkColour) {
    // A bright background can move to the foreground when the glyph leaves that free: a blank
    // becomes a full block, and blue over light red swaps its colours under a lower half block.
    // Where the foreground is taken, by text or by a second bright half, the background drops by
    // 8, as 14 to 6 or 9 to 1. Colours outside the palette go to their nearest entry.
    const struct {
        const char* what;
        TerminalCell cell;
        TerminalCell shown;
    } cases[] = {
        {"blank on yellow", {U' ', palette16[0], palette16[14]}, {fullBlock, palette16[14], palette16[6]}},
        {"blue over light red",
         {upperHalf, palette16[1], palette16[12]},
         {lowerHalf, palette16[12], palette16[1]}},
        {"light red over yellow",
         {upperHalf, palette16[12], palette16[14]},
         {upperHalf, palette16[12], palette16[6]}},
        {"text on light blue", {U'A', palette16[15], palette16[9]}, {U'A', palette16[15], palette16[1]}},
        {"yellow over red",
         {upperHalf, palette16[14], palette16[4]},
         {upperHalf, palette16[14], palette16[4]}},
        {"a near colour", {U'x', Rgb{250, 250, 90}, Rgb{5, 0, 160}}, {U'x', palette16[14], palette16[1]}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withDarkBackground(c.cell), c.shown) << c.what;
    }
    // A margin cell in the terminal's own colours has no background to darken and must come back
    // unchanged.
    const TerminalCell margin{U' ', {}, {}, true};
    EXPECT_EQ(withDarkBackground(margin), margin);
}

TEST(EightBackgrounds, EveryHalfBlockKeepsItsColoursWithADarkBackground) {
    // Gives the upper and the lower colour as seen, so that cells with different glyphs compare
    // equal when they look the same.
    auto shownHalves = [](const TerminalCell& cell) {
        if (cell.glyph == fullBlock) {
            return std::pair{cell.foreground, cell.foreground};
        }
        if (cell.glyph == U' ') {
            return std::pair{cell.background, cell.background};
        }
        return cell.glyph == upperHalf ? std::pair{cell.foreground, cell.background}
                                       : std::pair{cell.background, cell.foreground};
    };
    for (int upper = 0; upper < 16; ++upper) {
        for (int lower = 0; lower < 16; ++lower) {
            const Rgb up = palette16[static_cast<std::size_t>(upper)];
            const Rgb down = palette16[static_cast<std::size_t>(lower)];
            // Equal colours start as a blank, so the sweep covers blanks as well as half blocks.
            const TerminalCell original =
                upper == lower ? TerminalCell{U' ', up, down} : TerminalCell{upperHalf, up, down};
            const TerminalCell shown = withDarkBackground(original);
            EXPECT_LT(nearestPcColour(shown.background), 8) << upper << " over " << lower;
            // Two different bright colours cannot both be kept, since only the foreground may be
            // bright: 12 over 14 shows as 12 over 6. Such pairs are held only to the dark
            // background.
            if (upper < 8 || lower < 8 || upper == lower) {
                EXPECT_EQ(shownHalves(shown), (std::pair{up, down})) << upper << " over " << lower;
            }
        }
    }
}

TEST(TerminalLook, FromTheDepthAndTerm) {
    EXPECT_TRUE(terminalLookFor(false, ColourDepth::Monochrome, "xterm").monochrome);
    EXPECT_FALSE(terminalLookFor(false, ColourDepth::Colours16, "xterm").monochrome);
    EXPECT_TRUE(terminalLookFor(false, ColourDepth::Colours16, "linux").eightBackgrounds);
    // A TERM that merely begins with "linux" does not count as the Linux console.
    EXPECT_FALSE(terminalLookFor(false, ColourDepth::Colours16, "linux-16color").eightBackgrounds);
    // TERM may be unset, which arrives here as null.
    EXPECT_FALSE(terminalLookFor(false, ColourDepth::Colours16, nullptr).eightBackgrounds);
}

} // namespace
} // namespace orvex
