/*
 * Pins the random number generator, its reseeding from the clock and the dice throw to exact
 * values. The state is passed by reference and carried from call to call, so the order of the
 * calls decides the results. Floats are compared with EXPECT_EQ on purpose, because a last-bit
 * difference can change a throw.
 */
#include "screens/RandomNumbers.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(RandomNumbers, FirstResultsFromTheStartingState) {
    std::uint32_t state = initialRandomState;
    const std::pair<std::uint32_t, float> expected[] = {
        {11837123, 0.7055475115776062f},
        {8949370, 0.5334240198135376f},
        {9722709, 0.5795186161994934f},
        {4858052, 0.289562463760376f},
    };
    // The fraction is the new state divided by 2^24: 11837123 / 16777216 gives 0.7055475.
    for (const auto& [nextState, fraction] : expected) {
        EXPECT_EQ(nextRandom(state), fraction);
        EXPECT_EQ(state, nextState);
    }
}

struct ClockCase {
    TimeOfDay time;
    float seconds;
    std::uint32_t seededState; // reseeded from the starting state
    std::uint32_t stateAfterNext;
    float fraction;
};

TEST(RandomNumbers, ReseedingFromKnownClockReadings) {
    // The seconds are rounded to the nearest float. Near 43200 floats lie 1/256 apart, so 0.05
    // becomes 13/256 = 0.05078125.
    const ClockCase cases[] = {
        {{0, 0, 0, 0}, 0.0f, 0x000000, 12820163, 0.7641412615776062f},
        {{12, 0, 0, 0}, 43200.0f, 0x58E500, 9236419, 0.5505334734916687f},
        {{12, 0, 0, 5}, 43200.05078125f, 0x58E400, 4780739, 0.2849542498588562f},
        {{23, 59, 59, 99}, 86399.9921875f, 0x570A00, 6717635, 0.4004022479057312f},
        {{9, 30, 15, 27}, 34215.26953125f, 0xF40800, 493251, 0.0294000506401062f},
    };
    for (const ClockCase& c : cases) {
        EXPECT_EQ(secondsSinceMidnight(c.time), c.seconds);
        // A fresh state for each reading keeps the cases independent, as reseeding does not
        // replace the whole state.
        std::uint32_t state = initialRandomState;
        reseedFromClock(state, c.seconds);
        EXPECT_EQ(state, c.seededState) << c.seconds;
        EXPECT_EQ(nextRandom(state), c.fraction) << c.seconds;
        EXPECT_EQ(state, c.stateAfterNext) << c.seconds;
    }
}

TEST(RandomNumbers, ReseedingKeepsTheLowByte) {
    std::uint32_t state = 0x1234AB;
    // The same reading gives 0x58E500 in the table above; here the upper two bytes match it and AB
    // survives from the old state.
    reseedFromClock(state, 43200.0f);
    EXPECT_EQ(state, 0x58E5ABu);
}

struct ThrowCase {
    float random;
    float sides;
    float result;
};

TEST(RandomNumbers, ThrowsRoundTheProductDown) {
    // The result is floor(random * sides) + 1: 0.7641 * 6 = 4.58 gives 5. Flooring matters below
    // zero, where 0.99999994 * -6 lies just above -6 and gives -5, while cutting towards zero
    // would give -4.
    const ThrowCase cases[] = {
        {0.7641412615776062f, 6, 5},
        {0.0f, 6, 1},
        {0.99999994f, 6, 6},
        {0.5f, 0, 1},
        {0.99999994f, 1, 1},
        {0.99999994f, 6.5f, 7}, // fractional sides reach one more
        {0.5f, -6, -2},         // negative sides: from sides + 1 up to 0
        {0.99999994f, -6, -5},
        {0.0f, -6, 1}, // 1 only for a random value of exactly 0
        {0.7f, 10,
         7}, // 0.7f lies below 0.7: the exact product 6.99999988 rounds down to 6, a float one would be 7
        {0.29999998f, 10, 3},
    };
    for (const ThrowCase& c : cases) {
        EXPECT_EQ(throwOf(c.random, c.sides), c.result) << c.random << " x " << c.sides;
    }
}

} // namespace
} // namespace orvex
