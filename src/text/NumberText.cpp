#include "text/NumberText.h"

#include "text/FloatDecimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace orvex {
namespace {

constexpr std::size_t shownDigits = 7;

// The significant digits of a value and its power of ten: value = 0.digits * 10^pointPosition.
struct RoundedDigits {
    std::string digits; // 1 to 7 digits, no trailing zero
    int pointPosition = 0;
};

// Rounds the exact decimal expansion of a float to 7 significant digits, the 8th digit rounding
// half up. printf's "%.7g" would round the exact halves (123456.25) to even instead.
RoundedDigits roundToShownDigits(float magnitude) {
    const DecimalDigits exactDigits = exactDecimal(magnitude);
    std::string exact = exactDigits.digits;
    exact.resize(std::max(exact.size(), shownDigits + 1), '0');

    RoundedDigits rounded;
    rounded.digits = exact.substr(0, shownDigits);
    rounded.pointPosition = exactDigits.pointPosition;
    if (exact[shownDigits] >= '5') {
        std::size_t i = shownDigits;
        while (i > 0 && rounded.digits[i - 1] == '9') {
            rounded.digits[--i] = '0';
        }
        if (i == 0) {
            rounded.digits.insert(rounded.digits.begin(), '1');
            rounded.digits.pop_back();
            ++rounded.pointPosition;
        } else {
            ++rounded.digits[i - 1];
        }
    }
    while (rounded.digits.size() > 1 && rounded.digits.back() == '0') {
        rounded.digits.pop_back();
    }
    return rounded;
}

std::string twoDigitExponent(int exponent) {
    std::string text = exponent < 0 ? "-" : "+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        text.push_back('0');
    }
    text += std::to_string(magnitude);
    return text;
}

// The digits without sign: fixed form where it stays within 7 places, exponent form otherwise.
std::string unsignedText(const RoundedDigits& rounded) {
    const std::string& digits = rounded.digits;
    const int count = static_cast<int>(digits.size());
    const int exponent = rounded.pointPosition - count; // value = digits * 10^exponent
    const int pointPosition = rounded.pointPosition;

    if (exponent >= -7 && exponent <= 7 && pointPosition <= 7) {
        if (pointPosition > 0) {
            if (exponent >= 0) {
                return digits + std::string(static_cast<std::size_t>(exponent), '0');
            }
            const auto whole = static_cast<std::size_t>(pointPosition);
            return digits.substr(0, whole) + "." + digits.substr(whole);
        }
        return "." + std::string(static_cast<std::size_t>(-pointPosition), '0') + digits;
    }
    std::string text(1, digits[0]);
    if (count > 1) {
        text += "." + digits.substr(1);
    }
    return text + "E" + twoDigitExponent(pointPosition - 1);
}

// Infinity and NaN never come from typed answers or files; they are shown as the nearest value
// that can be read back, so a file written from such a value stays readable.
float finiteValue(float value) {
    if (std::isnan(value)) {
        return 0.0f;
    }
    if (std::isinf(value)) {
        return std::copysign(std::numeric_limits<float>::max(), value);
    }
    return value;
}

// --- Reading numbers -------------------------------------------------------------------------

// Halfway points between neighbouring floats have at most 113 significant digits. Keeping more
// than that, plus one sticky digit standing for any non-zero digits dropped, leaves the rounding
// to the nearest float unchanged while the work stays bounded however long the input is.
constexpr std::size_t keptDigits = 120;
constexpr std::int64_t exponentLimit = 1'000'000'000;

enum class ScanStatus { Value, Overflow };

