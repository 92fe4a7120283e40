#include "platform/terminal/KeyParser.h"

#include "platform/terminal/KeptRowsCheck.h"
#include "text/CodePage437.h"
#include "text/Utf8.h"

#include <optional>

namespace orvex {

// A length of 0 means the unit is incomplete and more bytes are needed.
struct KeyParser::Step {
    std::size_t length = 0;
    std::optional<TerminalInput> input;
};

namespace {

using Step = KeyParser::Step;

constexpr char escape = '\x1b';
constexpr std::string_view pasteStart = "\x1b[200~";
constexpr std::string_view pasteEnd = "\x1b[201~";

// Longer control sequences are sent neither by a key nor as a reply; cutting
// them off keeps a stream of garbage from being held (and parsed again) without end.
constexpr std::size_t longestSequence = 128;
constexpr std::size_t longestString = 1024;
// ESC [ M and three bytes: a mouse report in the oldest encoding.
constexpr std::size_t x10MouseLength = 6;

const Key escapeKey{KeyKind::Escape, 0};
const Key enterKey{KeyKind::Enter, 0};
const Key breakKey{KeyKind::Break, 0};
const Key otherKey{KeyKind::Other, 0};
const Key unrepresentableKey{KeyKind::Unrepresentable, 0};

Step needMore() {
    return Step{};
}
Step produce(std::size_t length, Key key) {
    return Step{length, TerminalInput::of(key)};
}
Step produceNothing(std::size_t length) {
    return Step{length, std::nullopt};
}
Step report(std::string_view bytes) {
    return Step{bytes.size(), TerminalInput::reportOf(bytes)};
}

unsigned byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// A UTF-8 character at the front of `s` as a key: its code page 437 byte, or
// Unrepresentable for characters the code page lacks and for malformed bytes.
Step utf8Character(std::string_view s, bool final) {
    const Utf8Character read = decodeUtf8(s);
    if (read.status == Utf8Character::Status::Incomplete) {
        return final ? produce(read.length, unrepresentableKey) : needMore();
    }
    const auto byte =
        read.status == Utf8Character::Status::Complete ? codePage437OfUnicode(read.value) : std::nullopt;
    if (!byte || *byte == 0) {
        return produce(read.length, unrepresentableKey);
    }
    return produce(read.length, Key::of(*byte));
}

// A printable ASCII byte or the start of a UTF-8 character.
Step character(std::string_view s, bool final) {
    const unsigned byte = byteAt(s, 0);
    if (byte >= 0x20 && byte < 0x7F) {
        return produce(1, Key::of(static_cast<std::uint8_t>(byte)));
    }
    return utf8Character(s, final);
}

// ESC [ parameters intermediates final-byte.
struct CsiScan {
    enum class End { NotYet, FinalByte, BrokenOff, TooLong };
    std::size_t length = 0; // up to the final byte, or to the byte that broke it off
    End end = End::NotYet;
};

CsiScan scanCsi(std::string_view s) {
    for (std::size_t i = 2; i < s.size(); ++i) {
        if (i >= longestSequence) {
            return CsiScan{i, CsiScan::End::TooLong};
        }
        const unsigned byte = byteAt(s, i);
        if (byte >= 0x40 && byte <= 0x7E) {
            return CsiScan{i + 1, CsiScan::End::FinalByte};
        }
        if (byte < 0x20 || byte > 0x3F) {
            return CsiScan{i, CsiScan::End::BrokenOff};
        }
    }
    return CsiScan{s.size(), CsiScan::End::NotYet};
}

// What no key sends: parameters opened by a private marker (replies to
// queries, mouse reports in the SGR encoding), window reports, and cursor
// position reports of a row below the first (F3 with modifiers is CSI 1 ; m R).
bool isReport(std::string_view sequence) {
    const char first = sequence[2];
    const bool privateMarker = first == '<' || first == '=' || first == '>' || first == '?';
    return privateMarker || sequence.back() == 't' || reportedCursorRow(sequence).value_or(1) > 1;
}

// OSC, DCS, APC, PM and SOS: ESC, one of these, a string, a terminator.
bool opensString(char second) {
    return second == ']' || second == 'P' || second == '_' || second == '^' || second == 'X';
}

// A string ends with BEL or with ESC \. The 8-bit terminator 0x9C is not taken:
// in UTF-8 it is a continuation byte of many characters. Any other control byte,
// a key such as Enter or Ctrl+C, shows that this was no string after all.
struct StringScan {
    enum class End { NotYet, Terminated, NoString };
    std::size_t length = 0;
    End end = End::NotYet;
};

StringScan scanString(std::string_view s) {
    for (std::size_t i = 2; i < s.size(); ++i) {
        if (i >= longestString) {
            return StringScan{i, StringScan::End::NoString};
        }
        const unsigned byte = byteAt(s, i);
        if (byte == 0x07) {
            return StringScan{i + 1, StringScan::End::Terminated};
        }
        if (byte == 0x1B) {
            if (i + 1 == s.size()) {
                return StringScan{s.size(), StringScan::End::NotYet};
            }
            return s[i + 1] == '\\' ? StringScan{i + 2, StringScan::End::Terminated}
                                    : StringScan{i, StringScan::End::NoString};
        }
        if (byte < 0x20 || byte == 0x7F) {
            return StringScan{i, StringScan::End::NoString};
        }
    }
    return StringScan{s.size(), StringScan::End::NotYet};
}

// DCS and APC: what the terminal's name and its answer to the image query come in.
bool opensReply(char second) {
    return second == 'P' || second == '_';
}

bool holdsString(std::string_view pending) {
    return pending.size() >= 2 && pending[0] == escape && opensString(pending[1]);
}

} // namespace

void KeyParser::feed(std::string_view bytes, std::vector<TerminalInput>& out) {
    pending_.append(bytes);
    parse(false, out);
}

bool KeyParser::mayBeginReply() const {
    return !inPaste_ && !pending_.empty() && pending_[0] == escape &&
           (pending_.size() == 1 || pending_[1] == '[' || opensReply(pending_[1]));
}

double KeyParser::quietTime() const {
    return inPaste_ || holdsString(pending_) ? pasteTimeout : escapeTimeout;
}

void KeyParser::timeOut(std::vector<TerminalInput>& out) {
    parse(true, out);
    inPaste_ = false;
}

void KeyParser::parse(bool final, std::vector<TerminalInput>& out) {
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const unsigned byte = byteAt(rest, 0);
        Step step;
        if (inOverlongSequence_) {
            // The rest of a sequence that was cut off is skipped up to its final byte.
            const bool partOfIt = byte >= 0x20 && byte <= 0x7E;
            if (!partOfIt || byte >= 0x40) {
                inOverlongSequence_ = false;
            }
            if (!partOfIt) {
                continue; // taken again as input of its own
            }
            step = produceNothing(1);
        } else if (inPaste_) {
            step = pasted(rest, final);
        } else {
            step = typed(rest, final);
        }

        if (step.length == 0) {
            break;
        }
        afterCarriageReturn_ = byte == '\r';
        if (step.input) {
            out.push_back(*step.input);
        }
        rest.remove_prefix(step.length);
    }
    pending_.erase(0, pending_.size() - rest.size());
}

