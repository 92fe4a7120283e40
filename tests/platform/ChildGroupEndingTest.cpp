// A signal that ends the program while a started command runs ends the
// command's whole process group too, then takes its course as before.
#include "platform/ChildGroupEnding.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvex {
namespace {

using testing::fileBytes;
using testing::TemporaryDirectory;

// Running, not a zombie that nobody has reaped yet.
bool runs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    if (!(stat >> pidField >> name >> state)) {
        return false;
    }
    return state != "Z" && state != "X";
}

// SIGKILL is sent, not waited for: a member of the group may take a moment to go.
bool stillRunsAfterAMoment(pid_t pid) {
    for (int waited = 0; waited < 200 && runs(pid); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return runs(pid);
}

pid_t pidIn(const std::string& path) {
    for (int waited = 0; waited < 500; ++waited) {
        const std::string text = fileBytes(path);
        if (!text.empty() && text != "<missing>" && text.back() == '\n') {
            return std::stoi(text);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("no process number in " + path);
}

// A group leader with a member of its own, both sleeping; when
// `ignoringTerminate`, SIGTERM ends neither.
pid_t startGroup(const TemporaryDirectory& directory, bool ignoringTerminate) {
    const std::string script = std::string(ignoringTerminate ? "trap '' TERM; " : "") +
                               "/bin/sleep 1000 & echo $! >member.tmp && mv member.tmp member; wait";
    const pid_t leader = ::fork();
    if (leader == 0) {
        ::setpgid(0, 0);
        ::chdir(directory.path().c_str());
        ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(leader, leader);
    return leader;
}

void noteHandled(int) {
    const char byte = 'h';
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, &byte, 1);
}

struct Case {
    int signalNumber;
    bool ignoringTerminate;
    bool ownHandlerBefore; // the program's own handling (as the terminal's) comes after
};

// In a process of its own, the program: starts the group, watches it, gets the
// signal. Gives its wait status; the group's numbers are left in the directory.
int runProgram(const TemporaryDirectory& directory, const Case& test) {
    std::fflush(stdout);
    const pid_t program = ::fork();
    if (program == 0) {
        if (test.ownHandlerBefore) {
            std::signal(test.signalNumber, noteHandled);
        }
        const pid_t leader = startGroup(directory, test.ignoringTerminate);
        std::ofstream(directory / "leader") << leader << "\n";
        pidIn(directory / "member");
        const ChildGroupEnding ending(leader, 0.3);
        ::raise(test.signalNumber);
        ::_exit(ending.endedBySignal() && !runs(leader) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(program, &status, 0);
    return status;
}

TEST(ChildGroupEnding, ASignalThatEndsTheProgramEndsTheWholeGroupFirst) {
    for (const Case test :
         {Case{SIGTERM, false, false}, Case{SIGHUP, true, false}, Case{SIGINT, false, false},
          Case{SIGQUIT, true, false}, Case{SIGUSR1, false, false}, Case{SIGALRM, true, false},
          Case{SIGTERM, true, true}}) {
        TemporaryDirectory directory;
        const int status = runProgram(directory, test);
        const pid_t leader = pidIn(directory / "leader");
        const pid_t member = pidIn(directory / "member");
        const bool leaderRuns = runs(leader);
        const bool memberRuns = stillRunsAfterAMoment(member);
        ::kill(-leader, SIGKILL); // whatever the outcome, nothing stays behind
        EXPECT_FALSE(leaderRuns) << test.signalNumber;
        EXPECT_FALSE(memberRuns) << test.signalNumber;
        if (test.ownHandlerBefore) {
            // The handling from before still ran, and the program went on.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == test.signalNumber) << status;
        }
    }
}

TEST(ChildGroupEnding, AnIgnoredSignalStaysIgnoredAndTheGroupRuns) {
    TemporaryDirectory directory;
    std::fflush(stdout);
    const pid_t program = ::fork();
    if (program == 0) {
        std::signal(SIGHUP, SIG_IGN);
        const pid_t leader = startGroup(directory, false);
        std::ofstream(directory / "leader") << leader << "\n";
        pidIn(directory / "member");
        {
            const ChildGroupEnding ending(leader, 0.3);
            ::raise(SIGHUP);
            if (ending.endedBySignal() || !runs(leader)) {
                ::_exit(1);
            }
        }
        ::kill(-leader, SIGKILL);
        ::waitpid(leader, nullptr, 0);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(program, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(ChildGroupEnding, EndingTheGroupGivesTheLeadersStatus) {
    TemporaryDirectory directory;
    const pid_t leader = startGroup(directory, true);
    const pid_t member = pidIn(directory / "member");
    const int status = endChildGroup(leader, 0.1);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_FALSE(stillRunsAfterAMoment(member));
}

} // namespace
} // namespace orvex
