#pragma once

#include <string>

namespace orvex {

// Throws RuntimeError ("'NAME' is another user's link in a shared folder")
// when reaching `name` would follow a link, the name itself, a folder on its
// way or a link one of them leads to, that the protected-link rule forbids: in
// a folder that anyone may write and only owners may delete from (sticky, as
// /tmp) a link is followed only when it is the player's or the folder owner's,
// so that nobody can plant one there that points a save elsewhere. Kept here
// whatever the machine's own setting is. A name that cannot be looked at
// passes; the operation on it says why.
void refuseForeignLinks(const std::string& name);

} // namespace orvex
