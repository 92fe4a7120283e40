#pragma once

#include "character/ByteSource.h"

#include <memory>
#include <string>

namespace orvex {

// The bytes of an existing regular file, read in blocks as they are asked
// for: `name` is an entry of the open directory `directoryFd` (AT_FDCWD for
// a path), as the host spells it, and `flags` are added to the open's own
// (O_NOFOLLOW). Devices and pipes are refused: reading one could wait or run
// on forever. Every failure is a RuntimeError that names the file.
std::unique_ptr<ByteSource> openFileBytes(int directoryFd, const std::string& name, int flags = 0);

// Whether the entry of the open directory is a regular file that begins with
// a character file's first line as the writer writes it. A file that cannot
// be read is not one.
bool isCharacterFile(int directoryFd, const std::string& entry);

} // namespace orvex
