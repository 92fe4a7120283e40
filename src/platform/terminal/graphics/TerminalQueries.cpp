/*
 * Writes the questions put to a terminal and sorts its replies into TerminalAnswers.
 * terminalQueries joins the queries into one string; takeTerminalReply then takes one complete
 * reply at a time, recognises it by its opening and final byte, and fills the matching field.
 * Replies that fit no pattern are dropped and leave the answers as they were. The two functions at
 * the end judge a terminal by the name it gave in its version reply.
 */
#include "platform/terminal/graphics/TerminalQueries.h"

#include "platform/terminal/graphics/VersionText.h"

#include <algorithm>
#include <array>

namespace orvex {
namespace {

constexpr std::string_view versionQuery = "\x1b[>0q";
// a=q only tests whether the 1 by 1 picture would be accepted. The id 31 comes back in the reply,
// where takeTerminalReply compares it, so both must change together.
constexpr std::string_view kittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view colourRegistersQuery = "\x1b[?1;1;0S";
constexpr std::string_view sixelGeometryQuery = "\x1b[?2;1;0S";
constexpr std::string_view cellSizeQuery = "\x1b[16t";
constexpr std::string_view textAreaQuery = "\x1b[14t";
constexpr std::string_view deviceAttributesQuery = "\x1b[c";

// The numbers between `from` and the final byte, separated by ';'; nothing
// when anything else stands there. An empty parameter counts as 0.
std::optional<std::vector<int>> parameters(std::string_view text) {
    // Starting with one 0 means the result is never empty: "" gives {0}, and "1;;3" gives {1, 0,
    // 3}.
    std::vector<int> values{0};
    for (const char c : text) {
        if (c == ';') {
            values.push_back(0);
        } else if (c >= '0' && c <= '9' && values.back() < 100000) {
            // The bound checked before each digit keeps the int from overflowing: 99999 can still
            // grow to 999999, but a further digit rejects the whole text.
            values.back() = values.back() * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return values;
}

// The text of a string sequence that opens with `opening`, without its terminator.
std::optional<std::string_view> stringBody(std::string_view reply, std::string_view opening) {
    if (!reply.starts_with(opening)) {
        return std::nullopt;
    }
    reply.remove_prefix(opening.size());
    // Either terminator may close the string, ST or BEL; a body with neither is returned whole.
    if (reply.ends_with("\x1b\\")) {
        reply.remove_suffix(2);
    } else if (reply.ends_with('\a')) {
        reply.remove_suffix(1);
    }
    return reply;
}

bool startsWithAny(std::string_view version, std::initializer_list<std::string_view> names) {
    // Only the version is lowered, so the names passed in must be in lower case already.
    const std::string lower = lowerCase(version);
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view name) { return lower.starts_with(name); });
}

void takeWindowReport(const std::vector<int>& values, TerminalAnswers& answers) {
    if (values.size() != 3) {
        return;
    }
    // Reports give the height first: "6;16;8" becomes a cell 8 wide and 16 high.
    const PixelSize size{values[2], values[1]};
    if (values[0] == 6) {
        answers.cellSize = size;
    } else if (values[0] == 4) {
        answers.textArea = size;
    }
}

void takeGraphicsAttributes(const std::vector<int>& values, TerminalAnswers& answers) {
    // Item, status (0: done), then the value or values.
    if (values.size() < 3 || values[1] != 0) {
        return;
    }
    // Item 1 answers colourRegistersQuery with one value, item 2 sixelGeometryQuery with a width
    // and a height, hence the four values.
    if (values[0] == 1) {
        answers.colourRegisters = values[2];
    } else if (values[0] == 2 && values.size() == 4) {
        answers.sixelGeometry = PixelSize{values[2], values[3]};
    }
}

} // namespace

std::string terminalQueries(bool graphics) {
    std::string out(versionQuery);
    if (graphics) {
        out += kittyQuery;
        out += colourRegistersQuery;
        out += sixelGeometryQuery;
        out += cellSizeQuery;
        out += textAreaQuery;
    }
    // Must stay last: its reply is what makes takeTerminalReply return true, and answers to
    // queries behind it would come after the wait.
    out += deviceAttributesQuery;
    return out;
}

bool takeTerminalReply(std::string_view reply, TerminalAnswers& answers) {
    if (const auto version = stringBody(reply, "\x1bP>|")) {
        answers.version = std::string(*version);
        return false;
    }
    if (const auto kitty = stringBody(reply, "\x1b_G")) {
        const std::size_t semicolon = kitty->find(';');
        // An error text in place of OK leaves kittyGraphics false, just as silence does.
        if (semicolon != std::string_view::npos && kitty->substr(0, semicolon) == "i=31" &&
            kitty->substr(semicolon + 1) == "OK") {
            answers.kittyGraphics = true;
        }
        return false;
    }
    // The minimum of three bytes is what allows reading reply[2] below.
    if (!reply.starts_with("\x1b[") || reply.size() < 3) {
        return false;
    }
    const char final = reply.back();
    const bool privateMarker = reply[2] == '?';
    // Cuts off the opening, the marker and the final byte: "\x1b[?62;4c" leaves "62;4".
    const std::string_view body = reply.substr(privateMarker ? 3 : 2, reply.size() - (privateMarker ? 4 : 3));
    const auto values = parameters(body);
    if (!values) {
        return false;
    }
    if (privateMarker && final == 'c') {
        answers.deviceAttributes = *values;
        return true;
    }
    if (privateMarker && final == 'S') {
        takeGraphicsAttributes(*values, answers);
    } else if (!privateMarker && final == 't') {
        takeWindowReport(*values, answers);
    }
    return false;
}

bool namesTrueColourTerminal(std::string_view version) {
    const std::string lower = lowerCase(version);
    // "XTerm(370)" yields 370 and passes; anything but a single number between the brackets does
    // not.
    if (lower.starts_with("xterm(")) {
        // Direct colour came with patch 331.
        const auto patch = parameters(lower.substr(6, lower.find(')') - 6));
        return patch && patch->size() == 1 && patch->front() >= 331;
    }
    return startsWithAny(version, {"mlterm", "kitty", "foot", "konsole", "wezterm", "tmux"});
}

bool namesInlineImageTerminal(std::string_view version) {
    return startsWithAny(version, {"iterm2", "wezterm", "mlterm", "konsole"});
}

} // namespace orvex
