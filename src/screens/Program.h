#pragma once

#include "character/CharacterRecord.h"
#include "console/Console.h"
#include "screens/RandomNumbers.h"
#include "printer/PrinterChannel.h"

#include <cstdint>
#include <string>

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
};

} // namespace orvex
