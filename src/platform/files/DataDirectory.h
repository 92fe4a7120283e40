#pragma once

#include <optional>
#include <string>

namespace orvex {

// Where a run started from the desktop keeps its files (character files,
// LPT1.txt): $XDG_DATA_HOME/orvexvga, or ~/.local/share/orvexvga where
// XDG_DATA_HOME is unset, empty or not an absolute path. Nothing when neither
// it nor HOME gives an absolute directory. Either argument may be null.
std::optional<std::string> dataDirectoryFor(const char* xdgDataHome, const char* home);

// Makes the directory (and the ones above it) where missing, private to the
// user, and makes it the current directory. Gives the reason when it cannot,
// and refuses a directory that is a link, is another user's or that others may
// write to: someone else could have put it there, or put links into it.
std::optional<std::string> enterDirectory(const std::string& directory);

} // namespace orvex
