/*
 * Chooses how pictures get through tmux, or gives the reason why none do. chooseTmuxGraphics rules
 * out cases in turn: choices that have no way through tmux, a tmux that is silent or too old, then
 * sixel, and last kitty's placeholders. Only the automatic choice depends on what the terminal
 * outside is; an explicit one is taken at its word once tmux's version passes. Each early return
 * hands back the result as filled so far, with Blocks as the protocol unless it was set.
 */
#include "platform/terminal/graphics/TmuxGraphics.h"

#include "platform/terminal/graphics/VersionText.h"

#include <algorithm>
#include <string_view>

namespace orvex {
namespace {

bool listsSixel(const TerminalAnswers& answers) {
    // The first parameter is skipped because it gives the terminal's class, not a feature: {62, 4}
    // lists sixel, {4} does not. The list must hold at least one value, which takeTerminalReply
    // ensures.
    return answers.deviceAttributes &&
           std::find(answers.deviceAttributes->begin() + 1, answers.deviceAttributes->end(), 4) !=
               answers.deviceAttributes->end();
}

// Whether the outer terminal shows kitty's placeholders; the reason when it does not.
std::string outerTerminalRefusal(const TmuxFacts& facts) {
    const std::string type = lowerCase(facts.clientTermType);
    const std::string name = lowerCase(facts.clientTermName);
    if (type.starts_with("ghostty") || name == "xterm-ghostty") {
        return {};
    }
    if (type.starts_with("kitty(")) {
        // "kitty(0.26.5)" is read as 0.26 and refused; an empty string means the terminal is
        // accepted.
        return versionOf(type.substr(6)) >= Version{0, 28}
                   ? ""
                   : "tmux: " + facts.clientTermType +
                         " shows no images inside tmux; kitty 0.28 or later does";
    }
    // Reached only when the type does not start with "kitty(", so there is no version to compare.
    if (name == "xterm-kitty") {
        return "tmux: the kitty outside did not tell tmux its version (0.28 or later shows images inside "
               "tmux)";
    }
    return "tmux: " + (facts.clientTermName.empty() ? facts.clientTermType : facts.clientTermName) +
           " shows no images inside tmux";
}

} // namespace

TmuxGraphics chooseTmuxGraphics(const TmuxFacts& facts, GraphicsChoice choice,
                                const TerminalAnswers& answers) {
    TmuxGraphics graphics;
    const bool automatic = choice == GraphicsChoice::Automatic;
    if (!automatic && choice != GraphicsChoice::Kitty && choice != GraphicsChoice::Sixel) {
        return graphics;
    }
    if (facts.version.empty()) {
        graphics.reason = "tmux: the tmux command did not answer";
        return graphics;
    }
    // The letter in "3.3a" ends the parsing, so it counts as 3.3 and passes.
    if (versionOf(facts.version) < Version{3, 3}) {
        graphics.reason = "tmux " + facts.version + " passes no images through; 3.3 or later does";
        return graphics;
    }
    if (choice == GraphicsChoice::Sixel || (automatic && listsSixel(answers))) {
        graphics.protocol = GraphicsProtocol::Sixel;
        // passthroughNeeded stays false, since tmux handles sixel itself.
        return graphics;
    }
    // No client: nobody sees the pane now, and nothing tells what will show it.
    const bool unseen = facts.clientTermName.empty() && facts.clientTermType.empty();
    if (automatic && unseen) {
        return graphics;
    }
    if (automatic) {
        graphics.reason = outerTerminalRefusal(facts);
        if (!graphics.reason.empty()) {
            return graphics;
        }
    }
    graphics.protocol = GraphicsProtocol::KittyPlaceholders;
    // Both "off" and an unset option ask for the passthrough to be turned on.
    graphics.passthroughNeeded = facts.passthrough != "on" && facts.passthrough != "all";
    return graphics;
}

} // namespace orvex
