#pragma once

#include "screens/Program.h"
#include "app/ProgramRun.h"
#include "support/ScriptedDevice.h"

#include <memory>
#include <string_view>

namespace orvex::testing {

// A whole program run in memory: a scripted device and the program on it.
struct ProgramHarness {
    explicit ProgramHarness(std::string_view typed = {}) : device(typed), program(device) {}

    // Runs the program, by default from the first menu without the title;
    // false when the keys ran out first.
    bool run();
    const Frame& screen() const { return device.lastFrame(); }

    ScriptedDevice device;
    Program program;
    int exitCode = -1;
    StartUp startUp = StartUp::StraightToMenu;
};

} // namespace orvex::testing
