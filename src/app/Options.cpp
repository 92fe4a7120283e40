/*
 * Turns the command line into an Options value and supplies the help and version texts.
 * parseOptions walks the arguments once from left to right, looks up worded values in the Choice
 * tables through valueNamed, and stops at the first argument it cannot accept. Nothing is printed
 * here and no exit code is chosen: the result's action tells the caller whether to run, show a
 * text or report the error.
 */
#include "app/Options.h"

#include <array>

namespace orvex {

namespace {

// Starts from fresh Options, so settings read before the bad argument are dropped and only action
// and error differ from the defaults.
Options failure(std::string message) {
    Options options;
    options.action = Options::Action::Fail;
    options.error = std::move(message);
    return options;
}

// An option's values as they are written, and what each stands for.
template <typename Value> struct Choice {
    // A view that owns nothing; the tables below fill it from string literals, which last as long
    // as the program.
    std::string_view name;
    Value value;
};

// No word stands for Display::Automatic: it is what remains when the option is left out. The sound
// table does the same.
constexpr std::array<Choice<Options::Display>, 2> displayChoices = {{
    {"terminal", Options::Display::Terminal},
    {"window", Options::Display::Window},
}};

constexpr std::array<Choice<ColourDepth>, 3> colourChoices = {{
    {"truecolor", ColourDepth::TrueColour},
    {"256", ColourDepth::Colours256},
    {"16", ColourDepth::Colours16},
}};

// The words are repeated by hand in the failure message in parseOptions and in usageText, so a new
// row has to be added in both places too. Here "auto" is a word of its own, so a later --graphics
// auto takes back an earlier --graphics kitty.
constexpr std::array<Choice<GraphicsChoice>, 7> graphicsChoices = {{
    {"auto", GraphicsChoice::Automatic},
    {"kitty", GraphicsChoice::Kitty},
    {"sixel", GraphicsChoice::Sixel},
    {"iterm2", GraphicsChoice::Iterm2},
    {"blocks", GraphicsChoice::Blocks},
    {"sextants", GraphicsChoice::Sextants},
    {"octants", GraphicsChoice::Octants},
}};

constexpr std::array<Choice<Options::Sound>, 3> soundChoices = {{
    {"local", Options::Sound::Local},
    {"terminal", Options::Sound::Terminal},
    {"off", Options::Sound::Off},
}};

constexpr std::array<Choice<SpeakerVoice>, 2> speakerChoices = {{
    {"pc", SpeakerVoice::PcSpeaker},
    {"pure", SpeakerVoice::PureSquare},
}};

// The match is exact, case included. An empty optional equals no name, so a missing value and an
// unknown one both come back as nullopt and the caller needs a single check for the two.
template <typename Value, std::size_t count>
std::optional<Value> valueNamed(std::optional<std::string_view> written,
                                const std::array<Choice<Value>, count>& choices) {
    for (const Choice<Value>& choice : choices) {
        if (written == choice.name) {
            return choice.value;
        }
    }
    return std::nullopt;
}

} // namespace

Options parseOptions(const std::vector<std::string_view>& arguments) {
    // A repeated option overwrites the earlier one: --sound off --sound local leaves Local.
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> inlineValue;
        // Only arguments with two dashes are split, and at the first equals sign, so
        // --printer=lp:a=b gives the value lp:a=b. Something like -h=1 stays whole and ends up as
        // an unknown option.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        // Call this at most once for an option: without an inline value it moves i on, so that the
        // loop skips the argument taken as the value. That argument is taken whatever it looks
        // like: --log --mute names a log file called --mute. An inline value wins even when empty,
        // so --log= does not reach for the next argument.
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 < arguments.size()) {
                return arguments[++i];
            }
            return std::nullopt;
        };
        // Returns at once, leaving the rest unread: --help --bogus shows the help, while --bogus
        // --help fails on the first argument.
        if (argument == "--help" || argument == "-h") {
            options.action = Options::Action::ShowHelp;
            return options;
        }
        if (argument == "--version") {
            options.action = Options::Action::ShowVersion;
            return options;
        }
        if (argument == "--mute") {
            options.mute = true;
        } else if (argument == "--sound") {
            const auto sound = valueNamed(value(), soundChoices);
            if (!sound) {
                return failure("--sound needs local, terminal or off");
            }
            options.sound = *sound;
        } else if (argument == "--speaker") {
            const auto speaker = valueNamed(value(), speakerChoices);
            if (!speaker) {
                return failure("--speaker needs pc or pure");
            }
            options.speaker = *speaker;
        } else if (argument == "--border") {
            options.border = true;
        } else if (argument == "--display") {
            const auto display = valueNamed(value(), displayChoices);
            if (!display) {
                return failure("--display needs terminal or window");
            }
            options.display = *display;
        } else if (argument == "--colours" || argument == "--colors") {
            const auto colours = valueNamed(value(), colourChoices);
            if (!colours) {
                return failure("--colours needs truecolor, 256 or 16");
            }
            options.colours = *colours;
        } else if (argument == "--graphics") {
            const auto graphics = valueNamed(value(), graphicsChoices);
            if (!graphics) {
                return failure("--graphics needs auto, kitty, sixel, iterm2, blocks, sextants or octants");
            }
            options.graphics = *graphics;
        } else if (argument == "--printer") {
            const auto chosen = value();
            // There is no table here to turn down an empty value, as in --printer= or an empty
            // quoted argument, so it is checked apart from a missing one.
            if (!chosen || chosen->empty()) {
                return failure("--printer needs a file name, lp or lp:QUEUE");
            }
            // Copied into a string, so that the result does not depend on the text behind the
            // argument views.
            options.printer = std::string(*chosen);
        } else if (argument == "--log") {
            const auto chosen = value();
            if (!chosen || chosen->empty()) {
                return failure("--log needs a file name");
            }
            options.logFile = std::string(*chosen);
        } else {
            // Bare words and empty arguments land here as well, since the program takes no
            // operands. The name has already lost its inline value: --foo=3 is reported as
            // '--foo'.
            return failure("unknown option '" + std::string(argument) + "'");
        }
    }
    return options;
}

