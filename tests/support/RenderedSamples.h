#pragma once

#include "platform/sound/ToneGenerator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex::testing {

// Renders `count` samples in blocks of `block`.
std::vector<float> renderAll(ToneGenerator& generator, std::size_t count, std::size_t block = 4096);

// The samples [first, last) that are not silent; -1 for none.
struct Span {
    std::int64_t first = -1;
    std::int64_t last = -1;
};

// The first stretch of samples that are not silent, from `from` on.
Span soundingSpan(const std::vector<float>& samples, std::int64_t from = 0);

// Changes of sign within [first, last); samples that are exactly zero do not count.
int signChanges(const std::vector<float>& samples, std::int64_t first, std::int64_t last);

} // namespace orvex::testing
