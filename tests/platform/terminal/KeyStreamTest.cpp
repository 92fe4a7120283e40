// The terminal's replies to the device's queries, split anywhere and
// delayed, between keys typed at the title and at a prompt: taken as
// replies, never as keys; the keys typed around them in their order.
#include "platform/terminal/KeyStream.h"
#include "platform/terminal/graphics/GraphicsDetection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

const Key escape{KeyKind::Escape, 0};

// The replies of a sixel terminal to every query, in the order asked.
const std::vector<std::string> sixelReplies = {
    "\x1bP>|XTerm(397)\x1b\\", "\x1b[?1;0;256S",  "\x1b[?2;0;1000;1000S",
    "\x1b[6;20;10t",           "\x1b[4;500;800t", "\x1b[?63;1;2;4;6;9;15;22c",
};
// The reply that the player saw typed into a file name.
const std::vector<std::string> attributesOnly = {"\x1b[?62;4c"};

struct Arrival {
    double at;
    std::string bytes;
};

struct Outcome {
    std::string typed; // the keys: characters as they are, Esc as <Esc>, any other as <key>
    std::vector<std::string> reports;
    bool answered = false; // the terminal's answers came in time for the picture
};

// What the device makes of the bytes: the queries sent at 0, each piece read
// when it arrives, and what is held taken as it stands whenever its deadline
// comes first, until nothing is held.
Outcome run(const std::vector<Arrival>& arrivals) {
    TerminalInquiry inquiry;
    KeyStream stream;
    const TerminalEnvironment xterm{"xterm", "", false};
    EXPECT_FALSE(inquiry.start(xterm, GraphicsChoice::Automatic, false, 0.0).empty());
    stream.expectRepliesUntil(inquiry.repliesDueUntil());
    Outcome outcome;
    auto take = [&](const std::vector<TerminalInput>& inputs) {
        for (const TerminalInput& input : inputs) {
            if (input.kind == TerminalInput::Kind::Report) {
                outcome.reports.push_back(input.report);
                outcome.answered = inquiry.take(input.report) || outcome.answered;
            } else if (input.key.kind == KeyKind::Character) {
                outcome.typed += static_cast<char>(input.key.character);
            } else {
                outcome.typed += input.key.kind == KeyKind::Escape ? "<Esc>" : "<key>";
            }
        }
        stream.expectRepliesUntil(inquiry.repliesDueUntil());
    };
    auto waitUntil = [&](std::optional<double> time) {
        for (auto due = stream.deadline(); due && (!time || *due <= *time); due = stream.deadline()) {
            inquiry.expire(*due);
            std::vector<TerminalInput> inputs;
            stream.tick(*due, inputs);
            take(inputs);
        }
        if (time) {
            inquiry.expire(*time);
        }
    };
    for (const Arrival& arrival : arrivals) {
        waitUntil(arrival.at);
        std::vector<TerminalInput> inputs;
        stream.feed(arrival.bytes, arrival.at, inputs);
        take(inputs);
    }
    waitUntil(std::nullopt);
    return outcome;
}

std::string joined(const std::vector<std::string>& replies) {
    std::string all;
    for (const std::string& reply : replies) {
        all += reply;
    }
    return all;
}

// The replies split in two at `split`, the second piece `gap` seconds after the first.
std::vector<Arrival> splitReplies(const std::vector<std::string>& replies, std::size_t split, double start,
                                  double gap) {
    const std::string all = joined(replies);
    return {{start, all.substr(0, split)}, {start + gap, all.substr(split)}};
}

class SplitReplies : public ::testing::TestWithParam<double> {};

// At the title only Esc does anything: an Esc that begins a reply must not end it.
TEST_P(SplitReplies, AtTheTitleNoReplyEndsItAndTheEscTypedAfterDoes) {
    const double gap = GetParam();
    for (const auto* replies : {&sixelReplies, &attributesOnly}) {
        const std::size_t length = joined(*replies).size();
        for (std::size_t split = 1; split < length; ++split) {
            std::vector<Arrival> arrivals = splitReplies(*replies, split, 0.05, gap);
            arrivals.push_back({0.1 + gap, "\x1b"});
            const Outcome outcome = run(arrivals);
            EXPECT_EQ(outcome.typed, "<Esc>") << "split at " << split << ", gap " << gap;
            EXPECT_EQ(outcome.reports, *replies) << "split at " << split << ", gap " << gap;
        }
    }
}

