// The window's options, from the module that is loaded while the program runs: its header alone.
#include "platform/window/WindowDevice.h"
