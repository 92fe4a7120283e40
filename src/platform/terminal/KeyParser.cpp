#include "platform/terminal/KeyParser.h"

#include "text/CodePage437.h"
#include "text/Utf8.h"

#include <optional>

namespace orvex {
namespace {

constexpr char escape = '\x1b';
constexpr std::string_view pasteStart = "\x1b[200~";
constexpr std::string_view pasteEnd = "\x1b[201~";

// One unit of input taken from the front of the pending bytes. A length of 0
// means the unit is incomplete and more bytes are needed.
struct Step {
    std::size_t length = 0;
    std::optional<TerminalInput> input;
};

Step needMore() {
    return Step{};
}
Step produce(std::size_t length, Key key) {
    return Step{length, TerminalInput::of(key)};
}
Step produceNothing(std::size_t length) {
    return Step{length, std::nullopt};
}

unsigned byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// A UTF-8 character at the front of `s` as a key: its code page 437 byte, or
// Unrepresentable for characters the code page lacks and for malformed bytes.
Step utf8Character(std::string_view s, bool final) {
    const Utf8Character read = decodeUtf8(s);
    if (read.status == Utf8Character::Status::Incomplete) {
        return final ? produce(read.length, Key{KeyKind::Unrepresentable, 0}) : needMore();
    }
    const auto byte = read.status == Utf8Character::Status::Complete ? codePage437OfUnicode(read.value)
                                                                      : std::nullopt;
    if (!byte || *byte == 0) {
        return produce(read.length, Key{KeyKind::Unrepresentable, 0});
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

// ESC [ parameters intermediates final-byte. Returns the length, 0 when the
// sequence is not complete yet, or the length up to a byte that cannot be
// part of it (the sequence is broken off there).
struct CsiScan {
    std::size_t length = 0;
    bool complete = false;
    bool tooLong = false;
};

// Longer sequences are not sent by any key; cutting them off keeps a stream
// of garbage from being held (and parsed again) without end.
constexpr std::size_t longestSequence = 32;

CsiScan scanCsi(std::string_view s) {
    for (std::size_t i = 2; i < s.size(); ++i) {
        if (i >= longestSequence) {
            return CsiScan{i, true, true};
        }
        const unsigned byte = byteAt(s, i);
        if (byte >= 0x40 && byte <= 0x7E) {
            return CsiScan{i + 1, true};
        }
        if (byte < 0x20 || byte > 0x3F) {
            return CsiScan{i, true};
        }
    }
    return CsiScan{s.size(), false};
}

const Key otherKey{KeyKind::Other, 0};

} // namespace

void KeyParser::feed(std::string_view bytes, std::vector<TerminalInput>& out) {
    pending_.append(bytes);
    parse(false, out);
}

void KeyParser::timeOut(std::vector<TerminalInput>& out) {
    parse(true, out);
}

void KeyParser::parse(bool final, std::vector<TerminalInput>& out) {
    std::string_view rest = pending_;
    while (!rest.empty()) {
        Step step;
        const unsigned byte = byteAt(rest, 0);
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
            if (byte == 0x1B) {
                if (rest.starts_with(pasteEnd)) {
                    inPaste_ = false;
                    step = produceNothing(pasteEnd.size());
                } else if (pasteEnd.starts_with(rest) && !final) {
                    step = needMore();
                } else {
                    step = produce(1, otherKey);
                }
            } else if (byte == '\n' && afterCarriageReturn_) {
                step = produceNothing(1);
            } else if (byte == '\r' || byte == '\n') {
                step = produce(1, Key{KeyKind::Enter, 0});
            } else if (byte == '\t') {
                step = produce(1, Key::of('\t'));
            } else if (byte < 0x20 || byte == 0x7F) {
                step = produce(1, otherKey); // pasted control bytes do nothing
            } else {
                step = character(rest, final);
            }
        } else if (byte == 0x1B) {
            if (rest.size() == 1) {
                step = final ? produce(1, Key{KeyKind::Escape, 0}) : needMore();
            } else if (rest[1] == '[') {
                const CsiScan scan = scanCsi(rest);
                if (!scan.complete && !final) {
                    step = needMore();
                } else if (rest.substr(0, scan.length) == pasteStart) {
                    inPaste_ = true;
                    step = produceNothing(scan.length);
                } else {
                    inOverlongSequence_ = scan.tooLong;
                    step = produce(scan.length, otherKey);
                }
            } else if (rest[1] == 'O') {
                if (rest.size() == 2) {
                    step = final ? produce(2, otherKey) : needMore();
                } else {
                    const unsigned next = byteAt(rest, 2);
                    step = produce(next >= 0x40 && next <= 0x7E ? 3 : 2, otherKey);
                }
            } else if (rest[1] == escape || rest[1] == '\x03' || rest[1] == '\x1a') {
                // Esc quickly followed by Esc, Ctrl+C or Ctrl+Z: two keys, so that
                // the second one is never swallowed as Alt+key.
                step = produce(1, Key{KeyKind::Escape, 0});
            } else if (byteAt(rest, 1) >= 0x80) {
                // Alt with a non-ASCII character: swallow the whole character.
                const Step alt = utf8Character(rest.substr(1), final);
                step = alt.length == 0 ? needMore() : produce(1 + alt.length, otherKey);
            } else {
                step = produce(2, otherKey); // Alt+key
            }
        } else if (byte == '\r') {
            step = produce(1, Key{KeyKind::Enter, 0});
        } else if (byte == '\n') {
            step = afterCarriageReturn_ ? produceNothing(1) : produce(1, Key{KeyKind::Enter, 0});
        } else if (byte == 0x7F || byte == 0x08) {
            step = produce(1, Key{KeyKind::Backspace, 0});
        } else if (byte == 0x03) {
            step = produce(1, Key{KeyKind::Break, 0});
        } else if (byte == 0x1A) {
            step = Step{1, TerminalInput::suspend()};
        } else if (byte == '\t') {
            step = produce(1, Key::of('\t'));
        } else if (byte < 0x20) {
            step = produce(1, otherKey);
        } else {
            step = character(rest, final);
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

} // namespace orvex
