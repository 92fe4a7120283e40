/*
 * Checks that replacing a file's contents leaves either the old bytes or the new ones, even if the
 * process dies on the way. Child processes do the dying: one is stopped by a file size limit in
 * the middle of its write, others by SIGKILL after varying delays. The parent waits for the child,
 * inspects the directory, and then saves again to see that leftovers are cleared. Most of this
 * runs for both routes, the unnamed temporary file and the named one.
 */
#include "platform/files/FileReplacement.h"
#include "platform/files/FileDescriptor.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::directoryListing;
using testing::fileBytes;
using testing::TemporaryDirectory;
using testing::writeBytes;

constexpr NewFileRoute routes[] = {NewFileRoute::UnnamedWherePossible, NewFileRoute::Named};

std::string routeName(NewFileRoute route) {
    return route == NewFileRoute::Named ? "named" : "unnamed";
}

// O_TMPFILE opens a file that has no name, and it needs write access to be accepted. Such a file
// can be given its name through its entry in /proc/self/fd, so that directory is required too.
bool unnamedFilesWorkIn(const fs::path& directory) {
    return FileDescriptor(::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)).isOpen() &&
           fs::exists("/proc/self/fd");
}

// The id of a process that has ended.
pid_t deadProcess() {
    // The child leaves with _exit, so it runs none of the parent's exit handlers and flushes no
    // copied buffers. Waiting for it matters: until then the process id still counts as existing.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// Process 123 at its first attempt gives ".orvex-save-123-0".
std::string leftoverName(pid_t writer, int attempt) {
    return ".orvex-save-" + std::to_string(writer) + "-" + std::to_string(attempt);
}

TEST(FileReplacement, TheNextSaveRemovesTheLeftoversOfDeadSavesAndNothingElse) {
    for (const NewFileRoute route : routes) {
        SCOPED_TRACE(routeName(route));
        TemporaryDirectory directory;
        CurrentDirectory inside(directory.path());
        const pid_t dead = deadProcess();
        writeBytes(leftoverName(dead, 0), "\"Half a char");
        writeBytes(leftoverName(dead, 12), "");
        // A save still running, here or where process ids mean something else: its file is locked.
        writeBytes(leftoverName(::getpid(), 0), "in progress");
        writeBytes(leftoverName(dead, 4), "in progress elsewhere");
        // The lock must be held until the save below is over. It belongs to this opening of the
        // file, so the save meets it as a foreign lock although it runs in the same process.
        const FileDescriptor lock(::open(leftoverName(dead, 4).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(lock.get(), LOCK_EX), 0);
        // Names of another form, and entries that are no files.
        const std::vector<std::string> otherNames = {
            leftoverName(dead, 1) + "x", ".orvex-save-" + std::to_string(dead), ".orvex-save-notes",
            ".orvex-save--5-0", "orvex-save-" + std::to_string(dead) + "-0"};
        // Each name breaks the form in one way: a trailing letter, no attempt number, no numbers
        // at all, a negative process id, or no leading dot.
        for (const std::string& other : otherNames) {
            writeBytes(other, "");
        }
        fs::create_directory(leftoverName(dead, 2));
        fs::create_symlink("Hero", leftoverName(dead, 3));
        fs::create_directory("other");
        // Has the right form and a dead writer, but lies in another directory than the file being
        // saved.
        writeBytes("other/" + leftoverName(dead, 0), "");

        replaceFileContents("Hero", "new", route);
        EXPECT_EQ(fileBytes("Hero"), "new");
        EXPECT_FALSE(fs::exists(leftoverName(dead, 0)));
        EXPECT_FALSE(fs::exists(leftoverName(dead, 12)));
        // This file is not locked; it stays because its writer, the test itself, is alive. The
        // next one has a dead writer and stays because of its lock.
        EXPECT_EQ(fileBytes(leftoverName(::getpid(), 0)), "in progress");
        EXPECT_EQ(fileBytes(leftoverName(dead, 4)), "in progress elsewhere");
        for (const std::string& other : otherNames) {
            EXPECT_TRUE(fs::exists(other)) << other;
        }
        EXPECT_TRUE(fs::is_directory(leftoverName(dead, 2)));
        EXPECT_TRUE(fs::is_symlink(leftoverName(dead, 3)));
        EXPECT_TRUE(fs::exists("other/" + leftoverName(dead, 0)));
    }
}

// Differs from 0, which the child gives when the save returns or throws, and from -1, which stands
// for any other end.
constexpr int killedInTheWrite = 3;

// Saves in a child process that dies the moment its new file would grow beyond
// 64 bytes, as a save killed in the middle of its write; gives the child's exit code.
int saveKilledWhileWriting(const std::string& name, const std::string& bytes, NewFileRoute route) {
    const pid_t child = ::fork();
    if (child == 0) {
        struct sigaction dieAtOnce {};
        // The handler may interrupt any code, so it does nothing but call _exit, which is allowed
        // in a signal handler.
        dieAtOnce.sa_handler = [](int) { ::_exit(killedInTheWrite); };
        ::sigaction(SIGXFSZ, &dieAtOnce, nullptr);
        // Set in the child only, since a lowered hard limit could not be raised again. Of 4000
        // bytes the first 64 can be written; a write that starts at the limit raises SIGXFSZ.
        const rlimit small{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            replaceFileContents(name, bytes, route);
        } catch (const RuntimeError&) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileReplacement, ASaveKilledWhileWritingLeavesNoNamedFileBehind) {
    TemporaryDirectory directory;
    // Without unnamed files this route could not keep the promise tested here.
    if (!unnamedFilesWorkIn(directory.path())) {
        GTEST_SKIP() << "this file system has no unnamed files";
    }
    const std::string name = directory.file("Hero");
    writeBytes(name, "old");
    const std::string bytes(4000, 'n');
    EXPECT_EQ(saveKilledWhileWriting(name, bytes, NewFileRoute::UnnamedWherePossible), killedInTheWrite);
    EXPECT_EQ(fileBytes(name), "old");
    EXPECT_EQ(directoryListing(directory.path()), "Hero ");

    // Once more for a name that does not exist yet: the killed save must not leave an empty or
    // partial "New".
    EXPECT_EQ(saveKilledWhileWriting(directory.file("New"), bytes, NewFileRoute::UnnamedWherePossible),
              killedInTheWrite);
    EXPECT_EQ(directoryListing(directory.path()), "Hero ");
}

TEST(FileReplacement, TheLeftoverOfANamedSaveKilledWhileWritingGoesAtTheNextSave) {
    TemporaryDirectory directory;
    const std::string name = directory.file("Hero");
    writeBytes(name, "old");
    EXPECT_EQ(saveKilledWhileWriting(name, std::string(4000, 'n'), NewFileRoute::Named), killedInTheWrite);
    EXPECT_EQ(fileBytes(name), "old");
    // Proves that there is a leftover to clear; without it the check after the next save would
    // show nothing.
    EXPECT_NE(directoryListing(directory.path()), "Hero ");

    // The killed child has already been waited for, so its process id is dead and its file may be
    // removed.
    replaceFileContents(name, "new", NewFileRoute::Named);
    EXPECT_EQ(fileBytes(name), "new");
    EXPECT_EQ(directoryListing(directory.path()), "Hero ");
}

// A child that saves one content after another until it is killed.
pid_t startSavingForever(const std::string& name, const std::vector<std::string>& contents,
                         NewFileRoute route) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The loop has no way out but _exit or the kill, so the child never returns into the test
        // code it was copied from.
        for (std::size_t i = 0;; ++i) {
            try {
                replaceFileContents(name, contents[i % contents.size()], route);
            } catch (const RuntimeError&) {
                ::_exit(1);
            }
        }
    }
    return child;
}

TEST(FileReplacement, SavesKilledAtAnyMomentLeaveAWholeFileAndTheNextSaveLeavesNothingElse) {
    // The lengths, 3002 and 7002 bytes, and the letters differ, so a shortened or mixed file
    // equals neither.
    const std::vector<std::string> contents = {std::string(3000, 'a') + "\r\n",
                                               std::string(7000, 'b') + "\r\n"};
    for (const NewFileRoute route : routes) {
        SCOPED_TRACE(routeName(route));
        TemporaryDirectory directory;
        const std::string name = directory.file("Hero");
        std::string before = "old\r\n";
        writeBytes(name, before);
        // The delay moves through the save cycle: 0, 97, 194 and so on up to 2910 microseconds in
        // round 30, then 7 in round 31, so later rounds hit other moments.
        for (int round = 0; round < 60; ++round) {
            const pid_t child = startSavingForever(name, contents, route);
            ::usleep(static_cast<useconds_t>((round * 97) % 3000));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            // A child that ended by itself had a failing save, and the round would prove nothing.
            ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
            const std::string after = fileBytes(name);
            // The old contents are allowed too, as the kill can come before the first save is
            // complete.
            EXPECT_TRUE(after == before || after == contents[0] || after == contents[1]) << "round " << round;

            before = "round " + std::to_string(round) + "\r\n";
            replaceFileContents(name, before, route);
            ASSERT_EQ(directoryListing(directory.path()), "Hero ") << "round " << round;
            EXPECT_EQ(fileBytes(name), before);
        }
    }
}

} // namespace
} // namespace orvex
