/*
 * Runs deleteFiles against real temporary directories and compares the complete listing before and
 * after, so that a file wrongly removed shows up as well as one wrongly kept. Patterns and exact
 * names follow different rules: a pattern takes only visible regular files that hold a character,
 * while an exact name takes any regular file. Both raise RuntimeError when nothing can be removed.
 * The fixtures build their files in the constructor, after entering the directory, so relative
 * names in the tests refer to it.
 */
#include "platform/files/FileDeletion.h"
#include "character/CharacterFile.h"
#include "platform/files/PosixFiles.h"
#include "support/ExampleCharacter.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::directoryListing;
using testing::exampleCharacterFile;
using testing::TemporaryDirectory;
using testing::writeBytes;

// The whole name must match, so "*.chr" rejects "a.chr.bak". A star may stand for nothing, a
// question mark stands for exactly one byte, and case counts. Brackets are ordinary characters
// here, so "[ab]" matches only itself. "*.*" needs a real dot and so misses "hero".
TEST(Wildcards, MatchLikeTheShell) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*", "hero", true},        {"*", "", true},
        {"*.chr", "a.chr", true},   {"*.chr", "a.chr.bak", false},
        {"*.chr", "chr", false},    {"h?ro", "hero", true},
        {"h?ro", "hro", false},     {"h?ro", "heero", false},
        {"*e*o*", "hero", true},    {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false}, {"*.*", "hero", false},
        {"HERO", "hero", false},    {"?", "\x82", true},
        {"a*", "a*b", true},        {"[ab]", "a", false},
        {"[ab]", "[ab]", true},     {"**x", "abx", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesWildcards(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

// A directory with every kind of entry a pattern could meet.
struct FileDeletionInADirectory : ::testing::Test {
    // The relative names below work only because inside is initialised before the constructor's
    // body runs.
    FileDeletionInADirectory() : inside(directory.path()) {
        for (const char* name : {"a.chr", "b.chr", ".hidden.chr", "c.chr.bak"}) {
            writeBytes(name, exampleCharacterFile);
        }
        writeBytes("notes.txt", "notes");
        fs::create_directory("dir.chr");
        writeBytes("dir.chr/inner.chr", exampleCharacterFile);
        // Two links that end in .chr: one leads to an existing file, the other to nothing.
        // Deleting through the first would lose notes.txt.
        fs::create_symlink("notes.txt", "link.chr");
        fs::create_symlink("missing", "dangling.chr");
    }
    // Must stay declared before inside: members are built in this order, and inside needs the
    // path. They are destroyed in reverse, so inside goes while the directory still exists.
    TemporaryDirectory directory;
    CurrentDirectory inside;
};

TEST_F(FileDeletionInADirectory, APatternRemovesOnlyTheMatchingRegularFiles) {
    deleteFiles("*.chr");
    // Only a.chr and b.chr are gone. The leading dot hides .hidden.chr from the star, c.chr.bak
    // has the wrong ending, and the links and the directory are no regular files.
    EXPECT_EQ(directoryListing("."), ".hidden.chr c.chr.bak dangling.chr dir.chr link.chr notes.txt ");
    EXPECT_EQ(directoryListing("dir.chr"), "inner.chr ");
    EXPECT_TRUE(fs::is_symlink("link.chr"));
}

TEST_F(FileDeletionInADirectory, APatternWithADirectoryPartLooksOnlyThere) {
    deleteFiles("dir.chr/*");
    EXPECT_TRUE(fs::is_empty("dir.chr"));
    EXPECT_EQ(directoryListing("."),
              ".hidden.chr a.chr b.chr c.chr.bak dangling.chr dir.chr link.chr notes.txt ");

    // The same with a full path in front. "?.chr" fits a.chr and b.chr, but not link.chr, whose
    // stem has four letters.
    deleteFiles(directory.file("?.chr"));
    EXPECT_EQ(directoryListing("."), ".hidden.chr c.chr.bak dangling.chr dir.chr link.chr notes.txt ");
}

TEST_F(FileDeletionInADirectory, ANameWithoutWildcardsRemovesThatOneFile) {
    deleteFiles("a.chr");
    EXPECT_EQ(directoryListing("."), ".hidden.chr b.chr c.chr.bak dangling.chr dir.chr link.chr notes.txt ");
    deleteFiles("dir.chr/inner.chr");
    EXPECT_TRUE(fs::is_empty("dir.chr"));
}

TEST_F(FileDeletionInADirectory, NamesThatRemoveNothingFail) {
    const std::string before = directoryListing(".");
    for (const char* name : {"", "missing", "*.doc", "?", "missing/*.chr", "d*/inner.chr", "dir.chr",
                             "dir.chr/", "link.chr", "dangling.chr", ".", ".."}) {
        EXPECT_THROW(deleteFiles(name), RuntimeError) << name;
        EXPECT_EQ(directoryListing("."), before) << name;
    }
    EXPECT_TRUE(fs::exists("notes.txt"));
    EXPECT_EQ(directoryListing("dir.chr"), "inner.chr ");
}

TEST_F(FileDeletionInADirectory, AReadOnlyFileIsNotRemoved) {
    ::chmod("b.chr", 0444);
    // Unlinking needs write permission on the directory, not on the file, so the system would let
    // b.chr go. The refusal has to come from a check of the file's own mode.
    EXPECT_THROW(deleteFiles("b.chr"), RuntimeError);
    EXPECT_TRUE(fs::exists("b.chr"));
    // One after another: the file before it goes, the one after it stays.
    writeBytes("c.chr", exampleCharacterFile);
    // Here a.chr is deleted first, b.chr stops the run, and c.chr survives although nothing
    // protects it. A failed pattern can therefore have removed files already.
    EXPECT_THROW(deleteFiles("*.chr"), RuntimeError);
    EXPECT_EQ(directoryListing("."),
              ".hidden.chr b.chr c.chr c.chr.bak dangling.chr dir.chr link.chr notes.txt ");
}

// What "*" meets in a home directory, and what of it is a character file.
struct FileDeletionAmongOtherFiles : ::testing::Test {
    FileDeletionAmongOtherFiles() : inside(directory.path()) {
        writeBytes("hero", exampleCharacterFile);
        writeBytes("old hero", testing::exampleCharacterLine);
        writeBytes("notes.txt", "Shopping list\nbread, milk\n");
        // The literal is split because a hex escape takes every hex digit that follows: written in
        // one piece, the E of ELF would become part of the escape.
        std::string binary = "\x7f"
                             "ELF\x02\x01\x01";
        // Since 37 is odd, i * 37 runs through all 256 byte values before repeating, so the file
        // holds each of them 16 times, zero bytes and control characters included.
        for (int i = 0; i < 4096; ++i) {
            binary.push_back(static_cast<char>(i * 37));
        }
        writeBytes("program", binary);
        fs::create_directory("games");
        writeBytes("games/hero", exampleCharacterFile);
        // Files the reader would take item by item, though no one wrote them as characters.
        std::string letter;
        for (int line = 0; line < 41; ++line) {
            letter += "Line " + std::to_string(line) + ", of a letter\r\n";
        }
        writeBytes("letter.txt", letter);
        std::string prose;
        // Sixty words with a comma after each, so this single line holds more than the 41 items
        // the reader wants.
        for (int word = 0; word < 60; ++word) {
            prose += "word, ";
        }
        writeBytes("prose.txt", prose + "\r\n");
        std::string bare;
        // The numbers 0 to 40 give exactly 41 items, all without quotes.
        for (int i = 0; i < 41; ++i) {
            bare += (i > 0 ? "," : "") + std::to_string(i);
        }
        writeBytes("numbers.csv", bare + "\r\n");
    }
    TemporaryDirectory directory;
    CurrentDirectory inside;
};

TEST_F(FileDeletionAmongOtherFiles, AStarDeletesOnlyTheCharacterFilesAndAnExactNameAnyFile) {
    // The reader takes these as 41 items; a pattern must not.
    PosixFiles files;
    // Shows first that the reader accepts these files. Otherwise their survival below could merely
    // mean that they failed to read.
    for (const char* readable : {"letter.txt", "prose.txt", "numbers.csv"}) {
        CharacterRecord record;
        EXPECT_NO_THROW(readCharacterFile(files, record, readable)) << readable;
    }
    deleteFiles("*");
    // Both hero and "old hero" are gone, so a file of the bare example line counts as a character
    // too. The games directory is not entered.
    EXPECT_EQ(directoryListing("."), "games letter.txt notes.txt numbers.csv program prose.txt ");
    EXPECT_EQ(directoryListing("games"), "hero ");

    // An exact name deletes whatever it names.
    deleteFiles("notes.txt");
    deleteFiles("program");
    EXPECT_EQ(directoryListing("."), "games letter.txt numbers.csv prose.txt ");
}

TEST_F(FileDeletionAmongOtherFiles, APatternThatMatchesNoCharacterFileDeletesNothing) {
    const std::string before = directoryListing(".");
    for (const char* pattern : {"*.txt", "p*", "g*", "?????.csv"}) {
        EXPECT_THROW(deleteFiles(pattern), RuntimeError) << pattern;
        EXPECT_EQ(directoryListing("."), before) << pattern;
    }
}

TEST(FileDeletion, AFileThatCannotBeUnlinkedFails) {
    // Permission bits do not stop the superuser, so the deletions below would succeed.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may remove files from any directory";
    }
    TemporaryDirectory directory;
    writeBytes(directory.file("hero"), exampleCharacterFile);
    ::chmod(directory.path().c_str(), 0500);
    // Mode 0500 lets the directory be read and searched but not changed. The file itself is
    // writable and holds a character, so it is the unlinking that fails, for the exact name and
    // for the pattern.
    EXPECT_THROW(deleteFiles(directory.file("hero")), RuntimeError);
    EXPECT_THROW(deleteFiles(directory.file("*")), RuntimeError);
    ::chmod(directory.path().c_str(), 0700);
    EXPECT_TRUE(fs::exists(directory.file("hero")));
}

} // namespace
} // namespace orvex

namespace orvex {
namespace {

// Typed names are code page 437; the file system's names are UTF-8.
TEST(HostFileNames, AccentedNamesAreTheirUnicodeCharactersOnDisk) {
    testing::TemporaryDirectory directory;
    testing::CurrentDirectory inside(directory.path());
    PosixFiles files;
    CharacterRecord record;
    record.name = "Zo\x89";
    writeCharacterFile(files, record, "Zo\x89.chr"); // 0x89 is e with diaeresis
    // The one byte 0x89 becomes the two bytes C3 AB on disk. A "?" therefore has to be compared
    // with the name in code page 437, where the character is a single byte.
    EXPECT_EQ(testing::directoryListing("."), "Zo\xC3\xAB.chr ");
    CharacterRecord back;
    readCharacterFile(files, back, "Zo\x89.chr");
    EXPECT_EQ(back.name, "Zo\x89");
    // "?" stands for the one accented character, as the player sees it.
    deleteFiles("Zo?.chr");
    EXPECT_EQ(testing::directoryListing("."), "");
}

} // namespace
} // namespace orvex
