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
void* loadedDisplayLibrary() {
    return dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
}

SetErrorHandler setErrorHandlerIn(void* library) {
    return reinterpret_cast<SetErrorHandler>(library != nullptr ? dlsym(library, "XSetErrorHandler")
                                                                : dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
}

} // namespace

// The filter holds the display library loaded until it has put the earlier
// handler back, since SDL may let go of it first.
X11ErrorFilter::X11ErrorFilter() : library_(loadedDisplayLibrary()) {
    const SetErrorHandler setHandler = setErrorHandlerIn(library_);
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
    if (library_ != nullptr) {
        dlclose(library_);
    }
}

} // namespace orvex
