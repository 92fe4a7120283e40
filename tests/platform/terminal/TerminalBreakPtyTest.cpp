// Ctrl+C on a real pseudo-terminal ends the run when it arrives: ahead of
// the keys typed before it, inside a paste, while the terminal is too small,
// and behind a paste of keys that only beep.
#include "app/ProgramRun.h"
#include "platform/files/PosixFiles.h"
#include "platform/terminal/KeyParser.h"
#include "platform/terminal/PtyChild.h"
#include "screens/Program.h"
#include "support/PatternFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::PtyChild;

// Writes the text into row 2, from column 1 on. The tests wait for this text in the output to know
// how far the child has come.
Frame screenWith(std::string_view text) {
    Frame frame;
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    for (std::size_t i = 0; i < text.size(); ++i) {
        frame.text.at(2, static_cast<int>(i) + 1) = Cell{static_cast<std::uint8_t>(text[i]), 15, 1};
    }
    return frame;
}

// Counts the calls that stop the sound; the tones themselves are dropped.
class CountingSilence : public SoundOutput {
  public:
    void startTone(double, double, double, double) override {}
    void silence() override { ++silenced; }
    int silenced = 0;
};

// The device function runs in the child, so its findings come back as the exit code: 1 when the
// break was not the first key, 2 when the tone was not silenced exactly once.
TEST(CtrlCOnPty, ComesAheadOfTheKeysTypedBeforeItAndSilencesTheTones) {
    CountingSilence sound;
    PtyChild child(
        [&sound](Device& device) {
            device.present(screenWith("ready"));
            device.startTone(440, device.now(), 60.0);
            device.waitUntil(device.now() + 15.0); // a long tone's wait: it ends when Ctrl+C comes
            // The letters a and b were typed earlier, yet the first key read has to be the break.
            if (device.readKey().kind != KeyKind::Break || !device.breakRequested()) {
                return 1;
            }
            return sound.silenced == 1 ? 0 : 2;
        },
        &sound);
    ASSERT_TRUE(child.readUntil("ready"));
    // The byte 3 is what Ctrl+C sends; all three bytes go out in one write.
    child.send("ab\x03");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

// The Esc at the end tells whether the paste is over: only outside a paste does the lone byte
// count as the Esc key.
TEST(CtrlCOnPty, APasteWhoseEndNeverComesEndsWhenTheInputGoesQuiet) {
    PtyChild child([](Device& device) {
        device.present(screenWith("paste"));
        if (device.readKey() != Key::of('x')) {
            return 1;
        }
        // Twice the timeout leaves a margin, so the paste is surely timed out before "quiet"
        // invites the next key.
        device.waitUntil(device.now() + 2 * KeyParser::pasteTimeout); // nothing comes meanwhile
        device.present(screenWith("quiet"));
        return device.readKey().kind == KeyKind::Escape ? 0 : 2;
    });
    ASSERT_TRUE(child.readUntil("paste"));
    // This sequence opens a bracketed paste; the closing one, with 201, is never sent.
    child.send("\x1b[200~x");
    ASSERT_TRUE(child.readUntil("quiet"));
    child.send("\x1b");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

// Runs the real program without its title and turns its result into the child's exit code.
int runFromTheMenu(Device& device) {
    testing::PatternFonts fonts;
    PosixFiles files;
    Program program(device, fonts, files);
    return runProgram(program, StartUp::StraightToMenu) == 0 ? 0 : 1;
}

TEST(CtrlCOnPty, EndsTheProgramInsideAPasteWhoseEndNeverComes) {
    PtyChild child(runFromTheMenu);
    ASSERT_TRUE(child.readUntil("Exit"));
    // The break goes out in a write of its own, while the paste is still open.
    child.send("\x1b[200~12");
    child.send("\x03");
    EXPECT_TRUE(child.readUntil("*Break*"));
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

TEST(CtrlCOnPty, EndsTheProgramBehindAPasteOfKeysThatBeep) {
    PtyChild child(runFromTheMenu);
    ASSERT_TRUE(child.readUntil("Exit"));
    // 255 are taken, the other 1745 would each beep for a ninth of a second.
    child.send("\x1b[200~" + std::string(2000, '1') + "\x1b[201~");
    // Played out one by one, 1745 beeps of a ninth of a second would last over three minutes, so
    // the break has to overtake the keys waiting ahead of it.
    child.send("\x03");
    EXPECT_TRUE(child.readUntil("*Break*"));
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

TEST(CtrlCOnPty, EndsTheProgramAtAPromptWhileTheTerminalIsTooSmall) {
    PtyChild child(runFromTheMenu);
    ASSERT_TRUE(child.readUntil("Exit"));
    child.resize(60, 20);
    // These words belong to the message shown in place of a screen that does not fit, so the break
    // is sent only once the device knows the new size.
    ASSERT_TRUE(child.readUntil("at least"));
    child.send("\x03");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

// Unlike the prompt above, the title is not waiting for a key at the menu when the break comes.
TEST(CtrlCOnPty, EndsTheTitleWhileTheTerminalIsTooSmall) {
    PtyChild child([](Device& device) {
        testing::PatternFonts fonts;
        PosixFiles files;
        Program program(device, fonts, files);
        return runProgram(program, StartUp::WithTitle) == 0 ? 0 : 1;
    });
    child.resize(60, 20);
    ASSERT_TRUE(child.readUntil("at least"));
    child.send("\x03");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

} // namespace
} // namespace orvex
