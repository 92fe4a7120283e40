/*
 * Turns sixel text and PNG bytes back into RGB pixels that tests can compare with the image they
 * were encoded from. Input turned down through failed() comes back as an empty image with only an
 * error text, so error has to be checked before the pixels. The sixel reader makes one pass with a
 * cursor that the number helpers advance, keeping the current colour, column and band between
 * commands. The PNG reader walks the chunks first, collecting size, palette and compressed data,
 * and inflates and unfilters them after the end chunk.
 */
#include "platform/terminal/graphics/ImageDecoders.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <zlib.h>

namespace orvex::testing {
namespace {

DecodedImage failed(std::string why) {
    DecodedImage image;
    image.error = std::move(why);
    return image;
}

// Reads a decimal number at `at`, moving past it; -1 when there is none.
int number(const std::string& data, std::size_t& at) {
    // The cursor stays where it is when there is no digit, so the caller looks at the same byte
    // next.
    if (at >= data.size() || data[at] < '0' || data[at] > '9') {
        return -1;
    }
    int value = 0;
    while (at < data.size() && data[at] >= '0' && data[at] <= '9') {
        value = value * 10 + (data[at++] - '0');
    }
    return value;
}

// The result has at least one entry, so callers may read the first unchecked; a missing number
// counts as -1. "2;2;100;0;0" gives five values, "7" gives one.
std::vector<int> numbers(const std::string& data, std::size_t& at) {
    std::vector<int> values{number(data, at)};
    while (at < data.size() && data[at] == ';') {
        ++at;
        values.push_back(number(data, at));
    }
    return values;
}

// Adding 50 rounds to the nearest step: 67 percent gives (17085 + 50) / 100 = 171. A channel of
// 170 sent as 67 percent thus returns one step off.
std::uint8_t fromPercent(int percent) {
    return static_cast<std::uint8_t>((percent * 255 + 50) / 100);
}

// Needs four readable bytes from `at`. The cast to unsigned char keeps a byte such as 0x89 from
// being sign-extended over the higher bytes; 00 00 02 80 gives 640.
std::uint32_t bigEndian(const std::string& data, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(data[at + i]);
    }
    return value;
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For 10, 20 and 12 the
// estimate is 18, the distances are 8, 2 and 6, and the result is 20.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

} // namespace

DecodedImage decodeSixel(const std::string& data) {
    if (!data.starts_with("\x1bP") || !data.ends_with("\x1b\\")) {
        return failed("not a DCS string");
    }
    std::size_t at = data.find('q');
    if (at == std::string::npos) {
        return failed("no q");
    }
    ++at;
    DecodedImage image;
    std::map<int, Rgb> registers;
    int colour = 0;
    int x = 0;
    int band = 0;
    // Bit 0 is the top row of the band, so bits 5 sets rows 0 and 2. An error set here also stops
    // the main loop.
    auto plot = [&](int column, int bits, int count) {
        for (int i = 0; i < count; ++i, ++column) {
            for (int row = 0; row < 6; ++row) {
                const int y = band * 6 + row;
                // Clear bits are skipped before the bounds check, so the last band may overhang
                // the raster. At height 350, band 58 starts at row 348 and only its two lowest
                // bits may be set.
                if ((bits & (1 << row)) == 0) {
                    continue;
                }
                if (column >= image.width || y >= image.height) {
                    image.error = "a pixel outside the raster";
                    return;
                }
                image.pixels[static_cast<std::size_t>(y * image.width + column)] = registers[colour];
                image.drawn[static_cast<std::size_t>(y * image.width + column)] = true;
            }
        }
    };
    const std::size_t end = data.size() - 2;
    while (at < end && image.error.empty()) {
        const char c = data[at];
        if (c == '"') {
            ++at;
            const std::vector<int> raster = numbers(data, at);
            if (raster.size() != 4) {
                return failed("raster attributes need four numbers");
            }
            // The first two numbers must be present but are not used. The assignments below
            // discard earlier drawing.
            image.width = raster[2];
            image.height = raster[3];
            image.pixels.assign(static_cast<std::size_t>(image.width * image.height), Rgb{});
            image.drawn.assign(image.pixels.size(), false);
        } else if (c == '#') {
            ++at;
            const std::vector<int> values = numbers(data, at);
            colour = values[0];
            // Five numbers define a register and leave it selected, one number only selects:
            // "#4;2;67;0;0" stores (171, 0, 0) in register 4 and draws with it from then on.
            if (values.size() == 5 && values[1] == 2) {
                registers[colour] =
                    Rgb{fromPercent(values[2]), fromPercent(values[3]), fromPercent(values[4])};
            } else if (values.size() != 1) {
                return failed("a colour that is not RGB");
            } else if (!registers.contains(colour)) {
                return failed("a colour register used before it is defined");
            }
        } else if (c == '!') {
            ++at;
            const int count = number(data, at);
            if (at >= end || data[at] < '?' || data[at] > '~') {
                return failed("a repeat of nothing");
            }
            // "!639~" draws 639 columns with all six bits set, since '~' - '?' is 63.
            plot(x, data[at++] - '?', count);
            x += count;
        } else if (c == '$') {
            ++at;
            // The band stays the same, so another colour can be laid over the columns already
            // passed.
            x = 0;
        } else if (c == '-') {
            ++at;
            x = 0;
            ++band;
        } else if (c >= '?' && c <= '~') {
            ++at;
            plot(x++, c - '?', 1);
        } else {
            return failed(std::string("a byte that is no sixel: ") + std::to_string(static_cast<int>(c)));
        }
    }
    return image;
}

DecodedImage decodePng(const std::string& file) {
    if (!file.starts_with("\x89PNG\r\n\x1a\n")) {
        return failed("no PNG signature");
    }
    DecodedImage image;
    std::vector<Rgb> palette;
    std::string zipped;
    bool ended = false;
    // Starts behind the 8-byte signature; 12 bytes are the length, type and CRC around each
    // chunk's data.
    for (std::size_t at = 8; at + 12 <= file.size() && !ended;) {
        const std::uint32_t length = bigEndian(file, at);
        const std::string type = file.substr(at + 4, 4);
        const std::string data = file.substr(at + 8, length);
        const std::uint32_t crc = bigEndian(file, at + 8 + length);
        const std::string typed = type + data;
        // The CRC covers the type and the data but not the length.
        if (crc != crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))) {
            return failed("bad CRC in " + type);
        }
        if (type == "IHDR") {
            image.width = static_cast<int>(bigEndian(data, 0));
            image.height = static_cast<int>(bigEndian(data, 4));
            // The unfiltering below relies on this: one byte per pixel and rows stored in order.
            if (data[8] != 8 || data[9] != 3 || data[12] != 0) {
                return failed("not an 8-bit palette image without interlace");
            }
        } else if (type == "PLTE") {
            for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
                palette.push_back(Rgb{static_cast<std::uint8_t>(data[i]),
                                      static_cast<std::uint8_t>(data[i + 1]),
                                      static_cast<std::uint8_t>(data[i + 2])});
            }
        } else if (type == "IDAT") {
            // The chunks are pieces of one zlib stream, so they are joined before inflating.
            zipped += data;
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended) {
        return failed("no IEND");
    }
    // Each row is preceded by its filter byte.
    const std::size_t stride = static_cast<std::size_t>(image.width) + 1;
    std::string raw(stride * static_cast<std::size_t>(image.height), '\0');
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(zipped.data()),
                   static_cast<uLong>(zipped.size())) != Z_OK ||
        size != raw.size()) {
        return failed("the image data does not inflate to its rows");
    }
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), Rgb{});
    image.drawn.assign(image.pixels.size(), true);
    // The row above the first one counts as zeros.
    std::vector<int> previous(static_cast<std::size_t>(image.width), 0);
    std::vector<int> row(static_cast<std::size_t>(image.width), 0);
    for (int y = 0; y < image.height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * stride;
        const int filter = static_cast<unsigned char>(raw[start]);
        for (std::size_t x = 0; x < row.size(); ++x) {
            const int value = static_cast<unsigned char>(raw[start + 1 + x]);
            const int left = x > 0 ? row[x - 1] : 0;
            const int up = previous[x];
            const int upLeft = x > 0 ? previous[x - 1] : 0;
            const std::array<int, 5> predictions = {0, left, up, (left + up) / 2, paeth(left, up, upLeft)};
            if (filter > 4) {
                return failed("an unknown row filter");
            }
            // Filters work on palette numbers modulo 256, so 250 plus a prediction of 10 gives 4.
            // The stored result is the left neighbour of the next pixel.
            row[x] = (value + predictions[static_cast<std::size_t>(filter)]) & 0xFF;
            if (static_cast<std::size_t>(row[x]) >= palette.size()) {
                return failed("a colour number past the palette");
            }
            // Taking y off removes the filter bytes of the earlier rows: at width 320, row 2
            // starts at 642 - 2 = 640.
            image.pixels[start - static_cast<std::size_t>(y) + x] = palette[static_cast<std::size_t>(row[x])];
        }
        previous = row;
    }
    return image;
}

} // namespace orvex::testing
