#pragma once

#include <X11/Xlib.h>

#include <vector>

// What the X error probes share: an error handler that records the errors
// that reach it, and a window of the probe's own that no longer exists.
namespace orvex::probe {

// Xlib's handlers take no context of ours: the record can only live here.
inline std::vector<int> reachedEarlierHandler;

inline int recordError(Display*, XErrorEvent* error) {
    reachedEarlierHandler.push_back(error->error_code);
    return 0;
}

inline Window vanishedWindow(Display* display) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}

} // namespace orvex::probe
