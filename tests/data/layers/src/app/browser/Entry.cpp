// The web page's entry point reaching for the terminal: the host's platform is not under it.
#include "app/ProgramRun.h"
#include "platform/browser/BrowserDevice.h"
#include "platform/terminal/TerminalDevice.h"
