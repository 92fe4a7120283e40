// What each terminal answers to the queries, as it arrives through the key
// parser, and what is chosen from it.
#include "platform/terminal/graphics/GraphicsDetection.h"
#include "platform/terminal/KeyParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvex {
namespace {

// TERM and an empty COLORTERM, outside tmux: a terminal worth asking, about which the environment
// says nothing that settles the choice.
const TerminalEnvironment xtermEnvironment{"xterm-256color", "", false};
// Columns and rows, not pixels, in spite of the type. Pixel sizes of the whole text area are
// divided by these to get a cell.
constexpr PixelSize grid{80, 26};

// What arrived, in order: the keys typed, and whether the wait ended.
struct Outcome {
    std::vector<Key> keys;
    bool ended = false;
};

// Feeds the bytes, in the pieces given, through a key parser into an inquiry started at 0.
Outcome run(TerminalInquiry& inquiry, const std::vector<std::string>& pieces,
            const TerminalEnvironment& environment = xtermEnvironment) {
    Outcome outcome;
    // An empty string would mean that nothing was asked, and then no reply could count.
    EXPECT_FALSE(inquiry.start(environment, GraphicsChoice::Automatic, true, 0).empty());
    KeyParser parser;
    for (const std::string& piece : pieces) {
        std::vector<TerminalInput> inputs;
        parser.feed(piece, inputs);
        for (const TerminalInput& input : inputs) {
            if (input.kind == TerminalInput::Kind::Report) {
                // take() stands first so that it runs for every report: with the operands the
                // other way round, the || would skip it once the wait had ended.
                outcome.ended = inquiry.take(input.report) || outcome.ended;
            } else if (input.kind == TerminalInput::Kind::Key) {
                outcome.keys.push_back(input.key);
            }
        }
    }
    return outcome;
}

// One terminal's replies and what must follow from them. The cell is compared only where images
// are chosen, so rows that end in half blocks leave it empty, and trueColour depends on the
// version reply alone.
struct Terminal {
    const char* name;
    std::string replies;
    GraphicsProtocol protocol;
    bool trueColour;
    PixelSize cell;
};

// GoogleTest finds this by its name and prints a failing parameter by it, instead of dumping the
// bytes of the struct.
void PrintTo(const Terminal& terminal, std::ostream* out) {
    *out << terminal.name;
}

// The reply gives the height before the width, so 18;9 is read as PixelSize{9, 18}.
const std::string cell9x18 = "\x1b[6;18;9t";

// The replies as these terminals give them, DA1 last.
const Terminal terminals[] = {
    {"xterm_vt340",
     "\x1bP>|XTerm(379)\x1b\\\x1b[?1;0;1024S\x1b[?2;0;1000;1000S" + cell9x18 +
         "\x1b[4;450;720t"
         "\x1b[?63;1;2;4;6;9;15;16;22;28;29c",
     GraphicsProtocol::Sixel,
     true,
     {9, 18}},
    {"xterm_default",
     "\x1bP>|XTerm(379)\x1b\\" + cell9x18 + "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29c",
     GraphicsProtocol::Blocks,
     true,
     {}},
    {"xterm_before_direct_colour",
     "\x1bP>|XTerm(330)\x1b\\" + cell9x18 + "\x1b[?64;1;2;6;9;15;22c",
     GraphicsProtocol::Blocks,
     false,
     {}},
    {"mlterm",
     "\x1bP>|mlterm(3.9.0)\x1b\\\x1b[?1;0;1024S" + cell9x18 + "\x1b[?63;1;2;3;4;7;29c",
     GraphicsProtocol::Sixel,
     true,
     {9, 18}},
    {"foot",
     "\x1bP>|foot(1.13.1)\x1b\\\x1b[?1;0;1024S\x1b[?2;0;10000;10000S\x1b[6;17;8t\x1b[?62;4;22c",
     GraphicsProtocol::Sixel,
     true,
     {8, 17}},
    // Only the text area's size: the cell is that over the grid.
    {"kitty",
     "\x1bP>|kitty(0.26.5)\x1b\\\x1b_Gi=31;OK\x1b\\\x1b[4;520;800t\x1b[?62;c",
     GraphicsProtocol::Kitty,
     true,
     {10, 20}},
    {"konsole",
     "\x1b_Gi=31;OK\x1b\\\x1b[?1;0;256S" + cell9x18 + "\x1b[?62;1;4c",
     GraphicsProtocol::Kitty,
     false,
     {9, 18}},
    {"vte", "\x1bP>|VTE(7000)\x1b\\" + cell9x18 + "\x1b[?65;1;9c", GraphicsProtocol::Blocks, false, {}},
    {"st", "\x1b[?6c", GraphicsProtocol::Blocks, false, {}},
    {"alacritty",
     "\x1bP>|alacritty(0.11.0)\x1b\\" + cell9x18 + "\x1b[?6c",
     GraphicsProtocol::Blocks,
     false,
     {}},
    {"wezterm",
     "\x1bP>|WezTerm 20230712\x1b\\\x1b_Gi=31;OK\x1b\\" + cell9x18 + "\x1b[?65;4;6;18;22c",
     GraphicsProtocol::Kitty,
     true,
     {9, 18}},
    {"iterm2",
     "\x1bP>|iTerm2 3.5.0\x1b\\" + cell9x18 + "\x1b[?62;4c",
     GraphicsProtocol::Sixel,
     false,
     {9, 18}},
    {"iterm2_without_sixel",
     "\x1bP>|iTerm2 3.4.19\x1b\\" + cell9x18 + "\x1b[?62;22c",
     GraphicsProtocol::Iterm2,
     false,
     {9, 18}},
    {"windows_terminal",
     cell9x18 + "\x1b[?61;4;6;7;14;21;22;23;24;28;32;42c",
     GraphicsProtocol::Sixel,
     false,
     {9, 18}},
    {"ghostty",
     "\x1bP>|ghostty 1.0.1\x1b\\\x1b_Gi=31;OK\x1b\\" + cell9x18 + "\x1b[?62;22c",
     GraphicsProtocol::Kitty,
     false,
     {9, 18}},
    // A kitty error, or sixel too small for the picture, is no way in.
    {"kitty_refusing",
     "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\" + cell9x18 + "\x1b[?62;c",
     GraphicsProtocol::Blocks,
     false,
     {}},
    {"sixel_too_small", "\x1b[?2;0;640;480S" + cell9x18 + "\x1b[?62;4c", GraphicsProtocol::Blocks, false, {}},
    // Sixel, but no way to learn the cell size: no image could be placed exactly.
    {"sixel_without_cell_size", "\x1b[?62;4c", GraphicsProtocol::Blocks, false, {}},
};

class EachTerminal : public ::testing::TestWithParam<Terminal> {};

// The names in the table use only letters, digits and underscores, as GoogleTest requires of the
// names of parameterised tests.
INSTANTIATE_TEST_SUITE_P(Replies, EachTerminal, ::testing::ValuesIn(terminals),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(EachTerminal, ItsRepliesChooseItsProtocolAndColours) {
    TerminalInquiry inquiry;
    // All replies arrive in a single piece, so the parser has to separate them by itself.
    const Outcome outcome = run(inquiry, {GetParam().replies});
    EXPECT_TRUE(outcome.ended) << "the device attributes end the wait";
    EXPECT_TRUE(outcome.keys.empty()) << "no reply is typed";
    // The last argument, the kernel's pixel size, is empty, so a cell can come only from the
    // replies. For kitty that is the text area over the grid: 800 / 80 = 10 wide and 520 / 26 = 20
    // high.
    const GraphicsCapabilities chosen =
        chooseGraphics(inquiry.answers(), GraphicsChoice::Automatic, xtermEnvironment, grid, {});
    EXPECT_EQ(chosen.protocol, GetParam().protocol);
    if (chosen.protocol != GraphicsProtocol::Blocks) {
        EXPECT_EQ(chosen.cell, GetParam().cell);
    }
    const auto& version = inquiry.answers().version;
    // Without a version reply the left side is false, as for konsole. The version itself matters
    // too: XTerm(379) is taken for true colour and XTerm(330) is not, whatever protocol either
    // gets.
    EXPECT_EQ(version && namesTrueColourTerminal(*version), GetParam().trueColour);
}

// The replies one by one: a control sequence ends at its final byte, a string at ESC \\.
std::vector<std::string> eachReply(const std::string& replies) {
    std::vector<std::string> each;
    for (std::size_t start = 0; start < replies.size();) {
        // Past the escape and the character that follows it, since a '[' is itself in the range of
        // final bytes and would end the search at once.
        std::size_t end = start + 2;
        if (replies[start + 1] == '[') {
            // Digits, ';' and '?' all lie below 0x40. In "\x1b[6;18;9t" the loop stops at the 't',
            // index 8, and the step after it makes the piece 9 bytes long.
            while (replies[end] < 0x40 || replies[end] > 0x7E) {
                ++end;
            }
            ++end;
        } else {
            // The 2 added takes in the terminator itself. This relies on every string being
            // terminated, as those in the table are.
            end = replies.find("\x1b\\", start + 2) + 2;
        }
        each.push_back(replies.substr(start, end - start));
        start = end;
    }
    return each;
}

TEST_P(EachTerminal, RepliesSplitAtEveryByteWithKeysBetweenThemTakeTheSameCourse) {
    std::vector<std::string> pieces;
    const std::vector<std::string> replies = eachReply(GetParam().replies);
    for (const std::string& reply : replies) {
        for (const char byte : reply) {
            // Every escape thus arrives alone, as it would if the Escape key were pressed, and the
            // parser must still join it to the bytes that follow.
            pieces.emplace_back(1, byte);
        }
        // Compares addresses and not text, so only the last element gets the 'z', even if an
        // earlier reply had the same bytes.
        pieces.push_back(&reply == &replies.back() ? "z" : "a");
    }
    TerminalInquiry inquiry;
    const Outcome outcome = run(inquiry, pieces);
    EXPECT_TRUE(outcome.ended);
    // One 'a' for each reply but the last, then the 'z'. The four replies of kitty give a, a, a,
    // z. The 'z' comes after the wait has ended and must be kept as well.
    std::vector<Key> typed(replies.size() - 1, Key::of('a'));
    typed.push_back(Key::of('z'));
    EXPECT_EQ(outcome.keys, typed) << "every key kept, in order";
    EXPECT_EQ(
        chooseGraphics(inquiry.answers(), GraphicsChoice::Automatic, xtermEnvironment, grid, {}).protocol,
        GetParam().protocol);
}

TEST(TerminalInquiry, NoReplyEndsAtTheDeadlineWithHalfBlocks) {
    TerminalInquiry inquiry;
    ASSERT_FALSE(inquiry.start(xtermEnvironment, GraphicsChoice::Automatic, true, 10.0).empty());
    EXPECT_TRUE(inquiry.waiting());
    // Half a second after the start at 10.0. The two calls below show that the deadline itself
    // already counts as expired and the moment before it does not.
    EXPECT_DOUBLE_EQ(inquiry.deadline(), 10.5);
    EXPECT_FALSE(inquiry.expire(10.49));
    EXPECT_TRUE(inquiry.expire(10.5));
    EXPECT_FALSE(inquiry.waiting());
    // No answers were stored, so the choice falls to what every terminal can draw.
    EXPECT_EQ(
        chooseGraphics(inquiry.answers(), GraphicsChoice::Automatic, xtermEnvironment, grid, {}).protocol,
        GraphicsProtocol::Blocks);
}

TEST(TerminalInquiry, AReplyAfterTheDeadlineIsTakenNeitherAsKeyNorAsAnswer) {
    TerminalInquiry inquiry;
    inquiry.start(xtermEnvironment, GraphicsChoice::Automatic, true, 0);
    ASSERT_TRUE(inquiry.expire(1.0));
    // The helper run() would start the inquiry again and open a new wait, so the bytes are parsed
    // here against the one that has expired.
    const Outcome late = [&] {
        Outcome outcome;
        KeyParser parser;
        std::vector<TerminalInput> inputs;
        // Three replies that in time would have brought kitty images, packed between two keys in
        // one piece. The 'c' ends the last reply, and the 'y' right behind it is typed.
        parser.feed("x\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;4cy", inputs);
        for (const TerminalInput& input : inputs) {
            if (input.kind == TerminalInput::Kind::Report) {
                outcome.ended = inquiry.take(input.report) || outcome.ended;
            } else {
                outcome.keys.push_back(input.key);
            }
        }
        return outcome;
    }();
    EXPECT_FALSE(late.ended);
    EXPECT_EQ(late.keys, (std::vector<Key>{Key::of('x'), Key::of('y')}));
    // The report reached take() but must leave the answers as they were at the deadline, so that a
    // later choice cannot differ from the picture already shown.
    EXPECT_FALSE(inquiry.answers().kittyGraphics);
}

TEST(TerminalInquiry, WhatIsAskedFollowsTheTerminalAndTheOptions) {
    // The first three fields go into start(). Then come whether the kitty query, which stands for
    // the graphics queries as a whole, is among those sent, and whether anything is sent at all.
    struct Case {
        TerminalEnvironment environment;
        GraphicsChoice graphics;
        bool colourDepthAsked;
        bool graphicsQueries;
        bool anything;
    };
    // Two needs cause questions: the colour depth and the graphics. Half blocks need no graphics
    // queries, and neither does an automatic choice inside tmux, though an explicit Sixel there
    // does. The "linux", "dumb" and empty TERM rows ask nothing, even when Kitty is chosen by hand
    // or the colour depth is wanted.
    const Case cases[] = {
        {xtermEnvironment, GraphicsChoice::Automatic, true, true, true},
        {xtermEnvironment, GraphicsChoice::Blocks, true, false, true},
        {xtermEnvironment, GraphicsChoice::Blocks, false, false, false},
        {{"tmux-256color", "", true}, GraphicsChoice::Automatic, true, false, true},
        {{"tmux-256color", "", true}, GraphicsChoice::Automatic, false, false, false},
        {{"tmux-256color", "", true}, GraphicsChoice::Sixel, false, true, true},
        {{"linux", "", false}, GraphicsChoice::Automatic, true, false, false},
        {{"dumb", "", false}, GraphicsChoice::Kitty, true, false, false},
        {{"", "", false}, GraphicsChoice::Automatic, true, false, false},
    };
    for (const Case& c : cases) {
        TerminalInquiry inquiry;
        const std::string queries = inquiry.start(c.environment, c.graphics, c.colourDepthAsked, 0);
        SCOPED_TRACE(c.environment.term + " " + std::to_string(static_cast<int>(c.graphics)));
        EXPECT_EQ(!queries.empty(), c.anything);
        // With nothing sent there is nothing to wait for, so the inquiry must not hold up the
        // first picture until a deadline.
        EXPECT_EQ(inquiry.waiting(), c.anything);
        EXPECT_EQ(queries.find("\x1b_G") != std::string::npos, c.graphicsQueries);
        if (c.anything) {
            EXPECT_TRUE(queries.starts_with("\x1b[>0q"));
            // The attributes reply ends the wait, so a query placed behind it would have its
            // answer come too late to count.
            EXPECT_TRUE(queries.ends_with("\x1b[c")) << "the device attributes come last";
        }
    }
}

TEST(ChooseGraphics, AChoiceMadeOnTheCommandLineStandsAndTheCellFallsBackInTurn) {
    TerminalAnswers answers;
    // The answers are still empty here: an explicit choice needs no reply to back it, and without
    // any size the cell becomes 8 by 16.
    EXPECT_EQ(chooseGraphics(answers, GraphicsChoice::Sixel, xtermEnvironment, grid, {}).protocol,
              GraphicsProtocol::Sixel);
    EXPECT_EQ(chooseGraphics(answers, GraphicsChoice::Sixel, xtermEnvironment, grid, {}).cell,
              (PixelSize{8, 16}));
    // From here on the terminal is known to do kitty images, so the next two checks show that the
    // command line outweighs even a positive answer.
    answers.kittyGraphics = true;
    answers.cellSize = PixelSize{10, 20};
    EXPECT_EQ(chooseGraphics(answers, GraphicsChoice::Blocks, xtermEnvironment, grid, {}).protocol,
              GraphicsProtocol::Blocks);
    EXPECT_EQ(chooseGraphics(answers, GraphicsChoice::Iterm2, xtermEnvironment, grid, {}).protocol,
              GraphicsProtocol::Iterm2);
    // Inside tmux, half blocks even when the terminal behind it answered.
    EXPECT_EQ(chooseGraphics(answers, GraphicsChoice::Automatic, {"screen", "", true}, grid, {}).protocol,
              GraphicsProtocol::Blocks);
    // The cell: CSI 16 t, else CSI 14 t over the grid, else the kernel's pixels over the grid.
    answers.cellSize = PixelSize{0, 0};
    // A reported cell of 0 by 0 counts as no answer. There is no text area either, so the kernel's
    // pixels decide: 800 / 80 = 10 and 520 / 26 = 20.
    EXPECT_EQ(chooseGraphics(answers, GraphicsChoice::Automatic, xtermEnvironment, grid, {800, 520}).cell,
              (PixelSize{10, 20}));
    // 720 / 80 = 9 and 468 / 26 = 18, chosen to differ from the kernel's 10 by 20 so that the
    // result shows which source won.
    answers.textArea = PixelSize{720, 468};
    EXPECT_EQ(chooseGraphics(answers, GraphicsChoice::Automatic, xtermEnvironment, grid, {800, 520}).cell,
              (PixelSize{9, 18}));
    answers.textArea.reset();
    // One pixel over 80 columns leaves no usable cell. The automatic choice then gives up images
    // although kitty graphics were confirmed, unlike the explicit Sixel above, which fell back to
    // a default cell.
    EXPECT_EQ(chooseGraphics(answers, GraphicsChoice::Automatic, xtermEnvironment, grid, {1, 1}).protocol,
              GraphicsProtocol::Blocks)
        << "implausible pixel fields count as none";
}

} // namespace
} // namespace orvex
