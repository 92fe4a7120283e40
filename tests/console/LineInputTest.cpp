/*
 * Checks how a typed line becomes an answer, first through the plain conversion functions and then
 * through whole prompts on a console fed with scripted keys. In the prompt tests the keys are
 * queued before the question is asked, since the asking call reads them until it has an acceptable
 * answer. What was echoed, where the cursor stands and which tones sounded are then read from the
 * frame and the device. Most row numbers follow from the start at row 5 and the three rows that a
 * refusal uses.
 */
#include "console/LineInput.h"
#include "console/Console.h"
#include "support/PatternFonts.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::rowText;
using testing::screenDump;

TEST(ConvertTextAnswer, FollowsTheLineInputRules) {
    struct Case {
        const char* typed;
        std::optional<std::string> answer;
    };
    // An empty optional means the answer is refused. Without quotes, leading spaces and tabs go
    // but only spaces are trimmed at the end, and a comma refuses the line. A quote counts only as
    // the first character after the blanks: it protects commas and padding, may stay unclosed, and
    // allows only blanks after its closing partner.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"Smith", "Smith"},
        {"  \tSmith   ", "Smith"},
        {"Smith, John", std::nullopt},
        {"Smith,", std::nullopt},
        {"\"Smith, John\"", "Smith, John"},
        {"  \"Smith, John\"   ", "Smith, John"},
        {"\"Smith\" x", std::nullopt},
        {"\"  padded  \"", "  padded  "},
        {"\"unclosed, text  ", "unclosed, text  "},
        {"5'10\"", "5'10\""},
        {"a\"b", "a\"b"},
        {"\"\"", ""},
        {"trailing tab\t", "trailing tab\t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convertTextAnswer(c.typed), c.answer) << "typed: [" << c.typed << "]";
    }
}

TEST(YesAnswer, IsExactlyYOrSmallY) {
    EXPECT_TRUE(isYes("Y"));
    EXPECT_TRUE(isYes("y"));
    // The whole answer is compared, so "yes" is not a yes. An empty answer is neither yes nor no,
    // which leaves the default to the caller.
    for (const char* answer : {"", "yes", "YES", "Yes", "N", "n", "yy"}) {
        EXPECT_FALSE(isYes(answer)) << answer;
    }
    EXPECT_TRUE(isNo("n"));
    EXPECT_TRUE(isNo("N"));
    EXPECT_FALSE(isNo("no"));
    EXPECT_FALSE(isNo(""));
}

struct LineInputTest : ::testing::Test {
    testing::ScriptedDevice device;
    testing::PatternFonts fonts;
    Console console{device, fonts};

    // Prompts start at row 5, column 1, inside a window of rows 4 to 20. Changing these values
    // shifts the rows expected in the tests below.
    void SetUp() override {
        console.resetScreen();
        console.setTextWindow(4, 20);
        console.setColours(15, 1);
        console.moveCursor(5, 1);
    }
    const Frame& frame() const { return console.frame(); }
};

TEST_F(LineInputTest, QuestionFormEchoesTheAnswerBehindThePrompt) {
    device.type("Conan\n");
    EXPECT_EQ(askText(console, "Name"), "Conan");
    // "Name" and "? " fill columns 1 to 6, so the answer starts at column 7.
    EXPECT_EQ(rowText(frame(), 5, 1, 11), "Name? Conan");
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(testing::coloursAt(frame(), 5, 7), (testing::CellColours{15, 1}));
}

TEST_F(LineInputTest, PlainFormHasNoQuestionMark) {
    device.type("y\n");
    EXPECT_EQ(askText(console, "Ready? [Y/n]", PromptForm::Plain), "y");
    EXPECT_EQ(rowText(frame(), 5, 1, 13), "Ready? [Y/n]y");
}

TEST_F(LineInputTest, RefusedTextIsAskedAgainThreeRowsDown) {
    device.type("Smith, John\n\"Smith, John\"\n");
    // The comma refuses the first answer; the same text in quotes is taken, and the quotes are not
    // part of the result. Row 6 stays empty, row 7 has the message and row 8 the new prompt.
    EXPECT_EQ(askText(console, "Name"), "Smith, John");
    EXPECT_EQ(rowText(frame(), 5, 1, 17), "Name? Smith, John");
    EXPECT_EQ(rowText(frame(), 6, 1, 80), std::string(80, ' '));
    EXPECT_EQ(rowText(frame(), 7, 1, 15), "Redo from start");
    EXPECT_EQ(rowText(frame(), 8, 1, 6), "Name? ");
}

TEST_F(LineInputTest, NumberAnswersAndRefusals) {
    device.type("abc\n7x\n1,2\n 1 2 \n");
    // Three refusals of three rows each put the prompts on rows 5, 8, 11 and 14. Blanks inside a
    // number are dropped, so " 1 2 " is 12.
    EXPECT_EQ(askNumber(console, ""), 12.0f);
    EXPECT_EQ(rowText(frame(), 5, 1, 5), "? abc");
    EXPECT_EQ(rowText(frame(), 7, 1, 15), "Redo from start");
    EXPECT_EQ(rowText(frame(), 8, 1, 4), "? 7x");
    EXPECT_EQ(rowText(frame(), 11, 1, 5), "? 1,2");
    EXPECT_EQ(rowText(frame(), 14, 1, 7), "?  1 2 ") << screenDump(frame());
}

