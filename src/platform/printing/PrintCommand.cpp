#include "platform/printing/PrintCommand.h"

#include "platform/ChildGroupEnding.h"
#include "platform/files/FileDescriptor.h"
#include "platform/printing/CommandOutputTail.h"
#include "printer/PrinterFailures.h"
#include "text/Errors.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvex {

namespace {

constexpr const char* printCommand = "lp";
// How long an lp that is given up on may take to end on SIGTERM, at most.
constexpr double endingSeconds = 1;

// A file that lives in memory alone, closed and gone when this object goes:
// it needs no folder, so no variable of the environment decides where the
// sheet is kept, and nothing of it is left behind when the program is killed.
class AnonymousFile {
  public:
    AnonymousFile() {
        descriptor_ = ::memfd_create("orvex-print", MFD_CLOEXEC);
        if (descriptor_ < 0) {
            throw RuntimeError("cannot hold the sheet for the printer: " + systemReason(errno));
        }
    }
    ~AnonymousFile() { ::close(descriptor_); }
    AnonymousFile(const AnonymousFile&) = delete;
    AnonymousFile& operator=(const AnonymousFile&) = delete;

    int descriptor() const { return descriptor_; }

    void write(std::string_view bytes) const {
        if (!writeAll(descriptor_, bytes)) {
            throw RuntimeError("cannot hold the sheet for the printer: " + systemReason(errno));
        }
    }

    void rewind() const {
        if (::lseek(descriptor_, 0, SEEK_SET) < 0) {
            throw RuntimeError("cannot hold the sheet for the printer: " + systemReason(errno));
        }
    }

  private:
    int descriptor_ = -1;
};

class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// The print command starts with no blocked signals and the standard handling
// of every signal, whatever the display has set up for itself, in a process
// group of its own, so that it can be ended with whatever it starts.
class SpawnAttributes {
  public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes_, &signals);
        sigfillset(&signals);
        sigdelset(&signals, SIGKILL);
        sigdelset(&signals, SIGSTOP);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        posix_spawnattr_setpgroup(&attributes_, 0);
        posix_spawnattr_setflags(&attributes_,
                                 POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
};

// A started command that is ended and reaped, at the latest when this object
// goes, or when a signal ends the program meanwhile.
class RunningCommand {
  public:
    RunningCommand(pid_t child, double endingTime)
        : child_(child), endingTime_(endingTime), endsWithProgram_(child, endingTime) {}
    ~RunningCommand() {
        if (!reaped_) {
            end();
        }
    }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    // True once the command has ended; it is still to be reaped.
    bool ended() const {
        siginfo_t info{};
        return endsWithProgram_.endedBySignal() ||
               (::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == child_);
    }

    int reap() {
        int status = 0;
        while (!endsWithProgram_.endedBySignal() && ::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        return endsWithProgram_.endedBySignal() ? endsWithProgram_.statusAtEnd() : status;
    }

    void end() {
        if (!endsWithProgram_.endedBySignal()) {
            endChildGroup(child_, endingTime_);
        }
        reaped_ = true;
    }

  private:
    pid_t child_;
    double endingTime_;
    ChildGroupEnding endsWithProgram_;
    bool reaped_ = false;
};

} // namespace

void runPrintJob(const std::string& queue, std::string_view printer, std::string_view sheet,
                 const PrinterPatience& patience) {
    AnonymousFile input;
    input.write(sheet);
    input.rewind();
    CommandOutputTail errors;

    SpawnActions actions;
    SpawnAttributes attributes;
    posix_spawn_file_actions_adddup2(actions.get(), input.descriptor(), STDIN_FILENO);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), errors.writeEnd(), STDERR_FILENO);

    std::string command = printCommand;
    std::string destinationFlag = "-d";
    std::string queueName = queue;
    std::vector<char*> arguments = {command.data()};
    if (!queueName.empty()) {
        arguments.push_back(destinationFlag.data());
        arguments.push_back(queueName.data());
    }
    arguments.push_back(nullptr);

    // No signal that ends the program is taken before the command is watched.
    std::optional<EndingSignalsHeld> held(std::in_place);
    pid_t child = 0;
    if (const int failure =
            ::posix_spawnp(&child, printCommand, actions.get(), attributes.get(), arguments.data(), environ);
        failure != 0) {
        throw RuntimeError(std::string("cannot run '") + printCommand + "': " + systemReason(failure));
    }
    RunningCommand job(child, std::min(endingSeconds, patience.seconds));
    held.reset();
    errors.closeWriteEnd();
    PrinterWait wait(patience);
    while (!job.ended()) {
        errors.take();
        if (!wait.waitSliceForInput(errors.readEnd())) {
            job.end();
            throw RuntimeError(printerDidNotAnswer(printer, patience.seconds));
        }
    }
    const int status = job.reap();
    errors.take();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string said = errors.lastLine();
        const std::string why = !said.empty() ? ": " + said
                                : WIFEXITED(status)
                                    ? " (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                                    : " (ended by signal " + std::to_string(WTERMSIG(status)) + ")";
        throw RuntimeError("printer '" + std::string(printer) + "' refused the sheet" + why);
    }
}

} // namespace orvex
