// Holds the window's X error filter to what it promises on a real display:
// errors about vanished windows and drawables go nowhere, every other error
// goes to the handler installed before it, and that handler is back once the
// filter is gone. Prints what went wrong and ends with status 1 then.
#include "platform/window/X11ErrorFilter.h"
#include "platform/window/x11/X11ProbeErrors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <vector>

namespace {

using orvex::probe::reachedEarlierHandler;
using orvex::probe::recordError;
using orvex::probe::vanishedWindow;

void causeBadWindow(Display* display) {
    XMapWindow(display, vanishedWindow(display));
    XSync(display, False);
}

void causeBadDrawable(Display* display) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(display, vanishedWindow(display), &root, &x, &y, &width, &height, &border, &depth);
}

void causeBadAtom(Display* display) {
    XFree(XGetAtomName(display, 0x1fffffff));
}

bool expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "FAIL: %s\n", what);
    }
    return holds;
}

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "FAIL: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(recordError);
    bool passed = true;
    {
        const orvex::X11ErrorFilter filter;
        passed &= expect(filter.installed(), "the filter found no display library to install itself in");
        causeBadWindow(display);
        causeBadDrawable(display);
        passed &= expect(reachedEarlierHandler.empty(), "an error about a vanished window went on");
        causeBadAtom(display);
        passed &= expect(reachedEarlierHandler == std::vector<int>{BadAtom},
                         "another error did not reach the earlier handler exactly once");
    }
    reachedEarlierHandler.clear();
    causeBadWindow(display);
    passed &= expect(reachedEarlierHandler == std::vector<int>{BadWindow},
                     "the earlier handler is not back once the filter is gone");
    XCloseDisplay(display);
    if (passed) {
        std::puts("PASS: X11ErrorProbe");
    }
    return passed ? 0 : 1;
}
