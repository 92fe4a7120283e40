#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// The bytes of a file, inflated where it is gzip-compressed (one member or
// several in a row; a file cut short gives what it holds). Nothing when it is
// missing, unreadable, corrupt or holds more than `largest` bytes.
std::optional<std::vector<std::uint8_t>> readPossiblyCompressed(const std::string& path, std::size_t largest);

} // namespace orvex
