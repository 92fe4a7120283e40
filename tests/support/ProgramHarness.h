#pragma once

#include "app/ProgramRun.h"
#include "platform/files/PosixFiles.h"
#include "screens/Program.h"
#include "support/PatternFonts.h"
#include "support/ScriptedDevice.h"

#include <memory>
#include <string_view>

namespace orvex::testing {

// A whole program run in memory: a scripted device, fonts and the host's
// files, and the program on them.
struct ProgramHarness {
    explicit ProgramHarness(std::string_view typed = {}) : device(typed), program(device, fonts, files) {}

    // Runs the program, by default from the first menu without the title;
    // false when the keys ran out first.
    bool run();
    const Frame& screen() const { return device.lastFrame(); }

    ScriptedDevice device;
    PatternFonts fonts;
    PosixFiles files;
    Program program;
    int exitCode = -1;
    StartUp startUp = StartUp::StraightToMenu;
};

} // namespace orvex::testing
