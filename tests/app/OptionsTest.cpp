/*
 * Checks how command-line arguments become an Options value, by passing argument lists to
 * parseOptions and comparing the fields that result. The tests cover the defaults, a value given
 * as the next argument or behind an equals sign, the names of the enumerated choices, and
 * mistakes. Mistakes are expected as a Fail action with a message in the result, so no test here
 * waits for an exception. Two tests also look into the usage text, so an option renamed there has
 * to be changed here as well.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(Options, NoOptionsRunsAsTheOriginal) {
    const Options options = parseOptions({});
    EXPECT_EQ(options.action, Options::Action::Run);
    EXPECT_EQ(options.display, Options::Display::Automatic);
    EXPECT_EQ(options.colours, ColourDepth::Automatic);
    EXPECT_FALSE(options.printer);
    EXPECT_FALSE(options.mute);
    EXPECT_FALSE(options.border);
    EXPECT_FALSE(options.logFile);
}

TEST(Options, HelpVersionAndValues) {
    EXPECT_EQ(parseOptions({"--help"}).action, Options::Action::ShowHelp);
    EXPECT_EQ(parseOptions({"--version"}).action, Options::Action::ShowVersion);
    // One call mixes both ways of giving a value with flags that take none, so a parser that
    // skipped or swallowed one argument too many would show up in the fields behind it.
    const Options options = parseOptions({"--display", "window", "--colours=16", "--mute", "--border",
                                          "--printer", "out.txt", "--log", "run.log"});
    EXPECT_EQ(options.action, Options::Action::Run);
    EXPECT_EQ(options.display, Options::Display::Window);
    EXPECT_EQ(options.colours, ColourDepth::Colours16);
    EXPECT_TRUE(options.mute);
    EXPECT_TRUE(options.border);
    EXPECT_EQ(options.printer, "out.txt");
    EXPECT_EQ(options.logFile, "run.log");
    EXPECT_EQ(parseOptions({"--log=other.log"}).logFile, "other.log");
    // The blank after FILE is part of the text searched for: the option's description must stay
    // separated from its placeholder.
    EXPECT_NE(usageText().find("  --log FILE "), std::string::npos);
}

TEST(Options, EachDisplayAndColourDepthByItsName) {
    const struct {
        std::vector<std::string_view> arguments;
        Options::Display display;
        ColourDepth colours;
    } cases[] = {
        {{"--display", "terminal"}, Options::Display::Terminal, ColourDepth::Automatic},
        {{"--display=window"}, Options::Display::Window, ColourDepth::Automatic},
        {{"--colours", "truecolor"}, Options::Display::Automatic, ColourDepth::TrueColour},
        {{"--colors=256"}, Options::Display::Automatic, ColourDepth::Colours256},
        {{"--colours", "16", "--display", "terminal"}, Options::Display::Terminal, ColourDepth::Colours16},
    };
    // Both spellings, colours and colors, lead to the same field, and the last row gives its two
    // options in the opposite order to the test above. Each row also states the field it leaves
    // alone, which must stay Automatic.
    for (const auto& c : cases) {
        const Options options = parseOptions(c.arguments);
        // The first argument labels a failure, so a row needs at least one: front() on an empty
        // vector is undefined.
        EXPECT_EQ(options.action, Options::Action::Run) << c.arguments.front();
        EXPECT_EQ(options.display, c.display) << c.arguments.front();
        EXPECT_EQ(options.colours, c.colours) << c.arguments.front();
    }
}

TEST(Options, EachGraphicsChoiceByItsName) {
    EXPECT_EQ(parseOptions({}).graphics, GraphicsChoice::Automatic);
    const std::pair<std::string_view, GraphicsChoice> cases[] = {
        {"auto", GraphicsChoice::Automatic},  {"kitty", GraphicsChoice::Kitty},
        {"sixel", GraphicsChoice::Sixel},     {"iterm2", GraphicsChoice::Iterm2},
        {"blocks", GraphicsChoice::Blocks},   {"sextants", GraphicsChoice::Sextants},
        {"octants", GraphicsChoice::Octants},
    };
    for (const auto& [name, choice] : cases) {
        EXPECT_EQ(parseOptions({"--graphics", name}).graphics, choice) << name;
        // A string_view cannot simply be added to a literal, hence the string. That temporary
        // lives until the whole expression has been evaluated, so the view made from it stays
        // valid while parseOptions runs.
        EXPECT_EQ(parseOptions({"--graphics=" + std::string(name)}).graphics, choice) << name;
    }
    EXPECT_NE(usageText().find("  --graphics auto|kitty|sixel|iterm2|blocks|sextants|octants"),
              std::string::npos);
}

TEST(Options, MistakesFailWithOneLine) {
    for (const std::vector<std::string_view>& arguments :
         std::vector<std::vector<std::string_view>>{{"--bogus"},
                                                    {"x"},
                                                    {"--display"},
                                                    {"--display", "tv"},
                                                    {"--colours", "8"},
                                                    {"--graphics"},
                                                    {"--graphics", "png"},
                                                    {"--printer"},
                                                    {"--log"},
                                                    {"--log="}}) {
        // The rows are an unknown option, a bare word, options whose value is missing, and values
        // outside the known names. "--log=" differs from "--log" in that a value is present but
        // empty; both are refused.
        const Options options = parseOptions(arguments);
        EXPECT_EQ(options.action, Options::Action::Fail) << arguments.front();
        EXPECT_FALSE(options.error.empty());
        EXPECT_EQ(options.error.find('\n'), std::string::npos);
    }
}

} // namespace
} // namespace orvex
