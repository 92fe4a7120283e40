/*
 * Tests saving and loading a character record against real files in a temporary directory. The
 * format is pinned by comparing exact bytes, and records are compared after a read to show which
 * fields it assigned. The later tests make saves and reads fail on purpose, through bad names,
 * missing permissions, a file size limit and a short file, then check what is left on disk or in
 * the record. A failed save must leave the old file whole and no extra file beside it.
 */
#include "character/CharacterFile.h"
#include "character/CharacterItems.h"
#include "platform/files/PosixFiles.h"
#include "support/ExampleCharacter.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::directoryListing;
using testing::exampleCharacter;
using testing::exampleCharacterFile;
using testing::exampleCharacterLine;
using testing::fileBytes;
using testing::recordDifferences;
using testing::TemporaryDirectory;
using testing::writeBytes;

// The host's own files, in each test's temporary directory.
PosixFiles files;

// The bytes are compared before the file is read back, because a mistake made alike by writer and
// reader would cancel out in a round trip.
TEST(CharacterFile, ExampleFileWrittenByteForByteAndReadBack) {
    TemporaryDirectory directory;
    const std::string name = directory.file("Test");
    writeCharacterFile(files, exampleCharacter(), name);
    EXPECT_EQ(fileBytes(name), exampleCharacterFile);
    // Nothing else was left in the directory.
    EXPECT_EQ(directoryListing(directory.path()), "Test ");

    CharacterRecord record;
    readCharacterFile(files, record, name);
    EXPECT_EQ(recordDifferences(record, exampleCharacter()), "");
}

// Every field holds a value of its own, none of them a default.
CharacterRecord fullCharacter() {
    CharacterRecord record = exampleCharacter();
    record.mdc = 4;
    // Fractions such as -2.5 and 0.25 are exact in binary, so the record read back from decimal
    // text can be compared for equality.
    record.chi = -2.5f;
    record.leap = 12;
    record.knockOut = 1;
    record.stun = 2;
    record.critical = 19;
    record.death = 0.25f;
    record.saveInsanity = 12;
    record.savePsionics = 15;
    record.saveMagicSpell = 12;
    record.saveRitual = 16;
    record.spareNumber = 7;
    for (std::size_t line = 0; line < CharacterRecord::lineCount; ++line) {
        // The comma is deliberate: inside quotes it belongs to the text and must not end the item.
        record.skills[line] = "Skill " + std::to_string(line + 1) + ", 40%";
        record.cybernetics[line] = "Implant " + std::to_string(line + 1);
    }
    return record;
}

// The same record with every field changed, so that a read must assign all of them.
CharacterRecord otherCharacter() {
    CharacterRecord record;
    // A generic lambda, so that one body serves both item lists whatever their types; each item
    // tells by its kind whether it refers to a text or a number.
    auto change = [&record](const auto& items) {
        for (const FieldReference& item : items) {
            if (item.kind() == FieldKind::Text) {
                item.text(record) = "other";
            } else {
                item.number(record) = -99;
            }
        }
    };
    change(characterItems);
    change(secondLineItems);
    return record;
}

TEST(CharacterFile, AllSixtySixFieldsComeBackFromTheFile) {
    TemporaryDirectory directory;
    const std::string name = directory.file("Hero");
    const CharacterRecord full = fullCharacter();
    writeCharacterFile(files, full, name);
    const std::string bytes = fileBytes(name);
    // The first line is what older copies of the program read, byte for byte as they wrote it.
    EXPECT_EQ(
        bytes.substr(0, bytes.find("\r\n") + 2),
        "\"Test Character\",\"Scout\",\"Good\",28,36,4,2,950,19,-2.5,\"F\",62.5,\"170 cm\",\"North\","
        "\"Second\",\"Cheerful\",11,14,10,16,18,13,22,4,\"Brawler\",1.5,.5,2,2,-1,12,1,2,19,.25,2,2,1,12,15,"
        "7\r\n");
    // The 36 characters are the two numbers with their commas (6) and the first two quoted skills
    // with theirs (15 each).
    EXPECT_EQ(bytes.substr(bytes.find("\r\n") + 2, 36), "12,16,\"Skill 1, 40%\",\"Skill 2, 40%\",");

    // Starting from a record that differs everywhere exposes a field the read forgets, which would
    // keep its "other" or -99.
    CharacterRecord record = otherCharacter();
    readCharacterFile(files, record, name);
    EXPECT_EQ(testing::recordDifferences(record, full), "");
    EXPECT_EQ(record, full);
}

TEST(CharacterFile, AOneLineFileLeavesTheFieldsItDoesNotHold) {
    TemporaryDirectory directory;
    const std::string name = directory.file("old");
    writeBytes(name, exampleCharacterLine);
    CharacterRecord record = fullCharacter();
    // fullCharacter takes its name from the example, so without this change a name that was never
    // read would go unnoticed. The name is the first item of the line and spareNumber the last.
    record.name = "someone else";
    record.spareNumber = 3;
    readCharacterFile(files, record, name);
    CharacterRecord expected = fullCharacter();
    // The expected record takes the first line's items from the example and keeps the rest from
    // fullCharacter, since the file has no second line to supply them.
    for (const FieldReference& item : characterItems) {
        if (item.kind() == FieldKind::Text) {
            item.text(expected) = item.text(exampleCharacter());
        } else {
            item.number(expected) = item.number(exampleCharacter());
        }
    }
    EXPECT_EQ(testing::recordDifferences(record, expected), "");
}

