// Every terminal of the detection table on a real pseudo-terminal: its
// variables in the device's environment, its replies sent when asked, and
// what the device draws the dice screen with.
#include "platform/terminal/PtyChild.h"
#include "platform/terminal/graphics/DetectionTable.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::DetectionRow;
using testing::exitedWith;
using testing::PtyChild;

// A cyan screen with a thick red diagonal, which no half or quadrant draws.
Frame diagonalDiceScreen() {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int distance = x - 2 * y;
            frame.pixels.setPixel(x, y, distance >= 0 && distance < 9 ? 4 : 3);
        }
    }
    return frame;
}

bool contains(const std::string& output, const std::string& text) {
    return output.find(text) != std::string::npos;
}

bool holdsOctants(const std::string& output) {
    // U+1CD00 to U+1CDE5 in UTF-8.
    return contains(output, "\xF0\x9C\xB4") || contains(output, "\xF0\x9C\xB5") ||
           contains(output, "\xF0\x9C\xB6") || contains(output, "\xF0\x9C\xB7");
}

bool holdsSextants(const std::string& output) {
    return contains(output, "\xF0\x9F\xAC"); // U+1FB00 to U+1FB3B
}

bool asked(const DetectionRow& row) {
    return row.environment.term != "linux";
}

TEST(DetectionTableOnPty, EachTerminalsRepliesAndVariablesBringItsImagesOrCells) {
    for (const DetectionRow& row : testing::detectionTable()) {
        SCOPED_TRACE(row.terminal);
        TerminalOptions options;
        options.environment = row.environment;
        PtyChild child(
            [](Device& device) {
                device.present(diagonalDiceScreen());
                return device.readKey() == Key::of('x') ? 0 : 1;
            },
            options, 26);
        if (asked(row)) {
            ASSERT_TRUE(child.readUntil("\x1b[c"));
            for (const std::string& reply : row.replies) {
                child.send(reply);
            }
        }
        // Drawn once the answers are in: the upper half block of the first drawing, or the image.
        if (row.images == "kitty") {
            EXPECT_TRUE(child.readUntil("\x1b_Ga=T"));
        } else if (row.images == "sixel") {
            EXPECT_TRUE(child.readUntil("\x1bP0;1;0q"));
        } else if (row.images == "iterm2") {
            EXPECT_TRUE(child.readUntil("\x1b]1337;File="));
        } else if (row.cells == "octants") {
            EXPECT_TRUE(child.readUntil("\xF0\x9C"));
        } else if (row.cells == "sextants") {
            EXPECT_TRUE(child.readUntil("\xF0\x9F\xAC"));
        } else {
            EXPECT_TRUE(child.readUntil("\xE2\x96\x80"));
        }
        child.send("x");
        EXPECT_TRUE(exitedWith(child.finish(), 0));
        const std::string output = child.since(0);
        if (row.images == "none") {
            EXPECT_EQ(holdsOctants(output), row.cells == "octants");
            EXPECT_EQ(holdsSextants(output), row.cells == "sextants");
            EXPECT_FALSE(contains(output, "\x1b_Ga=T") || contains(output, "\x1bP0;1;0q"));
        }
    }
}

} // namespace
} // namespace orvex
