#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

// A positive value as decimal digits: value = 0.digits * 10^pointPosition.
struct DecimalDigits {
    std::string digits; // no leading or trailing zero
    int pointPosition = 0;
};

// Every digit of a positive finite float's exact decimal expansion (at most 112).
DecimalDigits exactDecimal(float magnitude);

// The float nearest to digits * 10^exponent (ties to even), as the C library
// reads "digits e exponent"; zero when it lies below half the smallest float,
// nothing when it rounds beyond the largest.
std::optional<float> nearestFloat(const std::string& digits, std::int64_t exponent);

// The bits of a double, as the machine stores them.
std::uint64_t bitsOf(double value);

} // namespace orvex
