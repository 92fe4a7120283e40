/*
 * Decides where printed sheets go, a file or the `lp` command, and delivers them.
 * `printerSettingFor` turns the option into a setting and `openPrinterDestination` makes the
 * matching object from it. `FilePrinter` writes on every `send`, while `QueuePrinter` only gathers
 * bytes until `finishSheet` runs `lp` with the sheet on its standard input and waits for it.
 * Failures on the way surface as RuntimeError.
 */
#include "platform/printer/PrinterDestinations.h"

#include "platform/files/FileDescriptor.h"
#include "text/Errors.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvex {

namespace {

constexpr std::string_view queueOption = "lp";
constexpr std::string_view queuePrefix = "lp:";
constexpr const char* printCommand = "lp";

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

void writeOrFail(int descriptor, std::string_view bytes, const std::string& what) {
    if (!writeAll(descriptor, bytes)) {
        throw RuntimeError(systemError(what));
    }
}

// A file without a name in the temporary directory, closed and gone when this object goes.
class AnonymousFile {
  public:
    AnonymousFile() {
        const char* directory = std::getenv("TMPDIR");
        // `mkostemp` replaces the X's in place, so the pattern has to be a writable string. Once
        // the name is unlinked, the open descriptor alone keeps the data alive.
        std::string pattern = std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
                              "/orvex-print-XXXXXX";
        descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor_ < 0) {
            // Throwing from the constructor means the destructor does not run, so it never closes
            // a descriptor of -1.
            throw RuntimeError(systemError("cannot create a temporary file in " + pattern));
        }
        ::unlink(pattern.c_str());
    }
    ~AnonymousFile() { ::close(descriptor_); }
    // A copy would close the same descriptor a second time.
    AnonymousFile(const AnonymousFile&) = delete;
    AnonymousFile& operator=(const AnonymousFile&) = delete;

    int descriptor() const { return descriptor_; }

    void rewind() const {
        if (::lseek(descriptor_, 0, SEEK_SET) < 0) {
            throw RuntimeError(systemError("cannot rewind a temporary file"));
        }
    }

    // The first line of what the file holds, for an error message.
    std::string firstLine() const {
        // The command wrote through a duplicate of this descriptor, which shares its position, so
        // reading without rewinding would start after the message. At most 200 bytes are looked
        // at, and a failed read gives an empty text.
        rewind();
        char buffer[200];
        const ssize_t count = ::read(descriptor_, buffer, sizeof buffer);
        std::string text(buffer, count > 0 ? static_cast<std::size_t>(count) : 0);
        return text.substr(0, text.find('\n'));
    }

  private:
    int descriptor_ = -1;
};

// Pairs init with destroy, so the actions are released also when `finishSheet` throws.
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
// of every signal, whatever the display has set up for itself.
class SpawnAttributes {
  public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes_, &signals);
        sigfillset(&signals);
        // The system does not let the handling of SIGKILL and SIGSTOP be changed, so they are left
        // out of the set.
        sigdelset(&signals, SIGKILL);
        sigdelset(&signals, SIGSTOP);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        // Without these flags the mask and the default set stored above would be ignored.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
};

int waitForExit(pid_t child) {
    int status = 0;
    // A signal that arrives during the wait interrupts it without the child having ended, so the
    // wait starts again.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw RuntimeError(systemError("cannot wait for the print command"));
        }
    }
    return status;
}

} // namespace

// An empty entry stands for the current directory: "/usr/bin::/bin" tries /usr/bin/lp, ./lp and
// /bin/lp. An empty search path therefore still tries ./lp once.
bool printCommandOnPath(std::string_view searchPath) {
    while (true) {
        const auto colon = searchPath.find(':');
        std::string directory(searchPath.substr(0, colon));
        if (directory.empty()) {
            directory = ".";
        }
        const std::string candidate = directory + "/" + printCommand;
        struct stat status {};
        // Directories usually carry the execute bit too, so the check for a regular file keeps one
        // called lp from counting.
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        searchPath.remove_prefix(colon + 1);
    }
}

