/*
 * Chooses the program's data directory from the two environment values passed in, and makes it the
 * working directory. The first step only builds a path; the second creates what is missing and
 * returns an error text, or nothing on success.
 */
#include "platform/files/DataDirectory.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace {

constexpr std::string_view programDirectory = "orvexvga";

// Null, empty and relative values all fail here, so a relative xdgDataHome falls through to home.
bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

std::optional<std::string> dataDirectoryFor(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) {
        return withoutTrailingSlashes(xdgDataHome) + "/" + std::string(programDirectory);
    }
    if (isAbsolute(home)) {
        std::string base = withoutTrailingSlashes(home);
        // A home of "/" would otherwise give "//.local/share".
        if (base == "/") {
            base.clear();
        }
        return base + "/.local/share/" + std::string(programDirectory);
    }
    return std::nullopt;
}

std::optional<std::string> enterDirectory(const std::string& directory) {
    // Starts past the root slash: "/a/b" makes "/a", then "/a/b" when no slash is left.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        // An existing non-directory also passes as EEXIST; the next mkdir or chdir reports it.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return "cannot make " + part + ": " + std::strerror(errno);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    if (chdir(directory.c_str()) != 0) {
        return "cannot enter " + directory + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

} // namespace orvex
