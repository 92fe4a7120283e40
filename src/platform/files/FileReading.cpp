/*
 * Opens a regular file relative to a directory descriptor and hands out its bytes in blocks. The
 * type is checked on the open descriptor, so the file that was checked is the one that is read.
 * The descriptor then moves into the byte source, which closes it when destroyed.
 */
#include "platform/files/FileReading.h"

#include "character/CharacterItems.h"
#include "character/FileNames.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/NameErrors.h"
#include "text/Errors.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

class FileByteSource : public ByteSource {
  public:
    FileByteSource(FileDescriptor file, const std::string& name) : file_(std::move(file)), name_(name) {}

  protected:
    // The view points into block_, so the next call overwrites it. An empty view means the end of
    // the file.
    std::string_view more() override {
        while (true) {
            const ssize_t count = ::read(file_.get(), block_.data(), block_.size());
            if (count >= 0) {
                return {block_.data(), static_cast<std::size_t>(count)};
            }
            if (errno != EINTR) {
                throwFileError("cannot read", name_);
            }
        }
    }

  private:
    FileDescriptor file_;
    std::string name_;
    std::array<char, 64 * 1024> block_{};
};

FileDescriptor openForReading(int directoryFd, const std::string& name, int flags) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here and never reach the
    // type check below.
    FileDescriptor file(
        ::openat(directoryFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags));
    if (!file.isOpen()) {
        // throwNameError looks up the folder from the current directory, which is right for a path
        // but not for an entry of directoryFd.
        if (directoryFd == AT_FDCWD) {
            throwNameError("cannot open", name, name);
        }
        throwFileError("cannot open", name);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throwFileError("cannot open", name);
    }
    if (!S_ISREG(status.st_mode)) {
        throwFileProblem("cannot open", name,
                         S_ISDIR(status.st_mode) ? "is a directory" : "not a regular file");
    }
    return file;
}

} // namespace

std::unique_ptr<ByteSource> openFileBytes(int directoryFd, const std::string& name, int flags) {
    return std::make_unique<FileByteSource>(openForReading(directoryFd, name, flags), name);
}

bool isCharacterFile(int directoryFd, const std::string& entry) {
    try {
        // With O_NOFOLLOW a link fails to open, so it counts as no character file.
        const std::unique_ptr<ByteSource> source = openFileBytes(directoryFd, entry, O_NOFOLLOW);
        return beginsWithCharacterLine(*source);
    } catch (const RuntimeError&) {
        return false;
    }
}

} // namespace orvex
