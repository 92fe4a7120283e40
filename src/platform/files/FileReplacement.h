#pragma once

#include <string>
#include <string_view>

namespace orvex {

// Creates or replaces the named regular file so that it holds exactly
// `bytes`. The bytes go to a new hidden file in the same directory, which is
// flushed to the disk and only then renamed over the name; a failure on the
// way (full disk, write error) throws RuntimeError, removes the new file and
// leaves an existing file as it was. An existing file that is not a regular
// file, or that may not be written (read-only), is refused. A name that is a
// link replaces the file the link points to.
void replaceFileContents(const std::string& name, std::string_view bytes);

} // namespace orvex
