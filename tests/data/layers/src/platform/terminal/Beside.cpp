// A path from no layer, and one platform room including another beside it.
#include "../screens/Right.h"
#include "platform/sound/SoundOutput.h"
#include "platform/window/WindowDevice.h"
