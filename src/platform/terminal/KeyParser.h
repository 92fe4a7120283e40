#pragma once

#include "console/Key.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// What the bytes from the terminal mean: a key, Ctrl+Z asking the program to
// suspend itself (the terminal is in raw mode, so the kernel does not), or a
// report that the terminal sends of its own (a mouse report, a reply to a
// query, a string): never typed, kept whole for whoever asked for it.
struct TerminalInput {
    enum class Kind { Key, Suspend, Report };
    Kind kind = Kind::Key;
    Key key;
    std::string report; // every byte of a Report, its leading ESC included

    static TerminalInput of(Key k) { return TerminalInput{Kind::Key, k, {}}; }
    static TerminalInput suspend() { return TerminalInput{Kind::Suspend, Key{}, {}}; }
    static TerminalInput reportOf(std::string_view bytes) {
        return TerminalInput{Kind::Report, Key{}, std::string(bytes)};
    }
    friend bool operator==(const TerminalInput&, const TerminalInput&) = default;
};

// Turns the byte stream of a terminal into keys. Bytes may arrive in pieces of
// any size: an incomplete escape sequence or UTF-8 character is held until the
// rest arrives, or until the caller reports that no more came in time.
class KeyParser {
  public:
    // A lone Esc stands for itself after a moment. A paste, or a string the
    // terminal sends, may come in pieces over a slow link, so it is given
    // longer; a paste whose end never comes ends when the input goes quiet.
    static constexpr double escapeTimeout = 0.05;
    static constexpr double pasteTimeout = 0.5;

    void feed(std::string_view bytes, std::vector<TerminalInput>& out);

    // True while a time-out would change what later bytes mean: bytes are held
    // that may be the start of something longer (a lone Esc, half a sequence),
    // or a paste has not ended yet. The caller then waits quietTime() for more.
    bool waitingForMore() const { return !pending_.empty() || inPaste_; }
    double quietTime() const;
    // Whether the bytes held may begin a reply to a query (ESC, ESC [, ESC P or ESC _ and what followed).
    bool mayBeginReply() const;

    // No more bytes came: what is held is taken as it stands (a lone ESC is
    // Esc), and a paste in progress ends.
    void timeOut(std::vector<TerminalInput>& out);

    struct Step; // one unit of input taken from the front of the held bytes

  private:
    void parse(bool final, std::vector<TerminalInput>& out);
    Step typed(std::string_view rest, bool final);
    Step pasted(std::string_view rest, bool final);
    Step escapeSequence(std::string_view rest, bool final);
    Step controlSequence(std::string_view rest, bool final);

    std::string pending_;
    bool inPaste_ = false;
    bool inOverlongSequence_ = false;
    bool afterCarriageReturn_ = false;
};

} // namespace orvex
