#pragma once

#include "console/Device.h"

namespace orvex {

// The monotonic clock in seconds, as a device's now().
double monotonicSeconds();
// The local time of day, to hundredths of a second.
TimeOfDay localTimeOfDay();

} // namespace orvex
