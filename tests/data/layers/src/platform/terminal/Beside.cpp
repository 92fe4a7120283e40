// One platform room including another beside it, and a path from no layer.
#include "platform/sound/SoundOutput.h"
#include "platform/window/WindowDevice.h"
#include "../screens/Right.h"
