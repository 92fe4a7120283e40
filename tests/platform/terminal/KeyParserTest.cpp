#include "platform/terminal/KeyParser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace orvex {
namespace {

const TerminalInput enter = TerminalInput::of(Key{KeyKind::Enter, 0});
const TerminalInput backspace = TerminalInput::of(Key{KeyKind::Backspace, 0});
const TerminalInput escape = TerminalInput::of(Key{KeyKind::Escape, 0});
const TerminalInput breakKey = TerminalInput::of(Key{KeyKind::Break, 0});
const TerminalInput other = TerminalInput::of(Key{KeyKind::Other, 0});
const TerminalInput unrepresentable = TerminalInput::of(Key{KeyKind::Unrepresentable, 0});
const TerminalInput suspend = TerminalInput::suspend();

TerminalInput ch(std::uint8_t byte) {
    return TerminalInput::of(Key::of(byte));
}

// Feeds each piece as one read, then lets the escape timeout pass.
std::vector<TerminalInput> parse(const std::vector<std::string>& reads) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    for (const std::string& bytes : reads) {
        parser.feed(bytes, out);
    }
    if (parser.waitingForMore()) {
        parser.timeOut(out);
    }
    EXPECT_FALSE(parser.waitingForMore());
    return out;
}

struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::vector<TerminalInput> keys;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class KeyParserTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyParserTable, GivesTheKeys) {
    EXPECT_EQ(parse(GetParam().reads), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyParserTable,
    ::testing::Values(
        Case{"ascii", {"Ab1 ~"}, {ch('A'), ch('b'), ch('1'), ch(' '), ch('~')}},
        Case{"tab is a character", {"\t"}, {ch('\t')}}, Case{"carriage return", {"\r"}, {enter}},
        Case{"line feed", {"\n"}, {enter}}, Case{"cr lf is one enter", {"a\r\nb"}, {ch('a'), enter, ch('b')}},
        Case{"cr lf split", {"\r", "\n"}, {enter}}, Case{"two crs", {"\r\r"}, {enter, enter}},
        Case{"lf cr", {"\n\r"}, {enter, enter}}, Case{"lf lf", {"\n\n"}, {enter, enter}},
        Case{"delete and ctrl+h", {"\x7f\x08"}, {backspace, backspace}}, Case{"ctrl+c", {"\x03"}, {breakKey}},
        Case{"ctrl+z", {"x\x1a"}, {ch('x'), suspend}},
        Case{"other control", {std::string("\x01\x00", 2)}, {other, other}},
        Case{"latin-1 letter", {"\xc3\xa9"}, {ch(0x82)}}, Case{"box drawing", {"\xe2\x95\x94"}, {ch(0xC9)}},
        Case{"smiley is byte 1", {"\xe2\x98\xba"}, {ch(0x01)}},
        Case{"house is byte 127", {"\xe2\x8c\x82"}, {ch(0x7F)}},
        Case{"euro is not in the code page", {"\xe2\x82\xac"}, {unrepresentable}},
        Case{"emoji", {"\xf0\x9f\x98\x80"}, {unrepresentable}},
        Case{"utf-8 split", {"\xe2\x95", "\x94"}, {ch(0xC9)}},
        Case{"stray continuation",
             {"\x80"
              "a"},
             {unrepresentable, ch('a')}},
        Case{"broken character",
             {"\xc3"
              "a"},
             {unrepresentable, ch('a')}},
        Case{"overlong", {"\xe0\x80\xaf"}, {unrepresentable}},
        Case{"surrogate", {"\xed\xa0\x80"}, {unrepresentable}},
        Case{"truncated at end", {"\xe2\x95"}, {unrepresentable}}, Case{"lone esc", {"\x1b"}, {escape}},
        Case{"esc and key split within the timeout", {"\x1b", "a"}, {other}},
        Case{"esc esc", {"\x1b\x1b"}, {escape, escape}},
        Case{"esc then ctrl+c", {"\x1b\x03"}, {escape, breakKey}},
        Case{"esc then ctrl+z", {"\x1b\x1a"}, {escape, suspend}}, Case{"alt+enter", {"\x1b\r"}, {other}},
        Case{"arrow", {"\x1b[A"}, {other}}, Case{"arrow split", {"\x1b", "[A"}, {other}},
        Case{"arrow split late", {"\x1b[", "A"}, {other}},
        Case{"csi with parameters",
             {"\x1b[1;5C"
              "x"},
             {other, ch('x')}},
        Case{"function key", {"\x1b[15~"}, {other}},
        Case{"function key split", {"\x1b[1", "5~y"}, {other, ch('y')}},
        Case{"ss3",
             {"\x1bOP"
              "z"},
             {other, ch('z')}},
        Case{"ss3 split", {"\x1bO", "P"}, {other}},
        Case{"alt+letter",
             {"\x1bx"
              "y"},
             {other, ch('y')}},
        Case{"alt+non-ascii",
             {"\x1b\xc3\xa9"
              "y"},
             {other, ch('y')}},
        Case{"incomplete csi times out", {"\x1b[12"}, {other}},
        Case{"csi broken by ctrl+c", {"\x1b[1\x03"}, {other, breakKey}},
        Case{"paste", {"\x1b[200~a,b\x1b[201~c"}, {ch('a'), ch(','), ch('b'), ch('c')}},
        Case{"paste line ends",
             {"\x1b[200~1\r\n2\n3\r\x1b[201~"},
             {ch('1'), enter, ch('2'), enter, ch('3'), enter}},
        Case{"paste controls do nothing",
             {"\x1b[200~\x03\x7f\x1a\x1bq\x1b[201~"},
             {other, other, other, other, ch('q')}},
        Case{"paste utf-8", {"\x1b[200~\xc3\xa9\xe2\x82\xac\x1b[201~"}, {ch(0x82), unrepresentable}},
        Case{"paste split everywhere", {"\x1b[20", "0~a\x1b[2", "01~\x03"}, {ch('a'), breakKey}},
        Case{"after paste esc is esc", {"\x1b[200~a\x1b[201~", "\x1b"}, {ch('a'), escape}}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name;
        for (const char c : std::string(param.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(KeyParser, EscTimedOutBeforeTheNextKeyIsEscThenTheKey) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    parser.feed("\x1b", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(parser.waitingForMore());
    parser.timeOut(out);
    parser.feed("a", out);
    EXPECT_EQ(out, (std::vector<TerminalInput>{escape, ch('a')}));
}

TEST(KeyParser, AnEndlessSequenceIsCutOff) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    parser.feed("\x1b[", out);
    for (int i = 0; i < 1000; ++i) {
        parser.feed("1;", out);
    }
    EXPECT_FALSE(parser.waitingForMore()) << "nothing of it is held";
    parser.feed("Ax", out);
    EXPECT_EQ(out, (std::vector<TerminalInput>{other, ch('x')}));
}

TEST(KeyParser, HoldsNothingAfterCompleteInput) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    parser.feed("ab\x1b[A\r", out);
    EXPECT_FALSE(parser.waitingForMore());
    EXPECT_EQ(out.size(), 4u);
}

} // namespace
} // namespace orvex
