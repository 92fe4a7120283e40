#pragma once

#include <string>
#include <string_view>

namespace orvex::testing {

// A parameterised test's name from a description: its words run together,
// each capitalised ("a long name" gives "ALongName"), with nothing but letters
// and digits, so that the name reads the same in every build.
std::string testNameOf(std::string_view description);

} // namespace orvex::testing
