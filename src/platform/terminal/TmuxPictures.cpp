/*
 * Chooses how pictures are shown inside a tmux pane, and leaves the choice to chooseGraphics
 * elsewhere. The constructor asks tmux once; choose works from those facts and may turn the pane's
 * passthrough on, keeping the former value for the destructor to put back.
 */
#include "platform/terminal/TmuxPictures.h"

#include "platform/terminal/graphics/KittyPlaceholders.h"
#include "platform/terminal/graphics/TmuxGraphics.h"

namespace orvex {
namespace {

bool picturesMayBeWanted(GraphicsChoice choice) {
    return choice == GraphicsChoice::Automatic || choice == GraphicsChoice::Kitty ||
           choice == GraphicsChoice::Sixel;
}

} // namespace

TmuxPictures::TmuxPictures(const TerminalEnvironment& environment, GraphicsChoice choice) {
    // control_ stays empty here, so inside() is false even in tmux when the choice rules pictures
    // out.
    if (environment.program.tmuxPane.empty() || !picturesMayBeWanted(choice)) {
        return;
    }
    control_.emplace(environment.program.tmuxPane);
    facts_ = control_->facts();
}

TmuxPictures::~TmuxPictures() {
    // The former value is there only after a successful change; an empty one takes the option away
    // again.
    if (control_ && passthroughBefore_) {
        control_->setPassthrough(*passthroughBefore_);
    }
}

TerminalEnvironment TmuxPictures::askedIn(TerminalEnvironment environment) const {
    if (inside()) {
        // With the flag set, an automatic choice would neither ask about graphics nor pick an
        // image protocol.
        environment.insideMultiplexer = false;
    }
    return environment;
}

GraphicsCapabilities TmuxPictures::choose(const TerminalAnswers& answers, GraphicsChoice choice,
                                          const TerminalEnvironment& environment, PixelSize grid,
                                          PixelSize windowPixels) {
    if (!inside()) {
        return chooseGraphics(answers, choice, environment, grid, windowPixels);
    }
    TmuxGraphics chosen = chooseTmuxGraphics(facts_, choice, answers);
    if (chosen.protocol == GraphicsProtocol::KittyPlaceholders && chosen.passthroughNeeded &&
        !passthroughBefore_) {
        // A later call finds passthroughBefore_ set and skips this; after a refusal the picture
        // falls back to blocks and the next call tries again.
        if (control_->setPassthrough("on")) {
            passthroughBefore_ = facts_.passthrough;
        } else {
            chosen = TmuxGraphics{GraphicsProtocol::Blocks, false, "tmux: allow-passthrough is off"};
        }
    }
    reason_ = chosen.reason;
    GraphicsCapabilities capabilities;
    if (chosen.protocol == GraphicsProtocol::Sixel) {
        // tmux draws sixel itself, in the cells it says it has.
        capabilities =
            chooseGraphics(answers, GraphicsChoice::Sixel, askedIn(environment), grid, windowPixels);
    } else if (chosen.protocol == GraphicsProtocol::KittyPlaceholders) {
        capabilities.protocol = chosen.protocol;
        capabilities.cell = placeholderCell;
    }
    return capabilities;
}

} // namespace orvex