// The text ends with its own line break, so a caller writes it as it stands, to standard output
// for --help or to standard error after a failure.
std::string usageText() {
    return "Usage: orvexvga [OPTION]...\n"
           "Orvex Character Manager: enter, view, edit and print role-playing game\n"
           "characters, and roll dice.\n"
           "\n"
           "  --display terminal|window  where to show the program (default: the terminal\n"
           "                             when started from one, otherwise a window)\n"
           "  --colours truecolor|256|16 colour depth of the terminal (default: detected)\n"
           "  --graphics auto|kitty|sixel|iterm2|blocks|sextants|octants\n"
           "                             how a terminal shows the graphics screens: as\n"
           "                             images in one of these protocols, or in half\n"
           "                             blocks, sextants or octants (default: the best\n"
           "                             the terminal answers for)\n"
           "  --border                   paint a terminal's margin around the screen in the\n"
           "                             PC's border colour (default: the terminal's own)\n"
           "  --mute                     no sound\n"
           "  --sound local|terminal|off where the tones play: on this machine's sound\n"
           "                             device, as notes the terminal plays (DECPS; a\n"
           "                             terminal without them only rings its bell for a\n"
           "                             refused key), or nowhere (default: the terminal\n"
           "                             over ssh, otherwise this machine)\n"
           "  --speaker pc|pure          the tones as a PC's speaker sounds them, or as the\n"
           "                             bare square wave (default: pc)\n"
           "  --printer FILE|lp|lp:QUEUE where printed sheets go (default: the system\n"
           "                             print queue when an lp command is on the PATH,\n"
           "                             otherwise the file LPT1.txt in the current directory)\n"
           "  --log FILE                 add the reason of every failure, with its time, to\n"
           "                             FILE\n"
           "  --help                     show this help and exit\n"
           "  --version                  show the version and exit\n";
}

std::string versionText() {
    return std::string("orvexvga ") + ORVEX_VERSION + "\n";
}

} // namespace orvex
