// Hidden copies of killed saves go when their folder is next read from, not
// only when it is next saved into.
#include "platform/files/PosixFiles.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::TemporaryDirectory;
using testing::writeBytes;

pid_t deadProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(LeftoversOnRead, LoadingOrDeletingInAFolderRemovesWhatDeadSavesLeftThere) {
    PosixFiles files;
    const std::function<void(const std::string&)> reads[] = {
        [&files](const std::string& name) { files.open(name); },
        [&files](const std::string& name) { files.remove(name); },
    };
    for (const auto& read : reads) {
        TemporaryDirectory directory;
        CurrentDirectory inside(directory.path());
        fs::create_directory("folder");
        const std::string leftover = ".orvex-save-" + std::to_string(deadProcess()) + "-0";
        writeBytes("folder/" + leftover, "\"Half a char");
        writeBytes(leftover, "\"Half another");
        try {
            read("folder/missing");
        } catch (const RuntimeError&) {
            // The file is not there; its folder is cleaned all the same.
        }
        EXPECT_FALSE(fs::exists("folder/" + leftover));
        EXPECT_TRUE(fs::exists(leftover)) << "a folder that was not read keeps its leftover";
    }
}

} // namespace
} // namespace orvex
