// Ctrl+C ends the run when it arrives, also while the program waits for a
// tone to end or draws the title, not only at the next prompt.
#include "app/ProgramRun.h"
#include "platform/files/PosixFiles.h"
#include "screens/Program.h"
#include "support/PatternFonts.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

using testing::rowText;
using testing::screenDump;

// A Ctrl+C that arrives halfway through the program's `tone`-th tone.
class BreakDuringTone : public testing::ScriptedDevice {
  public:
    BreakDuringTone(std::string_view typed, std::size_t tone) : ScriptedDevice(typed), tone_(tone) {}

    void startTone(double frequency, double startTime, double duration) override {
        ScriptedDevice::startTone(frequency, startTime, duration);
        if (tones().size() == tone_) {
            arrival = startTime + duration / 2;
            breakAt(arrival);
        }
    }

    double arrival = -1.0;

  private:
    std::size_t tone_;
};

struct Case {
    const char* name;
    std::string typed;
    std::size_t tone;
    DisplayMode mode;
    int breakRow;
    int breakColumn;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class BreakDuringTones : public ::testing::TestWithParam<Case> {};

TEST_P(BreakDuringTones, WritesBreakAtTheCursorAndEndsTheRunThere) {
    const Case& c = GetParam();
    BreakDuringTone device(c.typed, c.tone);
    testing::PatternFonts fonts;
    PosixFiles files;
    Program program(device, fonts, files);
    EXPECT_EQ(runProgram(program, StartUp::StraightToMenu), 0);
    EXPECT_EQ(device.tones().size(), c.tone) << "no tone starts once the Break has come";
    EXPECT_EQ(device.now(), device.arrival) << "the wait ends when the Break comes, not with the tone";
    const Frame& screen = device.lastFrame();
    EXPECT_EQ(screen.mode, c.mode);
    EXPECT_EQ(rowText(screen, c.breakRow, c.breakColumn, c.breakColumn + 6), "*Break*") << screenDump(screen);
    EXPECT_EQ(screen.cursorRow, c.breakRow);
    EXPECT_EQ(screen.cursorColumn, c.breakColumn + 7);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, BreakDuringTones,
    ::testing::Values(
        // Before the menu is drawn; the cursor stands under the status bar.
        Case{"menu cue tones", "", 1, DisplayMode::Text, 22, 1},
        // The cursor stands on the row below the menu's answer.
        Case{"section header cue tones", "1\n", 3, DisplayMode::Text, 14, 1},
        // The 256th key's beep waits for the menu's last cue tone to end.
        Case{"beep behind a cue tone", std::string(256, '1'), 2, DisplayMode::Text, 16, 18},
        // Rolling the first die: the 500 Hz tone of its first throw, after which its result is printed.
        Case{"dice roller tones", "5\n1\n6\n", 7, DisplayMode::Graphics640x350, 7, 1}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name;
        for (const char c : std::string(param.param.name)) {
            name += c == ' ' ? '_' : c;
        }
        return name;
    });

TEST(BreakDuringTheTitle, EndsTheTitleWhereItsDrawingHasGot) {
    testing::ScriptedDevice device;
    device.breakAt(0.0);
    testing::PatternFonts fonts;
    PosixFiles files;
    Program program(device, fonts, files);
    EXPECT_EQ(runProgram(program, StartUp::WithTitle), 0);
    EXPECT_TRUE(device.framesAtKeyWaits().empty()) << "the title did not wait for Esc";
    const Frame& screen = device.lastFrame();
    EXPECT_EQ(screen.mode, DisplayMode::Graphics320x200);
    EXPECT_EQ(rowText(screen, 7, 8, 31), " Orvex Character Manager");
    EXPECT_EQ(rowText(screen, 12, 14, 25), std::string(12, ' ')) << "PRESS ESCAPE is never spelt out";
    EXPECT_EQ(rowText(screen, 25).find("*Break*"), std::string::npos) << "the title writes no *Break*";
}

} // namespace
} // namespace orvex
