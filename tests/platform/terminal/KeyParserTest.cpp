/*
 * Checks how the bytes a terminal sends become keys, suspend requests and reports. Two tables of
 * cases run through the same two tests: one feeds the reads as listed, the other cuts the same
 * bytes at other places and expects the same result. Both go through parse, which gives the reads
 * to one KeyParser and lets the time-out pass if something is still held. The parser keeps its
 * state from one feed to the next and appends to the caller's vector, so the tests at the end
 * drive it step by step to check time-outs and the limits on what it holds.
 */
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

// Takes the byte in the program's code page, not a Unicode value: the two UTF-8 bytes of the
// letter é are expected as the single byte 0x82.
TerminalInput ch(std::uint8_t byte) {
    return TerminalInput::of(Key::of(byte));
}

// A report carries the whole sequence, from its Esc to the byte or bytes that end it, so the
// expected text repeats the input exactly.
TerminalInput report(std::string_view bytes) {
    return TerminalInput::reportOf(bytes);
}

} // namespace

// Stands outside the unnamed namespace because GoogleTest looks it up in the namespace of
// TerminalInput itself; inside, it would not be found and failures would show raw bytes.
void PrintTo(const TerminalInput& input, std::ostream* os) {
    switch (input.kind) {
    case TerminalInput::Kind::Key:
        *os << "key " << static_cast<int>(input.key.kind) << "/" << static_cast<int>(input.key.character);
        break;
    case TerminalInput::Kind::Suspend:
        *os << "suspend";
        break;
    // PrintToString escapes control bytes, so a failing report is readable and does not act on the
    // terminal that shows the test's output.
    case TerminalInput::Kind::Report:
        *os << "report " << ::testing::PrintToString(input.report);
        break;
    }
}

namespace {

// Feeds each piece as one read, then lets the escape timeout pass.
std::vector<TerminalInput> parse(const std::vector<std::string>& reads) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    for (const std::string& bytes : reads) {
        parser.feed(bytes, out);
    }
    // Stands for the input going quiet after the last read. Without it a lone Esc or a cut-off
    // character would stay in the parser and be missing from the result.
    if (parser.waitingForMore()) {
        parser.timeOut(out);
    }
    // One time-out must be enough to settle whatever was held, paste or string included. Every
    // call of parse checks this, so it also holds for each split below.
    EXPECT_FALSE(parser.waitingForMore());
    return out;
}

struct Case {
    const char* name;
    // Each string is one read. One that holds a zero byte needs an explicit length, as in "other
    // control", because a plain literal would end at the zero.
    std::vector<std::string> reads;
    // The expected inputs in order, from all reads together. A sequence that is understood but has
    // no key of its own gives one "other", not its separate characters.
    std::vector<TerminalInput> keys;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class KeyParserTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyParserTable, GivesTheKeys) {
    EXPECT_EQ(parse(GetParam().reads), GetParam().keys);
}

// Reads end anywhere: with no time-out between them, where they end changes nothing.
TEST_P(KeyParserTable, GivesTheSameKeysWhereverTheReadsEnd) {
    // The pieces are joined first, so a case written as several reads is also tried with its own
    // cuts removed and new ones made.
    std::string all;
    for (const std::string& bytes : GetParam().reads) {
        all += bytes;
    }
    // Starts at 1 and stops before the size, so neither piece is empty. An input of one byte skips
    // this loop and is covered by the byte-by-byte run below.
    for (std::size_t split = 1; split < all.size(); ++split) {
        EXPECT_EQ(parse({all.substr(0, split), all.substr(split)}), GetParam().keys) << "split at " << split;
    }
    std::vector<std::string> single;
    for (const char c : all) {
        // Builds a string of one character: the 1 is the count.
        single.emplace_back(1, c);
    }
    EXPECT_EQ(parse(single), GetParam().keys) << "one byte at a time";
}

// GoogleTest allows only letters, digits and underscores here, so "esc then ctrl+c" becomes
// esc_then_ctrl_c. Names that differ only in punctuation would collide within one table.
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    std::string name;
    for (const char c : std::string(param.param.name)) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Some literals are in two parts because a hex escape takes in every hex digit after it: "\x80a"
