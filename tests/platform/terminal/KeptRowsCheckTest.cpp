// When a terminal that grew taller is asked where its rows went, and what its answer is taken to mean.
#include "platform/terminal/KeptRowsCheck.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(KeptRowsCheck, AsksOnlyATerminalThatGrewTallerAfterAQuietWhile) {
    const struct {
        const char* name;
        int widthBefore, heightBefore, width, height;
        // Counted from 0, while the terminal's report counts from 1. Row 0 would be reported as
        // row 1, and a report such as "\x1b[1;2R" is also what Shift+F3 sends, so no question is
        // asked there.
        std::optional<int> cursorRow;
        // Seconds on the same clock as the 10.0 passed to start: 9.0 means one second of quiet,
        // 9.99 only a hundredth.
        double lastWrite;
        bool asks;
    } cases[] = {
        {"one row taller", 80, 24, 80, 25, 11, 9.0, true},
        {"many rows taller", 80, 25, 80, 60, 20, 9.0, true},
        {"wider too", 80, 24, 81, 25, 11, 9.0, false},
        {"shorter", 80, 25, 80, 24, 11, 9.0, false},
        {"the same height", 80, 25, 80, 25, 11, 9.0, false},
        {"cursor unknown", 80, 24, 80, 25, std::nullopt, 9.0, false},
        {"cursor on the first row: its report reads as a key", 80, 24, 80, 25, 0, 9.0, false},
        {"drawn just before", 80, 24, 80, 25, 11, 9.99, false},
    };
    for (const auto& c : cases) {
        KeptRowsCheck check;
        const auto question =
            check.start(c.widthBefore, c.heightBefore, c.width, c.height, c.cursorRow, c.lastWrite, 10.0);
        EXPECT_EQ(question.has_value(), c.asks) << c.name;
        // A check that declines to ask must not wait either, or it would hold out for a reply
        // nobody requested.
        EXPECT_EQ(check.waiting(), c.asks) << c.name;
        if (question) {
            EXPECT_EQ(*question, "\x1b[6n") << c.name;
        }
    }
}

// The cursor stood on row 11 from 0, which is 12 in a report, and the terminal grew by one row. A
// report of 12 means a move of 0 and 13 a move of 1; 14 would be 2, more than the row added, and
// 11 would be -1, so neither counts as kept rows.
TEST(KeptRowsCheck, TheCursorsNewRowTellsHowFarTheRowsMoved) {
    const struct {
        const char* name;
        const char* report;
        // The question goes out at 10.0 after one second of quiet, so half of that ends at 10.5:
        // an answer at 10.01 counts, one at 10.6 does not.
        double answeredAt;
        bool keepsRows;
        int rowsMovedDown;
    } cases[] = {
        {"kept in place", "\x1b[12;3R", 10.01, true, 0},
        {"a line pulled in at the top", "\x1b[13;3R", 10.01, true, 1},
        {"more lines than the rows added", "\x1b[14;3R", 10.01, false, 0},
        {"moved up", "\x1b[11;3R", 10.01, false, 0},
        {"an answer slower than half the quiet before", "\x1b[12;3R", 10.6, false, 0},
    };
    for (const auto& c : cases) {
        KeptRowsCheck check;
        ASSERT_TRUE(check.start(80, 24, 80, 25, 11, 9.0, 10.0)) << c.name;
        // An unrelated reply leaves the question open, so the cursor report after it still gets
        // its outcome.
        EXPECT_FALSE(check.take("\x1b[?64;1c", c.answeredAt)) << "another reply is not the answer";
        const auto outcome = check.take(c.report, c.answeredAt);
        // Even a slow or implausible report settles the check: the outcome is present and says
        // that the rows were not kept.
        ASSERT_TRUE(outcome) << c.name;
        EXPECT_EQ(outcome->keepsRows, c.keepsRows) << c.name;
        EXPECT_EQ(outcome->rowsMovedDown, c.rowsMovedDown) << c.name;
        EXPECT_FALSE(check.waiting()) << c.name;
        EXPECT_FALSE(check.take(c.report, c.answeredAt)) << "a second answer is no answer";
    }
}

