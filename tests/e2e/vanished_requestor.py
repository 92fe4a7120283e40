"""Asks a window for its clipboard on behalf of a requestor window that is
already gone, as a clipboard client does when it closes before the answer
comes; the window's owner then answers a window that no longer exists.

usage: vanished_requestor.py WINDOW_ID  (DISPLAY names the display)

The request goes to every top-level window of the client that made WINDOW_ID:
the one that answers for the clipboard need not be the one on the screen.

Talks to the X server through libX11 itself, so it needs no Python binding.
"""
import ctypes
import ctypes.util
import sys

SELECTION_REQUEST = 30
CURRENT_TIME = 0
# A server started with its defaults gives each client 2^21 resource ids.
CLIENT_SHIFT = 21


class SelectionRequestEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("owner", ctypes.c_ulong),
        ("requestor", ctypes.c_ulong),
        ("selection", ctypes.c_ulong),
        ("target", ctypes.c_ulong),
        ("property", ctypes.c_ulong),
        ("time", ctypes.c_ulong),
    ]


class Event(ctypes.Union):
    # Xlib's XEvent is 24 longs whatever the event.
    _fields_ = [("request", SelectionRequestEvent), ("pad", ctypes.c_long * 24)]


def main():
    owner = int(sys.argv[1], 0)
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(Event)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2 + \
        [ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
    x11.XFree.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        sys.exit("cannot list the windows")
    owners = [children[i] for i in range(count.value) if children[i] >> CLIENT_SHIFT == owner >> CLIENT_SHIFT]
    x11.XFree(children)

    requestor = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    x11.XDestroyWindow(display, requestor)
    x11.XSync(display, 0)

    clipboard = x11.XInternAtom(display, b"CLIPBOARD", 0)
    answer = x11.XInternAtom(display, b"ORVEX_ANSWER", 0)
    # The text itself, then the list of formats: each answer goes its own way.
    for window in owners:
        for target in (b"UTF8_STRING", b"TARGETS"):
            event = Event()
            event.request.type = SELECTION_REQUEST
            event.request.owner = window
            event.request.requestor = requestor
            event.request.selection = clipboard
            event.request.target = x11.XInternAtom(display, target, 0)
            event.request.property = answer
            event.request.time = CURRENT_TIME
            x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    print(len(owners))
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
