/*
 * Renders a tone generator's output into memory and measures it: where the sound begins and ends,
 * and how often the wave crosses zero.
 */
#include "support/RenderedSamples.h"

#include <algorithm>
#include <span>

namespace orvex::testing {

std::vector<float> renderAll(ToneGenerator& generator, std::size_t count, std::size_t block) {
    std::vector<float> samples(count);
    // The last block is cut to what is left: 10000 samples in blocks of 4096 come as 4096, 4096
    // and 1808. `block` must be above zero, or `from` never moves on.
    for (std::size_t from = 0; from < count; from += block) {
        generator.render(std::span<float>(samples).subspan(from, std::min(block, count - from)));
    }
    return samples;
}

Span soundingSpan(const std::vector<float>& samples, std::int64_t from) {
    Span span;
    for (auto i = static_cast<std::size_t>(from); i < samples.size(); ++i) {
        if (samples[i] != 0.0f) {
            if (span.first < 0) {
                span.first = static_cast<std::int64_t>(i);
            }
            span.last = static_cast<std::int64_t>(i) + 1;
        } else if (span.first >= 0) {
            // A single zero sample ends the span: {0, .2, .1, 0, .3} gives [1, 3).
            break;
        }
    }
    return span;
}

int signChanges(const std::vector<float>& samples, std::int64_t first, std::int64_t last) {
    int changes = 0;
    int previous = 0;
    for (auto i = first; i < last; ++i) {
        const float value = samples[static_cast<std::size_t>(i)];
        const int sign = value > 0.0f ? 1 : value < 0.0f ? -1 : 0;
        if (sign != 0 && previous != 0 && sign != previous) {
            ++changes;
        }
        // Zeros leave `previous` alone, so .5, 0, -.5 counts as one change.
        if (sign != 0) {
            previous = sign;
        }
    }
    return changes;
}

} // namespace orvex::testing
