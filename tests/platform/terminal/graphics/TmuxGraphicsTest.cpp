// What the graphics screens get inside tmux, from what tmux says of itself
// and of the terminal outside.
#include "platform/terminal/graphics/TmuxGraphics.h"
#include "platform/terminal/graphics/KittyPlaceholders.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// The answers hold nothing but the given device attributes; the other fields keep their defaults.
TerminalAnswers attributes(std::vector<int> values) {
    TerminalAnswers answers;
    answers.deviceAttributes = std::move(values);
    return answers;
}

// The table beside the detection code has the cases of each outer terminal;
// these are the passthrough and the choices given.
TEST(TmuxGraphics, ThePassthroughIsTurnedOnOnlyWhereThePlaceholdersNeedIt) {
    // The facts are in the order tmux version, client terminal name, client terminal type and
    // passthrough setting. Every case has the same attributes, so only the facts and the choice
    // make a difference. Passthrough is needed when placeholders are chosen and the setting is not
    // already on: an empty setting and "off" both give true, "on" gives false. Blocks never need
    // it. The reason is filled where images are unavailable, and stays empty where half blocks
    // were asked for.
    const struct {
        const char* name;
        TmuxFacts facts;
        GraphicsChoice choice;
        TerminalAnswers answers;
        GraphicsProtocol protocol;
        bool passthroughNeeded;
        const char* reason;
    } cases[] = {
        {"kitty 0.31 outside",
         {"3.3a", "xterm-kitty", "kitty(0.31.0)", ""},
         GraphicsChoice::Automatic,
         attributes({62}),
         GraphicsProtocol::KittyPlaceholders,
         true,
         ""},
        {"passthrough on already",
         {"3.4", "xterm-kitty", "kitty(0.35.2)", "on"},
         GraphicsChoice::Automatic,
         attributes({62}),
         GraphicsProtocol::KittyPlaceholders,
         false,
         ""},
        {"forced kitty, whatever is outside",
         {"3.3a", "xterm-256color", "", "off"},
         GraphicsChoice::Kitty,
         attributes({62}),
         GraphicsProtocol::KittyPlaceholders,
         true,
         ""},
        {"forced kitty in an old tmux",
         {"3.2a", "xterm-kitty", "", ""},
         GraphicsChoice::Kitty,
         attributes({62}),
         GraphicsProtocol::Blocks,
         false,
         "tmux 3.2a passes no images through; 3.3 or later does"},
        {"forced kitty with no client",
         {"3.4", "", "", ""},
         GraphicsChoice::Kitty,
         attributes({62}),
         GraphicsProtocol::KittyPlaceholders,
         true,
         ""},
        {"tmux did not answer",
         {"", "", "", ""},
         GraphicsChoice::Automatic,
         attributes({62}),
         GraphicsProtocol::Blocks,
         false,
         "tmux: the tmux command did not answer"},
        {"half blocks asked for",
         {"3.4", "xterm-kitty", "kitty(0.35.2)", ""},
         GraphicsChoice::Blocks,
         attributes({62}),
         GraphicsProtocol::Blocks,
         false,
         ""},
    };
    for (const auto& example : cases) {
        const TmuxGraphics chosen = chooseTmuxGraphics(example.facts, example.choice, example.answers);
        EXPECT_EQ(chosen.protocol, example.protocol) << example.name;
        EXPECT_EQ(chosen.passthroughNeeded, example.passthroughNeeded) << example.name;
        EXPECT_EQ(chosen.reason, example.reason) << example.name;
    }
}

TEST(KittyPlaceholders, TheImageGoesThroughTmuxAndTheCellsCarryRowColumnAndImage) {
    // The wrapper doubles each escape character of the inner command, including the one in its
    // terminator, while the wrapper's own closing escape stays single.
    EXPECT_EQ(throughTmux("\x1b_Ga=d\x1b\\"), "\x1bPtmux;\x1b\x1b_Ga=d\x1b\x1b\\\x1b\\");
    IndexedImage image;
    image.width = 2;
    image.height = 1;
    image.indices = {0, 1};
    // Row 3 and column 5 count from zero, so the cursor is later sent to 4;6 and 5;6. The last two
    // numbers are the size in cells, seen again as c=2 and r=2.
    const std::string command = placeholderCommand(image, 3, 5, 2, 2);
    EXPECT_TRUE(command.starts_with("\x1bPtmux;\x1b\x1b_Ga=T,U=1,f=100,q=2,i=42,c=2,r=2,m=0;")) << command;
    // Saved and put back around the cells: the cursor and the colours the renderer counts on.
    const std::size_t cells = command.find("\x1b"
                                           "7\x1b[38;5;42m");
    // The foreground colour 42 repeats the image number i=42, which is how the cells name their
    // image. The searched literal is split after the escape because a hex escape would otherwise
    // take in the 7 as another digit.
    ASSERT_NE(cells, std::string::npos);
    // The 12 skips what was just found: two bytes that save the cursor and ten that set the
    // colour. Each cell is the placeholder character, then a mark for the row and one for the
    // column, so the second line starts with mark 1 and then mark 0. Comparing up to the end also
    // shows that nothing follows the restore.
    EXPECT_EQ(command.substr(cells + 12),
              "\x1b[4;6H"
              "\xf4\x8e\xbb\xae\xcc\x85\xcc\x85" // row 0, column 0
              "\xf4\x8e\xbb\xae\xcc\x85\xcc\x8d" // row 0, column 1
              "\x1b[5;6H"
              "\xf4\x8e\xbb\xae\xcc\x8d\xcc\x85"
              "\xf4\x8e\xbb\xae\xcc\x8d\xcc\x8d"
              "\x1b"
              "8");
    // The marks are not consecutive code points: 0 is U+0305 and 1 is U+030D. Adding 79 to the
    // first would give U+0354, so this checks a mark far into the sequence, the one for the last
    // of 80 columns.
    EXPECT_EQ(placeholderMark(79), U'\u06E2');
}

} // namespace
} // namespace orvex
