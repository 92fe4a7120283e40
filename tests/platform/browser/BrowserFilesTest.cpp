/*
 * Runs BrowserFiles on a store kept in memory and checks saving, opening, deleting and the wording
 * of failures. Names arrive as typed, in code page 437, and reach the store in UTF-8, while the
 * contents pass through byte for byte. Deleting by wildcard reads the candidates first, to see
 * which hold a character, and then removes them from the store. The fake store can refuse changes
 * or alter a file just after it was read, which brings about the failures and races that the tests
 * need.
 */
#include "platform/browser/BrowserFiles.h"

#include "support/ExampleCharacter.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvex {
namespace {

// The browser's storage in memory; a write or delete can be made to fail.
class MemoryStore : public FileStore {
  public:
    // The map keeps names sorted by byte, so tests can compare the result with a fixed list;
    // ".hidden" comes before the letters.
    std::vector<std::string> names() override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            names.push_back(name);
        }
        return names;
    }
    std::optional<std::string> read(const std::string& name) override {
        const auto found = files.find(name);
        // The bytes are copied before afterRead runs, so the caller gets the old version even when
        // the hook replaces the file.
        std::optional<std::string> bytes =
            found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
        if (afterRead) {
            afterRead(name);
        }
        return bytes;
    }
    void write(const std::string& name, std::string_view bytes) override {
        // Refuses before the map is touched, so a failed save leaves the earlier contents whole.
        if (refuse) {
            throw RuntimeError("cannot save '" + name + "': the browser's storage is full");
        }
        files[name] = std::string(bytes);
    }
    void erase(const std::string& name) override {
        if (refuse) {
            throw RuntimeError("cannot delete '" + name + "': the browser's storage is full");
        }
        files.erase(name);
    }
    // Deletes only if the stored bytes are still the ones given, and returns false when the file
    // is gone or has changed. It goes through erase, so refuse makes it throw as well.
    bool eraseVersion(const std::string& name, std::string_view bytes) override {
        const auto found = files.find(name);
        if (found == files.end() || found->second != bytes) {
            return false;
        }
        erase(name);
        return true;
    }

    std::map<std::string, std::string> files;
    bool refuse = false;
    // What another tab does to the store right after this one read a file.
    std::function<void(const std::string&)> afterRead;
};

// peek leaves the byte in place and skip moves past it, so both are needed for the loop to reach
// the end.
std::string contents(ByteSource& source) {
    std::string read;
    while (source.peek() != ByteSource::end) {
        read.push_back(static_cast<char>(source.peek()));
        source.skip();
    }
    return read;
}

// The store is declared first because files is built from it, and members are constructed in the
// order they are declared.
struct BrowserFilesTest : ::testing::Test {
    MemoryStore store;
    BrowserFiles files{store};
};

TEST_F(BrowserFilesTest, ASavedFileReadsBackWithItsExactBytes) {
    const std::string bytes = "\"Zo\x89\",14,-.25\r\n\x1a";
    files.replace("hero", bytes);
    EXPECT_EQ(store.files.at("hero"), bytes);
    // The reader stops at the end-of-text byte, as on the original machine.
    EXPECT_EQ(contents(*files.open("hero")), bytes.substr(0, bytes.size() - 1));
}

TEST_F(BrowserFilesTest, TypedNamesAreStoredInUtf8) {
    files.replace("Zo\x89", "x");
    EXPECT_EQ(store.files.count("Zo\xC3\xAB"), 1u);
    EXPECT_EQ(contents(*files.open("Zo\x89")), "x");
}

TEST_F(BrowserFilesTest, NamesNoStoredFileCanHaveAreRuntimeErrors) {
    // The length given for the last name keeps the zero byte and what follows it; without it the
    // string would end after "a".
    for (const std::string& name :
         std::vector<std::string>{"", "sub/hero", "/hero", "dir/", std::string("a\0b", 3)}) {
        EXPECT_THROW(files.replace(name, "x"), RuntimeError) << name;
        EXPECT_THROW(files.open(name), RuntimeError) << name;
        EXPECT_THROW(files.remove(name), RuntimeError) << name;
    }
    EXPECT_TRUE(store.files.empty());
}

struct MessageCase {
    const char* what;
    std::function<void(Files&)> action;
    const char* message;
};

