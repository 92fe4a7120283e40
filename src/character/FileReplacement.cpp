#include "character/FileReplacement.h"

#include "character/FileDescriptor.h"
#include "character/FileNames.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

// The file that a save writes first; removed again unless it was renamed into place.
class NewFile {
  public:
    NewFile(const SplitName& target, const std::string& shown) {
        const std::string prefix = target.directory + ".orvex-save-" + std::to_string(::getpid()) + "-";
        for (int attempt = 0; attempt < 1000; ++attempt) {
            path_ = prefix + std::to_string(attempt);
            fd_ = FileDescriptor(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (fd_.isOpen() || errno != EEXIST) {
                break;
            }
        }
        if (!fd_.isOpen()) {
            throwFileError("cannot save", shown);
        }
    }
    ~NewFile() {
        if (!renamed_) {
            fd_ = FileDescriptor();
            ::unlink(path_.c_str());
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int fd() const { return fd_.get(); }
    bool close() { return fd_.close(); }
    bool renameTo(const std::string& name) {
        renamed_ = ::rename(path_.c_str(), name.c_str()) == 0;
        return renamed_;
    }

  private:
    std::string path_;
    FileDescriptor fd_;
    bool renamed_ = false;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The path that the new content goes to: the name itself, or the file that a link names.
std::string resolvedTarget(const std::string& name) {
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

void syncDirectory(const SplitName& target) {
    const FileDescriptor directory(
        ::open(openableDirectory(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen()) {
        ::fsync(
            directory.get()); // the rename is done; a failure here loses nothing that is not on disk already
    }
}

} // namespace

void replaceFileContents(const std::string& name, std::string_view bytes) {
    splitFileName(name);
    const std::string targetPath = resolvedTarget(name);
    const SplitName target = splitFileName(targetPath);

    struct stat existing {};
    const bool exists = ::stat(targetPath.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        throwFileError("cannot save", name);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        throwFileProblem("cannot save", name,
                         S_ISDIR(existing.st_mode) ? "is a directory" : "not a regular file");
    }
    if (exists && !mayWrite(targetPath, existing)) {
        throwFileProblem("cannot save", name, "read-only file");
    }

    NewFile file(target, name);
    if (exists) {
        // The replacement keeps the old file's owner where we may give it, and its permissions.
        if (::fchown(file.fd(), existing.st_uid, existing.st_gid) != 0) {
            // Only the superuser may give a file away; ours is as good.
        }
        ::fchmod(file.fd(), existing.st_mode & 07777);
    }
    if (!writeAll(file.fd(), bytes) || ::fsync(file.fd()) != 0 || !file.close()) {
        throwFileError("cannot save", name);
    }
    if (!file.renameTo(targetPath)) {
        throwFileError("cannot save", name);
    }
    syncDirectory(target);
}

} // namespace orvex
