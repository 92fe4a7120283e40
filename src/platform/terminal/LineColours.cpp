#include "platform/terminal/LineColours.h"

#include "platform/terminal/MonochromeColours.h"
#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/TerminalLook.h"

#include <algorithm>

namespace orvex {
namespace {

constexpr char32_t upperHalfBlock = U'\u2580';

bool showsPixels(const TerminalCell& cell) {
    // A blank counts only with equal colours; one with a differing foreground is left alone as
    // text.
    return !cell.terminalColours &&
           (cell.glyph == upperHalfBlock || (cell.glyph == U' ' && cell.foreground == cell.background));
}

Rgb upperOf(const TerminalCell& cell) {
    return cell.glyph == upperHalfBlock ? cell.foreground : cell.background;
}

int distance(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// Whether the look shows the two colours alike.
bool shownAlike(Rgb a, Rgb b, const TerminalLook& look) {
    if (look.monochrome) {
        return looksLight(a) == looksLight(b);
    }
    return nearestPcColour(a) == nearestPcColour(b);
}

// What shows `line` unlike `ground` in the look.
Rgb standIn(Rgb line, Rgb ground, const TerminalLook& look) {
    if (look.monochrome) {
        return looksLight(ground) ? palette16[0] : palette16[7];
    }
    const int groundColour = nearestPcColour(ground);
    // The first candidate must not be the ground either, since the loop only skips the ground and
    // never replaces a bad start: ground 0 starts from 1, any other from 0.
    int best = groundColour == 0 ? 1 : 0;
    for (int colour = 0; colour < 16; ++colour) {
        if (colour != groundColour && distance(line, palette16[static_cast<std::size_t>(colour)]) <
                                          distance(line, palette16[static_cast<std::size_t>(best)])) {
            best = colour;
        }
    }
    return palette16[static_cast<std::size_t>(best)];
}

// The screen's pixels in halves: row 2r is the upper half of cell row r, 2r + 1 its lower half.
struct Halves {
    const TerminalGrid& screen;
    int rows() const { return screen.height() * 2; }
    int columns() const { return screen.width(); }
    bool pixels(int half, int column) const { return showsPixels(screen.at(half / 2, column)); }
    Rgb colour(int half, int column) const {
        const TerminalCell& cell = screen.at(half / 2, column);
        return half % 2 == 0 ? upperOf(cell) : cell.background;
    }
};

std::optional<Rgb> mostCommonColour(const Halves& halves) {
    std::vector<std::pair<Rgb, int>> counts;
    for (int half = 0; half < halves.rows(); ++half) {
        for (int column = 0; column < halves.columns(); ++column) {
            // Text cells have no halves to count, so they do not sway the choice of ground.
            if (!halves.pixels(half, column)) {
                continue;
            }
            const Rgb colour = halves.colour(half, column);
            auto counted = std::find_if(counts.begin(), counts.end(), [&](const std::pair<Rgb, int>& count) {
                return count.first == colour;
            });
            if (counted == counts.end()) {
                counts.emplace_back(colour, 1);
            } else {
                ++counted->second;
            }
        }
    }
    if (counts.empty()) {
        return std::nullopt;
    }
    // Among equal counts max_element gives the first, so a tie goes to the colour met first from
    // the top left.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

} // namespace

LineColours LineColours::of(const TerminalGrid& screen, const TerminalLook& look) {
    LineColours lines;
    // With no ground set, applied() returns every cell unchanged.
    if (!look.monochrome && !look.eightBackgrounds) {
        return lines;
    }
    const Halves halves{screen};
    lines.ground_ = mostCommonColour(halves);
    // The test above leaves only looks with eight backgrounds here when not monochrome; a look
    // with both flags is treated as monochrome.
    lines.eightBackgrounds_ = !look.monochrome;
    if (!lines.ground_) {
        return lines;
    }
    const Rgb ground = *lines.ground_;
    auto nextToGround = [&](int half, int column) {
        const std::pair<int, int> neighbours[] = {
            {half - 1, column}, {half + 1, column}, {half, column - 1}, {half, column + 1}};
        return std::any_of(std::begin(neighbours), std::end(neighbours), [&](const std::pair<int, int>& at) {
            // The bounds come before pixels(), which reads the grid. Half 0 has no upper
            // neighbour, while halves 1 and 2 are neighbours across two cell rows.
            return at.first >= 0 && at.first < halves.rows() && at.second >= 0 &&
                   at.second < halves.columns() && halves.pixels(at.first, at.second) &&
                   halves.colour(at.first, at.second) == ground;
        });
    };
    for (int half = 0; half < halves.rows(); ++half) {
        for (int column = 0; column < halves.columns(); ++column) {
            if (!halves.pixels(half, column)) {
                continue;
            }
            const Rgb colour = halves.colour(half, column);
            if (colour == ground || !shownAlike(colour, ground, look) || lines.standInFor(colour) ||
                !nextToGround(half, column)) {
                continue;
            }
            lines.standIns_.emplace_back(colour, standIn(colour, ground, look));
        }
    }
    return lines;
}

std::optional<Rgb> LineColours::standInFor(Rgb colour) const {
    const auto found =
        std::find_if(standIns_.begin(), standIns_.end(),
                     [&](const std::pair<Rgb, Rgb>& standIn) { return standIn.first == colour; });
    return found == standIns_.end() ? std::nullopt : std::optional(found->second);
}

TerminalCell LineColours::applied(const TerminalCell& cell) const {
    if (!ground_ || !showsPixels(cell)) {
        return cell;
    }
    Rgb upper = upperOf(cell);
    Rgb lower = cell.background;
    upper = standInFor(upper).value_or(upper);
    lower = standInFor(lower).value_or(lower);
    if (upper == lower) {
        return TerminalCell{U' ', upper, lower};
    }
    if (eightBackgrounds_) {
        // The console shows one bright colour in a cell, the other in its dark
        // colour: where that would be the ground's, the lower half keeps its own.
        const int upperColour = nearestPcColour(upper);
        const int lowerColour = nearestPcColour(lower);
        // Halves that differ in RGB but share a nearest colour would look the same anyway, so the
        // cell becomes plain.
        if (upperColour == lowerColour) {
            return TerminalCell{U' ', upper, upper};
        }
        // With ground 4, upper 10 and lower 12, a dimmed lower half would be 12 - 8 = 4, the
        // ground itself. The lower half block makes 12 the foreground and 10 the background. The
        // two colours differ here, so at most one of them can dim to the ground's.
        if (upperColour >= 8 && lowerColour >= 8 && lowerColour - 8 == nearestPcColour(*ground_)) {
            return TerminalCell{U'\u2584', lower, upper};
        }
    }
    return TerminalCell{upperHalfBlock, upper, lower};
}

} // namespace orvex
