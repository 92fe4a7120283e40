/*
 * Plays scripted answers into the character-printing screen and checks the screen it leaves and
 * the bytes that reach the printer. Some tests run the whole program through ProgramHarness,
 * starting with the menu's answer 6; others call characterPrinter directly to see which Next it
 * returns, and then standBelowTheMenu has to prepare the screen. Where only the sheet matters, a
 * MemoryPrinter writes into a PrintedBytes that the test keeps, while the failure tests use a real
 * file, print command or FIFO as destination.
 */
#include "screens/CharacterPrinter.h"
#include "platform/printing/PrinterDestinations.h"
#include "support/PrinterTestSupport.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace orvex {
namespace {

using testing::addUnstoredFields;
using testing::expectedSheet;
using testing::fileBytes;
using testing::MemoryPrinter;
using testing::PrintedBytes;
using testing::ProgramHarness;
using testing::rowText;
using testing::screenDump;
using testing::ScriptedDevice;
using testing::SearchPathOverride;
using testing::TemporaryDirectory;
using testing::testDataPath;
using testing::writePrintCommandStandIn;

// A character file with the stored fields of the fixture record.
std::string fixtureFile() {
    return testDataPath("printer/character.txt");
}

// The screen as the main menu leaves it when its answer 6 was accepted at the first try.
void standBelowTheMenu(Program& program) {
    program.console.resetScreen();
    program.console.showSectionHeader("->   File Management              ");
    // Row 14 is where a full run shows the file prompt, so a direct call starts from the same
    // place.
    program.console.moveCursor(14, 1);
}

bool showsFatalError(const Frame& frame) {
    return screenDump(frame).find("Fatal System Error") != std::string::npos;
}

// Looks through the frames kept at each key wait, because by the end of the run the menu may have
// been drawn over the error screen.
bool fatalErrorWasShown(const ProgramHarness& harness) {
    for (const Frame& frame : harness.device.framesAtKeyWaits()) {
        if (showsFatalError(frame)) {
            return true;
        }
    }
    return false;
}

TEST(CharacterPrinter, AsksForTheFileAndThenWhetherThePrinterIsReady) {
    PrintedBytes printed;
    // The keys end after the file name, so the run stops while the question waits for its answer;
    // run() is then false, as the program has not ended.
    ProgramHarness harness("6\n" + fixtureFile() + "\n");
    harness.program.printer.setDestination(std::make_unique<MemoryPrinter>(printed));
    EXPECT_FALSE(harness.run());
    const Frame& frame = harness.screen();
    // The prompt with its leading and closing blank is 16 characters long, and the typed name
    // follows it directly.
    EXPECT_EQ(rowText(frame, 14).substr(0, 16 + fixtureFile().size()), " File to Print? " + fixtureFile())
        << screenDump(frame);
    const std::string question = "Is printer ready on LPT1? [Y/n]";
    // The question fills columns 1 to 31 and the rest of the row must be blank, which leaves the
    // cursor in column 32 for the answer.
    EXPECT_EQ(rowText(frame, 15), question + std::string(80 - question.size(), ' ')) << screenDump(frame);
    EXPECT_EQ(frame.cursorRow, 15);
    EXPECT_EQ(frame.cursorColumn, 32);
    EXPECT_EQ(printed.bytes, "");
}

TEST(CharacterPrinter, AYesPrintsTheSheetAndReturnsWithoutTheFullReset) {
    // Either case counts as yes, and blanks around the letter are ignored.
    for (const char* answer : {"y", "Y", " y", "Y ", "  y  "}) {
        PrintedBytes printed;
        ScriptedDevice device(fixtureFile() + "\n" + answer + "\n");
        testing::PatternFonts fonts;
        PosixFiles files;
        Program program(device, fonts, files);
        program.printer.setDestination(std::make_unique<MemoryPrinter>(printed));
        // Set before the file is read, so the sheet also shows that loading leaves these fields as
        // they were.
        addUnstoredFields(program.record);
        standBelowTheMenu(program);
        EXPECT_EQ(characterPrinter(program), Next::MainMenu) << answer;
        EXPECT_EQ(printed.bytes, expectedSheet()) << "[" << answer << "]";
        EXPECT_EQ(printed.sheets, 1);
        EXPECT_EQ(program.fileName, fixtureFile());
    }
}

TEST(CharacterPrinter, AnyOtherAnswerPrintsNothingAndAsksForTheFullReset) {
    // Only a single y is a yes: an empty answer is refused although the prompt writes a capital Y,
    // and so are longer words. Inside quotes the blank after the y counts, so that answer is
    // refused while the unquoted "Y " is accepted.
    for (const char* answer : {"", " ", "yes", "Yes", "n", "N", "YY", "\"y \""}) {
        PrintedBytes printed;
        ScriptedDevice device(fixtureFile() + "\n" + answer + "\n");
        testing::PatternFonts fonts;
        PosixFiles files;
        Program program(device, fonts, files);
        program.printer.setDestination(std::make_unique<MemoryPrinter>(printed));
        standBelowTheMenu(program);
        // The caller tells the two outcomes apart by this value alone: a printed sheet gives
        // MainMenu, a refusal MainMenuWithReset.
        EXPECT_EQ(characterPrinter(program), Next::MainMenuWithReset) << answer;
        EXPECT_EQ(printed.bytes, "") << answer;
        EXPECT_EQ(printed.sheets, 0);
        // The loaded values stay.
        EXPECT_EQ(program.record.name, "Test Character");
    }
}

TEST(CharacterPrinter, AfterPrintingTheMenuComesBackAndASecondSheetFollowsTheFirst) {
    PrintedBytes printed;
    const std::string print = "6\n" + fixtureFile() + "\ny\n";
    // The same keys twice: the second round only works if the first one leads back to a menu that
    // takes the 6 again.
    ProgramHarness harness(print + print);
    harness.program.printer.setDestination(std::make_unique<MemoryPrinter>(printed));
    addUnstoredFields(harness.program.record);
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(rowText(harness.screen(), 12, 1, 10), "[7]   Exit");
    EXPECT_EQ(printed.bytes, expectedSheet() + expectedSheet());
    EXPECT_EQ(printed.sheets, 2);
}

TEST(CharacterPrinter, AFileThatCannotBeReadEndsInTheErrorScreenBeforeTheQuestion) {
    TemporaryDirectory directory;
    PrintedBytes printed;
    // No Enter follows the file name, so the run stops on the error screen and the last frame
    // still shows it.
    ProgramHarness harness("6\n" + (directory / "no-such-file") + "\n");
    harness.program.printer.setDestination(std::make_unique<MemoryPrinter>(printed));
    EXPECT_FALSE(harness.run());
    EXPECT_TRUE(showsFatalError(harness.screen())) << screenDump(harness.screen());
    EXPECT_EQ(screenDump(harness.screen()).find("Is printer ready"), std::string::npos);
    EXPECT_EQ(printed.bytes, "");
}

TEST(CharacterPrinter, APrinterFileThatCannotBeOpenedIsAnErrorAndTheNextPrintTriesAgain) {
    TemporaryDirectory directory;
    // The folder does not exist yet, so opening the sheet file fails until the test creates it
    // further down.
    const std::string sheetFile = directory / "missing/sheet.txt";
    const std::string print = "6\n" + fixtureFile() + "\ny\n";
    // The extra Enter answers the error screen.
    ProgramHarness harness(print + "\n");
    harness.program.printer.setDestination(
        openPrinterDestination(PrinterSetting{PrinterSetting::Kind::File, sheetFile, ""}));
    addUnstoredFields(harness.program.record);
    EXPECT_FALSE(harness.run());
    EXPECT_TRUE(fatalErrorWasShown(harness));
    // The error screen's Enter led back to the menu.
    EXPECT_EQ(rowText(harness.screen(), 12, 1, 10), "[7]   Exit") << screenDump(harness.screen());

    // The destination is not set again: the same object has to open its file anew for the second
    // print.
    std::filesystem::create_directory(directory / "missing");
    harness.device.type(print);
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(fileBytes(sheetFile), expectedSheet());
}

TEST(CharacterPrinter, AFailingPrintCommandIsAnErrorAndTheNextPrintTriesAgain) {
    TemporaryDirectory directory;
    writePrintCommandStandIn(directory.path(), 1);
    SearchPathOverride searchPath(directory.path().string());
    const std::string print = "6\n" + fixtureFile() + "\ny\n";
    ProgramHarness harness(print + "\n");
    harness.program.printer.setDestination(
        openPrinterDestination(PrinterSetting{PrinterSetting::Kind::Queue, "", "office"}));
    addUnstoredFields(harness.program.record);
    EXPECT_FALSE(harness.run());
    EXPECT_TRUE(fatalErrorWasShown(harness));
    EXPECT_EQ(rowText(harness.screen(), 12, 1, 10), "[7]   Exit") << screenDump(harness.screen());

    writePrintCommandStandIn(directory.path(), 0);
    // Clears what the failed attempt may have left, so that the file holds the second job alone.
    // The calls file stays, and its two lines show that the command ran once for each print.
    std::filesystem::remove(directory / "jobs");
    harness.device.type(print);
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(fileBytes(directory / "jobs"), expectedSheet());
    EXPECT_EQ(fileBytes(directory / "calls"), "-d office\n-d office\n");
}

TEST(CharacterPrinter, CtrlCWhileThePrinterKeepsTheProgramWaitingEndsTheRunAfterBreak) {
    TemporaryDirectory directory;
    const std::string fifo = directory / "printer.fifo";
    // Nothing opens this FIFO for reading, so the sheet cannot be delivered and the program has to
    // wait.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ProgramHarness harness("6\n" + fixtureFile() + "\ny\n\x03");
    // The printer's wait asks this function whether to give up, which is how the Ctrl+C at the end
    // of the keys reaches it.
    PrinterPatience patience{30, [&harness] { return harness.device.breakRequested(); }};
    harness.program.printer.setDestination(std::make_unique<FilePrinter>(fifo, std::move(patience)));
    // True here, unlike in the other runs: the Break ends the program itself, with exit code 0,
    // instead of the keys running out.
    ASSERT_TRUE(harness.run());
    EXPECT_EQ(harness.exitCode, 0);
    const Frame& frame = harness.screen();
    EXPECT_EQ(rowText(frame, 15, 1, 32), "Is printer ready on LPT1? [Y/n]y") << screenDump(frame);
    EXPECT_EQ(rowText(frame, 16, 1, 8), "*Break* ") << screenDump(frame);
    EXPECT_FALSE(showsFatalError(frame));
}

} // namespace
} // namespace orvex
