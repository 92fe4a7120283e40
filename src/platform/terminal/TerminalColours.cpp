/*
 * Turns RGB colours into the SGR escape sequences that come closest to them at a given colour
 * depth, and guesses that depth from environment values. The parameters come from one helper,
 * which writes the exact channels or the number of the nearest xterm or PC colour. Monochrome
 * takes another path, where both colours go to appendMonochrome together. No state is kept: the
 * output is appended to the caller's string.
 */
#include "platform/terminal/TerminalColours.h"

#include "platform/terminal/MonochromeColours.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace orvex {
namespace {

constexpr std::array<int, 6> cubeLevels = {0, 95, 135, 175, 215, 255};

// The squared distance; leaving out the root does not change which colour is nearest, and the
// largest sum, 3 * 255 * 255, fits an int.
int distance(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// Takes 16 to 255 only. Index 110 is 94 within the cube, so levels 2, 3 and 4, which is 135, 175,
// 215; the greys run from 8 at 232 to 238 at 255.
Rgb xterm256Colour(int index) {
    if (index >= 232) {
        const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return Rgb{grey, grey, grey};
    }
    const int cube = index - 16;
    return Rgb{static_cast<std::uint8_t>(cubeLevels[static_cast<std::size_t>(cube / 36)]),
               static_cast<std::uint8_t>(cubeLevels[static_cast<std::size_t>(cube / 6 % 6)]),
               static_cast<std::uint8_t>(cubeLevels[static_cast<std::size_t>(cube % 6)])};
}

// The lower level when a value lies halfway between two.
int nearestCubeLevel(int value) {
    int best = 0;
    // The strict comparison keeps the lower level on a tie: 115 is 20 away from both 95 and 135
    // and stays at level 1.
    for (int level = 1; level < 6; ++level) {
        if (std::abs(value - cubeLevels[static_cast<std::size_t>(level)]) <
            std::abs(value - cubeLevels[static_cast<std::size_t>(best)])) {
            best = level;
        }
    }
    return best;
}

bool contains(const char* text, std::string_view part) {
    return text != nullptr && std::string_view(text).find(part) != std::string_view::npos;
}

void appendNumber(std::string& out, int value) {
    // Room for the longest int, 11 characters with its sign; to_chars adds no terminating null, so
    // the end pointer bounds the text.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

bool terminalMayRaiseColourDepth(ColourDepth requested, ColourDepth chosen) {
    return requested == ColourDepth::Automatic &&
           (chosen == ColourDepth::Colours16 || chosen == ColourDepth::Colours256);
}

ColourDepth detectColourDepth(const char* colorTerm, const char* term) {
    if (colorTerm != nullptr) {
        const std::string_view value(colorTerm);
        if (value == "truecolor" || value == "24bit") {
            return ColourDepth::TrueColour;
        }
    }
    if (contains(term, "256color")) {
        return ColourDepth::Colours256;
    }
    return ColourDepth::Colours16;
}

int nearestXterm256(Rgb colour) {
    // The distance to a colour of the cube is a sum over the channels, so the
    // nearest takes each channel's nearest level; a grey must be nearer still.
    // Of equally near colours the lowest index wins.
    int best = 16 + 36 * nearestCubeLevel(colour.red) + 6 * nearestCubeLevel(colour.green) +
               nearestCubeLevel(colour.blue);
    // For 128, 128, 128 the cube offers 102 (135 in each channel, distance 147), but grey 244 is
    // exactly 128 and replaces it.
    for (int index = 232; index < 256; ++index) {
        if (distance(colour, xterm256Colour(index)) < distance(colour, xterm256Colour(best))) {
            best = index;
        }
    }
    return best;
}

int nearestPcColour(Rgb colour) {
    int best = 0;
    for (int index = 1; index < 16; ++index) {
        if (distance(colour, palette16[static_cast<std::size_t>(index)]) <
            distance(colour, palette16[static_cast<std::size_t>(best)])) {
            best = index;
        }
    }
    return best;
}

int ansiOfPcColour(int pcColour) {
    constexpr std::array<int, 8> ansi = {0, 4, 2, 6, 1, 5, 3, 7};
    // The mask drops the bright bit, so 12 is looked up as 4 and gives 1; the caller adds
    // brightness through its base number.
    return ansi[static_cast<std::size_t>(pcColour & 7)];
}

namespace {

// The parameters of an SGR sequence that set one colour.
void appendColourParameters(std::string& out, Rgb colour, bool background, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::TrueColour:
    case ColourDepth::Automatic:
        out += background ? "48;2;" : "38;2;";
        appendNumber(out, colour.red);
        out += ';';
        appendNumber(out, colour.green);
        out += ';';
        appendNumber(out, colour.blue);
        break;
    case ColourDepth::Colours256:
        out += background ? "48;5;" : "38;5;";
        appendNumber(out, nearestXterm256(colour));
        break;
    // With no parameters the sequence would be a bare SGR, which resets all attributes; hence the
    // separate path in appendColours.
    case ColourDepth::Monochrome: // appendColours writes it whole
        break;
    case ColourDepth::Colours16: {
        const int pc = nearestPcColour(colour);
        // The bright half has its own ranges: PC colour 12 as foreground is 90 + 1 = 91, PC colour
        // 1 as background is 40 + 4 = 44.
        const int base = background ? (pc < 8 ? 40 : 100) : (pc < 8 ? 30 : 90);
        appendNumber(out, base + ansiOfPcColour(pc));
        break;
    }
    }
}

} // namespace

void appendColours(std::string& out, Rgb foreground, Rgb background, ColourDepth depth) {
    if (depth == ColourDepth::Monochrome) {
        appendMonochrome(out, foreground, background);
        return;
    }
    out += "\x1b[";
    appendColourParameters(out, foreground, false, depth);
    out += ';';
    appendColourParameters(out, background, true, depth);
    out += 'm';
}

void appendForeground(std::string& out, Rgb foreground, ColourDepth depth) {
    out += "\x1b[";
    appendColourParameters(out, foreground, false, depth);
    out += 'm';
}

void appendBackground(std::string& out, Rgb background, ColourDepth depth) {
    out += "\x1b[";
    appendColourParameters(out, background, true, depth);
    out += 'm';
}

} // namespace orvex
