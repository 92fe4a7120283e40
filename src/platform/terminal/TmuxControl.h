#pragma once

#include "platform/terminal/graphics/TmuxGraphics.h"

#include <optional>
#include <string>
#include <vector>

namespace orvex {

// tmux asked and told things from inside its pane `pane` (TMUX_PANE, "%3").
class TmuxControl {
  public:
    explicit TmuxControl(std::string pane) : pane_(std::move(pane)) {}

    TmuxFacts facts() const;
    // Sets the pane's own allow-passthrough ("" takes it away, so the window's
    // holds again); false when tmux refused.
    bool setPassthrough(const std::string& value) const;

  private:
    std::string pane_;
};

// What `tmux arguments...` writes to standard output; nothing when it cannot run or fails.
std::optional<std::string> tmuxOutput(const std::vector<std::string>& arguments);

} // namespace orvex
