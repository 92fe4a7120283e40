#pragma once

#include "platform/files/Wildcards.h"

#include <string>
#include <string_view>

namespace orvex {

// Deletes by a typed name. Without "*" or "?" in its last part, exactly the
// named file goes. With them, every regular file of that one directory whose
// name matches goes, one after another; directories, links and hidden files
// (names starting with ".") never match. Throws RuntimeError when nothing
// matches, the name is unusable, or a file cannot be removed (read-only, or
// not a regular file); files removed before the failure stay removed.
void deleteFiles(const std::string& name);

} // namespace orvex
