/*
 * Deletes files of the host by typed name. A plain name goes to removeRegularFile as a path from
 * the current directory. A pattern opens its one directory, gathers the matching character files
 * and passes them to the same function relative to that directory, so both ways share the checks
 * on kind and permission. A removal that fails is thrown and ends the deletions there.
 */
#include "platform/files/FileDeletion.h"

#include "character/FileNames.h"
#include "character/Wildcards.h"
#include "platform/files/FileReading.h"
#include "platform/files/NameErrors.h"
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
    // The link itself is looked at and not its target, so a link fails the test for a regular
    // file.
    if (::fstatat(directoryFd, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // An entry of an opened directory is no path from the current one, so the name with its
        // directory part is passed instead.
        throwNameError("cannot delete", shown, directoryFd == AT_FDCWD ? entry : shown);
    }
    if (!S_ISREG(status.st_mode)) {
        throwFileProblem("cannot delete", shown,
                         S_ISDIR(status.st_mode) ? "is a directory" : "not a regular file");
    }
    // Removing a file asks for write permission on its directory, not on the file, so a read-only
    // file would go without this test. The mask holds the write bits of owner, group and others:
    // 0444 leaves 0 and is refused, 0644 leaves 0200 and passes.
    if ((status.st_mode & 0222) == 0) {
        throwFileProblem("cannot delete", shown, "read-only file");
    }
    if (::unlinkat(directoryFd, entry.c_str(), 0) != 0) {
        throwFileError("cannot delete", shown);
    }
}

// The entries that a pattern deletes: regular files that hold a character
// file, never notes, pictures or programs that a "*" would reach as well.
std::vector<std::string> matchingCharacterFiles(DIR* directory, const std::string& pattern) {
    std::vector<std::string> names;
    const int directoryFd = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        // Copied, because the next readdir may overwrite the entry.
        const std::string entryName = entry->d_name;
        if (entryName.front() == '.' || !matchesWildcards(pattern, typedFileName(entryName))) {
            continue;
        }
        struct stat status {};
        // The kind is tested first, so that only regular files are looked into. An entry whose
        // status cannot be had is passed over without an error.
        if (::fstatat(directoryFd, entryName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && isCharacterFile(directoryFd, entryName)) {
            names.push_back(entryName);
        }
    }
    // readdir gives no set order; sorted, the names alone decide which files are already gone when
    // a removal fails.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void deleteFiles(const std::string& typedName) {
    const std::string name = hostFileName(typedName);
    const SplitName split = splitFileName(name);
    // Only the last part can be a pattern; a "*" in the directory part is not expanded.
    if (!hasWildcards(split.last)) {
        removeRegularFile(AT_FDCWD, name, name);
        return;
    }
    const Directory directory(::opendir(openableDirectory(split).c_str()));
    if (!directory) {
        throwNameError("cannot delete", name, name);
    }
    const std::vector<std::string> names = matchingCharacterFiles(directory.get(), typedFileName(split.last));
    if (names.empty()) {
        throw RuntimeError("no character file matches " + quotedFileName(name), quotedFileName(name));
    }
    for (const std::string& entry : names) {
        removeRegularFile(::dirfd(directory.get()), entry, split.directory + entry);
    }
}

} // namespace orvex
