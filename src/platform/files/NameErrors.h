#pragma once

#include <string>
#include <string_view>

namespace orvex {

// Throws the RuntimeError of a failed operation on a named file, for errno:
// as throwFileError does, but "no such folder" when the name's folder is
// missing, rather than the file. `path` is the name that was tried (the file
// a link names, for one); `shown` is the name as the player gave it.
[[noreturn]] void throwNameError(std::string_view what, const std::string& shown, const std::string& path);

} // namespace orvex
