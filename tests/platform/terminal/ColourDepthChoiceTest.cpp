/*
 * Checks how a colour depth is settled from the option, the environment variables and the name the
 * terminal gives itself, and how the same variables show a multiplexer. Each row of the table is
 * one run of the parameterised test: its strings go through terminalEnvironmentOf, and the result
 * goes with the row's request and optional name into colourDepthFor. The last test looks at
 * terminalEnvironmentOf alone.
 */
#include "platform/terminal/ColourDepthChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace orvex {
namespace {

struct DepthCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    ColourDepth asked;
    // In this and the next two fields null stands for an unset variable. An empty string is a
    // value of its own: emptyNoColor passes "" and still expects 256 colours.
    const char* term;
    const char* colorTerm;
    const char* noColor;
    std::optional<std::string> version; // the terminal's answer; none: not (yet) answered
    ColourDepth expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name;
}

class ColourDepthChoice : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ColourDepthChoice, FollowsTheOptionThenNoColorThenTheEnvironmentThenTheTerminalsName) {
    const DepthCase& c = GetParam();
    const TerminalEnvironment environment =
        terminalEnvironmentOf(c.term, c.colorTerm, c.noColor, nullptr, nullptr);
    // Two rows fix the order: askedTrueColourWithNoColor keeps true colour although noColor is
    // "1", and noColorAndXtermNamesItself stays monochrome although the same name without noColor
    // gives true colour.
    EXPECT_EQ(colourDepthFor(c.asked, environment, c.version), c.expected);
}

constexpr auto automatic = ColourDepth::Automatic;
// The number in the name counts: on its own this one raises "xterm-256color" to true colour, while
// "XTerm(330)" leaves "xterm" at 16 colours.
const std::optional<std::string> xterm379 = "XTerm(379)";
const std::optional<std::string> noAnswer = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ColourDepthChoice, ::testing::Values(
    DepthCase{"xterm", automatic, "xterm", nullptr, nullptr, noAnswer, ColourDepth::Colours16},
    DepthCase{"xterm256", automatic, "xterm-256color", nullptr, nullptr, noAnswer, ColourDepth::Colours256},
    DepthCase{"colorterm", automatic, "xterm", "truecolor", nullptr, noAnswer, ColourDepth::TrueColour},
    DepthCase{"xtermNamesItself", automatic, "xterm-256color", nullptr, nullptr, xterm379, ColourDepth::TrueColour},
    DepthCase{"oldXtermNamesItself", automatic, "xterm", nullptr, nullptr, std::string("XTerm(330)"),
              ColourDepth::Colours16},
    DepthCase{"noColor", automatic, "xterm-256color", "truecolor", "1", noAnswer, ColourDepth::Monochrome},
    DepthCase{"noColorAndXtermNamesItself", automatic, "xterm-256color", nullptr, "1", xterm379,
              ColourDepth::Monochrome},
    DepthCase{"emptyNoColor", automatic, "xterm-256color", nullptr, "", noAnswer, ColourDepth::Colours256},
    DepthCase{"asked16AndXtermNamesItself", ColourDepth::Colours16, "xterm", nullptr, nullptr, xterm379,
              ColourDepth::Colours16},
    DepthCase{"askedTrueColourWithNoColor", ColourDepth::TrueColour, "xterm", nullptr, "1", noAnswer,
              ColourDepth::TrueColour},
    DepthCase{"linuxConsole", automatic, "linux", nullptr, nullptr, noAnswer, ColourDepth::Colours16},
    DepthCase{"unset", automatic, nullptr, nullptr, nullptr, noAnswer, ColourDepth::Colours16}),
    [](const ::testing::TestParamInfo<DepthCase>& testCase) { return std::string(testCase.param.name); });
// clang-format on

TEST(TerminalEnvironment, TmuxOrScreenInTheVariablesOrTheTerminalsNameIsAMultiplexer) {
    struct Case {
        const char* term;
        const char* tmux;
        const char* sty;
        bool inside;
    };
    // Empty tmux and sty values count as not set, as the third row shows. In the last two rows the
    // terminal's name alone is enough.
    for (const Case& c : {
             Case{"xterm-256color", nullptr, nullptr, false},
             Case{nullptr, nullptr, nullptr, false},
             Case{"xterm-256color", "", "", false},
             Case{"xterm-256color", "/tmp/tmux-0/default,1,0", nullptr, true},
             Case{"xterm", nullptr, "1234.pts-0.host", true},
             Case{"screen-256color", nullptr, nullptr, true},
             Case{"tmux-256color", nullptr, nullptr, true},
         }) {
        EXPECT_EQ(terminalEnvironmentOf(c.term, nullptr, nullptr, c.tmux, c.sty).insideMultiplexer, c.inside)
            << (c.term ? c.term : "-") << " " << (c.tmux ? c.tmux : "-") << " " << (c.sty ? c.sty : "-");
    }
    // Names and values pass through unchanged, and a null noColor leaves the flag off.
    const TerminalEnvironment kitty =
        terminalEnvironmentOf("xterm-kitty", "truecolor", nullptr, nullptr, nullptr);
    EXPECT_EQ(kitty.term, "xterm-kitty");
    EXPECT_EQ(kitty.colorTerm, "truecolor");
    EXPECT_FALSE(kitty.noColour);
}

} // namespace
} // namespace orvex
