#pragma once

#include "console/Key.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// What the bytes from the terminal mean: a key, or Ctrl+Z asking the program
// to suspend itself (the terminal is in raw mode, so the kernel does not).
struct TerminalInput {
    enum class Kind { Key, Suspend };
    Kind kind = Kind::Key;
    Key key;

    static TerminalInput of(Key k) { return TerminalInput{Kind::Key, k}; }
    static TerminalInput suspend() { return TerminalInput{Kind::Suspend, Key{}}; }
    friend bool operator==(const TerminalInput&, const TerminalInput&) = default;
};

// Turns the byte stream of a terminal into keys. Bytes may arrive in pieces of
// any size: an incomplete escape sequence or UTF-8 character is held until the
// rest arrives, or until the caller reports that no more came in time.
class KeyParser {
  public:
    void feed(std::string_view bytes, std::vector<TerminalInput>& out);

    // True while bytes are held that may be the start of something longer
    // (a lone Esc, half a sequence). The caller waits a short while for more.
    bool waitingForMore() const { return !pending_.empty(); }

    // No more bytes came: what is held is taken as it stands (a lone ESC is Esc).
    void timeOut(std::vector<TerminalInput>& out);

  private:
    void parse(bool final, std::vector<TerminalInput>& out);

    std::string pending_;
    bool inPaste_ = false;
    bool inOverlongSequence_ = false;
    bool afterCarriageReturn_ = false;
};

} // namespace orvex
