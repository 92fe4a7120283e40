/*
 * Deals with the terminal through standard input and output: its settings, its size and the bytes
 * sent to it. Two helpers turn optional deadlines in seconds into a time-out for poll.
 */
#include "platform/terminal/TerminalIo.h"

#include "console/TextScreen.h"
#include "platform/files/FileDescriptor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace orvex {

// Works on a copy, so the caller's settings remain available for restoring. Without ISIG, Ctrl-C
// arrives as byte 3 instead of raising a signal; without OPOST, a newline no longer brings a
// carriage return with it.
termios rawModeOf(termios mode) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    mode.c_cflag |= CS8;
    // A read waits for at least one byte, with no timer.
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

termios currentMode() {
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) != 0) {
        throw std::runtime_error("cannot read the terminal settings of standard input");
    }
    return mode;
}

void writeToTerminal(std::string_view bytes) {
    [[maybe_unused]] const bool written = writeAll(STDOUT_FILENO, bytes);
}

WindowSize windowSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        // The pixel sizes may be 0 even where columns and rows are known.
        return WindowSize{size.ws_col, size.ws_row, PixelSize{size.ws_xpixel, size.ws_ypixel}};
    }
    return WindowSize{TextScreen::columns, TextScreen::rows, std::nullopt};
}

std::optional<double> earliest(std::initializer_list<std::optional<double>> times) {
    std::optional<double> first;
    for (const std::optional<double>& time : times) {
        if (time) {
            // The first time present is compared with itself, so {none, 5.0, 3.0} gives 5.0, then
            // 3.0.
            first = std::min(first.value_or(*time), *time);
        }
    }
    return first;
}

int pollTimeout(std::optional<double> until, double now) {
    if (!until) {
        return -1;
    }
    // Rounded up, so that 0.4 ms left waits 1 ms; a 0 would make poll return at once, before the
    // time is reached. A time already past gives 0.
    return static_cast<int>(std::ceil(std::max(0.0, *until - now) * 1000.0));
}

} // namespace orvex
