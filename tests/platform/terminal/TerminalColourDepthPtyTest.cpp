// The colour depth the terminal device draws in, on a real pseudo-terminal:
// what the environment says at start, and what the terminal's answer to the
// version query changes.
#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/PtyChild.h"
#include "platform/terminal/TerminalDevice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::greeting;
using testing::PtyChild;

// Runs the device in a child with TERM set to xterm-256color and holds the two sides in step
// through what each one reads. The parent waits for the queries and the first picture, then sends
// the terminal's answer and the key x. Only that key lets the child draw its second picture, so
// the answer is already in the input by then. The output is cut at the length read before the
// answer, and each part is searched for colour sequences.
struct AnswerCase {
    const char* name;
    const char* noColor;
    const char* version; // what the terminal names itself
    bool trueColourAfterTheAnswer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class ColourDepthOnPty : public ::testing::TestWithParam<AnswerCase> {};

// Matches foregrounds (38;2;) and backgrounds (48;2;) alike.
bool hasTrueColour(const std::string& output) {
    return output.find("8;2;") != std::string::npos;
}

// Of the 16-colour sequences only the blue background, 44, is looked for, so a picture tested with
// this needs blue cells.
bool hasAnyColour(const std::string& output) {
    return hasTrueColour(output) || output.find("8;5;") != std::string::npos ||
           output.find("\x1b[0;44m") != std::string::npos || output.find(";44m") != std::string::npos;
}

TEST_P(ColourDepthOnPty, TheTerminalsNameRaisesOnlyAGuessedDepth) {
    const AnswerCase& c = GetParam();
    TerminalOptions options;
    options.environment = terminalEnvironmentOf("xterm-256color", nullptr, c.noColor, nullptr, nullptr);
    PtyChild child(
        [](Device& device) {
            Frame frame = greeting();
            device.present(frame);
            // If bytes of the answer came through as keys, the first key would not be x and the
            // child would exit with 1.
            if (device.readKey() != Key::of('x')) {
                return 1;
            }
            // The fill also wipes the greeting's H; the Z then marks the second picture for the
            // parent.
            frame.text.fillRows(1, 25, Cell{' ', 15, 1});
            frame.text.at(5, 5) = Cell{'Z', 14, 1};
            device.present(frame);
            return device.readKey().kind == KeyKind::Break ? 0 : 2;
        },
        options, 25);
    ASSERT_TRUE(child.readUntil("\x1b[c")) << "the queries, the device attributes last";
    ASSERT_TRUE(child.readUntil("H")) << "the screen drawn while the answers are awaited";
    const std::string beforeTheAnswer = child.since(0);
    EXPECT_FALSE(hasTrueColour(beforeTheAnswer)) << "TERM says 256 colours at most";
    EXPECT_EQ(hasAnyColour(beforeTheAnswer), c.noColor == nullptr);

    // Name first, device attributes last, in the order of the queries.
    child.send(std::string("\x1bP>|") + c.version + "\x1b\\\x1b[?62;22c");
    child.send("x");
    ASSERT_TRUE(child.readUntil("Z"));
    child.send("\x03");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
    // The offset counts from the start of all output, so this is what came after the first
    // capture.
    const std::string afterTheAnswer = child.since(beforeTheAnswer.size());
    EXPECT_EQ(hasTrueColour(afterTheAnswer), c.trueColourAfterTheAnswer);
    if (c.noColor != nullptr) {
        EXPECT_FALSE(hasAnyColour(afterTheAnswer)) << "NO_COLOR keeps the picture without colours";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Answers, ColourDepthOnPty, ::testing::Values(
    AnswerCase{"XtermRaises256ToTrueColour", nullptr, "XTerm(379)", true},
    AnswerCase{"OldXtermKeeps256", nullptr, "XTerm(330)", false},
    AnswerCase{"NoColorStaysWithoutColoursThoughXtermNamesItself", "1", "XTerm(379)", false}),
    [](const ::testing::TestParamInfo<AnswerCase>& testCase) { return std::string(testCase.param.name); });
// clang-format on

} // namespace
} // namespace orvex
