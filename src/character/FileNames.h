#pragma once

#include <string>
#include <string_view>

namespace orvex {

// A typed file name split at its last "/": the directory part keeps the
// slash ("" for the current directory, "/" for the root).
struct SplitName {
    std::string directory;
    std::string last;
};

// Throws RuntimeError for a name no file can have: empty, holding a NUL
// byte, or ending in "/".
SplitName splitFileName(std::string_view name);

// The directory part as a path to open: "." for the current directory.
std::string openableDirectory(const SplitName& name);

// Throws RuntimeError with the name and the system's reason for errno.
[[noreturn]] void throwFileError(std::string_view what, std::string_view name);

} // namespace orvex
