// The terminal's answers to the device's queries, through a real
// pseudo-terminal: images where it answers for them, half blocks where it
// does not answer, and the keys typed meanwhile.
#include "platform/terminal/PtyChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::greeting;
using testing::PtyChild;

// Both ends of each range count, so the patch of colour 4 is 51 by 41 pixels, from (200, 50) to
// (250, 90), on a ground of colour 3. Two colours give the half blocks as well as an image
// something to show.
Frame cyanDiceScreen() {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            frame.pixels.setPixel(x, y, x >= 200 && x <= 250 && y >= 50 && y <= 90 ? 4 : 3);
        }
    }
    return frame;
}

// Names the terminal by TERM alone and leaves the choice of graphics at its default, so what the
// device draws depends on the answers a test sends back.
TerminalOptions askingOptions(const char* term) {
    TerminalOptions options;
    options.environment = TerminalEnvironment{term, "", false};
    return options;
}

// Stops before the value of m, which in kitty's protocol says whether more chunks follow, so the
// match holds however the image is split.
constexpr const char* kittyImage = "\x1b_Ga=T,f=100,i=1,p=1,q=2,C=1,m=";

TEST(TerminalPicturesOnPty, KittyAnswersBringTheImageAndKeysTypedBetweenThemStayInOrder) {
    PtyChild child(
        [](Device& device) {
            const Frame dice = cyanDiceScreen();
            device.present(dice);
            // The keys are read from left to right, so a reply byte taken for a key, or b before
            // a, ends the child with 1. The exit codes 1, 2 and 3 tell which step failed.
            if (device.readKey() != Key::of('a') || device.readKey() != Key::of('b')) {
                return 1;
            }
            device.present(dice); // unchanged: nothing to send
            if (device.readKey() != Key::of('c')) {
                return 2;
            }
            device.present(greeting());
            return device.readKey().kind == KeyKind::Break ? 0 : 3;
        },
        askingOptions("xterm-kitty"), 26);
    ASSERT_TRUE(child.readUntil("\x1b[c")) << "the queries, the device attributes last";
    const std::string queries = child.since(0);
    EXPECT_NE(queries.find("\x1b[>0q"), std::string::npos);
    EXPECT_NE(queries.find("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"), std::string::npos);
    EXPECT_EQ(queries.find(kittyImage), std::string::npos) << "no image before the answers";

    // The replies come in pieces with keys between them. The cell size, 20 pixels high and 10
    // wide, is cut after "6;20", so the device must hold half a reply until the rest arrives. The
    // device attributes go last, as they were asked for last, and the image is expected after
    // them.
    child.send("\x1bP>|kitty(0.26.5)\x1b\\");
    child.send("a");
    child.send("\x1b_Gi=31;");
    child.send("OK\x1b\\\x1b[6;20");
    child.send(";10t");
    child.send("b");
    child.send("\x1b[?62;c");
    ASSERT_TRUE(child.readUntil(kittyImage));
    // Marked behind the image's first bytes, so a later search from here finds another image only
    // if one was sent again.
    const std::size_t afterImage = child.mark();
    ASSERT_TRUE(child.readUntil("\x1b[?2026l")) << "the image inside synchronized output";
    EXPECT_NE(child.since(0).find("\x1b[?2026h"), std::string::npos);
    // Placed at the screen's top left, and the cursor put back after it.
    EXPECT_NE(child.since(0).find(std::string("\x1b[1;1H") + kittyImage), std::string::npos);

    // Lets the child go on from the unchanged frame to the text screen.
    child.send("c");
    ASSERT_TRUE(child.readUntil("\x1b_Ga=d,d=I,i=1,q=2\x1b\\")) << "the text screen takes the image away";
    ASSERT_TRUE(child.readUntil("H")) << "and draws its cells";
    EXPECT_EQ(child.since(afterImage).find(kittyImage), std::string::npos)
        << "an unchanged frame sends no image";
    // kitty names itself: 24-bit colour, though COLORTERM says nothing.
    EXPECT_NE(child.since(afterImage).find("\x1b[38;2;"), std::string::npos);
    // Ctrl+C arrives as a byte and must be read as the Break key: the child then returns 0 instead
    // of ending by a signal.
    child.send("\x03");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

TEST(TerminalPicturesOnPty, ATerminalThatDoesNotAnswerKeepsHalfBlocksAndALateReplyIsNeverTyped) {
    PtyChild child(
        [](Device& device) {
            device.present(cyanDiceScreen());
            return device.readKey() == Key::of('x') ? 0 : 1;
        },
        askingOptions("xterm-256color"), 26);
    ASSERT_TRUE(child.readUntil("\x1b[c"));
    // These two bytes begin the UTF-8 form of U+2580 to U+25BF, so the upper and the lower half
    // block both match.
    ASSERT_TRUE(child.readUntil("\xe2\x96")) << "the half blocks drawn meanwhile";
    // Outlasts the device's wait for answers. The 4 in the late device attributes offers sixel,
    // which must change nothing now, and x must be the first key the child reads.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    child.send("\x1bP>|XTerm(379)\x1b\\\x1b[6;16;8t\x1b[?63;1;2;4c");
    child.send("x");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
    const std::string all = child.since(0);
    EXPECT_EQ(all.find("\x1bP0;1;0q"), std::string::npos) << "no sixel after the deadline";
    EXPECT_EQ(all.find("\x1b[38;2;"), std::string::npos) << "the colours of TERM kept";
}

TEST(TerminalPicturesOnPty, SixelNeverReachesTheLastRowOfA25RowTerminal) {
    PtyChild child(
        [](Device& device) {
            device.present(cyanDiceScreen());
            return device.readKey() == Key::of('x') ? 0 : 1;
        },
        askingOptions("xterm"), 25);
    ASSERT_TRUE(child.readUntil("\x1b[c"));
    child.send("\x1b[6;16;8t\x1b[?63;1;2;4c");
    // Sixel output that reaches the last row can make a terminal scroll, so 25 rows leave 24 for
    // the picture: 24 * 16 = 384 pixels.
    ASSERT_TRUE(child.readUntil("\x1b[1;1H\x1bP0;1;0q\"1;1;640;384"))
        << "80 columns of 8 pixels, 24 rows of 16: the last row stays free";
    ASSERT_TRUE(child.readUntil("\x1b\\"));
    child.send("x");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

// A terminal of 24 rows, as most start: every protocol's picture keeps to the
// 23 rows above the last one, and nothing is written outside the terminal.
TEST(TerminalPicturesOnPty, EveryProtocolFitsATerminalOneRowShort) {
    // 23 rows of 16 pixels are 368. Sixel is drawn in bands of 6 pixels, so its height drops to 61
    // * 6 = 366, while the other protocols can use all 368.
    const struct {
        GraphicsChoice choice;
        const char* image; // how the picture starts, with its size where the protocol says it
    } cases[] = {
        {GraphicsChoice::Kitty, kittyImage},
        {GraphicsChoice::Sixel, "\x1bP0;1;0q\"1;1;640;366"},
        {GraphicsChoice::Iterm2, ";width=640px;height=368px;"},
    };
    for (const auto& c : cases) {
        TerminalOptions options = askingOptions("xterm");
        // The protocol is set here because the attributes sent below offer no sixel. The cell size
        // still comes from the reply.
        options.graphics = c.choice;
        PtyChild child(
            [](Device& device) {
                device.present(cyanDiceScreen());
                return device.readKey() == Key::of('x') ? 0 : 1;
            },
            options, 24);
        ASSERT_TRUE(child.readUntil("\x1b[c"));
        child.send("\x1b[6;16;8t\x1b[?62;c");
        // A failure here does not leave the loop, so the child is still ended and the other
        // protocols still run.
        EXPECT_TRUE(child.readUntil(c.image)) << c.image;
        child.send("x");
        EXPECT_TRUE(exitedWith(child.finish(), 0)) << c.image;
    }
}

} // namespace
} // namespace orvex
