/*
 * Pins down how floats become text and how text becomes floats, mostly by tables of exact results.
 * numberText gives the bare digits and formatNumber the same with blanks around them.
 * convertNumberAnswer judges a whole typed line, while readLeadingNumber takes the number a text
 * begins with and ignores the rest. A sweep over the float range ties the four together: what is
 * written must be readable by both readers, with the same value.
 */
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

// The literal is rounded to a float before the call, so `text` belongs to the stored value:
// 123456789.0f is already 123456792.
struct TextCase {
    float value;
    const char* text;
};

// The value is rounded to seven significant digits first, and the form is chosen from the result.
// The fixed form holds up to seven digits before the point and, below 1, up to seven places after
// it: .1234567 fits, but .01234567 would need eight places and becomes 1.234567E-02. Trailing
// zeros are dropped before the places are counted, so .01 stays fixed.
TEST(NumberText, WritesSevenSignificantDigitsInFixedOrExponentForm) {
    const std::vector<TextCase> cases = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {12.0f, "12"},
        {14.0f, "14"},
        {-3.0f, "-3"},
        {2.5f, "2.5"},
        {0.5f, ".5"},
        {-0.25f, "-.25"},
        {0.05f, ".05"},
        {0.1f, ".1"},
        {62.5f, "62.5"},
        {1.5f, "1.5"},
        {-1234.5f, "-1234.5"},
        {123.456f, "123.456"},
        {1234567.0f, "1234567"},
        {1000000.0f, "1000000"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {9999999.5f, "1E+07"}, // not a float: it is stored as 10000000
        {12345678.0f, "1.234568E+07"},
        {123456789.0f, "1.234568E+08"},
        {100000000.0f, "1E+08"},
        {-100000000.0f, "-1E+08"},
        {1e11f, "1E+11"}, // 99999997952: the carry runs through all seven digits
        {1e10f, "1E+10"}, // two digits of exponent, never three
        {-1e10f, "-1E+10"},
        {1e-10f, "1E-10"},
        {9.999999e9f, "9.999999E+09"},
        {0.0000001f, ".0000001"},
        {0.1234567f, ".1234567"},
        {0.00000001f, "1E-08"}, // 9.99999994E-09 rounds up
        {1.5e-7f, "1.5E-07"},
        {0.00012345f, "1.2345E-04"},
        {0.01234567f, "1.234567E-02"},
        {-0.01234567f, "-1.234567E-02"},
        {0.01f, ".01"},     // 0.0099999998: carry through all seven digits
        {1e-6f, ".000001"}, // 9.99999997E-07: the carry brings it into the fixed form
        {1e-5f, ".00001"},
        {123456.25f, "123456.3"}, // an exact half rounds up
        {-123456.25f, "-123456.3"},
        {1234567.5f, "1234568"},
        {999999.9375f, "999999.9"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {-std::numeric_limits<float>::max(), "-3.402823E+38"},
        {std::numeric_limits<float>::min(), "1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << "value " << c.value;
    }
}

// A blank stands where the minus would be, and negative zero counts as zero, so it gets the blank
// too.
TEST(NumberText, FormatNumberAddsSignPlaceAndTrailingBlank) {
    const std::vector<TextCase> cases = {
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {14.0f, " 14 "},
        {-3.0f, "-3 "},
        {2.5f, " 2.5 "},
        {0.5f, " .5 "},
        {0.1f, " .1 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {100000000.0f, " 1E+08 "},
        {-1234.5f, "-1234.5 "},
        {-0.25f, "-.25 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
    }
}

// Infinity is written as the largest float and NaN as 0. The seven digits 3.402823E+38 lie just
// below that largest float, so the text can be read back without overflow.
TEST(NumberText, NonFiniteValuesStayReadable) {
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(numberText(infinity), "3.402823E+38");
    EXPECT_EQ(numberText(-infinity), "-3.402823E+38");
    EXPECT_EQ(numberText(std::numeric_limits<float>::quiet_NaN()), "0");
}

// A number written and read back gives the same text again, over a sweep of the whole float range.
TEST(NumberText, WrittenTextReadsBackToTheSameText) {
    // 0x7F800000 is the bit pattern of infinity, so the sweep covers zero, the denormals and the
    // normal floats but neither infinity nor NaN. The step gives about 210 samples for each power
    // of two.
    for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 40009u) {
        for (const float value : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            const std::string text = numberText(value);
            const auto read = readLeadingNumber(text);
            // An ASSERT, because the lines below dereference `read`; it also ends the sweep at the
            // first failure instead of reporting thousands.
            ASSERT_TRUE(read.has_value()) << text;
            // Compares texts, not values, because seven digits do not always identify a float:
            // 12345678 is written as 1.234568E+07, which reads back as 12345680 and gives the same
            // text again.
            ASSERT_EQ(numberText(*read), text) << "bits " << bits;
            // The blanks that formatNumber adds must not matter to a typed answer, which has to
            // give exactly the float the other reader found.
            const NumberAnswer typed = convertNumberAnswer(formatNumber(value));
            ASSERT_EQ(typed.status, NumberAnswer::Status::Accepted) << text;
            ASSERT_EQ(typed.value, *read) << text;
        }
    }
}

struct AnswerCase {
    std::string line;
    NumberAnswer::Status status;
    float value;
};

constexpr auto accepted = NumberAnswer::Status::Accepted;
constexpr auto refused = NumberAnswer::Status::Refused;
constexpr auto overflow = NumberAnswer::Status::Overflow;

// The whole line must form one number, but blanks and tabs may stand anywhere in it: "- 1 2 . 5 e
// 1" is -12.5 times 10, so -125. A line with nothing else is 0. D works as E. Results too large
// get a status of their own, while those too small become 0 and are accepted.
TEST(NumberAnswerConversion, FollowsTheTypedNumberRules) {
    const std::vector<AnswerCase> cases = {
        {"", accepted, 0.0f},
        {"   ", accepted, 0.0f},
        {"\t \t", accepted, 0.0f},
        {"7", accepted, 7.0f},
        {"  7  ", accepted, 7.0f},
        {"+7", accepted, 7.0f},
        {"7.", accepted, 7.0f},
        {"1e3", accepted, 1000.0f},
        {"1E3", accepted, 1000.0f},
        {"1D3", accepted, 1000.0f},
        {"1d-3", accepted, 0.001f},
        {"-2.5E+2", accepted, -250.0f},
        {"1 2", accepted, 12.0f},
        {"- 1 2 . 5 e 1", accepted, -125.0f},
        {"1\t2", accepted, 12.0f},
        {".5", accepted, 0.5f},
        {"-.25", accepted, -0.25f},
        {"0.1", accepted, 0.1f},
        {"007", accepted, 7.0f},
        {"123456789", accepted, 123456792.0f},
        {"16777217", accepted, 16777216.0f}, // a tie goes to the even float
        {"-0", accepted, 0.0f},
        {"0.", accepted, 0.0f},
        {"5.e1", accepted, 50.0f},
        // A number needs a digit before its exponent, and an exponent needs its digits.
        {".", refused, 0.0f},
        {"-", refused, 0.0f},
        {"+", refused, 0.0f},
        {"-.", refused, 0.0f},
        {" . ", refused, 0.0f},
        {"e", refused, 0.0f},
        {"D", refused, 0.0f},
        {"e5", refused, 0.0f},
        {".e5", refused, 0.0f},
        {"1e", refused, 0.0f},
        {"1e+", refused, 0.0f},
        {"1D-", refused, 0.0f},
        {"abc", refused, 0.0f},
        {"7x", refused, 0.0f},
        {"1,2", refused, 0.0f},
        {"1.2.3", refused, 0.0f},
        {"--1", refused, 0.0f},
        {"1e5e", refused, 0.0f},
        {"1e1.5", refused, 0.0f},
        {"0x10", refused, 0.0f},
        {"inf", refused, 0.0f},
        {"nan", refused, 0.0f},
        {"1f", refused, 0.0f},
        {"\"7\"", refused, 0.0f},
        {"7\n", refused, 0.0f},
        {"3.4028235e38", accepted, std::numeric_limits<float>::max()},
        {"3.4028235677e38", accepted, std::numeric_limits<float>::max()}, // just below the halfway point
        {"3.4028236e38", overflow, 0.0f},
        {"1e39", overflow, 0.0f},
        {"-1e39", overflow, 0.0f},
        {"1e99999999999999999999999", overflow, 0.0f},
        {"1E+10", accepted, 1e10f},
        {"1E-10", accepted, 1e-10f},
        {"1E+100", overflow, 0.0f},
        {"1E-100", accepted, 0.0f},
        {"1e-45", accepted, std::numeric_limits<float>::denorm_min()},
        {"1e-50", accepted, 0.0f},
        {"-1e-50", accepted, 0.0f},
        {"1e-99999999999999999999999", accepted, 0.0f},
        {"0e99999", accepted, 0.0f},
    };
    for (const auto& c : cases) {
        const NumberAnswer answer = convertNumberAnswer(c.line);
        EXPECT_EQ(answer.status, c.status) << "line \"" << c.line << "\"";
        // The value is compared only for accepted lines; the 0.0f in the other rows is a filler,
        // not a promise.
        if (c.status == accepted) {
            EXPECT_EQ(answer.value, c.value) << "line \"" << c.line << "\"";
        }
    }
}

// 0.0f == -0.0f holds, so the table above cannot tell them apart; only the sign bit can. "-1e-60"
// reaches zero by underflow rather than by its digits.
TEST(NumberAnswerConversion, NegativeZeroIsStoredAsZero) {
    EXPECT_FALSE(std::signbit(convertNumberAnswer("-0").value));
    EXPECT_FALSE(std::signbit(convertNumberAnswer("-1e-60").value));
}

// Each line here is 255 characters long. Length alone must decide nothing: 255 nines overflow,
// while 255 zeros are simply 0.
TEST(NumberAnswerConversion, FullLengthLinesConvert) {
    EXPECT_EQ(convertNumberAnswer(std::string(255, '9')).status, overflow);
    EXPECT_EQ(convertNumberAnswer(std::string(255, '0')).value, 0.0f);
    // This is 1E-254, far below the smallest denormal, so it is accepted as 0.
    const std::string tiny = "." + std::string(253, '0') + "1";
    EXPECT_EQ(convertNumberAnswer(tiny).status, accepted);
    EXPECT_EQ(convertNumberAnswer(tiny).value, 0.0f);
    const std::string longOne = "1." + std::string(253, '0');
    EXPECT_EQ(convertNumberAnswer(longOne).value, 1.0f);
    // 253 threes must round to the float nearest to a third, which is what the division gives.
    const std::string longDecimal = "0." + std::string(253, '3');
    EXPECT_EQ(convertNumberAnswer(longDecimal).value, 1.0f / 3.0f);
}

// 16777217 lies halfway between two floats; a non-zero digit far behind it decides the rounding.
TEST(NumberAnswerConversion, DigitsFarBehindAHalfwayPointStillCount) {
    // Floats are 2 apart here, so the neighbours are 16777216 and 16777218; the exact tie goes to
    // the even one, the lower.
    const std::string half = "16777217." + std::string(200, '0');
    EXPECT_EQ(convertNumberAnswer(half).value, 16777216.0f);
    EXPECT_EQ(convertNumberAnswer(half + "1").value, 16777218.0f);
    // The same value as `half` with its final 1, written as 209 digits; e-201 puts the point back
    // behind the first eight.
    const std::string wholeHalf = "16777217" + std::string(200, '0') + "1e-201";
    EXPECT_EQ(convertNumberAnswer(wholeHalf).value, 16777218.0f);
}

// An empty `value` stands for overflow; a text that begins with no number has the value 0.
struct LeadingCase {
    std::string text;
    std::optional<float> value;
};

// Reading stops where the number can no longer go on, and an exponent without digits is left out:
// "1ex" gives 1, though a typed "1e" is refused. Blank space is skipped only in front, so "12 34"
// gives 12 and "- 5" gives 0.
TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    const std::vector<LeadingCase> cases = {
        {"12abc", 12.0f},
        {"abc", 0.0f},
        {" -7 ", -7.0f},
        {"", 0.0f},
        {"   ", 0.0f},
        {"\n\t 5", 5.0f},
        {"62.5", 62.5f},
        {".5", 0.5f},
        {"-.25x", -0.25f},
        {"+3", 3.0f},
        {"12 34", 12.0f},
        {"12\n34", 12.0f},
        {"1e3x", 1000.0f},
        {"1D2", 100.0f},
        {"1ex", 1.0f},
        {"1e-x", 1.0f},
        {"1.5.5", 1.5f},
        {"- 5", 0.0f},
        {"e5", 0.0f},
        {"0x1A", 0.0f},
        {"inf", 0.0f},
        {"1E+07", 10000000.0f},
        {"1.234568E+07", 12345680.0f},
        {"3.402823E+38", 3.402823e38f},
        {"1e39", std::nullopt},
        {"1E+10", 1e10f},
        {"1E-10", 1e-10f},
        {"1E+100", std::nullopt},
        {"-1e39", std::nullopt},
        {"1e-60", 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readLeadingNumber(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

// Millions of digits, before the point, behind it or in the exponent, must neither wrap a counter
// nor change the rounding.
TEST(LeadingNumber, HandlesMegabytesOfDigits) {
    const std::size_t length = 4'000'000;
    EXPECT_EQ(readLeadingNumber(std::string(length, '9')), std::nullopt);
    EXPECT_EQ(readLeadingNumber("0." + std::string(length, '0') + "1"), 0.0f);
    EXPECT_EQ(readLeadingNumber("0." + std::string(length, '9')), 1.0f);
    // Leading zeros add nothing to the size of a number, however many there are.
    EXPECT_EQ(readLeadingNumber(std::string(length, '0') + "25"), 25.0f);
    EXPECT_EQ(readLeadingNumber("1e" + std::string(length, '9')), std::nullopt);
    EXPECT_EQ(readLeadingNumber("1e-" + std::string(length, '9')), 0.0f);
    // The digits alone are far beyond a float, but the exponent cancels them exactly, so overflow
    // can be judged only once both are known.
    EXPECT_EQ(readLeadingNumber("1" + std::string(length, '0') + "e-" + std::to_string(length)), 1.0f);
}

} // namespace
} // namespace orvex
