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

// The name as the host file system spells it: typed names are code page 437
// bytes, file names here are UTF-8, so "Zoë" names the same file in both.
std::string hostFileName(std::string_view typedName);

// A name read from a directory as the player would type it, for matching wildcards.
std::string typedFileName(std::string_view hostName);

// The messages of failed file operations are shown to the player, one line
// each: "cannot open 'hero': no such file". `hostName` is shown as typed.
std::string quotedFileName(std::string_view hostName);
std::string fileErrorMessage(std::string_view what, std::string_view hostName, int error);

// The reason when the folder that a name's file would be in is missing.
inline constexpr std::string_view noSuchFolder = "no such folder";

// Throws RuntimeError with fileErrorMessage for errno.
[[noreturn]] void throwFileError(std::string_view what, std::string_view hostName);
// Throws RuntimeError "WHAT 'NAME': REASON" for a reason the system did not give.
[[noreturn]] void throwFileProblem(std::string_view what, std::string_view hostName, std::string_view reason);

} // namespace orvex
