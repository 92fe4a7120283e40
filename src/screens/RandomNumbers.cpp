/*
 * Turns a generator state held by the caller and the time of day into die throws.
 */
#include "screens/RandomNumbers.h"

#include "text/FloatDecimal.h"

#include <cmath>

namespace orvex {

namespace {
constexpr std::uint32_t stateMask = 0xFFFFFF;
constexpr std::uint64_t multiplier = 16598013; // 0xFD43FD
constexpr std::uint64_t increment = 12820163;  // 0xC39EC3
constexpr float stateRange = 16777216.0f;      // 2^24
} // namespace

float nextRandom(std::uint32_t& randomState) {
    // The 64-bit constants hold the full product of up to 48 bits until the mask cuts it to 24.
    randomState =
        static_cast<std::uint32_t>(((randomState & stateMask) * multiplier + increment) & stateMask);
    // A 24-bit state is exact in a float, so even 16777215 gives a fraction below 1.
    return static_cast<float>(randomState) / stateRange;
}

void reseedFromClock(std::uint32_t& randomState, float clockReading) {
    const auto bits = bitsOf(static_cast<double>(clockReading));
    const auto highWord = static_cast<std::uint32_t>(bits >> 48 & 0xFFFF);
    const auto nextWord = static_cast<std::uint32_t>(bits >> 32 & 0xFFFF);
    randomState = (randomState & 0xFF) | (highWord ^ nextWord) << 8;
}

float secondsSinceMidnight(const TimeOfDay& time) {
    // At most 8639999, for 23:59:59.99, which is below 2^24.
    const int hundredths = ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
    // Both operands are exact in single precision, so the quotient is rounded once.
    return static_cast<float>(hundredths) / 100.0f;
}

float throwOf(float random, float sides) {
    // With 6 sides, 0.5 gives floor(3.0) + 1 = 4.
    return static_cast<float>(std::floor(static_cast<double>(random) * static_cast<double>(sides)) + 1.0);
}

} // namespace orvex
