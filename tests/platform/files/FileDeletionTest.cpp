#include "character/CharacterFile.h"
#include "platform/files/FileDeletion.h"
#include "platform/files/PosixFiles.h"
#include "text/Errors.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::directoryListing;
using testing::TemporaryDirectory;
using testing::writeBytes;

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
    FileDeletionInADirectory() : inside(directory.path()) {
        for (const char* name : {"a.chr", "b.chr", "notes.txt", ".hidden.chr", "c.chr.bak"}) {
            writeBytes(name, name);
        }
        fs::create_directory("dir.chr");
        writeBytes("dir.chr/inner.chr", "inner");
        fs::create_symlink("notes.txt", "link.chr");
        fs::create_symlink("missing", "dangling.chr");
    }
    TemporaryDirectory directory;
    CurrentDirectory inside;
};

TEST_F(FileDeletionInADirectory, APatternRemovesOnlyTheMatchingRegularFiles) {
    deleteFiles("*.chr");
    EXPECT_EQ(directoryListing("."), ".hidden.chr c.chr.bak dangling.chr dir.chr link.chr notes.txt ");
    EXPECT_EQ(directoryListing("dir.chr"), "inner.chr ");
    EXPECT_TRUE(fs::is_symlink("link.chr"));
}

TEST_F(FileDeletionInADirectory, APatternWithADirectoryPartLooksOnlyThere) {
    deleteFiles("dir.chr/*");
    EXPECT_TRUE(fs::is_empty("dir.chr"));
    EXPECT_EQ(directoryListing("."),
              ".hidden.chr a.chr b.chr c.chr.bak dangling.chr dir.chr link.chr notes.txt ");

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
    EXPECT_THROW(deleteFiles("b.chr"), RuntimeError);
    EXPECT_TRUE(fs::exists("b.chr"));
    // One after another: the file before it goes, the one after it stays.
    writeBytes("c.chr", "c");
    EXPECT_THROW(deleteFiles("*.chr"), RuntimeError);
    EXPECT_EQ(directoryListing("."),
              ".hidden.chr b.chr c.chr c.chr.bak dangling.chr dir.chr link.chr notes.txt ");
}

TEST(FileDeletion, AFileThatCannotBeUnlinkedFails) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may remove files from any directory";
    }
    TemporaryDirectory directory;
    writeBytes(directory.file("hero"), "x");
    ::chmod(directory.path().c_str(), 0500);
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
    writeCharacterFile(files, record, "Zo\x89.chr");  // 0x89 is e with diaeresis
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
