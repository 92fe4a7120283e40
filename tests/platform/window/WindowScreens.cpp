#include "platform/window/WindowScreens.h"

#include "support/ProgramHarness.h"

namespace orvex::testing {

namespace {

// Esc first: it ends the title sequence, and at the menu it only erases the empty answer.
Frame frameAfter(std::string_view typed) {
    ProgramHarness harness(typed);
    harness.device.recordFrames = false;
    harness.run();
    return harness.screen();
}

} // namespace

Frame menuFrame() {
    return frameAfter("\x1b");
}

Frame diceFrame() {
    return frameAfter("\x1b"
                      "5\n");
}

} // namespace orvex::testing
