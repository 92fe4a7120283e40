#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace orvex {

// A failure the player can cause after start-up (a missing file, a full
// disk, a printer that is not ready). The main loop answers every one of
// them with the fatal-error screen, which shows the message as the reason;
// the logs keep it. So it is one line of UTF-8 in the player's words:
// "cannot open 'hero': no such file".
class RuntimeError : public std::runtime_error {
  public:
    explicit RuntimeError(const std::string& what, std::string shortenable = {})
        : std::runtime_error(what), shortenable_(std::move(shortenable)) {}

    // The part of the message that may be shortened in its middle where the
    // whole does not fit the screen, so that what comes after it still shows:
    // the quoted file name as it stands in the message; empty when there is none.
    const std::string& shortenable() const { return shortenable_; }

  private:
    std::string shortenable_;
};

// Ctrl+C at a prompt: the run ends after "*Break*".
class BreakRequested : public std::exception {
  public:
    const char* what() const noexcept override { return "break requested"; }
};

} // namespace orvex
