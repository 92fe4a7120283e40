// The console reaching for a screen by every other spelling of the include:
// each is refused, while the system's own headers in angle brackets are not.
// clang-format off
#include <screens/Program.h>
#include "console/../screens/Program.h"
#include "./Wrong.h"
#define SCREEN_HEADER "screens/Program.h"
#include SCREEN_HEADER
#include <string>
#include <vector>
   #  include <text/Errors.h>