TEST(KeptRowsCheck, NoAnswerInTimeOrASecondResizeIsAWholeRepaint) {
    KeptRowsCheck check;
    ASSERT_TRUE(check.start(80, 24, 80, 25, 11, 9.0, 10.0));
    // Half the patience gives no outcome yet; exactly the full patience does, so the limit itself
    // counts as expired.
    EXPECT_FALSE(check.expire(10.0 + KeptRowsCheck::patience / 2));
    // With no other deadline the check gives the end of its own patience; the 12.0 passed in below
    // comes back as it is.
    EXPECT_EQ(check.repliesDueUntil(std::nullopt), 10.0 + KeptRowsCheck::patience);
    EXPECT_EQ(check.repliesDueUntil(12.0), 12.0);
    const auto outcome = check.expire(10.0 + KeptRowsCheck::patience);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->keepsRows);
    EXPECT_FALSE(check.take("\x1b[12;3R", 10.5)) << "too late";

    // The same object can ask again once it has expired. Cancelling drops the question without an
    // outcome, so neither a report nor the passing of time yields one afterwards.
    ASSERT_TRUE(check.start(80, 24, 80, 25, 11, 9.0, 10.0));
    check.cancel();
    EXPECT_FALSE(check.take("\x1b[12;3R", 10.01));
    EXPECT_FALSE(check.expire(11.0));
}

TEST(KeptRowsCheck, TrustsErasedRowsOnlyInTerminalsSeenToKeepThem) {
    const auto environment = [](std::string term, std::string vte = "", std::string pane = "") {
        TerminalEnvironment result;
        result.term = std::move(term);
        result.program.vteVersion = std::move(vte);
        result.program.tmuxPane = std::move(pane);
        return result;
    };
    // Either the variables or the reported name can earn trust: "screen" passes because it calls
    // itself tmux. Plain "xterm" without a name does not, and "stterm-like" shows that merely
    // beginning with "st" is not enough.
    const struct {
        TerminalEnvironment environment;
        std::optional<std::string> version;
        bool kept;
    } cases[] = {
        {environment("xterm"), "XTerm(379)", true},
        {environment("xterm-256color", "7006"), std::nullopt, true},
        {environment("st-256color"), std::nullopt, true},
        {environment("tmux-256color", "", "%3"), std::nullopt, true},
        {environment("screen"), "tmux 3.3a", true},
        {environment("xterm-kitty"), "kitty(0.26.5)", false},
        {environment("xterm"), std::nullopt, false}, // mlterm, and xterm before it answered
        {environment("stterm-like"), std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keepsErasedRowsOnResize(c.environment, c.version), c.kept)
            << c.environment.term << " " << c.version.value_or("(no name)");
    }
}

// A report needs both numbers, the final R and no question mark. Rows count from 1, so a row of 0
// is refused as well.
TEST(KeptRowsCheck, ReadsTheRowOfACursorPositionReportOnly) {
    EXPECT_EQ(reportedCursorRow("\x1b[12;3R"), 12);
    EXPECT_EQ(reportedCursorRow("\x1b[1;1R"), 1);
    EXPECT_EQ(reportedCursorRow("\x1b[?12;3;1R"), std::nullopt);
    EXPECT_EQ(reportedCursorRow("\x1b[12R"), std::nullopt);
    EXPECT_EQ(reportedCursorRow("\x1b[12;3t"), std::nullopt);
    EXPECT_EQ(reportedCursorRow("\x1b[12;R"), std::nullopt);
    EXPECT_EQ(reportedCursorRow("\x1b[0;3R"), std::nullopt);
}

} // namespace
} // namespace orvex