struct ScannedNumber {
    ScanStatus status = ScanStatus::Value;
    float value = 0.0f;
    std::size_t end = 0; // index of the first character that is not part of the number
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

float decimalToFloat(const std::string& digits, std::int64_t exponent, bool negative, ScanStatus& status) {
    // The value is digits * 10^exponent; its leading digit stands at 10^(magnitude - 1).
    const std::int64_t magnitude = static_cast<std::int64_t>(digits.size()) + exponent;
    if (magnitude > 40) {
        status = ScanStatus::Overflow;
        return 0.0f;
    }
    if (magnitude < -50) {
        return 0.0f; // below half the smallest float: underflows to zero
    }
    const std::optional<float> value = nearestFloat(digits, exponent);
    if (!value) {
        status = ScanStatus::Overflow;
        return 0.0f;
    }
    return negative ? -*value : *value;
}

// Reads: optional sign, digits with an optional point, optional exponent (E or D in either case,
// optional sign, digits), starting at `pos`. Without a digit before the exponent ("", ".", "-",
// "e5") there is no number: it reads as 0 and ends where it began. An exponent letter without
// digits ("1e", "1e+") is not part of the number, which then ends before the letter.
ScannedNumber scanNumber(std::string_view text, std::size_t pos) {
    const std::size_t start = pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    std::string digits; // significant digits, no leading zeros
    std::int64_t exponent = 0;
    bool droppedNonZero = false;
    bool sawDigit = false;
    auto takeDigit = [&](char c, bool afterPoint) {
        sawDigit = true;
        if (digits.empty() && c == '0') {
            exponent -= afterPoint ? 1 : 0;
        } else if (digits.size() < keptDigits) {
            digits.push_back(c);
            exponent -= afterPoint ? 1 : 0;
        } else {
            droppedNonZero = droppedNonZero || c != '0';
            exponent += afterPoint ? 0 : 1;
        }
    };
    while (pos < text.size() && isDigit(text[pos])) {
        takeDigit(text[pos++], false);
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            takeDigit(text[pos++], true);
        }
    }
    if (!sawDigit) {
        return ScannedNumber{ScanStatus::Value, 0.0f, start};
    }
    if (droppedNonZero) {
        digits.push_back('1');
        --exponent;
    }

    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
        const std::size_t letterAt = pos;
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        const std::size_t exponentDigitsAt = pos;
        std::int64_t written = 0;
        while (pos < text.size() && isDigit(text[pos])) {
            written = std::min(written * 10 + (text[pos++] - '0'), exponentLimit);
        }
        if (pos == exponentDigitsAt) {
            pos = letterAt;
        } else {
            exponent += negativeExponent ? -written : written;
        }
    }

    ScannedNumber scanned;
    scanned.end = pos;
    if (!digits.empty()) {
        scanned.value = decimalToFloat(digits, exponent, negative, scanned.status);
    }
    return scanned;
}

} // namespace

std::string numberText(float value) {
    value = finiteValue(value);
    if (value == 0.0f) {
        return "0"; // negative zero too
    }
    const std::string digits = unsignedText(roundToShownDigits(std::fabs(value)));
    return value < 0.0f ? "-" + digits : digits;
}

std::string formatNumber(float value) {
    const std::string text = numberText(value);
    return text[0] == '-' ? text + " " : " " + text + " ";
}

NumberAnswer convertNumberAnswer(std::string_view line) {
    std::string packed;
    packed.reserve(line.size());
    for (const char c : line) {
        if (c != ' ' && c != '\t') {
            packed.push_back(c);
        }
    }
    const ScannedNumber scanned = scanNumber(packed, 0);
    if (scanned.end != packed.size()) {
        return {NumberAnswer::Status::Refused, 0.0f};
    }
    if (scanned.status == ScanStatus::Overflow) {
        return {NumberAnswer::Status::Overflow, 0.0f};
    }
    return {NumberAnswer::Status::Accepted, scanned.value};
}

std::optional<float> readLeadingNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n')) {
        ++pos;
    }
    const ScannedNumber scanned = scanNumber(text, pos);
    if (scanned.status == ScanStatus::Overflow) {
        return std::nullopt;
    }
    return scanned.value;
}

} // namespace orvex
