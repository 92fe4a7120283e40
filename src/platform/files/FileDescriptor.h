#pragma once

#include <unistd.h>

#include <string_view>
#include <utility>

namespace orvex {

// An open file descriptor that is closed when it goes, so that no failure leaves a file open.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

  private:
    void reset() {
        if (fd_ >= 0) {
            ::close(std::exchange(fd_, -1));
        }
    }
    int fd_ = -1;
};

// Writes all of `bytes`, going on after interruptions and, on a descriptor
// that does not block, once it can take more. False when the system refuses
// (errno tells why); the bytes up to there are written.
bool writeAll(int descriptor, std::string_view bytes);

} // namespace orvex
