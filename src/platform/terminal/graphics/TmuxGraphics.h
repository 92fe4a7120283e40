#pragma once

#include "platform/terminal/graphics/GraphicsDetection.h"

#include <string>

namespace orvex {

// What tmux says of itself and of the terminal its client runs in.
struct TmuxFacts {
    std::string version;        // #{version}: "3.3a"
    std::string clientTermName; // #{client_termname}: the outer terminal's TERM
    std::string clientTermType; // #{client_termtype}: its name and version where it told tmux
    std::string passthrough;    // the pane's own allow-passthrough: "on", "all", "off" or "" (not set)
};

struct TmuxGraphics {
    GraphicsProtocol protocol = GraphicsProtocol::Blocks;
    bool passthroughNeeded = false; // the pane's allow-passthrough must be turned on first
    std::string reason;             // why there are no pixels, when that is worth a line
};

// Pixels inside tmux: sixel where tmux draws it itself (3.4 and later, DA1
// with 4); kitty's placeholders through the passthrough (3.3 and later) where
// the terminal outside shows them (kitty 0.28 and later, Ghostty), or where
// `--graphics kitty` asks for them.
TmuxGraphics chooseTmuxGraphics(const TmuxFacts& facts, GraphicsChoice choice,
                                const TerminalAnswers& answers);

} // namespace orvex
