#include "platform/browser/BrowserFiles.h"

#include "text/Errors.h"

#include <gtest/gtest.h>

#include <map>

namespace orvex {
namespace {

// The browser's storage in memory; a write or delete can be made to fail.
class MemoryStore : public FileStore {
  public:
    std::vector<std::string> names() override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            names.push_back(name);
        }
        return names;
    }
    std::optional<std::string> read(const std::string& name) override {
        const auto found = files.find(name);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void write(const std::string& name, std::string_view bytes) override {
        if (refuse) {
            throw RuntimeError("cannot write " + name + ": quota exceeded");
        }
        files[name] = std::string(bytes);
    }
    void erase(const std::string& name) override {
        if (refuse) {
            throw RuntimeError("cannot delete " + name + ": quota exceeded");
        }
        files.erase(name);
    }

    std::map<std::string, std::string> files;
    bool refuse = false;
};

std::string contents(ByteSource& source) {
    std::string read;
    while (source.peek() != ByteSource::end) {
        read.push_back(static_cast<char>(source.peek()));
        source.skip();
    }
    return read;
}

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
    for (const std::string& name :
         std::vector<std::string>{"", "sub/hero", "/hero", "dir/", std::string("a\0b", 3)}) {
        EXPECT_THROW(files.replace(name, "x"), RuntimeError) << name;
        EXPECT_THROW(files.open(name), RuntimeError) << name;
        EXPECT_THROW(files.remove(name), RuntimeError) << name;
    }
    EXPECT_TRUE(store.files.empty());
}

TEST_F(BrowserFilesTest, AMissingFileIsARuntimeError) {
    EXPECT_THROW(files.open("nobody"), RuntimeError);
    EXPECT_THROW(files.remove("nobody"), RuntimeError);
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

TEST_F(BrowserFilesTest, DeletionTakesTheNamedFileOrEveryMatchOfTheWildcards) {
    const std::vector<DeletionCase> cases = {
        {"hero", {".hidden", "hero1", "hero2", "villain"}},
        {"hero?", {".hidden", "hero", "villain"}},
        {"*", {".hidden"}},
        {"h*", {".hidden", "villain"}},
        {"*1", {".hidden", "hero", "hero2", "villain"}},
    };
    for (const auto& c : cases) {
        store.files = {{"hero", ""}, {"hero1", ""}, {"hero2", ""}, {"villain", ""}, {".hidden", ""}};
        files.remove(c.typed);
        EXPECT_EQ(store.names(), c.left) << c.typed;
    }
}

TEST_F(BrowserFilesTest, WildcardsThatMatchNothingAreARuntimeError) {
    store.files = {{"hero", ""}};
    EXPECT_THROW(files.remove("x*"), RuntimeError);
    EXPECT_EQ(store.files.size(), 1u);
}

} // namespace
} // namespace orvex
