/*
 * Words printer failures from the printer's name and an errno value or a waiting time, falling
 * back on the system's own text where no special wording exists.
 */
#include "printer/PrinterFailures.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvex {

namespace {

std::string quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

} // namespace

std::string systemReason(int error) {
    std::string reason = std::strerror(error);
    if (!reason.empty()) {
        // The cast to unsigned char is required because tolower is undefined for negative values
        // other than EOF.
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return reason;
}

std::string printerOpenFailure(std::string_view printer, int error) {
    return "cannot open printer " + quoted(printer) + ": " + systemReason(error);
}

std::string printerWriteFailure(std::string_view printer, int error) {
    switch (error) {
    case ENOSPC:
        return "disk full while printing to " + quoted(printer);
    case EFBIG:
        return "file too large while printing to " + quoted(printer);
    case EPIPE:
        return "printer " + quoted(printer) + " stopped reading";
    default:
        return "cannot print to " + quoted(printer) + ": " + systemReason(error);
    }
}

std::string printerDidNotAnswer(std::string_view printer, double seconds) {
    char number[32];
    // The %g format drops trailing zeros, so 30.0 reads as 30 while 2.5 stays 2.5.
    std::snprintf(number, sizeof number, "%g", seconds);
    return "printer " + quoted(printer) + " did not answer in " + number + " s";
}

} // namespace orvex