// would be read as one escape, while "\x80" "a" is two bytes. The same goes for an Esc followed by
// a digit. In the paste rows control bytes lose their usual meaning, so Ctrl+Z gives "other"
// instead of a suspend, but line ends still give Enter and Ctrl+C still gives Break.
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
        Case{"esc and key split within the timeout", {"\x1b", "a"}, {escape, ch('a')}},
        Case{"esc esc", {"\x1b\x1b"}, {escape, escape}},
        Case{"esc then ctrl+c", {"\x1b\x03"}, {escape, breakKey}},
        Case{"esc then ctrl+z", {"\x1b\x1a"}, {escape, suspend}},
        Case{"esc then enter", {"\x1b\r"}, {escape, enter}}, Case{"arrow", {"\x1b[A"}, {other}},
        Case{"arrow split", {"\x1b", "[A"}, {other}}, Case{"arrow split late", {"\x1b[", "A"}, {other}},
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
        Case{"esc then letters",
             {"\x1bx"
              "y"},
             {escape, ch('x'), ch('y')}},
        Case{"esc then non-ascii",
             {"\x1b\xc3\xa9"
              "y"},
             {escape, ch(0x82), ch('y')}},
        Case{"esc then digit and backspace",
             {"\x1b"
              "5\x7f"},
             {escape, ch('5'), backspace}},
        Case{"esc esc arrow", {"\x1b\x1b[A"}, {escape, other}},
        Case{"incomplete csi times out", {"\x1b[12"}, {other}},
        Case{"csi broken by ctrl+c", {"\x1b[1\x03"}, {other, breakKey}},
        Case{"paste", {"\x1b[200~a,b\x1b[201~c"}, {ch('a'), ch(','), ch('b'), ch('c')}},
        Case{"paste line ends",
             {"\x1b[200~1\r\n2\n3\r\x1b[201~"},
             {ch('1'), enter, ch('2'), enter, ch('3'), enter}},
        Case{"paste controls do nothing but ctrl+c",
             {"\x1b[200~\x03\x7f\x1a\x1bq\x1b[201~"},
             {breakKey, other, other, other, ch('q')}},
        Case{"ctrl+c in a paste that never ends",
             {"\x1b[200~ab\x03"
              "c"},
             {ch('a'), ch('b'), breakKey, ch('c')}},
        Case{"paste end cut off", {"\x1b[200~a\x1b[20"}, {ch('a'), other}},
        Case{"paste utf-8", {"\x1b[200~\xc3\xa9\xe2\x82\xac\x1b[201~"}, {ch(0x82), unrepresentable}},
        Case{"paste split everywhere", {"\x1b[20", "0~a\x1b[2", "01~\x03"}, {ch('a'), breakKey}},
        Case{"after paste esc is esc", {"\x1b[200~a\x1b[201~", "\x1b"}, {ch('a'), escape}}),
    caseName);

// What the terminal sends of its own is never typed.
INSTANTIATE_TEST_SUITE_P(
    Reports, KeyParserTable,
    ::testing::Values(
        Case{"x10 mouse", {"\x1b[M !!x"}, {report("\x1b[M !!"), ch('x')}},
        Case{"x10 mouse with high bytes", {"\x1b[M\x20\xc3\xa9y"}, {report("\x1b[M\x20\xc3\xa9"), ch('y')}},
        Case{"x10 mouse cut off by ctrl+c", {"\x1b[M \x03"}, {report("\x1b[M "), breakKey}},
        Case{"sgr mouse press and release",
             {"\x1b[<0;12;5M\x1b[<0;12;5m"},
             {report("\x1b[<0;12;5M"), report("\x1b[<0;12;5m")}},
        Case{"primary attributes",
             {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"
              "a"},
             {report("\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"), ch('a')}},
        Case{"secondary attributes", {"\x1b[>41;380;0c"}, {report("\x1b[>41;380;0c")}},
        Case{"window size", {"\x1b[8;25;80t"}, {report("\x1b[8;25;80t")}},
        Case{"cursor position", {"\x1b[12;3R"}, {report("\x1b[12;3R")}},
        Case{"shift+f3 is no cursor position", {"\x1b[1;2R"}, {other}},
        Case{"graphics attributes", {"\x1b[?2;0;1024;768S"}, {report("\x1b[?2;0;1024;768S")}},
        Case{"version query form", {"\x1b[>0q"}, {report("\x1b[>0q")}},
        Case{"osc ended by bel",
             {"\x1b]11;rgb:0000/0000/aaaa\x07"
              "z"},
             {report("\x1b]11;rgb:0000/0000/aaaa\x07"), ch('z')}},
        Case{"osc ended by esc backslash",
             {"\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
             {report("\x1b]10;rgb:ffff/ffff/ffff\x1b\\")}},
        Case{"osc with a utf-8 title", {"\x1b]l\xc4\x9c\x1b\\q"}, {report("\x1b]l\xc4\x9c\x1b\\"), ch('q')}},
        Case{"dcs", {"\x1bP1+r544e=787465726d\x1b\\"}, {report("\x1bP1+r544e=787465726d\x1b\\")}},
        Case{"apc", {"\x1b_Gi=31;OK\x1b\\"}, {report("\x1b_Gi=31;OK\x1b\\")}},
        Case{"sos", {"\x1bXnote\x07"}, {report("\x1bXnote\x07")}},
        Case{"report then ctrl+c", {"\x1b[?1;2c\x03"}, {report("\x1b[?1;2c"), breakKey}},
        // A string that a key ends, or that never ends, was typed: Esc and the keys after it,
        Case{"no string: enter", {"\x1b]ab\r"}, {escape, ch(']'), ch('a'), ch('b'), enter}},
        Case{"no string: nothing more came", {"\x1b]ab"}, {escape, ch(']'), ch('a'), ch('b')}},
        // unless it opens as the replies to the program's queries do: never typed.
        Case{"reply string broken by ctrl+c", {"\x1bPx\x03"}, {other, breakKey}},
        Case{"reply string broken by esc and a key",
             {"\x1b_a\x1b"
              "b"},
             {other, escape, ch('b')}},
        Case{"version cut short", {"\x1bP>|XTerm(3"}, {other}},
        Case{"image answer cut short", {"\x1b_Gi=31;O"}, {other}},
        Case{"cursor keys are keys, not reports", {"\x1b[1;5D\x1b[3~"}, {other, other}}),
    caseName);

// The table lets time pass only after the last read; here it passes between two reads.
TEST(KeyParser, EscTimedOutBeforeTheNextKeyIsEscThenTheKey) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    parser.feed("\x1b", out);
    // Esc alone gives nothing yet, since it may be the first byte of an arrow key whose rest is
    // still to come.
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
    // Adds 2000 bytes of parameters without the final byte that would end the sequence.
    for (int i = 0; i < 1000; ++i) {
        parser.feed("1;", out);
    }
    // The parser stops waiting but still knows that it is inside a sequence: the A fed next ends
    // it and is not typed. The whole run gives one "other", and the x after it is an ordinary key.
    EXPECT_FALSE(parser.waitingForMore()) << "nothing of it is held";
    parser.feed("Ax", out);
    EXPECT_EQ(out, (std::vector<TerminalInput>{other, ch('x')}));
}

