#pragma once

#include "platform/terminal/TmuxControl.h"
#include "platform/terminal/graphics/GraphicsDetection.h"

#include <optional>
#include <string>

namespace orvex {

// Pixels inside tmux: tmux asked about itself and the terminal outside at
// start, the pane's allow-passthrough turned on where kitty's placeholders
// need it, and put back as it was at the end.
class TmuxPictures {
  public:
    // Asks tmux only when the program runs inside it and pictures may be wanted.
    TmuxPictures(const TerminalEnvironment& environment, GraphicsChoice choice);
    ~TmuxPictures();
    TmuxPictures(const TmuxPictures&) = delete;
    TmuxPictures& operator=(const TmuxPictures&) = delete;

    bool inside() const { return control_.has_value(); }
    // The environment to ask the terminal's questions in: tmux answers them itself.
    TerminalEnvironment askedIn(TerminalEnvironment environment) const;
    // What the graphics screens use: from tmux's answers inside it, else chooseGraphics's.
    GraphicsCapabilities choose(const TerminalAnswers& answers, GraphicsChoice choice,
                                const TerminalEnvironment& environment, PixelSize grid,
                                PixelSize windowPixels);
    // Why there are no pixels inside tmux, once choose has said so.
    const std::string& reason() const { return reason_; }

  private:
    std::optional<TmuxControl> control_;
    TmuxFacts facts_;
    std::optional<std::string> passthroughBefore_; // set while the pane's value is ours
    std::string reason_;
};

} // namespace orvex
