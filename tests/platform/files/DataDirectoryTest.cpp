/*
 * Checks how a data directory is chosen from two strings and how it is then created and entered.
 * The choice is tested as a plain function of its arguments, while entering is tested on real
 * directories under the system's temporary directory, with the process id in their names so that
 * concurrent runs stay apart. Entering answers nullopt on success and a message on refusal. Since
 * success moves the whole process, the tests note the starting directory first, to compare with it
 * or return to it.
 */
#include "platform/files/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace {

// An absolute first path wins even when the home is null; a null or relative one falls back to the
// home, which must itself be absolute, or nothing is chosen. A trailing slash is not doubled:
// "/data/" gives "/data/orvexvga".
TEST(DataDirectory, XdgDataHomeWhenAbsoluteOtherwiseUnderHome) {
    const struct {
        const char* xdgDataHome;
        const char* home;
        std::optional<std::string> chosen;
    } cases[] = {
        {"/data", "/home/kim", "/data/orvexvga"},
        {"/data/", "/home/kim", "/data/orvexvga"},
        {nullptr, "/home/kim", "/home/kim/.local/share/orvexvga"},
        {"", "/home/kim/", "/home/kim/.local/share/orvexvga"},
        {"relative/data", "/home/kim", "/home/kim/.local/share/orvexvga"},
        {nullptr, "/", "/.local/share/orvexvga"},
        {"/data", nullptr, "/data/orvexvga"},
        {nullptr, nullptr, std::nullopt},
        {"", "relative", std::nullopt},
    };
    for (const auto& c : cases) {
        // A null pointer may not be streamed as a C string, so the message shows "-" for it.
        EXPECT_EQ(dataDirectoryFor(c.xdgDataHome, c.home), c.chosen)
            << (c.xdgDataHome ? c.xdgDataHome : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST(DataDirectory, IsMadeWhereMissingAndBecomesTheCurrentDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("orvex-data-" + std::to_string(getpid()));
    const std::string directory = (base / "share" / "orvexvga").string();
    EXPECT_EQ(enterDirectory(directory), std::nullopt);
    // The relative name is the check: the file lands under base only if the call really changed
    // the current directory.
    std::ofstream("LPT1.txt") << "x";
    EXPECT_TRUE(std::filesystem::exists(base / "share" / "orvexvga" / "LPT1.txt"));
    const auto permissions = std::filesystem::status(directory).permissions();
    // The mask keeps just the nine rwx bits, so the comparison demands 0700: nothing for group or
    // others.
    EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_EQ(enterDirectory(directory), std::nullopt) << "already there";

    // A regular file in the middle of the path makes creation impossible, even for the superuser.
    std::ofstream(base / "file") << "x";
    const auto refused = enterDirectory((base / "file" / "orvexvga").string());
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("file"), std::string::npos) << *refused;
    // Step out before deleting, or the process would be left in a directory that no longer exists.
    std::filesystem::current_path(before);
    std::filesystem::remove_all(base);
}

// A directory that may have been planted is not entered: the current one stays.
TEST(DataDirectory, ALinkOrADirectoryOthersMayWriteIsNotUsed) {
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("orvex-planted-" + std::to_string(getpid()));
    std::filesystem::create_directories(base / "elsewhere");
    std::filesystem::create_directories(base / "link-home");
    std::filesystem::create_directory_symlink(base / "elsewhere", base / "link-home" / "orvexvga");
    // The mode is set by chmod afterwards because the umask would take write permission away from
    // a newly created directory.
    std::filesystem::create_directories(base / "open-home" / "orvexvga");
    ::chmod((base / "open-home" / "orvexvga").c_str(), 0777);
    struct Case {
        std::filesystem::path directory;
        std::string reason;
    };
    for (const Case& test : {Case{base / "link-home" / "orvexvga", "it is a link"},
                             Case{base / "open-home" / "orvexvga", "others may write to it"}}) {
        const auto refused = enterDirectory(test.directory.string());
        ASSERT_TRUE(refused) << test.directory;
        EXPECT_EQ(*refused, "not using " + test.directory.string() + ": " + test.reason);
        EXPECT_EQ(std::filesystem::current_path(), before);
    }
    // Giving a directory to another user takes superuser rights, so this case runs only then.
    if (::geteuid() == 0) {
        std::filesystem::create_directories(base / "their-home" / "orvexvga");
        ::chown((base / "their-home" / "orvexvga").c_str(), 4242, 4242);
        const auto refused = enterDirectory((base / "their-home" / "orvexvga").string());
        ASSERT_TRUE(refused);
        EXPECT_EQ(*refused, "not using " + (base / "their-home" / "orvexvga").string() +
                                ": it belongs to another user");
        EXPECT_EQ(std::filesystem::current_path(), before);
    }
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace orvex
