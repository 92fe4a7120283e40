/*
 * Chooses the directory in which a run keeps its files and makes it the current one. The choice
 * rests on the two given strings alone; entering makes each missing level from the top down, then
 * opens the last one and checks and enters it through that descriptor. An empty result of
 * enterDirectory means success.
 */
#include "platform/files/DataDirectory.h"

#include "platform/files/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace {

constexpr std::string_view programDirectory = "orvexvga";

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// "/data//" becomes "/data", but a lone "/" stays, as it is the root itself.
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
        // For a home of "/" the result is "/.local/share/orvexvga", without a doubled slash in
        // front.
        if (base == "/") {
            base.clear();
        }
        return base + "/.local/share/" + std::string(programDirectory);
    }
    return std::nullopt;
}

std::optional<std::string> enterDirectory(const std::string& directory) {
    // The search starts behind the leading slash: "/a/b" makes "/a" and then "/a/b", where no
    // slash is left and substr takes the whole path. A level that exists already is no failure.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return "cannot make " + part + ": " + std::strerror(errno);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat named {};
    // This gives a link its own message; O_NOFOLLOW below would refuse it too, but with a less
    // telling one.
    if (lstat(directory.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
        return "not using " + directory + ": it is a link";
    }
    const FileDescriptor opened(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!opened.isOpen() || fstat(opened.get(), &status) != 0) {
        return "cannot enter " + directory + ": " + std::strerror(errno);
    }
    // Files there are saved, printed to and deleted by name: nobody else may put things there.
    if (status.st_uid != geteuid()) {
        return "not using " + directory + ": it belongs to another user";
    }
    if ((status.st_mode & S_IWOTH) != 0) {
        return "not using " + directory + ": others may write to it";
    }
    // Entering by descriptor leads to the very directory whose owner and mode were checked, even
    // if its name has come to stand for another since.
    if (fchdir(opened.get()) != 0) {
        return "cannot enter " + directory + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

} // namespace orvex
