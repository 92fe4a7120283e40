#include "platform/files/FileDeletion.h"

#include "platform/files/FileNames.h"
#include "platform/files/Wildcards.h"
#include "text/Errors.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvex {

namespace {

bool hasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

// Removes one entry of a directory that must be a writable regular file; `shown` names it in errors.
void removeRegularFile(int directoryFd, const std::string& entry, const std::string& shown) {
    struct stat status {};
    if (::fstatat(directoryFd, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        throwFileError("cannot find", shown);
    }
    if (!S_ISREG(status.st_mode)) {
        throw RuntimeError("not a regular file: " + shown);
    }
    if ((status.st_mode & 0222) == 0) {
        throw RuntimeError("read-only file: " + shown);
    }
    if (::unlinkat(directoryFd, entry.c_str(), 0) != 0) {
        throwFileError("cannot delete", shown);
    }
}

std::vector<std::string> matchingRegularFiles(DIR* directory, const std::string& pattern) {
    std::vector<std::string> names;
    const int directoryFd = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string entryName = entry->d_name;
        if (entryName.front() == '.' || !matchesWildcards(pattern, typedFileName(entryName))) {
            continue;
        }
        struct stat status {};
        if (::fstatat(directoryFd, entryName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            names.push_back(entryName);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void deleteFiles(const std::string& typedName) {
    const std::string name = hostFileName(typedName);
    const SplitName split = splitFileName(name);
    if (!hasWildcards(split.last)) {
        removeRegularFile(AT_FDCWD, name, name);
        return;
    }
    const Directory directory(::opendir(openableDirectory(split).c_str()));
    if (!directory) {
        throwFileError("cannot open the directory of", name);
    }
    const std::vector<std::string> names = matchingRegularFiles(directory.get(), typedFileName(split.last));
    if (names.empty()) {
        throw RuntimeError("no file matches " + name);
    }
    for (const std::string& entry : names) {
        removeRegularFile(::dirfd(directory.get()), entry, split.directory + entry);
    }
}

} // namespace orvex
