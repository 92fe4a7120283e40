#include "platform/files/FileReplacement.h"

#include "character/FileNames.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/NameErrors.h"
#include "platform/files/SaveLeftovers.h"
#include "platform/files/SharedFolderLinks.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr int nameAttempts = 1000;

// Where a save's content goes and what was there before.
struct SaveTarget {
    std::string shown; // the name as given, for messages
    std::string path;  // the name, or the file that a link names
    SplitName split;   // of `path`
    std::optional<struct stat> existing;
};

[[noreturn]] void throwSaveError(const SaveTarget& target) {
    throwNameError("cannot save", target.shown, target.path);
}

// The path that the new content goes to: the name itself, or the file that a link names.
std::string resolvedTarget(const std::string& name) {
    refuseForeignLinks(name);
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return name;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(name.c_str(), nullptr), &std::free);
    if (!resolved) {
        throwFileError("cannot save", name);
    }
    return resolved.get();
}

bool mayWrite(const std::string& path, const struct stat& status) {
    return (status.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

SaveTarget saveTarget(const std::string& name) {
    splitFileName(name);
    SaveTarget target{name, resolvedTarget(name), {}, std::nullopt};
    target.split = splitFileName(target.path);
    struct stat existing {};
    if (::stat(target.path.c_str(), &existing) == 0) {
        target.existing = existing;
    } else if (errno != ENOENT) {
        throwSaveError(target);
    }
    if (target.existing && !S_ISREG(existing.st_mode)) {
        throwFileProblem("cannot save", name,
                         S_ISDIR(existing.st_mode) ? "is a directory" : "not a regular file");
    }
    if (target.existing && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0 &&
        errno == EROFS) {
        throwSaveError(target); // the file system's reason, not the file's
    }
    if (target.existing && !mayWrite(target.path, existing)) {
        throwFileProblem("cannot save", name, "read-only file");
    }
    return target;
}

// The new file's content on the disk, with the old file's owner where we may give it, and its permissions.
void fill(int fd, const SaveTarget& target, std::string_view bytes) {
    if (target.existing) {
        if (::fchown(fd, target.existing->st_uid, target.existing->st_gid) != 0) {
            // Only the superuser may give a file away; ours is as good.
        }
        ::fchmod(fd, target.existing->st_mode & 07777);
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        throwSaveError(target);
    }
}

void syncDirectory(const SplitName& target) {
    const FileDescriptor directory(
        ::open(openableDirectory(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen()) {
        // The rename is done; a failure here loses nothing that is not on disk already.
        ::fsync(directory.get());
    }
}

// Gives an unnamed file a name: through /proc, or directly where the process may.
bool linkUnnamed(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// An unnamed file that cannot be named (no /proc, no right to link by descriptor) is no use.
bool cannotLink(int error) {
    return error == ENOENT || error == EPERM || error == EINVAL || error == EOPNOTSUPP;
}

// Renames `from` over the target; on failure `from` goes and the save fails.
void renameOverTarget(const std::string& from, const SaveTarget& target) {
    if (::rename(from.c_str(), target.path.c_str()) != 0) {
        const int error = errno;
        ::unlink(from.c_str());
        errno = error;
        throwSaveError(target);
    }
}

// The unnamed way; tells whether it could be gone. A new file is linked to the
// target itself; an existing one is replaced by a rename, which needs a name
// to rename from, held for no longer than the two calls take.
bool replaceThroughUnnamedFile(const SaveTarget& target, std::string_view bytes) {
    FileDescriptor file(
        ::open(openableDirectory(target.split).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.isOpen()) {
        return false;
    }
    markSaveInProgress(file.get());
    fill(file.get(), target, bytes);
    if (!target.existing && linkUnnamed(file.get(), target.path)) {
        return true;
    }
    if (!target.existing && errno != EEXIST) {
        if (cannotLink(errno)) {
            return false;
        }
        throwSaveError(target);
    }
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const std::string temporary = target.split.directory + temporarySaveName(::getpid(), attempt);
        if (linkUnnamed(file.get(), temporary)) {
            renameOverTarget(temporary, target);
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    if (cannotLink(errno)) {
        return false;
    }
    throwSaveError(target);
}

// The file that the named way writes first; removed again unless it was renamed into place.
class NamedNewFile {
  public:
    explicit NamedNewFile(const SaveTarget& target) {
        for (int attempt = 0; attempt < nameAttempts; ++attempt) {
            path_ = target.split.directory + temporarySaveName(::getpid(), attempt);
            fd_ = FileDescriptor(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (fd_.isOpen() || errno != EEXIST) {
                break;
            }
        }
        if (!fd_.isOpen()) {
            throwSaveError(target);
        }
        markSaveInProgress(fd_.get());
    }
    ~NamedNewFile() {
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    NamedNewFile(const NamedNewFile&) = delete;
    NamedNewFile& operator=(const NamedNewFile&) = delete;

    int fd() const { return fd_.get(); }
    // The lock is held until the file has its name, so it never looks abandoned.
    void renameTo(const SaveTarget& target) {
        renamed_ = true; // from here on the rename removes it on failure
        renameOverTarget(path_, target);
    }

  private:
    std::string path_;
    FileDescriptor fd_;
    bool renamed_ = false;
};

void replaceThroughNamedFile(const SaveTarget& target, std::string_view bytes) {
    NamedNewFile file(target);
    fill(file.fd(), target, bytes);
    file.renameTo(target);
}

} // namespace

void replaceFileContents(const std::string& name, std::string_view bytes, NewFileRoute route) {
    const SaveTarget target = saveTarget(name);
    removeSaveLeftovers(openableDirectory(target.split));
    if (route == NewFileRoute::Named || !replaceThroughUnnamedFile(target, bytes)) {
        replaceThroughNamedFile(target, bytes);
    }
    syncDirectory(target.split);
}

} // namespace orvex