// At a prompt keys go into the answer: typed before and after the reply, they
// stay in their order, and nothing of the reply joins them.
TEST_P(SplitReplies, AtAPromptTheAnswerHoldsTheKeysAloneInTheirOrder) {
    const double gap = GetParam();
    for (const auto* replies : {&sixelReplies, &attributesOnly}) {
        const std::size_t length = joined(*replies).size();
        for (std::size_t split = 1; split < length; ++split) {
            std::vector<Arrival> arrivals{{0.02, "a"}, {0.04, "b"}};
            const std::vector<Arrival> reply = splitReplies(*replies, split, 0.3, gap);
            arrivals.insert(arrivals.end(), reply.begin(), reply.end());
            arrivals.push_back({0.35 + gap, "c"});
            arrivals.push_back({0.4 + gap, "d"});
            const Outcome outcome = run(arrivals);
            EXPECT_EQ(outcome.typed, "abcd") << "split at " << split << ", gap " << gap;
            EXPECT_EQ(outcome.reports, *replies) << "split at " << split << ", gap " << gap;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, SplitReplies, ::testing::Values(0.3, 1.0),
                         [](const auto& gap) { return gap.param < 0.5 ? "ATenthsOfASecond" : "ASecond"; });

TEST(KeyStream, TheReplyThatCameWhileTheWaitLastedStillChoosesThePicture) {
    const std::string all = joined(sixelReplies);
    for (std::size_t split = 1; split < all.size(); ++split) {
        EXPECT_TRUE(run(splitReplies(sixelReplies, split, 0.05, 0.3)).answered) << "split at " << split;
    }
}

TEST(KeyStream, AnEscTypedBeforeTheRepliesIsTheEscKey) {
    const Outcome outcome = run({{0.01, "\x1b"}, {0.2, "\x1b[?6"}, {0.5, "2;4c"}});
    EXPECT_EQ(outcome.typed, "<Esc>");
    EXPECT_EQ(outcome.reports, attributesOnly);
}

// Without a reply due, Esc is the Esc key at once; with one due, a lone Esc
// waits for what follows, but no longer than replies are expected.
TEST(KeyStream, ALoneEscWaitsForAReplyNoLongerThanItIsDue) {
    KeyStream stream;
    std::vector<TerminalInput> out;
    stream.feed("\x1b", 1.0, out);
    EXPECT_EQ(stream.deadline(), 1.0 + KeyParser::escapeTimeout);

    stream.expectRepliesUntil(TerminalInquiry::replyWindow);
    EXPECT_EQ(stream.deadline(), TerminalInquiry::replyWindow);
    stream.tick(TerminalInquiry::replyWindow - 0.01, out);
    EXPECT_TRUE(out.empty());
    stream.tick(TerminalInquiry::replyWindow, out);
    EXPECT_EQ(out, std::vector<TerminalInput>{TerminalInput::of(escape)});
    EXPECT_EQ(stream.deadline(), std::nullopt);

    stream.feed("x\x1bO", 6.0, out);
    EXPECT_EQ(stream.deadline(), 6.0 + KeyParser::escapeTimeout) << "no reply begins with ESC O";
}

TEST(TerminalInquiry, RepliesAreDueForFiveSecondsOrUntilTheLastOneCame) {
    TerminalInquiry inquiry;
    inquiry.start(TerminalEnvironment{"xterm", "", false}, GraphicsChoice::Automatic, false, 10.0);
    EXPECT_EQ(inquiry.repliesDueUntil(), 15.0);
    EXPECT_TRUE(inquiry.expire(10.5)) << "the picture waits for half a second only";
    EXPECT_EQ(inquiry.repliesDueUntil(), 15.0);
    EXPECT_FALSE(inquiry.take("\x1b[6;20;10t"));
    EXPECT_EQ(inquiry.repliesDueUntil(), 15.0);
    EXPECT_FALSE(inquiry.take("\x1b[?62;c")) << "too late for the picture";
    EXPECT_EQ(inquiry.repliesDueUntil(), std::nullopt) << "but the last reply is in";
    EXPECT_FALSE(inquiry.answers().cellSize) << "late answers are dropped";

    TerminalInquiry linux;
    EXPECT_TRUE(
        linux.start(TerminalEnvironment{"linux", "", false}, GraphicsChoice::Automatic, true, 0.0).empty());
    EXPECT_EQ(linux.repliesDueUntil(), std::nullopt) << "nothing asked, nothing due";
}

} // namespace
} // namespace orvex
