#include "platform/files/SharedFolderLinks.h"

#include "character/FileNames.h"
#include "text/Errors.h"

#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr int linkHops = 40; // as many as the system follows

// The folder part of a path, with its slash: "" for the current folder.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

bool isForeignLinkInSharedFolder(const std::string& link, const struct stat& linkStatus) {
    const std::string folderPath = folderOf(link);
    struct stat folder {};
    if (::stat(folderPath.empty() ? "." : folderPath.c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return shared && linkStatus.st_uid != folder.st_uid && linkStatus.st_uid != ::geteuid();
}

std::string linkTarget(const std::string& link, const struct stat& linkStatus) {
    std::string target(static_cast<std::size_t>(linkStatus.st_size) + 1, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
        return ""; // gone or changed meanwhile: the operation decides
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// Goes along the path one name at a time, as the system does, and into every
// link on the way; `hops` counts the links followed.
void refuseForeignLinksOn(const std::string& path, int& hops) {
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        struct stat status {};
        if (::lstat(prefix.c_str(), &status) != 0) {
            return;
        }
        if (S_ISLNK(status.st_mode)) {
            if (isForeignLinkInSharedFolder(prefix, status)) {
                throw RuntimeError(quotedFileName(prefix) + " is another user's link in a shared folder",
                                   quotedFileName(prefix));
            }
            const std::string target = linkTarget(prefix, status);
            if (target.empty() || ++hops > linkHops) {
                return;
            }
            refuseForeignLinksOn(target.starts_with('/') ? target : folderOf(prefix) + target, hops);
        }
        if (end == std::string::npos) {
            return;
        }
    }
}

} // namespace

void refuseForeignLinks(const std::string& name) {
    int hops = 0;
    refuseForeignLinksOn(name, hops);
}

} // namespace orvex
