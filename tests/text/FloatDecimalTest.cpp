/*
 * Holds exactDecimal and nearestFloat to the standard library's conversions. sampleFloats feeds
 * two sweeps: one compares written digits with libraryDigits, the other reads digits back and
 * compares with libraryFloat. Both are compiled only where the library converts floating point
 * with to_chars; the tests after them use fixed values. Digits travel as a string without a point,
 * with the scale kept beside it.
 */
#include "text/FloatDecimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace orvex {
namespace {

float floatOfBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The floats the number tests use, the edges of the range, and a sweep over
// every exponent with mantissas of all shapes.
std::vector<float> sampleFloats() {
    std::vector<float> values = {0.5f,
                                 0.05f,
                                 0.1f,
                                 62.5f,
                                 1.5f,
                                 1234.5f,
                                 123.456f,
                                 1234567.f,
                                 1000000.f,
                                 9999999.f,
                                 10000000.f,
                                 12345678.f,
                                 123456789.f,
                                 1e8f,
                                 1e11f,
                                 1e-7f,
                                 0.1234567f,
                                 1e-8f,
                                 1.5e-7f,
                                 0.00012345f,
                                 0.01234567f,
                                 0.01f,
                                 1e-6f,
                                 1e-5f,
                                 123456.25f,
                                 1234567.5f,
                                 999999.9375f,
                                 14.f,
                                 12.f,
                                 3.f,
                                 2.5f,
                                 0.25f,
                                 6.f,
                                 20.f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min()};
    // Rising bit patterns are rising floats, from the smallest subnormal at 1 to just below
    // infinity at 0x7F800000. An exponent spans 2^23 patterns, so this step takes about 52 floats
    // from each, and being odd it varies the low mantissa bits too.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 160'001) {
        values.push_back(floatOfBits(bits));
    }
    return values;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

// The digits as the standard library writes the exact expansion.
DecimalDigits libraryDigits(float value) {
    char buffer[200];
    // A float's exact expansion has at most 112 significant digits, so 120 places after the point
    // lose nothing.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                   std::chars_format::scientific, 120)
                         .ptr;
    const std::string text(buffer, end);
    const std::size_t e = text.find('e');
    DecimalDigits digits;
    digits.digits = text.substr(0, 1) + text.substr(2, e - 2);
    // Zero must not get here: stripping would empty the string, and back() needs a character.
    // sampleFloats holds no zero.
    while (digits.digits.back() == '0') {
        digits.digits.pop_back();
    }
    // The point is counted from before the first digit: 62.5 is printed as 6.25 with e+01, giving
    // the digits 625 and position 2.
    digits.pointPosition = std::stoi(text.substr(e + 1)) + 1;
    return digits;
}

std::optional<float> libraryFloat(const std::string& digits, std::int64_t exponent) {
    const std::string text = digits + "e" + std::to_string(exponent);
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small alike and leaves value at 0. strtof tells
        // them apart: 1e39 becomes infinity, 1e-50 does not.
        return value == 0.0f && std::isinf(std::strtof(text.c_str(), nullptr)) ? std::nullopt
                                                                               : std::optional<float>(0.0f);
    }
    return value;
}

TEST(FloatDecimal, ExactDigitsAreTheStandardLibrarysForEverySampledFloat) {
    for (const float value : sampleFloats()) {
        const DecimalDigits expected = libraryDigits(value);
        const DecimalDigits actual = exactDecimal(value);
        ASSERT_EQ(actual.digits, expected.digits) << std::hexfloat << value;
        ASSERT_EQ(actual.pointPosition, expected.pointPosition) << std::hexfloat << value;
    }
}

// Each float, the exact halfway point to the next one (where the rounding to
// even decides) and a hair above it, read as the standard library reads them.
TEST(FloatDecimal, ReadingIsTheStandardLibrarysAtFloatsAndHalfwayPoints) {
    for (const float value : sampleFloats()) {
        const float next = std::nextafter(value, std::numeric_limits<float>::infinity());
        // Only the largest float gets here; it has no finite neighbour above it.
        if (std::isinf(next)) {
            continue;
        }
        // Exact in a double: the midpoint needs one mantissa bit more than a float's 24, and a
        // double has 53.
        const double halfway = (static_cast<double>(value) + static_cast<double>(next)) / 2;
        char buffer[200];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, halfway, std::chars_format::scientific, 150).ptr;
        const std::string text(buffer, end);
        const std::size_t e = text.find('e');
        const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
        // Without the point, the digits are a whole number of 151 places, so a text ending in e+00
        // gets the exponent -150.
        const std::int64_t exponent =
            std::stoll(text.substr(e + 1)) - static_cast<std::int64_t>(digits.size() - 1);
        ASSERT_EQ(nearestFloat(digits, exponent), libraryFloat(digits, exponent)) << text;
        // A hair above the halfway point: a reading that rounds twice (to double, then
        // to float) lands on the point itself and then goes to even.
        ASSERT_EQ(nearestFloat(digits + "1", exponent - 1), libraryFloat(digits + "1", exponent - 1)) << text;

        const DecimalDigits exact = exactDecimal(value);
        // 62.5 has the digits 625 and position 2, so it is read back as 625 with exponent 2 - 3 =
        // -1.
        const auto exponentOfValue =
            static_cast<std::int64_t>(exact.pointPosition - static_cast<int>(exact.digits.size()));
        ASSERT_EQ(nearestFloat(exact.digits, exponentOfValue), value) << std::hexfloat << value;
    }
}

#endif

struct ReadCase {
    const char* digits;
    std::int64_t exponent;
    std::optional<float> value;
};

// Subnormals are multiples of about 1.4013e-45. 1e-45 is 0.71 of that and rounds up to one, 7e-46
// is just under half and goes to zero, and 1e-40 is 71362.4 of them, which rounds to 0x116C2.
TEST(FloatDecimal, ReadsTheEdgesOfTheRange) {
    const std::vector<ReadCase> cases = {
        {"34028235", 31, std::numeric_limits<float>::max()},
        {"34028236", 31, std::nullopt},
        // Exactly halfway between the largest float and 2^128: to even, so beyond the range.
        {"340282356779733661637539395458142568448", 0, std::nullopt},
        {"1", -45, std::numeric_limits<float>::denorm_min()},
        {"7", -46, 0.0f},
        {"1", -40, floatOfBits(0x000116C2)},
        {"15", -1, 1.5f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nearestFloat(c.digits, c.exponent), c.value) << c.digits << "e" << c.exponent;
    }
}

TEST(FloatDecimal, BitsOfADoubleAreItsStoredBits) {
    EXPECT_EQ(bitsOf(1.0), 0x3FF0000000000000u);
    EXPECT_EQ(bitsOf(-2.5), 0xC004000000000000u);
    EXPECT_EQ(bitsOf(43200.5), 0x40E5181000000000u);
}

} // namespace
} // namespace orvex
