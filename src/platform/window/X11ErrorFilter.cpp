#include "platform/window/X11ErrorFilter.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace orvex {

namespace {

using ErrorHandler = XErrorHandler;
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

// Xlib calls its error handler with no place for a context of ours, so the
// handler to hand other errors to can only live here. One window at a time
// installs the filter; it is set before the filter goes in and kept until
// the filter is taken out again.
ErrorHandler previousHandler = nullptr;

bool aboutVanishedResource(unsigned char errorCode) {
    return errorCode == BadWindow || errorCode == BadDrawable;
}

int filterErrors(Display* display, XErrorEvent* error) {
    if (aboutVanishedResource(error->error_code) || previousHandler == nullptr) {
        return 0;
    }
    return previousHandler(display, error);
}

// SDL opens the display library itself, maybe privately: it is looked for by
// name among the libraries already loaded, never loaded for this.
SetErrorHandler loadedSetErrorHandler() {
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    void* symbol =
        library != nullptr ? dlsym(library, "XSetErrorHandler") : dlsym(RTLD_DEFAULT, "XSetErrorHandler");
    if (library != nullptr) {
        // The display library stays loaded: SDL holds it open too.
        dlclose(library);
    }
    return reinterpret_cast<SetErrorHandler>(symbol);
}

} // namespace

X11ErrorFilter::X11ErrorFilter() {
    const SetErrorHandler setHandler = loadedSetErrorHandler();
    if (setHandler == nullptr) {
        return;
    }
    setHandler_ = reinterpret_cast<void*>(setHandler);
    previousHandler = setHandler(filterErrors);
}

X11ErrorFilter::~X11ErrorFilter() {
    if (setHandler_ != nullptr) {
        reinterpret_cast<SetErrorHandler>(setHandler_)(previousHandler);
        previousHandler = nullptr;
    }
}

} // namespace orvex
