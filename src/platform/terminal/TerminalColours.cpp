#include "platform/terminal/TerminalColours.h"

#include "platform/terminal/MonochromeColours.h"

#include <array>
#include <cstdlib>
#include <cstring>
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

// The decimal digits of each number up to 255, as an SGR parameter has them.
struct Decimal {
    std::array<char, 3> digits;
    std::size_t length;
};
constexpr std::array<Decimal, 256> decimals = [] {
    std::array<Decimal, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        Decimal& decimal = table[value];
        if (value >= 100) {
            decimal.digits[decimal.length++] = static_cast<char>('0' + value / 100);
        }
        if (value >= 10) {
            decimal.digits[decimal.length++] = static_cast<char>('0' + value / 10 % 10);
        }
        decimal.digits[decimal.length++] = static_cast<char>('0' + value % 10);
    }
    return table;
}();

// An SGR sequence is put together here and appended at once: the renderer
// sends thousands of them for a picture of half blocks.
class Sequence {
  public:
    Sequence() = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    void add(char c) { *end_++ = c; }
    void add(std::string_view part) {
        std::memcpy(end_, part.data(), part.size());
        end_ += part.size();
    }
    // A number up to 255 (every colour parameter is one). All three digits' places are
    // copied, and the end moves past the number's own: the room left takes the rest.
    void addNumber(int value) {
        const Decimal& decimal = decimals[static_cast<std::size_t>(value & 0xFF)];
        std::memcpy(end_, decimal.digits.data(), decimal.digits.size());
        end_ += decimal.length;
    }
    void appendTo(std::string& out) const {
        out.append(text_.data(), static_cast<std::size_t>(end_ - text_.data()));
    }

  private:
    std::array<char, 48> text_;
    char* end_ = text_.data();
};

// The parameters of an SGR sequence that set one colour (numbers up to 255).
void addColourParameters(Sequence& sequence, Rgb colour, bool background, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::TrueColour:
    case ColourDepth::Automatic:
        sequence.add(background ? "48;2;" : "38;2;");
        sequence.addNumber(colour.red);
        sequence.add(';');
        sequence.addNumber(colour.green);
        sequence.add(';');
        sequence.addNumber(colour.blue);
        break;
    case ColourDepth::Colours256:
        sequence.add(background ? "48;5;" : "38;5;");
        sequence.addNumber(nearestXterm256(colour));
        break;
    case ColourDepth::Monochrome: // appendColours writes it whole
        break;
    case ColourDepth::Colours16: {
        const int pc = nearestPcColour(colour);
        const int base = background ? (pc < 8 ? 40 : 100) : (pc < 8 ? 30 : 90);
        sequence.addNumber(base + ansiOfPcColour(pc));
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
    Sequence sequence;
    sequence.add("\x1b[");
    addColourParameters(sequence, foreground, false, depth);
    sequence.add(';');
    addColourParameters(sequence, background, true, depth);
    sequence.add('m');
    sequence.appendTo(out);
}

void appendForeground(std::string& out, Rgb foreground, ColourDepth depth) {
    Sequence sequence;
    sequence.add("\x1b[");
    addColourParameters(sequence, foreground, false, depth);
    sequence.add('m');
    sequence.appendTo(out);
}

void appendBackground(std::string& out, Rgb background, ColourDepth depth) {
    Sequence sequence;
    sequence.add("\x1b[");
    addColourParameters(sequence, background, true, depth);
    sequence.add('m');
    sequence.appendTo(out);
}

} // namespace orvex
