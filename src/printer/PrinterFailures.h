#pragma once

#include <string>
#include <string_view>

namespace orvex {

// Why a printer failed, in the words the fatal-error screen shows: lower
// case, the printer's name in single quotes. `printer` is the name as the
// player gave it (a file, "lp" or "lp:QUEUE").

// The system's reason for an errno value, in lower-case words.
std::string systemReason(int error);

std::string printerOpenFailure(std::string_view printer, int error);
std::string printerWriteFailure(std::string_view printer, int error);
std::string printerDidNotAnswer(std::string_view printer, double seconds);

} // namespace orvex