TEST(CharacterFile, ReadsAFileWrittenElsewhereWithItsBytesAsTheyAre) {
    TemporaryDirectory directory;
    // Code page 437 bytes, one item per line.
    std::string bytes = "\"J\x81rgen \xe1\"\r\n\"Scout\"\r\n\"Good\"\r\n";
    // Three texts and these 38 items make the 41 of the first line. Item 7 here is the eleventh
    // overall, the sex; the last one, 37, lands in spareNumber. Some of the plain numbers fall on
    // text fields, which must therefore accept items without quotes.
    for (int i = 0; i < 38; ++i) {
        bytes += (i == 7 ? "\"F\"" : std::to_string(i)) + "\r\n";
    }
    writeBytes(directory.file("old"), bytes);
    CharacterRecord record;
    readCharacterFile(files, record, directory.file("old"));
    EXPECT_EQ(record.name, "J\x81rgen \xe1");
    EXPECT_EQ(record.sex, "F");
    EXPECT_EQ(record.spareNumber, 37);
}

TEST(CharacterFile, SavingOverALongerFileLeavesExactlyTheNewContent) {
    TemporaryDirectory directory;
    CurrentDirectory inside(directory.path());
    // Far longer than the new content, so a save that only overwrote the beginning would leave a
    // tail of the old file behind.
    writeBytes("Hero", std::string(5000, 'x') + "\r\nsecond line\r\n");
    ::chmod("Hero", 0640);
    writeCharacterFile(files, exampleCharacter(), "Hero");
    EXPECT_EQ(fileBytes("Hero"), exampleCharacterFile);
    // The mode set before the save must survive it, even if the save puts a new file in the old
    // one's place.
    EXPECT_EQ(fs::status("Hero").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(directoryListing("."), "Hero ");
}

TEST(CharacterFile, NameIsUsedExactlyAsTyped) {
    TemporaryDirectory directory;
    CurrentDirectory inside(directory.path());
    fs::create_directory("sub");
    // No extension is added and the case is kept. 255 bytes is the usual limit for one file name
    // on Linux, so a helper file whose name merely extended this one could not be created.
    for (const std::string& name :
         std::vector<std::string>{"hero", "HERO.CHR", "sub/x y", std::string(255, 'n')}) {
        writeCharacterFile(files, exampleCharacter(), name);
        EXPECT_EQ(fileBytes(name), exampleCharacterFile) << name;
    }
    // Code page 437's upper half is spelt in UTF-8 on disk: 0x82 is e acute, 0xE9 capital theta.
    writeCharacterFile(files, exampleCharacter(), "\x82t\xe9");
    EXPECT_EQ(fileBytes("\xC3\xA9t\xCE\x98"), exampleCharacterFile);
    EXPECT_EQ(directoryListing("."), "HERO.CHR hero " + std::string(255, 'n') + " sub \xC3\xA9t\xCE\x98 ");
    EXPECT_EQ(directoryListing("sub"), "x y ");
}

TEST(CharacterFile, SavingThroughALinkReplacesTheFileItNames) {
    TemporaryDirectory directory;
    CurrentDirectory inside(directory.path());
    writeBytes("target", "old");
    fs::create_symlink("target", "link");
    writeCharacterFile(files, exampleCharacter(), "link");
    // Renaming a new file over "link" would turn the link into a plain file and leave "target"
    // with its old content.
    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(fileBytes("target"), exampleCharacterFile);
}

TEST(CharacterFile, UnusableNamesFailBeforeAnythingIsWritten) {
    TemporaryDirectory directory;
    CurrentDirectory inside(directory.path());
    fs::create_directory("folder");
    // A pipe is among the cases because opening one for writing normally waits for a reader, which
    // would hang the save instead of failing it.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    writeBytes("locked", "old");
    ::chmod("locked", 0444);
    // The explicit length of 3 keeps the zero byte in the name; built from the bare literal, the
    // string would end there and be the usable name "a". The 256 bytes are one more than the
    // longest name accepted above.
    for (const std::string& name : std::vector<std::string>{
             std::string(""), std::string("missing/hero"), std::string("folder"), std::string("folder/"),
             std::string("pipe"), std::string("locked"), std::string("a\0b", 3), std::string(256, 'n')}) {
        EXPECT_THROW(writeCharacterFile(files, exampleCharacter(), name), RuntimeError) << name;
    }
    EXPECT_EQ(fileBytes("locked"), "old");
    EXPECT_TRUE(fs::is_fifo("pipe"));
    // Shows that no helper file stayed behind and that the name with the zero byte was not cut
    // short to "a".
    EXPECT_EQ(directoryListing("."), "folder locked pipe ");
    EXPECT_TRUE(fs::is_empty("folder"));
}

TEST(CharacterFile, SavingIntoADirectoryWithoutWritePermissionFails) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write into any directory";
    }
    TemporaryDirectory directory;
    const std::string name = directory.file("Hero");
    writeBytes(name, "old");
    ::chmod(directory.path().c_str(), 0500);
    // The old file itself is still writable; it is the directory that refuses new entries. The
    // save must report that and not fall back to overwriting the file in place.
    EXPECT_THROW(writeCharacterFile(files, exampleCharacter(), name), RuntimeError);
    ::chmod(directory.path().c_str(), 0700);
    // Write permission is back by now, since files cannot be removed from a directory without it
    // when the test cleans up.
    EXPECT_EQ(fileBytes(name), "old");
    EXPECT_EQ(directoryListing(directory.path()), "Hero ");
}

