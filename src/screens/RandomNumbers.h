#pragma once

#include "console/Device.h"

#include <cstdint>

namespace orvex {

// The dice's random number generator: a 24-bit linear congruential state
// (Program::randomState), reseeded from the time of day.
inline constexpr std::uint32_t initialRandomState = 327680;

// Advances the state and gives it as a fraction: 0 <= result < 1.
float nextRandom(std::uint32_t& randomState);

// Puts the exclusive or of the two high 16-bit words of the clock reading
// (as a double) into the state's upper 16 bits; the low 8 bits stay.
void reseedFromClock(std::uint32_t& randomState, float clockReading);

// The time of day in seconds, to the hundredth, in single precision.
float secondsSinceMidnight(const TimeOfDay& time);

// A throw of a die with `sides` sides for the random fraction: the product
// is rounded down (toward minus infinity) before the one is added.
float throwOf(float random, float sides);

} // namespace orvex
