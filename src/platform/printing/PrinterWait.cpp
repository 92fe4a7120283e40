#include "platform/printing/PrinterWait.h"

#include "text/Errors.h"

#include <algorithm>
#include <poll.h>

namespace orvex {

namespace {
constexpr std::chrono::milliseconds slice{50};
}

PrinterWait::PrinterWait(const PrinterPatience& patience)
    : patience_(patience), deadline_(std::chrono::steady_clock::now() +
                                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(patience.seconds))) {}

bool PrinterWait::waitSlice(int writable) {
    return waitSliceFor(writable, POLLOUT);
}

bool PrinterWait::waitSliceForInput(int readable) {
    return waitSliceFor(readable, POLLIN);
}

bool PrinterWait::waitSliceFor(int descriptor, short events) {
    if (patience_.breakRequested && patience_.breakRequested()) {
        throw BreakRequested();
    }
    const auto left = deadline_ - std::chrono::steady_clock::now();
    if (left <= decltype(left)::zero()) {
        return false;
    }
    const auto wait = std::min(
        std::chrono::duration_cast<std::chrono::milliseconds>(left) + std::chrono::milliseconds(1), slice);
    // A descriptor that says it is ready and then still takes or gives nothing is not asked
    // again at once, so that waiting on it never spins.
    const bool askDescriptor = descriptor >= 0 && !saidReady_;
    pollfd asked{descriptor, events, 0};
    saidReady_ = ::poll(&asked, askDescriptor ? 1 : 0, static_cast<int>(wait.count())) > 0;
    return true;
}

} // namespace orvex
