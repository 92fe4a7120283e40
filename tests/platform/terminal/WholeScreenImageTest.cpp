// A terminal that shows images but has too few cells for the screen: every
// screen as one image fitted to it, and back to cells when it grows.
#include "platform/terminal/WholeScreenImage.h"
#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/PtyChild.h"
#include "support/PatternFonts.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::greeting;
using testing::PtyChild;

Frame diceScreen() {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    frame.pixels.fillRectangle(0, 0, 639, 349, 3);
    return frame;
}

Frame titleScreen() {
    Frame frame;
    frame.mode = DisplayMode::Graphics320x200;
    frame.pixels.reset(320, 200, 8, 8);
    return frame;
}

TEST(WholeScreenArea, FitsTheRowsButTheLastWithWholePixelsWhereTheyFit) {
    const struct {
        const char* name;
        Frame frame;
        int width;
        int height;
        PixelSize cell;
        GraphicsProtocol protocol;
        ImageArea expected;
    } cases[] = {
        // kitty's default window: 71x22 cells of 9x18 leave 639x378 pixels, less than 640x400.
        {"text in kitty's window", greeting(), 71, 22, {9, 18}, GraphicsProtocol::Kitty, {0, 1, {604, 378}}},
        {"title doubled, then fitted",
         titleScreen(),
         71,
         22,
         {9, 18},
         GraphicsProtocol::Kitty,
         {0, 1, {604, 378}}},
        {"dice screen, narrower than high",
         diceScreen(),
         60,
         40,
         {8, 16},
         GraphicsProtocol::Kitty,
         {11, 0, {480, 262}}},
        // 79x50 cells of 10x20: 790x980 pixels hold the 640x400 picture once, 79x60 of 17x14 twice.
        {"whole pixels once", greeting(), 79, 50, {10, 20}, GraphicsProtocol::Kitty, {14, 7, {640, 400}}},
        {"whole pixels twice", greeting(), 79, 60, {17, 14}, GraphicsProtocol::Kitty, {0, 1, {1280, 800}}},
        // 21 rows of 17 pixels are 357, six bands fewer than 60.
        {"sixel in bands of six", greeting(), 71, 22, {9, 17}, GraphicsProtocol::Sixel, {0, 4, {566, 354}}},
        {"no room", greeting(), 71, 1, {9, 18}, GraphicsProtocol::Kitty, {}},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(
            wholeScreenArea(example.frame, example.width, example.height, example.cell, example.protocol),
            example.expected)
            << example.name;
    }
}

TEST(WholeScreenImage, TextScreensShowInTheirFontAndColoursWithTheCursor) {
    testing::PatternFonts fonts;
    const CellFont font = fonts.cellFont(16);
    const Frame frame = greeting();
    const IndexedImage image = wholeScreenImage(frame, font, PixelSize{640, 400});
    ASSERT_EQ(image.width, 640);
    const auto colourAt = [&](int x, int y) { return image.palette[image.at(x, y)]; };
    // The 'H' of the top left cell in white on blue, pixel for pixel.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool set = (testing::PatternFonts::row('H', y) >> (7 - x) & 1) != 0;
            EXPECT_EQ(colourAt(x, y), set ? palette16[15] : palette16[1]) << x << ',' << y;
        }
    }
    EXPECT_EQ(colourAt(300, 200), palette16[1]);
    // The underline cursor in row 2, column 1.
    EXPECT_EQ(colourAt(3, 16 + 14), palette16[14]);
    // Scaled down, each pixel is the one it falls on.
    const IndexedImage half = wholeScreenImage(frame, font, PixelSize{320, 200});
    EXPECT_EQ(half.palette[half.at(2, 1)], colourAt(4, 2));
}

constexpr const char* kittyImage = "\x1b_Ga=T,f=100,i=1,p=1,q=2,C=1,m=";

TEST(WholeScreenImageOnPty, ASmallKittyShowsEveryScreenAsAnImageTakesKeysAndGoesBackToCells) {
    testing::PatternFonts fonts;
    TerminalOptions options;
    options.environment = terminalEnvironmentOf("xterm-kitty", nullptr, nullptr, nullptr, nullptr);
    options.fonts = &fonts;
    PtyChild child(
        [](Device& device) {
            device.present(greeting());
            if (device.readKey() != Key::of('a')) {
                return 1;
            }
            device.present(diceScreen());
            if (device.readKey() != Key::of('b')) {
                return 2;
            }
            return device.readKey() == Key::of('c') ? 0 : 3;
        },
        options, 22);
    child.resize(71, 22);
    ASSERT_TRUE(child.readUntil("\x1b[c"));
    ASSERT_TRUE(child.readUntil("Please make this terminal")) << "until the answers are in";
    child.send("\x1bP>|kitty(0.26.5)\x1b\\\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[?62;c");
    // 604x378 pixels from row 1, column 2.
    ASSERT_TRUE(child.readUntil(std::string("\x1b[1;2H") + kittyImage));
    ASSERT_TRUE(child.readUntil("\x1b[?2026l"));
    child.send("a");
    ASSERT_TRUE(child.readUntil(kittyImage)) << "the dice screen is an image too";
    ASSERT_TRUE(child.readUntil("\x1b[?2026l"));
    const std::size_t small = child.mark();
    child.resize(80, 25);
    ASSERT_TRUE(child.readUntil("\x1b_Ga=d,d=I,i=1,q=2\x1b\\")) << "grown: the whole-screen image goes";
    ASSERT_TRUE(child.readUntil(std::string("\x1b[1;1H") + kittyImage)) << "and the screen's own image comes";
    EXPECT_EQ(child.since(small).find("Please make this terminal"), std::string::npos);
    child.send("b");
    child.resize(40, 10);
    ASSERT_TRUE(child.readUntil(kittyImage)) << "shrunk again";
    child.send("c");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

TEST(WholeScreenImageOnPty, WithoutImagesASmallTerminalStillAsksToGrow) {
    testing::PatternFonts fonts;
    TerminalOptions options;
    options.environment = terminalEnvironmentOf("xterm-256color", nullptr, nullptr, nullptr, nullptr);
    options.fonts = &fonts;
    PtyChild child(
        [](Device& device) {
            device.present(greeting());
            return device.readKey() == Key::of('a') ? 0 : 1;
        },
        options, 22);
    child.resize(71, 22);
    ASSERT_TRUE(child.readUntil("\x1b[c"));
    child.send("\x1b[?62;c");
    child.send("a");
    child.resize(80, 25); // the key waits for a terminal that shows the screen
    EXPECT_TRUE(exitedWith(child.finish(), 0));
    EXPECT_NE(child.since(0).find("Please make this terminal"), std::string::npos) << child.since(0);
    EXPECT_EQ(child.since(0).find(kittyImage), std::string::npos);
}

} // namespace
} // namespace orvex
