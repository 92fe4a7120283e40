/*
 * Checks the title picture cell by cell and pixel by pixel, then how it waits for Esc and hands
 * over to the menu. TitleRun plays the title alone on a scripted device and keeps the device, so a
 * test can read the last frame or the recorded ones. Other tests go through ProgramHarness or
 * runProgram to see what follows the title or a failure in it. Text positions count from 1 and
 * pixels from 0, with 8 by 8 pixels to a character.
 */
#include "screens/TitleSequence.h"
#include "screens/Program.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::ProgramHarness;
using testing::rowText;
using testing::screenDump;

// Runs the title alone until its keys run out; the frame it waits with.
struct TitleRun {
    // Runs the whole title while constructing, so a test gets a finished run. Recording is
    // switched on first, or the early frames would be missed.
    explicit TitleRun(std::string_view keys, double secondsPerClockReading = 0.0)
        : device(keys), program(device, fonts, files) {
        device.recordPresentedFrames = true;
        device.secondsPerClockReading = secondsPerClockReading;
        // The title returns by itself on Esc; with no keys left the device throws instead. That
        // leaves endedByEscape false and the last frame ready to be examined.
        try {
            titleSequence(program);
            endedByEscape = true;
        } catch (const testing::ScriptExhausted&) {
        }
    }
    const Frame& frame() const { return device.lastFrame(); }
    const PixelScreen& pixels() const { return device.lastFrame().pixels; }

    // The program is built from the device, fonts and files, so they are declared before it and
    // are destroyed after it.
    testing::ScriptedDevice device;
    testing::PatternFonts fonts;
    PosixFiles files;
    Program program;
    bool endedByEscape = false;
};

TEST(TitleSequence, WritesItsWordsAtTheirRowsColumnsAndColours) {
    const TitleRun run("");
    const Frame& frame = run.frame();
    EXPECT_EQ(frame.mode, DisplayMode::Graphics320x200);
    EXPECT_EQ(rowText(frame, 7, 8, 31), " Orvex Character Manager") << screenDump(frame);
    EXPECT_EQ(rowText(frame, 8, 8, 31), "      Version 2.01      ");
    EXPECT_EQ(rowText(frame, 9, 8, 31), "          1994          ");
    EXPECT_EQ(rowText(frame, 10, 8, 30), "        Freeware       ");
    EXPECT_EQ(rowText(frame, 12, 14, 25), "PRESS ESCAPE");
    const std::pair<int, int> rowColours[] = {{7, 70}, {8, 51}, {9, 52}, {10, 53}};
    // Column 9 is where the name's first letter stands, after one leading blank. The pixel check
    // is needed besides the text check, since a line drawn later could cover a character that the
    // text cells still hold.
    for (const auto& [row, colour] : rowColours) {
        EXPECT_EQ(frame.text.at(row, 9).foreground, colour) << row;
        EXPECT_TRUE(run.pixels().holdsCharacter(row, 9)) << "row " << row << " is drawn over";
    }
    for (int column = 14; column <= 25; ++column) {
        if (column == 19) {
            EXPECT_FALSE(run.pixels().holdsCharacter(12, 19)) << "the gap between the words stays empty";
            continue;
        }
        // The colour rises by one per letter and skips the gap: column 18 has 55, column 20 has 56
        // and column 25 has 61.
        EXPECT_EQ(frame.text.at(12, column).foreground, 51 + column - 14 - (column > 19 ? 1 : 0)) << column;
        EXPECT_TRUE(run.pixels().holdsCharacter(12, column)) << column;
    }
    EXPECT_EQ(frame.cursorRow, 25);
    EXPECT_EQ(frame.cursorColumn, 1);
    EXPECT_FALSE(frame.cursorVisible);
}

TEST(TitleSequence, WritesTheNameTwentyOneTimesEndingInColour70) {
    // On a machine so slow that each step takes longer than a display refresh, each one shows.
    const TitleRun run("", 1.0 / 50.0);
    std::vector<int> colours;
    for (const auto& presented : run.device.presentedFrames()) {
        const Cell& cell = presented.frame.text.at(7, 9);
        // Frames that repeat a colour are counted once, and frames before the first letter O
        // appears are left out, so the list holds the changes of colour alone.
        if (cell.character == 'O' && (colours.empty() || colours.back() != cell.foreground)) {
            colours.push_back(cell.foreground);
        }
    }
    ASSERT_EQ(colours.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(colours[static_cast<std::size_t>(i)], 50 + i);
    }
    // The name's pixels show colour 70 alone.
    for (int y = 48; y < 56; ++y) {
        // These are the pixels of row 7, columns 8 to 31: (7 - 1) * 8 = 48 down and (8 - 1) * 8 =
        // 56 across. A leftover of the colours 50 to 69 would mean that an earlier writing shows
        // through.
        for (int x = 56; x < 248; ++x) {
            const auto colour = run.pixels().pixel(x, y);
            ASSERT_TRUE(colour == 0 || colour == 70) << x << "," << y << " is " << int{colour};
        }
    }
}