TEST(KeyParser, APasteWhoseEndNeverComesEndsWhenTheInputGoesQuiet) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    parser.feed("\x1b[200~a", out);
    ASSERT_TRUE(parser.waitingForMore());
    // The time to wait depends on what is open: inside a paste it is longer than after a lone Esc,
    // so a caller has to ask again after each feed.
    EXPECT_GT(parser.quietTime(), KeyParser::escapeTimeout) << "a slow paste is not cut at the Esc time-out";
    // Ends the paste without adding a key, since the a was already given out.
    parser.timeOut(out);
    EXPECT_FALSE(parser.waitingForMore());
    parser.feed("\x1b", out);
    // Shows that the paste is really over: Esc is held again, and with the short time-out.
    EXPECT_EQ(parser.quietTime(), KeyParser::escapeTimeout);
    parser.timeOut(out);
    parser.feed("\x1a\x1b[201~", out);
    // The a comes from the paste and the Esc from the second time-out. Ctrl+Z suspends again,
    // which it would not do inside a paste, and the late end marker gives a harmless "other".
    EXPECT_EQ(out, (std::vector<TerminalInput>{ch('a'), escape, suspend, other}));
}

TEST(KeyParser, AStringThatNeverEndsIsNotHeld) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    // Esc and ] open a terminal's string, but a user may also have typed them, so the parser has
    // to keep the bytes until it can tell.
    parser.feed("\x1b]", out);
    EXPECT_GT(parser.quietTime(), KeyParser::escapeTimeout) << "a terminal's string may come in pieces";
    // Feeds 2000 characters and no end, more than the parser is willing to hold.
    for (int i = 0; i < 200; ++i) {
        parser.feed("aaaaaaaaaa", out);
    }
    EXPECT_FALSE(parser.waitingForMore()) << "nothing of it is held";
    std::vector<TerminalInput> expected{escape, ch(']')};
    // Once it gives up, all of it counts as typed: Esc, the bracket and every one of the 2000
    // letters, with none lost at the limit. The endless sequence above, by contrast, shrinks to
    // one "other".
    expected.insert(expected.end(), 2000, ch('a'));
    EXPECT_EQ(out, expected);
}

TEST(KeyParser, HoldsNothingAfterCompleteInput) {
    KeyParser parser;
    std::vector<TerminalInput> out;
    parser.feed("ab\x1b[A\r", out);
    EXPECT_FALSE(parser.waitingForMore());
    // The two letters, one "other" for the arrow and one Enter. The Enter comes out at once
    // although a line feed could still follow the carriage return; the "cr lf split" case shows
    // that such a line feed adds no second Enter.
    EXPECT_EQ(out.size(), 4u);
}

} // namespace
} // namespace orvex