TEST_F(LineInputTest, OverflowIsReportedBeforeRedoFromStart) {
    // An empty row, then "Overflow" with "Redo from start" right under it: four rows in all.
    device.type("1e39\n5\n");
    // 1e39 is a well-formed number but beyond the largest float, about 3.4e38, so it gets an extra
    // message.
    EXPECT_EQ(askNumber(console, "HP"), 5.0f);
    EXPECT_EQ(rowText(frame(), 6, 1, 80), std::string(80, ' '));
    EXPECT_EQ(rowText(frame(), 7, 1, 80), "Overflow" + std::string(72, ' '));
    EXPECT_EQ(rowText(frame(), 8, 1, 80), "Redo from start" + std::string(65, ' '));
    EXPECT_EQ(rowText(frame(), 9, 1, 5), "HP? 5") << screenDump(frame());
}

TEST_F(LineInputTest, TheAnswerIsCappedAt255CharactersAndTheNextKeyBeeps) {
    const std::string longAnswer(255, 'a');
    device.type(longAnswer + "bc\n");
    EXPECT_EQ(askText(console, ""), longAnswer);
    ASSERT_EQ(device.tones().size(), 1u) << "b and c come while one beep sounds";
    EXPECT_TRUE(device.tones()[0].refusal) << "a terminal without notes rings its bell for it";
    // "? " plus 255 characters cover three full rows and 17 columns of a fourth.
    EXPECT_EQ(rowText(frame(), 8, 1, 18), std::string(17, 'a') + " ");
    EXPECT_EQ(console.cursorRow(), 9);
}

TEST_F(LineInputTest, ABurstOfRefusedKeysBeepsOnceAndALaterOneBeepsAgain) {
    // A paste of 2000 characters the code page lacks: all of them come while the first beep sounds.
    for (int i = 0; i < 2000; ++i) {
        device.press(Key{KeyKind::Unrepresentable});
    }
    device.type("\n");
    EXPECT_EQ(askText(console, "A"), "");
    // This tone is recorded as well, between the two beeps, which is why the beeps are picked out
    // by their frequency of 800 below.
    console.playTone(440, 4); // the beep ends meanwhile
    device.type(std::string(300, 'x') + "\n");
    askText(console, "B");
    std::vector<testing::RecordedTone> beeps;
    for (const testing::RecordedTone& tone : device.tones()) {
        if (tone.frequency == 800) {
            beeps.push_back(tone);
        }
    }
    ASSERT_EQ(beeps.size(), 2u);
    // Index 1 is the 440 tone, because the whole first burst left only one entry before it.
    EXPECT_EQ(beeps[1].startTime, device.tones()[1].startTime + device.tones()[1].duration)
        << "the second burst's beep waits for the tone before it";
}

TEST_F(LineInputTest, BackspaceRemovesTheCharacterBeforeTheCursor) {
    device.type("Conx\ban\n");
    EXPECT_EQ(askText(console, "Name"), "Conan");
    EXPECT_EQ(rowText(frame(), 5, 1, 12), "Name? Conan ");
}

TEST_F(LineInputTest, BackspaceOnAnEmptyLineDoesNothing) {
    // Backspace must stop at the start of the answer, or it would eat into the prompt.
    device.type("\b\bx\n");
    EXPECT_EQ(askText(console, "Name"), "x");
    EXPECT_EQ(rowText(frame(), 5, 1, 7), "Name? x");
}

TEST_F(LineInputTest, EscapeErasesTheWholeLine) {
    // The hex escape ends at the r, which is no hex digit. A word starting with a to f would need
    // a split literal here.
    device.type("wrong\x1bright\n");
    EXPECT_EQ(askText(console, "Name"), "right");
    EXPECT_EQ(rowText(frame(), 5, 1, 12), "Name? right ");
}

TEST_F(LineInputTest, KeysWithoutMeaningAreIgnoredAndUnknownCharactersBeep) {
    device.press(Key{KeyKind::Other});
    device.press(Key{KeyKind::Unrepresentable});
    device.type("ok\n");
    EXPECT_EQ(askText(console, ""), "ok");
    EXPECT_EQ(device.tones().size(), 1u);
    EXPECT_EQ(rowText(frame(), 5, 1, 4), "? ok");
}

TEST_F(LineInputTest, CtrlCWritesBreakAndEndsTheRun) {
    device.type("ab\x03");
    // The break leaves by exception, so no answer is returned; the text typed so far stays, with
    // the mark right behind it.
    EXPECT_THROW(askText(console, "Name"), BreakRequested);
    EXPECT_EQ(rowText(frame(), 5, 1, 15), "Name? ab*Break*");
}

TEST_F(LineInputTest, TheCursorShowsWhileALineIsTyped) {
    device.type("a\n");
    askText(console, "Name");
    ASSERT_FALSE(device.framesAtKeyWaits().empty());
    // The first wait comes before the a is read, so the cursor is still directly behind "Name? ".
    const Frame& waiting = device.framesAtKeyWaits().front();
    EXPECT_TRUE(waiting.cursorVisible);
    EXPECT_EQ(waiting.cursorRow, 5);
    EXPECT_EQ(waiting.cursorColumn, 7);
}

TEST_F(LineInputTest, RefusalsScrollTheWorkAreaButNotTheFrame) {
    console.moveCursor(19, 1);
    device.type("x\nx\n3\n");
    EXPECT_EQ(askNumber(console, "Age"), 3.0f);
    // The last prompt is on row 20, the bottom of the window, and its Enter scrolls it up to row
    // 19. Rows 1 and 21 lie outside the window and must not move.
    EXPECT_EQ(rowText(frame(), 19, 1, 6), "Age? 3");
    EXPECT_EQ(rowText(frame(), 21, 35, 42), "-Status-");
    EXPECT_EQ(rowText(frame(), 1, 25, 52), "Orvex Character Manager v2.0");
}

} // namespace
} // namespace orvex