TEST(TitleSequence, FrameBoxesAndFanAtTheirCoordinates) {
    const TitleRun run("");
    const PixelScreen& pixels = run.pixels();
    // The frame: outermost rectangle in colour 16, innermost in 31, the screen's edge untouched.
    for (const auto& [x, y] : {std::pair{1, 1}, {319, 1}, {1, 199}, {319, 199}, {160, 1}, {1, 100}}) {
        EXPECT_EQ(pixels.pixel(x, y), 16) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{16, 16}, {304, 16}, {16, 184}, {304, 184}, {160, 184}}) {
        EXPECT_EQ(pixels.pixel(x, y), 31) << x << "," << y;
    }
    // A rectangle from the middle of the frame: 15 + 8 = 23.
    EXPECT_EQ(pixels.pixel(8, 8), 23);
    EXPECT_EQ(pixels.pixel(0, 0), 0);
    EXPECT_EQ(pixels.pixel(17, 17), 0);
    // The fan's lines start on the boxes' left edges and all end in the bottom right corners.
    EXPECT_EQ(pixels.pixel(25, 100), 92);
    EXPECT_EQ(pixels.pixel(27, 100), 92);
    EXPECT_EQ(pixels.pixel(25, 150), 42);
    EXPECT_EQ(pixels.pixel(25, 175), 17);
    EXPECT_EQ(pixels.pixel(295, 175), 92);
    EXPECT_EQ(pixels.pixel(293, 173), 92);
    // The stack of boxes: a top edge per pass, each pass's colour.
    EXPECT_EQ(pixels.pixel(290, 101), 18);
    EXPECT_EQ(pixels.pixel(160, 99), 0);
    EXPECT_EQ(pixels.pixel(24, 150), 0);
    EXPECT_EQ(pixels.pixel(296, 150), 0);
    // Nothing of the frame, the boxes or the fan reaches the text rows.
    for (int y = 48; y < 96; ++y) {
        // The area is text rows 7 to 12 inside the frame, where just the background and the text
        // colours 51 to 70 may occur.
        for (int x = 17; x < 304; ++x) {
            const auto colour = pixels.pixel(x, y);
            ASSERT_TRUE(colour == 0 || (colour >= 51 && colour <= 70))
                << x << "," << y << " is " << int{colour};
        }
    }
}

TEST(TitleSequence, WaitsForEscapeIgnoringOtherKeys) {
    TitleRun run("a\n \b");
    EXPECT_FALSE(run.endedByEscape);
    EXPECT_EQ(run.device.keysLeft(), 0u);
    const auto& waits = run.device.framesAtKeyWaits();
    // Four keys make five waits: one before each key and a last one that finds the script empty.
    ASSERT_EQ(waits.size(), 5u);
    for (const Frame& frame : waits) {
        EXPECT_EQ(frame.pixels, waits.front().pixels) << "a key changed the picture";
        EXPECT_EQ(frame.text, waits.front().text);
    }

    testing::ScriptedDevice device;
    device.type("x");
    device.press(Key{KeyKind::Other});
    device.press(Key{KeyKind::Unrepresentable});
    // The literal is split because a hex escape takes in all hex digits that follow; "\x1b7" would
    // be read as one number.
    device.type("\x1b"
                "7");
    testing::PatternFonts fonts;
    PosixFiles files;
    Program program(device, fonts, files);
    titleSequence(program);
    // Three ignored keys and Esc. The 7 behind them must stay in the queue for whatever reads
    // next.
    EXPECT_EQ(device.framesAtKeyWaits().size(), 4u);
    EXPECT_EQ(device.keysLeft(), 1u) << "the title takes no key after Esc";
}

TEST(TitleSequence, KeysTypedEarlyAreKeptInOrder) {
    // Esc typed before the drawing ends, then a menu answer: the title ends at once when drawn,
    // and the answer reaches the menu.
    ProgramHarness harness("\x1b"
                           "8\n0\n");
    harness.startUp = StartUp::WithTitle;
    EXPECT_TRUE(harness.run());
    EXPECT_EQ(harness.exitCode, 0);
    const auto& waits = harness.device.framesAtKeyWaits();
    // One wait per key: Esc at the title, then 8, Enter, 0 and Enter at the menu. The 8 does not
    // end the menu, the 0 does, and the last wait shows the 0 already typed.
    ASSERT_EQ(waits.size(), 5u);
    EXPECT_EQ(waits[0].mode, DisplayMode::Graphics320x200);
    EXPECT_EQ(rowText(waits[0], 12, 14, 25), "PRESS ESCAPE") << "the title is complete when it waits";
    EXPECT_EQ(waits[1].mode, DisplayMode::Text);
    EXPECT_EQ(rowText(waits[1], 10, 1, 27), "[5]   Automatic dice roller");
    EXPECT_EQ(rowText(waits[4], 13, 1, 3), "? 0") << screenDump(waits[4]);
}

TEST(TitleSequence, CtrlCAtTheTitleEndsTheProgram) {
    ProgramHarness harness("\x03");
    harness.startUp = StartUp::WithTitle;
    EXPECT_TRUE(harness.run());
    EXPECT_EQ(harness.exitCode, 0);
    // The last screen is still the title's, so the program ended without going through the menu.
    EXPECT_EQ(harness.screen().mode, DisplayMode::Graphics320x200);
}

} // namespace
} // namespace orvex

namespace orvex {
namespace {

// Fails at the first attempt to show a frame, which happens before a key is read.
struct BrokenDisplay : testing::ScriptedDevice {
    using ScriptedDevice::ScriptedDevice;
    void present(const Frame&, const ChangedRows&) override {
        throw RuntimeError("the display cannot show 320x200");
    }
};

TEST(TitleSequence, AFailureBeforeTheMenuEndsTheProgramWithItsMessage) {
    BrokenDisplay device("\x1b");
    testing::PatternFonts fonts;
    PosixFiles files;
    Program program(device, fonts, files);
    try {
        // The RuntimeError from the display must arrive as StartUpFailed with its text unchanged.
        // With no menu yet there is no screen to report it on, so it has to leave runProgram.
        runProgram(program);
        FAIL() << "the run went on";
    } catch (const StartUpFailed& failure) {
        EXPECT_STREQ(failure.what(), "the display cannot show 320x200");
    }
    EXPECT_TRUE(device.framesAtKeyWaits().empty()) << "no menu was shown";
}

} // namespace
} // namespace orvex
