// The console including a screen: the wrong way.
#include "console/Frame.h"
#include "screens/Program.h"
#include "text/Errors.h"
