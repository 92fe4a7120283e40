// ORVEXVGA: the program's entry point. It reads the options, opens the
// device and runs the program until it ends.
#include "app/Options.h"
#include "app/ProgramRun.h"
#include "app/SoundChoice.h"
#include "app/TerminalVariables.h"
#include "platform/FailureLogs.h"
#include "platform/ProcessSignals.h"
#include "platform/SdlModule.h"
#include "platform/SystemClock.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/PosixFiles.h"
#include "platform/files/SaveLeftovers.h"
#include "platform/fonts/SystemFonts.h"
#include "platform/printing/FirstUsePrinter.h"
#include "platform/printing/PrinterDestinations.h"
#include "platform/sound/AlsaSound.h"
#include "platform/sound/BackgroundSound.h"
#include "platform/sound/QuietStandardError.h"
#include "platform/sound/SoundOutput.h"
#include "platform/sound/SoundReach.h"
#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/TerminalDevice.h"
#include "platform/terminal/TerminalNotes.h"
#include "platform/window/WindowDevice.h"
#include "printer/PrinterFailures.h"
#include "screens/Program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The window module, opened when a window is wanted.
class ModuleOnDemand {
  public:
    // Opens the module on the first call and hands out the same one afterwards. If open() throws,
    // module_ stays empty and the exception goes to the caller. The reference is good for as long
    // as this object lives.
    const orvex::SdlModule& get() {
        if (!module_) {
            module_.emplace(orvex::SdlModule::open());
        }
        return *module_;
    }

  private:
    std::optional<orvex::SdlModule> module_;
};

using Display = orvex::Options::Display;

// Both ends must be terminals: with the output piped into another command this is false, even when
// the keyboard is still there.
bool startedFromTerminal() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