KeyParser::Step KeyParser::typed(std::string_view rest, bool final) {
    const unsigned byte = byteAt(rest, 0);
    if (byte == 0x1B) {
        return escapeSequence(rest, final);
    }
    if (byte == '\r') {
        return produce(1, enterKey);
    }
    if (byte == '\n') {
        return afterCarriageReturn_ ? produceNothing(1) : produce(1, enterKey);
    }
    if (byte == 0x7F || byte == 0x08) {
        return produce(1, Key{KeyKind::Backspace, 0});
    }
    if (byte == 0x03) {
        return produce(1, breakKey);
    }
    if (byte == 0x1A) {
        return Step{1, TerminalInput::suspend()};
    }
    if (byte == '\t') {
        return produce(1, Key::of('\t'));
    }
    if (byte < 0x20) {
        return produce(1, otherKey);
    }
    return character(rest, final);
}

KeyParser::Step KeyParser::pasted(std::string_view rest, bool final) {
    const unsigned byte = byteAt(rest, 0);
    if (byte == 0x1B) {
        if (rest.starts_with(pasteEnd)) {
            inPaste_ = false;
            return produceNothing(pasteEnd.size());
        }
        if (pasteEnd.starts_with(rest)) {
            return final ? produce(rest.size(), otherKey) : needMore();
        }
        return produce(1, otherKey);
    }
    if (byte == 0x03) {
        return produce(1, breakKey); // the player can always leave, even in the middle of a paste
    }
    if (byte == '\n' && afterCarriageReturn_) {
        return produceNothing(1);
    }
    if (byte == '\r' || byte == '\n') {
        return produce(1, enterKey);
    }
    if (byte == '\t') {
        return produce(1, Key::of('\t'));
    }
    if (byte < 0x20 || byte == 0x7F) {
        return produce(1, otherKey); // pasted control bytes do nothing
    }
    return character(rest, final);
}

KeyParser::Step KeyParser::escapeSequence(std::string_view rest, bool final) {
    if (rest.size() == 1) {
        return final ? produce(1, escapeKey) : needMore();
    }
    if (rest[1] == '[') {
        return controlSequence(rest, final);
    }
    if (rest[1] == 'O') {
        if (rest.size() == 2) {
            return final ? produce(2, otherKey) : needMore();
        }
        const unsigned next = byteAt(rest, 2);
        return produce(next >= 0x40 && next <= 0x7E ? 3 : 2, otherKey);
    }
    if (opensString(rest[1])) {
        const StringScan scan = scanString(rest);
        if (scan.end == StringScan::End::Terminated) {
            return report(rest.substr(0, scan.length));
        }
        if (scan.end == StringScan::End::NotYet && !final) {
            return needMore();
        }
        if (opensReply(rest[1])) {
            // A reply cut short or broken into: dropped, never typed.
            return produce(scan.length, otherKey);
        }
    }
    // The program has no Alt bindings: ESC and a byte right behind it, in one
    // read, are Esc and then that key (a fast typist, a paste, a slow link).
    return produce(1, escapeKey);
}

KeyParser::Step KeyParser::controlSequence(std::string_view rest, bool final) {
    if (rest.size() >= 3 && rest[2] == 'M') {
        // Its three bytes may be any value from 32 up; a control byte is a key typed after a cut-off report.
        std::size_t length = 3;
        while (length < x10MouseLength && length < rest.size() && byteAt(rest, length) >= 0x20) {
            ++length;
        }
        if (length < x10MouseLength && length == rest.size() && !final) {
            return needMore();
        }
        return report(rest.substr(0, length));
    }
    const CsiScan scan = scanCsi(rest);
    if (scan.end == CsiScan::End::NotYet && !final) {
        return needMore();
    }
    const std::string_view sequence = rest.substr(0, scan.length);
    if (sequence == pasteStart) {
        inPaste_ = true;
        return produceNothing(scan.length);
    }
    if (scan.end == CsiScan::End::FinalByte && isReport(sequence)) {
        return report(sequence);
    }
    inOverlongSequence_ = scan.end == CsiScan::End::TooLong;
    return produce(scan.length, otherKey);
}

} // namespace orvex
