#include "platform/files/PosixFiles.h"

#include "character/FileNames.h"
#include "platform/files/FileDeletion.h"
#include "platform/files/FileReading.h"
#include "platform/files/FileReplacement.h"

#include <fcntl.h>

namespace orvex {

void PosixFiles::replace(const std::string& name, std::string_view bytes) {
    replaceFileContents(hostFileName(name), bytes);
}

std::unique_ptr<ByteSource> PosixFiles::open(const std::string& name) {
    const std::string host = hostFileName(name);
    splitFileName(host);
    return openFileBytes(AT_FDCWD, host);
}

void PosixFiles::remove(const std::string& name) {
    deleteFiles(name);
}

std::string PosixFiles::quotedName(const std::string& name) const {
    return quotedFileName(hostFileName(name));
}

} // namespace orvex
