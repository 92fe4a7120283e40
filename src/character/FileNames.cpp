/*
 * Checks, splits, converts and quotes file names, and builds the one-line messages for failed file
 * operations. Names typed in code page 437 become UTF-8 for the host and are turned back for
 * matching. The two throwing functions give RuntimeError the quoted name as well as the message
 * that contains it.
 */
#include "character/FileNames.h"

#include "text/CodePage437.h"
#include "text/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace orvex {

namespace {

// The system's reason in the words the player reads on the fatal-error screen.
std::string systemReason(int error) {
    switch (error) {
    case ENOENT:
        return "no such file";
    case EACCES:
        return "permission denied";
    case EROFS:
        return "read-only file system";
    case EISDIR:
        return "is a directory";
    default: {
        std::string reason = std::strerror(error);
        // Lowers ASCII letters alone, whatever the locale, so the system's text fits after the
        // colon: "Input/output error" becomes "input/output error".
        std::transform(reason.begin(), reason.end(), reason.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return reason;
    }
    }
}

} // namespace

SplitName splitFileName(std::string_view name) {
    if (name.empty()) {
        throw RuntimeError("no file name given");
    }
    // The empty name is already refused, so back() has a byte to read.
    if (name.find('\0') != std::string_view::npos || name.back() == '/') {
        throw RuntimeError("unusable file name " + quotedFileName(name), quotedFileName(name));
    }
    const std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) {
        return {"", std::string(name)};
    }
    // The slash stays with the directory: "a/b/hero" gives "a/b/" and "hero", and "/hero" gives
    // "/" and "hero".
    return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

std::string openableDirectory(const SplitName& name) {
    return name.directory.empty() ? "." : name.directory;
}

std::string hostFileName(std::string_view typedName) {
    std::string host;
    for (const char c : typedName) {
        // Where char is signed, a byte such as 0x89 would be negative and pass for ASCII in the
        // comparison below.
        const auto byte = static_cast<std::uint8_t>(c);
        // Control bytes and ASCII are the same in both; only the upper half differs.
        host += byte < 0x80 ? std::string(1, c) : utf8OfCodePage437(byte);
    }
    return host;
}

std::string typedFileName(std::string_view hostName) {
    return codePage437OfUtf8(hostName);
}

std::string quotedFileName(std::string_view hostName) {
    // Messages are UTF-8, as the host spells the name; the error screen turns them back.
    return "'" + std::string(hostName) + "'";
}

std::string fileErrorMessage(std::string_view what, std::string_view hostName, int error) {
    if (error == ENOSPC) {
        return "disk full while saving " + quotedFileName(hostName); // only a save makes anything grow
    }
    return std::string(what) + " " + quotedFileName(hostName) + ": " + systemReason(error);
}

// Takes the reason from errno, so call it straight after the failed operation, before another call
// can change errno.
void throwFileError(std::string_view what, std::string_view hostName) {
    throw RuntimeError(fileErrorMessage(what, hostName, errno), quotedFileName(hostName));
}

void throwFileProblem(std::string_view what, std::string_view hostName, std::string_view reason) {
    throw RuntimeError(std::string(what) + " " + quotedFileName(hostName) + ": " + std::string(reason),
                       quotedFileName(hostName));
}

} // namespace orvex