// A display named on the command line wins without a look at the terminal.
Display chosenDisplay(const orvex::Options& options) {
    if (options.display != Display::Automatic) {
        return options.display;
    }
    return startedFromTerminal() ? Display::Terminal : Display::Window;
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Where a sound device could be, for a look before the sound library is loaded.
orvex::SoundPlaces soundPlaces() {
    orvex::SoundPlaces places;
    places.runtimeDirectory = environmentValue("XDG_RUNTIME_DIR");
    places.pulseServer = environmentValue("PULSE_SERVER");
    places.configuration =
        orvex::alsaConfigurationFiles(std::getenv("ALSA_CONFIG_PATH"), std::getenv("HOME"));
    return places;
}

// No sound device means silence; the tones keep their timing. The first
// picture does not wait for the sound system to answer.
struct Sound {
    std::unique_ptr<orvex::SoundOutput> output;
    orvex::TerminalNotes* notes = nullptr; // when the terminal plays them: told what it is
};

Sound openSound(const orvex::Options& options, Display display) {
    const bool overSsh = orvex::startedOverSsh(std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY"));
    Sound sound;
    switch (orvex::soundPlaceFor(options, display == Display::Terminal, overSsh)) {
    case orvex::SoundPlace::Nowhere:
        break;
    case orvex::SoundPlace::Terminal: {
        auto notes = std::make_unique<orvex::TerminalNotes>([](std::string_view bytes) {
            [[maybe_unused]] const bool written = orvex::writeAll(STDOUT_FILENO, bytes);
        });
        sound.notes = notes.get();
        sound.output = std::move(notes);
        break;
    }
    case orvex::SoundPlace::Local:
        // A few looks at files and sockets, so that a machine without sound loads nothing for it.
        if (orvex::soundMayOpen(soundPlaces())) {
            sound.output = std::make_unique<orvex::BackgroundSound>(
                [voice = options.speaker] { return orvex::openAlsaSound(orvex::monotonicSeconds, voice); },
                orvex::monotonicSeconds);
        }
        break;
    }
    return sound;
}

std::unique_ptr<orvex::Device> openDevice(const orvex::Options& options, Display display, Sound& sound,
                                          orvex::FontSource& fonts, ModuleOnDemand& module) {
    if (display == Display::Window) {
#ifdef ORVEX_HAVE_WINDOW
        orvex::WindowOptions windowOptions;
        windowOptions.sound = sound.output.get();
        if (const auto missing = orvex::missingConsoleFonts()) {
            std::fprintf(stderr, "orvexvga: %s\n", missing->c_str());
            windowOptions.notice = *missing;
        }
        try {
            // Display libraries report on standard error as they look for a display; the program
            // says what came of it itself.
            const orvex::QuietStandardError quiet;
            return module.get().openWindowDevice(windowOptions);
        } catch (const orvex::SdlModule::NotLoaded& failure) {
            throw std::runtime_error(std::string("the window display is not available: ") + failure.what());
        }
#else
        (void)module;
        throw std::runtime_error("the window display is not available in this build (built without SDL2); "
                                 "use --display terminal");
#endif
    }
    orvex::TerminalOptions terminalOptions;
    terminalOptions.colours = options.colours;
    terminalOptions.graphics = options.graphics;
    terminalOptions.sound = sound.output.get();
    if (orvex::TerminalNotes* notes = sound.notes) {
        terminalOptions.answered = [notes](const orvex::TerminalAnswers& answers) {
            notes->recognise(answers);
        };
    }
    terminalOptions.paintBorder = options.border;
    terminalOptions.environment =
        orvex::terminalEnvironmentOf(std::getenv("TERM"), std::getenv("COLORTERM"), std::getenv("NO_COLOR"),
                                     std::getenv("TMUX"), std::getenv("STY"));
    terminalOptions.environment.program = orvex::terminalProgramVariables();
    terminalOptions.fonts = &fonts;
    return orvex::openTerminalDevice(terminalOptions);
}

void enterDataDirectory() {
    // Either variable may be unset, which arrives as a null pointer. With no directory found, or
    // one that cannot be entered, the program carries on where it was started.
    if (const auto directory = orvex::dataDirectoryFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
        if (const auto failure = orvex::enterDirectory(*directory)) {
            std::fprintf(stderr, "orvexvga: %s; files go to the current directory\n", failure->c_str());
        }
    }
}

// The exit status of printing `text` on standard output: 1 when it could not be written all.
int printed(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "orvexvga: cannot write to standard output: %s\n",
                     orvex::systemReason(errno).c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const orvex::Options options = orvex::parseOptions(arguments);
    switch (options.action) {
    case orvex::Options::Action::ShowHelp:
        return printed(orvex::usageText());
    case orvex::Options::Action::ShowVersion:
        return printed(orvex::versionText());
    case orvex::Options::Action::Fail:
        std::fprintf(stderr, "orvexvga: %s\n", options.error.c_str());
        std::fputs(orvex::usageText().c_str(), stderr);
        return 2;
    case orvex::Options::Action::Run:
        break;
    }
    orvex::ignoreSignalsOfFailingWrites();
    // The module outlives the device it makes; the sound output outlives the device that sends it tones;
    // the fonts outlive the terminal device that draws a small terminal's screen with them.
    ModuleOnDemand module;
    orvex::SystemFonts screenFonts;
    const Display display = chosenDisplay(options);
    Sound sound = openSound(options, display);
    std::unique_ptr<orvex::Device> device;
    try {
        device = openDevice(options, display, sound, screenFonts, module);
    } catch (const std::exception& error) {
        // The sound system may have standard error turned away while it opens.
        sound.output.reset();
        const bool noTerminalEither = options.display == Display::Automatic && display == Display::Window;
        std::fprintf(stderr, "orvexvga: cannot start: %s%s\n",
                     noTerminalEither ? "standard input and output are not a terminal, and " : "",
                     error.what());
        return 1;
    }
    // Started from the desktop, the home directory is no place for character files and LPT1.txt.
    if (!startedFromTerminal()) {
        enterDataDirectory();
    }
    // What killed saves left here, on a file system without unnamed files, goes before anything is read.
    orvex::removeSaveLeftovers(".");
    int exitCode = 0;
    std::string startUpFailure;
    {
        orvex::SystemFonts fonts;
        orvex::PosixFiles files;
        orvex::Program program(*device, fonts, files);
        const char* searchPath = std::getenv("PATH");
        orvex::PrinterPatience patience;
        patience.breakRequested = [&device] { return device->breakRequested(); };
        program.printer.setDestination(std::make_unique<orvex::FirstUsePrinter>(
            [printer = options.printer, path = std::string(searchPath != nullptr ? searchPath : ""),
             patience = std::move(patience)] {
                return orvex::openPrinterDestination(orvex::printerSettingFor(printer, path), patience);
            }));
        if (options.logFile) {
            program.failureLogs.push_back(std::make_unique<orvex::FileFailureLog>(*options.logFile));
        }
        // Started from the desktop, standard error reaches nobody.
        if (!startedFromTerminal()) {
            program.failureLogs.push_back(std::make_unique<orvex::SystemJournal>());
        }
        try {
            exitCode = orvex::runProgram(program);
        } catch (const orvex::StartUpFailed& error) {
            startUpFailure = error.what();
        }
    }
    device.reset();
    sound.output.reset();
    if (!startUpFailure.empty()) {
        std::fprintf(stderr, "orvexvga: cannot show the title screen: %s\n", startUpFailure.c_str());
        return 1;
    }
    return exitCode;
}