// Runs a save in a child process whose files may not grow beyond `limit` bytes,
// as on a full disk; tells whether the save failed with a RuntimeError.
bool saveFailsBeyondFileSize(const std::string& name, rlim_t limit) {
    // The limit is set in a child because it applies to the whole process, and an ordinary process
    // cannot raise its hard limit again.
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal kills the process at the limit. Ignored, it lets the write return
        // an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The child answers through its exit code: 0 when the save failed as expected, 1 when it
        // went through. It leaves by _exit so that it runs none of the exit handlers inherited
        // from the test process.
        try {
            writeCharacterFile(files, exampleCharacter(), name);
        } catch (const RuntimeError&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as false, so a crash is not taken for a reported failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(CharacterFile, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    TemporaryDirectory directory;
    const std::string name = directory.file("Hero");
    // 312 bytes, well over the limit of 64 used below, so an old file that was cut or partly
    // overwritten would differ.
    const std::string old = "\"Old Hero\"" + std::string(300, ',') + "\r\n";
    writeBytes(name, old);
    EXPECT_TRUE(saveFailsBeyondFileSize(name, 64));
    EXPECT_EQ(fileBytes(name), old);
    EXPECT_EQ(directoryListing(directory.path()), "Hero ");

    // A new file is not created either.
    EXPECT_TRUE(saveFailsBeyondFileSize(directory.file("New"), 64));
    EXPECT_EQ(directoryListing(directory.path()), "Hero ");

    // With room enough the same save goes through.
    EXPECT_FALSE(saveFailsBeyondFileSize(name, 4096));
    EXPECT_EQ(fileBytes(name), exampleCharacterFile);
}

TEST(CharacterFile, ReadingFailsWithoutTouchingTheRecordForUnusableNames) {
    TemporaryDirectory directory;
    CurrentDirectory inside(directory.path());
    fs::create_directory("folder");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    const CharacterRecord before = exampleCharacter();
    for (const std::string& name :
         std::vector<std::string>{std::string(""), std::string("missing"), std::string("missing/hero"),
                                  std::string("folder"), std::string("pipe"), std::string("a\0b", 3)}) {
        // A fresh copy for each name, so that a change made by one failed read cannot carry over
        // into the next case.
        CharacterRecord record = before;
        EXPECT_THROW(readCharacterFile(files, record, name), RuntimeError) << name;
        EXPECT_EQ(record, before) << name;
    }
}

TEST(CharacterFile, AShortFileFailsAndLeavesTheItemsReadSoFar) {
    TemporaryDirectory directory;
    const std::string name = directory.file("short");
    // Cutting at the last comma drops the 41st item together with the line end, which is then put
    // back: 40 items in a well-formed line.
    const std::string forty = exampleCharacterLine.substr(0, exampleCharacterLine.rfind(',')) + "\r\n";
    writeBytes(name, forty);
    CharacterRecord record;
    // The missing item is spareNumber, so the 5 must survive, while the name comes first and must
    // be replaced although the read throws. A caller that needs the old record after a failure has
    // to keep a copy.
    record.spareNumber = 5;
    record.name = "old";
    EXPECT_THROW(readCharacterFile(files, record, name), RuntimeError);
    CharacterRecord expected = exampleCharacter();
    expected.spareNumber = 5;
    EXPECT_EQ(recordDifferences(record, expected), "");
}

TEST(CharacterFile, AFileJustReadOrWrittenCanBeRemovedAtOnce) {
    TemporaryDirectory directory;
    const std::string name = directory.file("Hero");
    writeCharacterFile(files, exampleCharacter(), name);
    CharacterRecord record;
    readCharacterFile(files, record, name);
    // No descriptor stays open: the process holds none beyond the ones it started with.
    int open = 0;
    // On Linux each entry here is a link to what the descriptor has open, so a leaked one would
    // point at the character file.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // The error code form returns an empty path where a link cannot be read, so such an entry
        // is passed over instead of ending the test with an exception.
        if (fs::read_symlink(entry.path(), error) == fs::path(name)) {
            ++open;
        }
    }
    EXPECT_EQ(open, 0);
    // Linux removes a file even while it is open, so the count above is what detects a leak.
    EXPECT_TRUE(fs::remove(name));
}

} // namespace
} // namespace orvex
