#pragma once

namespace orvex {

// While it lives, errors that Xlib reports about windows and drawables that
// no longer exist are ignored; every other error goes to the handler that was
// there before. Xlib's own handler ends the process on any error, and such an
// error can come from another client: a clipboard requester that closes
// before the window's answer reaches it, or SDL's own wake-up for a window
// it has just destroyed. Does nothing when the display library is not loaded
// (an SDL without X11); SDL links it, so it is there before the video starts.
class X11ErrorFilter {
  public:
    X11ErrorFilter();
    ~X11ErrorFilter();
    X11ErrorFilter(const X11ErrorFilter&) = delete;
    X11ErrorFilter& operator=(const X11ErrorFilter&) = delete;

    bool installed() const { return setHandler_ != nullptr; }

  private:
    void* library_ = nullptr;
    void* setHandler_ = nullptr;
};

} // namespace orvex
