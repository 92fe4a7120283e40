/*
 * Checks how a colour depth is chosen and how colours become escape sequences or the nearest entry
 * of a smaller palette. Sequences are appended to an empty string and compared whole, for 16
 * colours, 256 colours and true colour. The search among the 256 colours is held against a plain
 * trial of every candidate, which serves as the measure. The palette that the other tests build on
 * is itself compared with a list on disk, and that test is skipped where the list is absent.
 */
#include "platform/terminal/TerminalColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orvex {
namespace {

// The first value decides when it is one of the two known words; something else, such as "yes", is
// passed over and the terminal's name decides. With neither to go by, the depth falls back to 16
// colours.
TEST(TerminalColours, DetectsTheDepthFromTheEnvironment) {
    EXPECT_EQ(detectColourDepth("truecolor", "xterm-256color"), ColourDepth::TrueColour);
    EXPECT_EQ(detectColourDepth("24bit", "xterm"), ColourDepth::TrueColour);
    EXPECT_EQ(detectColourDepth(nullptr, "tmux-256color"), ColourDepth::Colours256);
    EXPECT_EQ(detectColourDepth("yes", "screen-256color"), ColourDepth::Colours256);
    EXPECT_EQ(detectColourDepth(nullptr, "xterm"), ColourDepth::Colours16);
    EXPECT_EQ(detectColourDepth(nullptr, nullptr), ColourDepth::Colours16);
    EXPECT_EQ(detectColourDepth("", "linux"), ColourDepth::Colours16);
}

TEST(TerminalColours, SixteenColourSequences) {
    // PC colours and terminal colours number blue and red the other way round, so PC blue 1
    // becomes background 44 and PC red 4 becomes 41. Bright colours use the ranges from 90 and
    // 100: 14 is 6 + 8, brown's 33 becomes 93.
    const struct {
        int foreground;
        int background;
        const char* sequence;
    } cases[] = {
        {14, 1, "\x1b[93;44m"},  // yellow on blue
        {15, 4, "\x1b[97;41m"},  // bright white on red
        {6, 3, "\x1b[33;46m"},   // brown on cyan
        {0, 7, "\x1b[30;47m"},   //
        {2, 5, "\x1b[32;45m"},   // green on magenta
        {9, 12, "\x1b[94;101m"}, // bright backgrounds only occur in the border
        {8, 0, "\x1b[90;40m"},
    };
    for (const auto& c : cases) {
        std::string out;
        appendColours(out, palette16[c.foreground], palette16[c.background], ColourDepth::Colours16);
        EXPECT_EQ(out, c.sequence) << c.foreground << " on " << c.background;
    }
}

TEST(TerminalColours, NearestXterm256OfEveryPcColour) {
    // All indexes are 16 or higher, because the first sixteen depend on the terminal's settings.
    // PC blue (0, 0, 170) gets 19, which is (0, 0, 175); brown (170, 85, 0) gets 130, which is
    // (175, 95, 0).
    const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(nearestXterm256(palette16[pc]), expected[pc]) << "PC colour " << pc;
    }
    std::string out;
    appendColours(out, palette16[14], palette16[1], ColourDepth::Colours256);
    EXPECT_EQ(out, "\x1b[38;5;227;48;5;19m");
}

