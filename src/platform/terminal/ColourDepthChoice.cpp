/*
 * Gathers the environment's values into one record and picks the colour depth from it by a fixed
 * precedence, in which the first rule that applies returns.
 */
#include "platform/terminal/ColourDepthChoice.h"

#include "platform/terminal/MonochromeColours.h"
#include "platform/terminal/ShortTerminal.h"
#include "platform/terminal/graphics/TerminalQueries.h"

namespace orvex {

TerminalEnvironment terminalEnvironmentOf(const char* term, const char* colorTerm, const char* noColor,
                                          const char* tmux, const char* sty) {
    TerminalEnvironment environment;
    // A std::string must not be built from null, so an unset variable becomes an empty one.
    environment.term = term != nullptr ? term : "";
    environment.colorTerm = colorTerm != nullptr ? colorTerm : "";
    environment.noColour = noColourAskedFor(noColor);
    environment.insideMultiplexer = !mayAskForRows(term, tmux, sty);
    return environment;
}

ColourDepth colourDepthFor(ColourDepth asked, const TerminalEnvironment& environment,
                           const std::optional<std::string>& version) {
    if (asked != ColourDepth::Automatic) {
        return asked;
    }
    // Stands before the version check, so that a terminal's late answer cannot bring colour back.
    if (environment.noColour) {
        return ColourDepth::Monochrome;
    }
    // An unknown name lowers nothing: the environment still decides.
    if (version && namesTrueColourTerminal(*version)) {
        return ColourDepth::TrueColour;
    }
    return detectColourDepth(environment.colorTerm.c_str(), environment.term.c_str());
}

} // namespace orvex
