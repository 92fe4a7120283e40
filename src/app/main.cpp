// ORVEXVGA: the program's entry point. It reads the options, opens the
// device and runs the program until it ends.
#include "app/Options.h"
#include "app/Program.h"
#include "app/ProgramRun.h"
#include "output/PrinterDestinations.h"
#include "platform/terminal/TerminalDevice.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <unistd.h>

namespace {

orvex::ColourDepth colourDepthOf(const std::string& name) {
    if (name == "truecolor") {
        return orvex::ColourDepth::TrueColour;
    }
    if (name == "256") {
        return orvex::ColourDepth::Colours256;
    }
    if (name == "16") {
        return orvex::ColourDepth::Colours16;
    }
    return orvex::ColourDepth::Automatic;
}

std::unique_ptr<orvex::Device> openDevice(const orvex::Options& options) {
    const bool fromTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    const std::string display = options.display.empty() ? (fromTerminal ? "terminal" : "window") : options.display;
    if (display == "window") {
        throw std::runtime_error("the window display is not available in this build");
    }
    orvex::TerminalOptions terminalOptions;
    terminalOptions.colours = colourDepthOf(options.colours);
    return orvex::openTerminalDevice(terminalOptions);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const orvex::Options options = orvex::parseOptions(arguments);
    switch (options.action) {
    case orvex::Options::Action::ShowHelp:
        std::fputs(orvex::usageText().c_str(), stdout);
        return 0;
    case orvex::Options::Action::ShowVersion:
        std::fputs(orvex::versionText().c_str(), stdout);
        return 0;
    case orvex::Options::Action::Fail:
        std::fprintf(stderr, "orvexvga: %s\n", options.error.c_str());
        std::fputs(orvex::usageText().c_str(), stderr);
        return 2;
    case orvex::Options::Action::Run:
        break;
    }

    std::unique_ptr<orvex::Device> device;
    try {
        device = openDevice(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvexvga: cannot start: %s\n", error.what());
        return 1;
    }
    int exitCode = 0;
    {
        orvex::Program program(*device);
        const char* searchPath = std::getenv("PATH");
        program.printer.setDestination(orvex::openPrinterDestination(
            orvex::printerSettingFor(options.printer, searchPath != nullptr ? searchPath : "")));
        exitCode = orvex::runProgram(program);
    }
    device.reset();
    return exitCode;
}
