#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// A number as the screen and the printer show it: a blank or "-", at most 7
// significant digits, then one blank (" 14 ", "-.25 ", " 1.234568E+07 ").
std::string formatNumber(float value);

// The same text without the leading blank of a non-negative value and
// without the trailing blank, as character files hold numbers ("14", "-.25").
std::string numberText(float value);

// The outcome of reading a typed number answer.
struct NumberAnswer {
    enum class Status { Accepted, Refused, Overflow };
    Status status = Status::Refused;
    float value = 0.0f;
};

// A typed number answer: blanks anywhere are ignored, an optional sign,
// digits with an optional point, an optional E or D exponent with its
// digits; empty is 0; anything else ("-", ".", "e5", "1e", "7x") refuses
// the line; a value beyond single precision is an overflow.
NumberAnswer convertNumberAnswer(std::string_view line);

// The number that a text begins with, as a character file's number items are
// read: leading blanks, tabs and LFs skipped, then the longest prefix that
// forms a number; the rest is ignored; no digits reads as 0. Nothing is
// returned when the value lies beyond single precision.
std::optional<float> readLeadingNumber(std::string_view text);

} // namespace orvex
