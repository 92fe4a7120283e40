#pragma once

#include "character/CharacterRecord.h"
#include "console/Console.h"
#include "printer/PrinterChannel.h"
#include "screens/RandomNumbers.h"
#include "text/FailureLog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvex {

class Device;
class Files;
class FontSource;

// The one context of a program run: every flow reaches the display, the
// files, the character record and the run-wide values through it.
struct Program {
    Program(Device& device, FontSource& fonts, Files& hostFiles) : console(device, fonts), files(hostFiles) {}

    Console console;
    Files& files;
    CharacterRecord record;
    std::string fileName;
    std::uint32_t randomState = initialRandomState; // the dice's generator, kept across visits
    PrinterChannel printer;
    std::vector<std::unique_ptr<FailureLog>> failureLogs; // each failure's reason goes to all of them
    // Told true when answers are being typed into the record that no file
    // holds yet, and false back at the menu (a web page asks before it is left).
    std::function<void(bool)> unsavedWork = [](bool) {};
};

} // namespace orvex
