#pragma once

#include <string>
#include <string_view>

namespace orvex {

// How a save makes its new file. Unnamed: the file has no name until it is
// complete (O_TMPFILE), so a save killed on the way leaves nothing behind;
// where the file system cannot do that the save goes the named way. Named: a
// hidden ".orvex-save-PID-N" beside the target, which a later save removes if
// this one is killed. Tests choose the named way to try it on any file system.
enum class NewFileRoute { UnnamedWherePossible, Named };

// Creates or replaces the named regular file so that it holds exactly
// `bytes`. The bytes go to a new file in the same directory, which is flushed
// to the disk and only then takes the name; a failure on the way (full disk,
// write error) throws RuntimeError and leaves an existing file as it was. An
// existing file that is not a regular file, or that may not be written
// (read-only), is refused. A name that is a link replaces the file the link
// points to, unless a link on the way (the name, a folder of it, one they lead
// to) is another user's in a shared folder (SharedFolderLinks.h): the save is
// refused. Leftovers of saves into the same directory that
// were killed are removed first.
void replaceFileContents(const std::string& name, std::string_view bytes,
                         NewFileRoute route = NewFileRoute::UnnamedWherePossible);

} // namespace orvex
