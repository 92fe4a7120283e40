// Holds the window to ignoring errors about vanished windows up to the very
// end of SDL's video, while SDL closes its display connections: the answers
// still due are read there, and one of them can be about the window just
// destroyed (a wake-up SDL sent it on a second connection a moment before).
// Xlib's own handler would end the program on it with status 1.
//
// This program's XCloseDisplay stands in for the display library's own (it
// is exported, so SDL's calls come here): before the real one closes, each
// display connection gets an error about a window that is gone. Prints what
// went wrong and ends with status 1 then.
#include "platform/window/WindowDevice.h"
#include "platform/window/x11/X11ProbeErrors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

using orvex::probe::reachedEarlierHandler;
using orvex::probe::recordError;

bool closingWithErrors = false;
int connectionsClosed = 0;

// An error the display reads only later: the request is sent, not waited for.
void causeBadWindow(Display* display) {
    XMapWindow(display, orvex::probe::vanishedWindow(display));
}

using CloseDisplay = int (*)(Display*);

} // namespace

extern "C" int XCloseDisplay(Display* display) {
    if (closingWithErrors) {
        causeBadWindow(display);
        ++connectionsClosed;
    }
    static const auto realClose = reinterpret_cast<CloseDisplay>(dlsym(RTLD_NEXT, "XCloseDisplay"));
    return realClose(display);
}

int main() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    XSetErrorHandler(recordError);
    try {
        orvex::WindowDevice device{orvex::WindowOptions{}};
        closingWithErrors = true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FAIL: %s\n", error.what());
        return 1;
    }
    closingWithErrors = false;
    bool passed = true;
    if (connectionsClosed == 0) {
        std::fprintf(stderr, "FAIL: SDL closed no display connection through XCloseDisplay\n");
        passed = false;
    }
    if (!reachedEarlierHandler.empty()) {
        std::fprintf(stderr,
                     "FAIL: %zu errors about a vanished window, read as SDL closed its displays, went on\n",
                     reachedEarlierHandler.size());
        passed = false;
    }
    if (passed) {
        std::printf("PASS: WindowCloseProbe (%d display connections closed)\n", connectionsClosed);
    }
    return passed ? 0 : 1;
}
