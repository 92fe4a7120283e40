#include "platform/files/PosixFiles.h"

#include "character/FileNames.h"
#include "platform/files/FileDeletion.h"
#include "platform/files/FileReading.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/SaveLeftovers.h"

#include <fcntl.h>

namespace orvex {

void PosixFiles::replace(const std::string& name, std::string_view bytes) {
    replaceFileContents(hostFileName(name), bytes);
}

// A save killed on its way may leave its hidden copy where no later save
// comes; a folder that is read from is rid of them too.
std::unique_ptr<ByteSource> PosixFiles::open(const std::string& name) {
    const std::string host = hostFileName(name);
    removeSaveLeftovers(openableDirectory(splitFileName(host)));
    return openFileBytes(AT_FDCWD, host);
}

void PosixFiles::remove(const std::string& name) {
    removeSaveLeftovers(openableDirectory(splitFileName(hostFileName(name))));
    deleteFiles(name);
}

std::string PosixFiles::quotedName(const std::string& name) const {
    return quotedFileName(hostFileName(name));
}

} // namespace orvex
