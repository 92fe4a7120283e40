#pragma once

#include "character/CharacterRecord.h"
#include "console/Console.h"
#include "dice/RandomNumbers.h"
#include "output/PrinterChannel.h"
#include "platform/FailureLog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvex {

class Device;

// The one context of a program run: every flow reaches the display, the
// character record and the run-wide values through it.
struct Program {
    explicit Program(Device& device) : console(device) {}

    Console console;
    CharacterRecord record;
    std::string fileName;
    float menuChoice = 0;
    std::uint32_t randomState = initialRandomState; // the dice's generator, kept across visits
    PrinterChannel printer;
    std::vector<std::unique_ptr<FailureLog>> failureLogs; // each failure's reason goes to all of them
};

} // namespace orvex
