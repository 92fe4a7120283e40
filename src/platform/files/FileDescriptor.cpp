/*
 * Writes a whole buffer by repeating the system call, since one call may take only part of it; an
 * empty buffer succeeds without a call.
 */
#include "platform/files/FileDescriptor.h"

#include <cerrno>
#include <poll.h>

namespace orvex {

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Sleeps until there is room instead of spinning; poll's own result is ignored because
            // the next write shows how things stand.
            pollfd writable{descriptor, POLLOUT, 0};
            ::poll(&writable, 1, -1);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace orvex