TEST_F(BrowserFilesTest, FailuresAreWordedAsTheHostsFilesWordThem) {
    // A name with a folder in it is reported as no such file, and an accented one is quoted in
    // UTF-8, not as the typed byte. A pattern that matches nothing has a wording of its own.
    const std::vector<MessageCase> cases = {
        {"open a missing file", [](Files& f) { f.open("nobody"); }, "cannot open 'nobody': no such file"},
        {"open in a folder", [](Files& f) { f.open("sub/hero"); }, "cannot open 'sub/hero': no such file"},
        {"open an accented name", [](Files& f) { f.open("Zo\x89"); },
         "cannot open 'Zo\xC3\xAB': no such file"},
        {"save in a folder", [](Files& f) { f.replace("sub/hero", "x"); },
         "cannot save 'sub/hero': no such file"},
        {"delete a missing file", [](Files& f) { f.remove("nobody"); },
         "cannot delete 'nobody': no such file"},
        {"delete by a pattern", [](Files& f) { f.remove("x*"); }, "no character file matches 'x*'"},
        {"no name", [](Files& f) { f.open(""); }, "no file name given"},
    };
    for (const auto& c : cases) {
        try {
            c.action(files);
            // Reached only when the action did not throw; otherwise the case would pass without
            // its message being compared.
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const RuntimeError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

TEST_F(BrowserFilesTest, AQuotedNameIsSpeltAsTheStoreSpellsIt) {
    EXPECT_EQ(files.quotedName("hero"), "'hero'");
    EXPECT_EQ(files.quotedName("Zo\x89"), "'Zo\xC3\xAB'");
}

TEST_F(BrowserFilesTest, AFailedWriteLeavesTheFileAsItWas) {
    files.replace("hero", "old");
    store.refuse = true;
    EXPECT_THROW(files.replace("hero", "new"), RuntimeError);
    EXPECT_EQ(contents(*files.open("hero")), "old");
}

struct DeletionCase {
    const char* typed;
    std::vector<std::string> left;
};

// As on the host, wildcards reach only what holds a character file; an exact name any file.
TEST_F(BrowserFilesTest, DeletionTakesTheNamedFileOrEveryCharacterFileTheWildcardsMatch) {
    const std::string character = testing::exampleCharacterFile;
    const std::string firstLineOnly = testing::exampleCharacterLine;
    std::string letter;
    for (int line = 0; line < 41; ++line) {
        // Forty-one lines with a comma in each make a text that resembles data, yet "*" must leave
        // it alone.
        letter += "Line " + std::to_string(line) + ", of a letter\r\n";
    }
    // The wildcard cases differ from plain name matching. "hero?" needs one more character, so it
    // leaves hero and takes hero1, while hero2 matches but is a shopping list. "*" passes over
    // .hidden although that holds a character. The file old, with just the first line of a
    // character, counts as one and goes. Typed exactly, hero2 and letter are deleted whatever they
    // hold.
    const std::vector<DeletionCase> cases = {
        {"hero", {".hidden", "hero1", "hero2", "letter", "old", "villain"}},
        {"hero2", {".hidden", "hero", "hero1", "letter", "old", "villain"}},
        {"letter", {".hidden", "hero", "hero1", "hero2", "old", "villain"}},
        {"hero?", {".hidden", "hero", "hero2", "letter", "old", "villain"}},
        {"*", {".hidden", "hero2", "letter"}},
        {"h*", {".hidden", "hero2", "letter", "old", "villain"}},
        {"*1", {".hidden", "hero", "hero2", "letter", "old", "villain"}},
    };
    for (const auto& c : cases) {
        // The store is filled anew for every case, since the case before has deleted from it.
        store.files = {{"hero", character},   {"hero1", character},   {"hero2", "Shopping list\nbread\n"},
                       {"letter", letter},    {"old", firstLineOnly}, {"villain", character},
                       {".hidden", character}};
        files.remove(c.typed);
        EXPECT_EQ(store.names(), c.left) << c.typed;
    }
}

TEST_F(BrowserFilesTest, WildcardsThatMatchNoCharacterFileDeleteNothing) {
    store.files = {{"hero", testing::exampleCharacterFile}, {"notes", "Shopping list\n"}, {"empty", ""}};
    for (const char* pattern : {"x*", "n*", "e????", "?o*"}) {
        EXPECT_THROW(files.remove(pattern), RuntimeError) << pattern;
        EXPECT_EQ(store.files.size(), 3u) << pattern;
    }
}

TEST(BrowserFileNames, AStoredNameCanBeTypedOnlyInPrintableCodePage437WithoutAFolder) {
    // Stored names are UTF-8. The euro sign and the emoji are valid but have no place in code page
    // 437, the lone 0xFF is not valid UTF-8, and tab and 0x7F are control characters. Both kinds
    // of slash count as a folder.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"hero.chr", true},
        {"Zo\xC3\xAB.chr", true},
        {"\xE2\x94\x82x", true},
        {"a b", true},
        {"", false},
        {"sub/hero", false},
        {"sub\\hero", false},
        {"\xE2\x82\xAC", false},
        {"\xF0\x9F\x99\x82", false},
        {"tab\there", false},
        {"\xFF", false},
        {"x\x7f", false},
    };
    for (const auto& [name, typable] : cases) {
        EXPECT_EQ(canBeTyped(name), typable) << name;
    }
}

// Another tab saves a new version of a file between this tab's reading it
// (to see that it holds a character) and its delete: the new version stays.
TEST_F(BrowserFilesTest, AWildcardDeleteNeverTakesAVersionItDidNotRead) {
    const std::string character = testing::exampleCharacterFile;
    // The newer version also begins with a character's line, so what protects it has to be that
    // its bytes differ from those read.
    const std::string newer = std::string(testing::exampleCharacterLine) + "a newer save\r\n";
    store.files = {{"hero", character}, {"villain", character}};
    store.afterRead = [&](const std::string& name) {
        if (name == "hero") {
            store.files["hero"] = newer;
        }
    };
    // Reading hero returns the old bytes, and the hook then stores the newer ones, so a delete
    // tied to the old bytes finds a mismatch. That must neither throw nor stop the rest: villain,
    // unchanged since it was read, is still deleted.
    files.remove("*");
    EXPECT_EQ(store.names(), std::vector<std::string>{"hero"});
    EXPECT_EQ(store.files.at("hero"), newer);
}

} // namespace
} // namespace orvex
