#include "character/CharacterFile.h"

#include "character/ByteSource.h"
#include "character/CharacterItems.h"
#include "character/FileDescriptor.h"
#include "character/FileNames.h"
#include "character/FileReplacement.h"
#include "console/Errors.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

// The bytes of an open regular file, read in blocks as the reader asks for them.
class FileByteSource : public ByteSource {
  public:
    FileByteSource(FileDescriptor file, const std::string& name) : file_(std::move(file)), name_(name) {}

  protected:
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

// Opens an existing regular file for reading. Devices and pipes are refused:
// reading one could wait or run on forever.
FileDescriptor openForReading(int directoryFd, const std::string& name, int flags) {
    FileDescriptor file(
        ::openat(directoryFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags));
    if (!file.isOpen()) {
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

void writeCharacterFile(const CharacterRecord& record, const std::string& fileName) {
    replaceFileContents(hostFileName(fileName), characterFileContent(record));
}

void readCharacterFile(CharacterRecord& record, const std::string& fileName) {
    const std::string name = hostFileName(fileName);
    splitFileName(name);
    FileByteSource source(openForReading(AT_FDCWD, name, 0), name);
    try {
        readCharacterItems(record, source);
    } catch (const UnreadableItems& reason) {
        throw RuntimeError("cannot read " + quotedFileName(name) + ": " + reason.what());
    }
}

bool isCharacterFile(int directoryFd, const std::string& entry) {
    try {
        FileByteSource source(openForReading(directoryFd, entry, O_NOFOLLOW), entry);
        return beginsWithCharacterLine(source);
    } catch (const RuntimeError&) {
        return false;
    }
}

} // namespace orvex