// Every one of the 240 fixed colours by its distance, the lowest index first among equals.
int nearestXterm256ByTrial(Rgb colour) {
    const int levels[6] = {0, 95, 135, 175, 215, 255};
    // Indexes 16 to 231 are a cube of six levels a channel, with blue changing fastest. For 130
    // the offset is 114: 114 / 36 = 3, 19 % 6 = 1 and 114 % 6 = 0, so the levels are 175, 95 and
    // 0.
    auto valueOf = [&](int index) {
        // The last 24 indexes are a grey ramp in steps of 10, from 8 at 232 to 238 at 255.
        if (index >= 232) {
            const int grey = 8 + 10 * (index - 232);
            return std::array<int, 3>{grey, grey, grey};
        }
        return std::array<int, 3>{levels[(index - 16) / 36], levels[(index - 16) / 6 % 6],
                                  levels[(index - 16) % 6]};
    };
    int best = -1;
    int bestDistance = 0;
    for (int index = 16; index < 256; ++index) {
        const auto [red, green, blue] = valueOf(index);
        const int distance = (colour.red - red) * (colour.red - red) +
                             (colour.green - green) * (colour.green - green) +
                             (colour.blue - blue) * (colour.blue - blue);
        // The strict comparison keeps the earlier index on a tie; the negative start lets the
        // first candidate in whatever its distance.
        if (best < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

// Ties are the hard part, so the sample is chosen to hit them: 115, for instance, lies exactly
// between the levels 95 and 135.
TEST(TerminalColours, NearestXterm256IsTheNearestOfAllWithTiesToTheLowerIndex) {
    std::vector<Rgb> colours;
    // Steps of 5 meet the points halfway between the cube's levels 95 to 255.
    for (int red = 0; red < 256; red += 5) {
        for (int green = 0; green < 256; green += 5) {
            for (int blue = 0; blue < 256; blue += 5) {
                colours.push_back(Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                      static_cast<std::uint8_t>(blue)});
            }
        }
    }
    // Greys and near greys, where the grey ramp and the cube's greys compete.
    for (int value = 0; value < 256; ++value) {
        const auto grey = static_cast<std::uint8_t>(value);
        // The sum is taken as an int and capped, since 255 + 1 would wrap to 0 in a byte and give
        // a colour far from grey.
        const auto near = static_cast<std::uint8_t>(std::min(value + 1, 255));
        colours.insert(colours.end(), {Rgb{grey, grey, grey}, Rgb{near, grey, grey}, Rgb{grey, grey, near}});
    }
    for (const Rgb& colour : colours) {
        ASSERT_EQ(nearestXterm256(colour), nearestXterm256ByTrial(colour))
            << int{colour.red} << "," << int{colour.green} << "," << int{colour.blue};
    }
}

TEST(TerminalColours, NearestPcColourOfThePaletteIsItself) {
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(nearestPcColour(palette16[pc]), pc);
    }
    // This is (160, 80, 16), a little off brown's (170, 85, 0), so a colour outside the palette is
    // tried as well.
    EXPECT_EQ(nearestPcColour(Rgb{0xA0, 0x50, 0x10}), 6);
}

// Foreground and background share one sequence, foreground first, with each channel written in
// decimal.
TEST(TerminalColours, TrueColourSendsTheExactValues) {
    std::string out;
    appendColours(out, palette16[6], palette16[1], ColourDepth::TrueColour);
    EXPECT_EQ(out, "\x1b[38;2;170;85;0;48;2;0;0;170m");
}

// The table against the reference list of the PC colours, where it is at hand.
TEST(TerminalColours, PaletteMatchesTheReferenceList) {
    // The environment variable takes precedence over the built-in directory. It has to be tested
    // for null, because a std::string cannot be made from a null pointer.
    const char* directory = std::getenv("ORVEX_REFERENCE");
    std::ifstream file(std::string(directory != nullptr ? directory : "/work/shared/reference") +
                       "/palette16.txt");
    if (!file) {
        GTEST_SKIP() << "reference list not present";
    }
    std::string line;
    int checked = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int index = 0;
        std::string hex;
        int red = 0, green = 0, blue = 0;
        // The hex field is read only to get past it; the three decimal numbers behind it are what
        // is compared.
        fields >> index >> hex >> red >> green >> blue;
        EXPECT_EQ(palette16[index], (Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                         static_cast<std::uint8_t>(blue)}))
            << "colour " << index;
        ++checked;
    }
    // Without the count, a list that is empty or cut short would pass.
    EXPECT_EQ(checked, 16);
}

// Raising needs both an automatic request and a guess of 16 or 256 colours. A depth the user named
// stays as it is, and true colour has nothing above it.
TEST(TerminalColours, OnlyAGuessedDepthIsRaisedByTheTerminalsName) {
    const struct {
        ColourDepth requested;
        ColourDepth chosen;
        bool mayRaise;
    } cases[] = {
        {ColourDepth::Automatic, ColourDepth::Colours16, true},
        {ColourDepth::Automatic, ColourDepth::Colours256, true},
        {ColourDepth::Automatic, ColourDepth::TrueColour, false},
        {ColourDepth::Automatic, ColourDepth::Monochrome, false}, // NO_COLOR stays monochrome
        {ColourDepth::Colours16, ColourDepth::Colours16, false},  // --colours 16 is kept
        {ColourDepth::Colours256, ColourDepth::Colours256, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(terminalMayRaiseColourDepth(c.requested, c.chosen), c.mayRaise)
            << static_cast<int>(c.requested) << " " << static_cast<int>(c.chosen);
    }
}

} // namespace
} // namespace orvex
