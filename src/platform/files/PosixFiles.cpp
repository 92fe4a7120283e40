#include "platform/files/PosixFiles.h"

#include "platform/files/FileDeletion.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReplacement.h"
#include "text/Errors.h"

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
FileDescriptor openForReading(const std::string& name) {
    splitFileName(name);
    FileDescriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.isOpen()) {
        throwFileError("cannot open", name);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throwFileError("cannot look at", name);
    }
    if (!S_ISREG(status.st_mode)) {
        throw RuntimeError("not a regular file: " + name);
    }
    return file;
}

} // namespace

void PosixFiles::replace(const std::string& name, std::string_view bytes) {
    replaceFileContents(hostFileName(name), bytes);
}

std::unique_ptr<ByteSource> PosixFiles::open(const std::string& name) {
    const std::string host = hostFileName(name);
    return std::make_unique<FileByteSource>(openForReading(host), host);
}

void PosixFiles::remove(const std::string& name) { deleteFiles(name); }

} // namespace orvex
