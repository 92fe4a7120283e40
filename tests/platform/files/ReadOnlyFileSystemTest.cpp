// A save onto a file system mounted read-only says so, for a file that is
// there and for a new one.
#include "platform/files/FileReplacement.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex {
namespace {

using testing::fileBytes;
using testing::TemporaryDirectory;

// Exit status by which the child reports that the mount could not be set up; the parent turns it
// into a skip instead of a failure.
constexpr int cannotMount = 77;

// Returns a marker when no error is thrown, so an unexpected success shows up as a plain text
// difference in the parent's comparison.
std::string saveFailure(const std::string& name) {
    try {
        replaceFileContents(name, "saved\n");
    } catch (const RuntimeError& error) {
        return error.what();
    }
    return "<saved>";
}

TEST(ReadOnlyFileSystem, ASaveSaysTheFileSystemIsReadOnly) {
    TemporaryDirectory directory;
    const std::string mounted = directory / "mounted";
    std::filesystem::create_directory(mounted);
    const std::string results = directory / "results";
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        // A mount of this process's own, gone with it.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=64k") != 0) {
            ::_exit(cannotMount);
        }
        // The temporary stream closes at the end of this statement. A file still open for writing
        // would make the read-only remount fail as busy.
        std::ofstream(mounted + "/hero") << "old\n";
        if (::mount(nullptr, mounted.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            ::_exit(cannotMount);
        }
        // The results lie outside the mount, where writing still works. The stream is destroyed,
        // and so flushed, at the semicolon; _exit runs no destructors. Reading hero last shows
        // that the refused save left "old" in place.
        std::ofstream(results) << saveFailure(mounted + "/hero") << "\n"
                               << saveFailure(mounted + "/new") << "\n"
                               << fileBytes(mounted + "/hero");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only the agreed status skips; a signal or another nonzero status fails the assertion below.
    if (WIFEXITED(status) && WEXITSTATUS(status) == cannotMount) {
        GTEST_SKIP() << "no read-only file system can be mounted here (needs a mount namespace)";
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fileBytes(results), "cannot save '" + mounted + "/hero': read-only file system\n" +
                                      "cannot save '" + mounted + "/new': read-only file system\nold\n");
}

} // namespace
} // namespace orvex
