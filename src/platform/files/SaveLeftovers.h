#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace orvex {

// The hidden name under which a save may hold its new file for a moment
// before the file takes the character file's name: ".orvex-save-PID-N".
std::string temporarySaveName(pid_t writer, int attempt);

// Takes a temporary save file's lock for the rest of its writer's life: while
// it is held, no save removes the file as a leftover.
void markSaveInProgress(int fd);

// Removes from the directory every temporary save file whose writer is gone:
// its process no longer runs and no one holds its lock. What cannot be looked
// at or removed stays; this never fails.
void removeSaveLeftovers(const std::string& directory);

} // namespace orvex
