#include "platform/files/SaveLeftovers.h"

#include "platform/files/FileDescriptor.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr std::string_view prefix = ".orvex-save-";

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

std::optional<long long> leadingNumber(std::string_view& text) {
    long long value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || rest == text.data() || value < 0) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()));
    return value;
}

// The writer's process id in a temporary save name, or nothing for any other name.
std::optional<pid_t> writerOf(std::string_view name) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    name.remove_prefix(prefix.size());
    const std::optional<long long> pid = leadingNumber(name);
    if (!pid || *pid == 0 || static_cast<pid_t>(*pid) != *pid || !name.starts_with('-')) {
        return std::nullopt;
    }
    name.remove_prefix(1);
    if (!leadingNumber(name) || !name.empty()) {
        return std::nullopt;
    }
    return static_cast<pid_t>(*pid);
}

bool processRuns(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// The lock tells more than the process id: a writer on another machine or in
// another process namespace may have an id that means nothing here.
void removeIfAbandoned(int directoryFd, const std::string& name) {
    const FileDescriptor file(
        ::openat(directoryFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat opened {};
    if (!file.isOpen() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(file.get(), LOCK_SH | LOCK_NB) != 0) {
        return;
    }
    struct stat named {};
    if (::fstatat(directoryFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        ::unlinkat(directoryFd, name.c_str(), 0);
    }
}

} // namespace

std::string temporarySaveName(pid_t writer, int attempt) {
    return std::string(prefix) + std::to_string(writer) + "-" + std::to_string(attempt);
}

void markSaveInProgress(int fd) {
    // Not waited for: only a save that took this file for a leftover could hold it, and it is removing it.
    ::flock(fd, LOCK_EX | LOCK_NB);
}

void removeSaveLeftovers(const std::string& directory) {
    const std::unique_ptr<DIR, DirectoryCloser> entries(::opendir(directory.c_str()));
    if (!entries) {
        return;
    }
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::optional<pid_t> writer = writerOf(entry->d_name);
        if (writer && !processRuns(*writer)) {
            removeIfAbandoned(::dirfd(entries.get()), entry->d_name);
        }
    }
}

} // namespace orvex
