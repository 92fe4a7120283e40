#pragma once

#include "character/Wildcards.h"

#include <string>
#include <string_view>

namespace orvex {

// Deletes by a typed name. Without "*" or "?" in its last part, exactly the
// named file goes, whatever it holds. With them, every regular file of that
// one directory whose name matches and that holds a character file goes, one
// after another; directories, links, hidden files (names starting with ".")
// and files that are no character files never match. Throws RuntimeError
// when nothing matches, the name is unusable, or a file cannot be removed
// (read-only, or not a regular file); files removed before the failure stay
// removed.
void deleteFiles(const std::string& name);

} // namespace orvex
