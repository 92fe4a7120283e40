/*
 * Encodes an indexed image as sixel text, in bands of six pixel rows. encodeSixel defines a
 * register for each colour in use, then has one BandWriter write the bands from top to bottom. For
 * each band the writer gathers a bit mask per colour and column, then lays the colours over one
 * another in as few passes as its greedy order finds. The masks are shared between bands and are
 * cleared as they are written.
 */
#include "platform/terminal/graphics/SixelEncoder.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvex {
namespace {

constexpr int bandHeight = 6;

// Sixel colours run from 0 to 100. Adding 127 rounds to the nearest: 2 gives 327 / 255, so 1,
// where plain division would give 0.
int percentOf(std::uint8_t value) {
    return (value * 100 + 127) / 255;
}

// One colour's pixels in one band: a six-bit column for each x, and the
// first and last x where it has any.
struct ColourSpan {
    int colour = 0;
    int first = 0;
    // A value below 0 marks a colour the band does not use.
    int last = -1;
};

void appendRun(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// Keeps references to the image and the registers, so both must outlive it. The mask buffer has
// one byte for each colour and column.
class BandWriter {
  public:
    BandWriter(const IndexedImage& image, const std::array<int, 256>& registers)
        : image_(image), registers_(registers), bits_(256 * static_cast<std::size_t>(image.width), 0) {}

    void write(int top, std::string& out) {
        std::vector<ColourSpan> spans = collect(top);
        // Colours whose spans do not overlap share one pass over the band,
        // the widest first so that the background leads.
        std::sort(spans.begin(), spans.end(), [](const ColourSpan& a, const ColourSpan& b) {
            return a.first != b.first ? a.first < b.first : a.last > b.last;
        });
        std::vector<bool> written(spans.size(), false);
        std::size_t left = spans.size();
        bool firstPass = true;
        while (left > 0) {
            if (!firstPass) {
                out += '$';
            }
            firstPass = false;
            int x = 0;
            for (std::size_t i = 0; i < spans.size(); ++i) {
                // A span that starts left of x waits for a later pass. Spans 0-9, 5-7 and 10-12
                // give a first pass with 0-9 and 10-12, then '$' returns to the left edge and 5-7
                // follows. Each pass starts at x 0 and so writes at least one span, which ends the
                // outer loop.
                if (written[i] || spans[i].first < x) {
                    continue;
                }
                // '?' is a column with no pixels set, used here to move right to the span.
                appendRun(out, '?', spans[i].first - x);
                writeSpan(spans[i], out);
                x = spans[i].last + 1;
                written[i] = true;
                --left;
            }
        }
    }

  private:
    std::vector<ColourSpan> collect(int top) {
        std::array<ColourSpan, 256> spans{};
        // The last band may have fewer than six rows; its missing rows stay unset.
        const int rows = std::min(bandHeight, image_.height - top);
        for (int row = 0; row < rows; ++row) {
            for (int x = 0; x < image_.width; ++x) {
                const int colour = image_.at(x, top + row);
                ColourSpan& span = spans[static_cast<std::size_t>(colour)];
                if (span.last < 0) {
                    span = ColourSpan{colour, x, x};
                } else {
                    span.first = std::min(span.first, x);
                    span.last = std::max(span.last, x);
                }
                // The top row of the band is the lowest bit.
                bits_[index(colour, x)] |= static_cast<std::uint8_t>(1 << row);
            }
        }
        std::vector<ColourSpan> used;
        for (const ColourSpan& span : spans) {
            if (span.last >= 0) {
                used.push_back(span);
            }
        }
        return used;
    }

    void writeSpan(const ColourSpan& span, std::string& out) {
        out += '#';
        out += std::to_string(registers_[static_cast<std::size_t>(span.colour)]);
        char run = 0;
        int count = 0;
        for (int x = span.first; x <= span.last; ++x) {
            std::uint8_t& bits = bits_[index(span.colour, x)];
            // Masks 0 to 63 become '?' to '~'. Pixels in rows 0 and 2 give 1 + 4 = 5, which is
            // 'D'.
            const char sixel = static_cast<char>('?' + bits);
            // Through the reference this empties the buffer for the next band; without it, old
            // pixels would show up there in this colour.
            bits = 0;
            if (sixel != run && count > 0) {
                appendRun(out, run, count);
                count = 0;
            }
            run = sixel;
            ++count;
        }
        // The loop writes a run only when the next one begins, so the last is still due.
        appendRun(out, run, count);
    }

    std::size_t index(int colour, int x) const {
        return static_cast<std::size_t>(colour) * static_cast<std::size_t>(image_.width) +
               static_cast<std::size_t>(x);
    }

    const IndexedImage& image_;
    const std::array<int, 256>& registers_;
    std::vector<std::uint8_t> bits_;
};

std::array<bool, 256> usedColours(const IndexedImage& image) {
    std::array<bool, 256> used{};
    for (const std::uint8_t colour : image.indices) {
        used[colour] = true;
    }
    return used;
}

} // namespace

int sixelRegistersNeeded(const IndexedImage& image) {
    const std::array<bool, 256> used = usedColours(image);
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

std::string encodeSixel(const IndexedImage& image) {
    // The raster attributes after the quote give square pixels and the image's size.
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(image.width) + ';' + std::to_string(image.height);
    const std::array<bool, 256> used = usedColours(image);
    std::array<int, 256> registers{};
    int next = 0;
    for (std::size_t colour = 0; colour < used.size(); ++colour) {
        if (!used[colour]) {
            continue;
        }
        // Registers are handed out without gaps, so the highest number depends on how many colours
        // are used, not on which.
        registers[colour] = next;
        const Rgb rgb = image.palette[colour];
        out += '#' + std::to_string(next++) + ";2;" + std::to_string(percentOf(rgb.red)) + ';' +
               std::to_string(percentOf(rgb.green)) + ';' + std::to_string(percentOf(rgb.blue));
    }
    BandWriter bands(image, registers);
    for (int top = 0; top < image.height; top += bandHeight) {
        // '-' moves down a band. It goes between bands only, so that none follows the last one.
        if (top > 0) {
            out += '-';
        }
        bands.write(top, out);
    }
    out += "\x1b\\";
    return out;
}

} // namespace orvex
