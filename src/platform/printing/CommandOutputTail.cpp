/*
 * Drains a command's pipe into a bounded text and picks the last line with content from it. `take`
 * has to be called while the command runs, or a full pipe would block its writing.
 */
#include "platform/printing/CommandOutputTail.h"

#include "text/Errors.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvex {

CommandOutputTail::CommandOutputTail() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw RuntimeError(std::string("cannot make a pipe for the print command: ") + std::strerror(errno));
    }
    readEnd_ = FileDescriptor(ends[0]);
    writeEnd_ = FileDescriptor(ends[1]);
    ::fcntl(readEnd_.get(), F_SETFL, ::fcntl(readEnd_.get(), F_GETFL) | O_NONBLOCK);
}

void CommandOutputTail::take() {
    std::array<char, 4096> block{};
    while (true) {
        const ssize_t count = ::read(readEnd_.get(), block.data(), block.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Zero means every write end is closed; a negative count usually means the pipe is empty
        // for now.
        if (count <= 0) {
            return;
        }
        kept_.append(block.data(), static_cast<std::size_t>(count));
        // 4000 bytes held and 200 read make 4200, so the oldest 104 go.
        if (kept_.size() > keptBytes) {
            kept_.erase(0, kept_.size() - keptBytes);
        }
    }
}

std::string CommandOutputTail::lastLine() const {
    const std::size_t end = kept_.find_last_not_of("\r\n");
    if (end == std::string::npos) {
        return "";
    }
    // In "a\nbad\n\n" `end` is 4 and the break is at 1, which gives "bad".
    const std::size_t lineBreak = kept_.find_last_of('\n', end);
    const std::size_t start = lineBreak == std::string::npos ? 0 : lineBreak + 1;
    return kept_.substr(start, end + 1 - start);
}

} // namespace orvex