PrinterSetting printerSettingFor(const std::optional<std::string>& option, std::string_view searchPath) {
    if (!option) {
        if (printCommandOnPath(searchPath)) {
            return {PrinterSetting::Kind::Queue, {}, {}};
        }
        return {PrinterSetting::Kind::File, std::string(defaultPrinterFile), {}};
    }
    const std::string_view value = *option;
    if (value == queueOption) {
        return {PrinterSetting::Kind::Queue, {}, {}};
    }
    // "lp:office" gives the queue "office"; "lp:" gives an empty name, which acts like plain "lp".
    // Something like "lp2" matches neither test and is taken as a file path.
    if (value.starts_with(queuePrefix)) {
        return {PrinterSetting::Kind::Queue, {}, std::string(value.substr(queuePrefix.size()))};
    }
    return {PrinterSetting::Kind::File, *option, {}};
}

std::unique_ptr<PrinterDestination> openPrinterDestination(const PrinterSetting& setting) {
    if (setting.kind == PrinterSetting::Kind::Queue) {
        return std::make_unique<QueuePrinter>(setting.queue);
    }
    return std::make_unique<FilePrinter>(setting.file);
}

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void FilePrinter::send(std::string_view bytes) {
    // Opened with the first bytes, so a run that prints nothing neither creates nor empties the
    // file. Later sends follow on in the same descriptor, and O_TRUNC does not strike again.
    if (descriptor_ < 0) {
        descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (descriptor_ < 0) {
            throw RuntimeError(systemError("cannot open the printer file " + path_));
        }
    }
    writeOrFail(descriptor_, bytes, "cannot write to the printer file " + path_);
}

// Every line is written as it ends, so nothing is left to flush.
void FilePrinter::finishSheet() {}

QueuePrinter::QueuePrinter(std::string queue) : queue_(std::move(queue)) {}

void QueuePrinter::send(std::string_view bytes) {
    sheet_ += bytes;
}

void QueuePrinter::finishSheet() {
    // Emptied before anything can throw, so a sheet that fails is not sent again in front of the
    // next one.
    std::string sheet;
    sheet.swap(sheet_);

    AnonymousFile input;
    writeOrFail(input.descriptor(), sheet, "cannot write the sheet to a temporary file");
    // Writing left the position at the end, and `lp` shares it: without this it would read an
    // empty sheet.
    input.rewind();
    // A file takes the messages without a reader, whereas an unread pipe could fill up and block
    // `lp` while this program waits for it.
    AnonymousFile errors;

    SpawnActions actions;
    SpawnAttributes attributes;
    // The duplicates made by dup2 lose the close-on-exec flag, so they stay open in `lp` while the
    // originals close.
    posix_spawn_file_actions_adddup2(actions.get(), input.descriptor(), STDIN_FILENO);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), errors.descriptor(), STDERR_FILENO);

    // The argument list wants writable char pointers, so these strings must outlive the spawn
    // call.
    std::string command = printCommand;
    std::string destinationFlag = "-d";
    std::vector<char*> arguments = {command.data()};
    if (!queue_.empty()) {
        arguments.push_back(destinationFlag.data());
        arguments.push_back(queue_.data());
    }
    arguments.push_back(nullptr);

    pid_t child = 0;
    // `posix_spawnp` returns the error number itself, hence `failure` in the message and not
    // errno.
    if (const int failure =
            ::posix_spawnp(&child, printCommand, actions.get(), attributes.get(), arguments.data(), environ);
        failure != 0) {
        throw RuntimeError(std::string("cannot run the print command lp: ") + std::strerror(failure));
    }
    const int status = waitForExit(child);
    // A command killed by a signal has no exit status and counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw RuntimeError("the print command lp failed: " + errors.firstLine());
    }
}

} // namespace orvex
