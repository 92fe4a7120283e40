#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What the terminal said about itself in its replies.
struct TerminalAnswers {
    std::optional<std::vector<int>> deviceAttributes; // the primary device attributes' parameters
    std::optional<std::string> version;               // its name and version, as XTVERSION gives them
    bool kittyGraphics = false;                       // it took the kitty graphics query
    std::optional<PixelSize> cellSize;                // CSI 16 t
    std::optional<PixelSize> textArea;                // CSI 14 t
    std::optional<PixelSize> sixelGeometry;           // XTSMGRAPHICS: the largest sixel image
    std::optional<int> colourRegisters;               // XTSMGRAPHICS: sixel colour registers
};

// Everything asked in one write, the primary device attributes last: every
// terminal answers those, and in order, so their reply ends the wait.
// Without `graphics`, only the terminal's name is asked (for its colours).
std::string terminalQueries(bool graphics);

// Takes one reply into `answers`; true when it was the primary device
// attributes, which come after every other answer.
bool takeTerminalReply(std::string_view reply, TerminalAnswers& answers);

// Whether a terminal of that XTVERSION name shows 24-bit colour.
bool namesTrueColourTerminal(std::string_view version);

// Whether a terminal of that XTVERSION name shows iTerm2's inline images.
bool namesInlineImageTerminal(std::string_view version);

} // namespace orvex
