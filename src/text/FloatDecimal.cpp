#include "text/FloatDecimal.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orvex {

namespace {

// A whole number as decimal digits, least significant first.
class DecimalNumber {
  public:
    explicit DecimalNumber(std::uint32_t value) {
        do {
            digits_.push_back(static_cast<std::uint8_t>(value % 10));
            value /= 10;
        } while (value != 0);
    }

    void multiplyBy(std::uint32_t factor) {
        std::uint32_t carry = 0;
        for (std::uint8_t& digit : digits_) {
            const std::uint32_t product = digit * factor + carry;
            digit = static_cast<std::uint8_t>(product % 10);
            carry = product / 10;
        }
        for (; carry != 0; carry /= 10) {
            digits_.push_back(static_cast<std::uint8_t>(carry % 10));
        }
    }

    std::string text() const {
        std::string text;
        for (auto digit = digits_.rbegin(); digit != digits_.rend(); ++digit) {
            text.push_back(static_cast<char>('0' + *digit));
        }
        return text;
    }

  private:
    std::vector<std::uint8_t> digits_;
};

} // namespace

DecimalDigits exactDecimal(float magnitude) {
    // magnitude = mantissa * 2^exponent with a whole mantissa of at most 24 bits.
    int exponent = 0;
    const float fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
    exponent -= 24;

    // Below 1 the value is mantissa * 5^-exponent / 10^-exponent, and dividing by 10 moves the point.
    DecimalNumber number(mantissa);
    for (int i = 0; i < std::abs(exponent); ++i) {
        number.multiplyBy(exponent > 0 ? 2 : 5);
    }
    DecimalDigits result;
    result.digits = number.text();
    result.pointPosition = static_cast<int>(result.digits.size()) + std::min(exponent, 0);
    while (result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

std::optional<float> nearestFloat(const std::string& digits, std::int64_t exponent) {
    // No decimal point in the text, so the locale plays no part; the C library rounds correctly.
    const std::string text = digits + "e" + std::to_string(exponent);
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace orvex
