/*
 * Converts file names between the host's UTF-8 and code page 437, splits paths and turns errno
 * into a RuntimeError. A split keeps the slash with the directory, so the two parts joined give
 * the name back, and an empty directory stands for the current one.
 */
#include "platform/files/FileNames.h"

#include "text/CodePage437.h"
#include "text/Errors.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace orvex {

SplitName splitFileName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos || name.back() == '/') {
        throw RuntimeError("unusable file name");
    }
    const std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) {
        return {"", std::string(name)};
    }
    // "a/b" gives "a/" and "b"; "/b" gives "/" and "b", so the root stays a directory that can be
    // opened.
    return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

std::string openableDirectory(const SplitName& name) {
    return name.directory.empty() ? "." : name.directory;
}

std::string hostFileName(std::string_view typedName) {
    std::string host;
    for (const char c : typedName) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Control bytes and ASCII are the same in both; only the upper half differs.
        host += byte < 0x80 ? std::string(1, c) : utf8OfCodePage437(byte);
    }
    return host;
}

std::string typedFileName(std::string_view hostName) { return codePage437OfUtf8(hostName); }

void throwFileError(std::string_view what, std::string_view name) {
    // Taken first, because building the message could change errno.
    const int error = errno;
    throw RuntimeError(std::string(what) + " " + std::string(name) + ": " + std::strerror(error));
}

} // namespace orvex
