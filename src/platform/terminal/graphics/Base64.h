#pragma once

#include <string>
#include <string_view>

namespace orvex {

// Standard base64 with padding, as the image protocols carry their files.
std::string base64(std::string_view bytes);

} // namespace orvex
