/*
 * Reads the monotonic clock for measuring time and the real-time clock for the time of day.
 */
#include "platform/SystemClock.h"

#include <ctime>

namespace orvex {

double monotonicSeconds() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

TimeOfDay localTimeOfDay() {
    timespec time{};
    clock_gettime(CLOCK_REALTIME, &time);
    tm local{};
    localtime_r(&time.tv_sec, &local);
    // 987,654,321 ns / 10,000,000 gives 98, so hundredths stay within 0 to 99.
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(time.tv_nsec / 10'000'000)};
}

} // namespace orvex
