/*
 * Turns errno after a failed file operation into an exception, blaming the folder when that is
 * what is missing.
 */
#include "platform/files/NameErrors.h"

#include "character/FileNames.h"

#include <cerrno>
#include <sys/stat.h>

namespace orvex {

namespace {

bool folderIsMissing(const std::string& path) {
    struct stat folder {};
    return ::stat(openableDirectory(splitFileName(path)).c_str(), &folder) != 0 && errno == ENOENT;
}

} // namespace

void throwNameError(std::string_view what, const std::string& shown, const std::string& path) {
    const int error = errno;
    if (error == ENOENT && folderIsMissing(path)) {
        throwFileProblem(what, shown, noSuchFolder);
    }
    // The folder's stat may have changed errno, which throwFileError reads.
    errno = error;
    throwFileError(what, shown);
}

} // namespace orvex
