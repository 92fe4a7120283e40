#include "platform/fonts/CompressedFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace orvex {

namespace {

std::optional<std::vector<std::uint8_t>> readWhole(const std::string& path, std::size_t largest) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    // Room for the whole file and one byte more, so that a single read finds its end.
    struct stat status {};
    const std::size_t size = fstat(file, &status) == 0 && status.st_size > 0
                                 ? static_cast<std::size_t>(status.st_size)
                                 : std::size_t{8192};
    std::vector<std::uint8_t> bytes(std::min(size, largest) + 1);
    std::size_t done = 0;
    bool failed = false;
    while (true) {
        if (done == bytes.size()) {
            if (done > largest) {
                failed = true;
                break;
            }
            bytes.resize(std::min(2 * done, largest + 1));
        }
        const ssize_t count = read(file, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            failed = count < 0;
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    close(file);
    if (failed) {
        return std::nullopt;
    }
    bytes.resize(done);
    return bytes;
}

// The size of the uncompressed data, as the last four bytes of a gzip file give it.
std::size_t trailerSize(std::span<const std::uint8_t> packed) {
    if (packed.size() < 4) {
        return 0;
    }
    std::size_t size = 0;
    for (std::size_t at = packed.size(); at > packed.size() - 4; --at) {
        size = size << 8 | packed[at - 1];
    }
    return size;
}

bool startsGzipMember(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

// Inflated in one go into room for the size the last member's trailer gives: zlib then needs
// no window and no buffers of its own (56 KiB, each page of them a fault at start). Where
// that room is not enough, more is made and inflating goes on.
std::optional<std::vector<std::uint8_t>> inflateMembers(std::span<const std::uint8_t> packed,
                                                        std::size_t largest) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(std::clamp<std::size_t>(trailerSize(packed), 1, largest));
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    std::size_t done = 0;
    bool failed = false;
    while (true) {
        if (done == bytes.size()) {
            if (bytes.size() >= largest) {
                failed = true;
                break;
            }
            bytes.resize(std::min(2 * bytes.size(), largest));
        }
        stream.next_out = bytes.data() + done;
        stream.avail_out = static_cast<uInt>(bytes.size() - done);
        const int status = inflate(&stream, Z_FINISH);
        done = bytes.size() - stream.avail_out;
        const std::span<const std::uint8_t> rest(stream.next_in, stream.avail_in);
        if (status == Z_STREAM_END) {
            if (!startsGzipMember(rest) || inflateReset(&stream) != Z_OK) {
                break; // what follows the last member is not read, as gzread leaves it
            }
        } else if (status != Z_BUF_ERROR) {
            failed = true; // corrupt
            break;
        } else if (stream.avail_out != 0) {
            break; // the file ends inside a member: what it gave is kept, as gzread keeps it
        }
    }
    inflateEnd(&stream);
    if (failed) {
        return std::nullopt;
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readPossiblyCompressed(const std::string& path,
                                                                std::size_t largest) {
    auto bytes = readWhole(path, largest);
    if (!bytes || !startsGzipMember(*bytes)) {
        return bytes;
    }
    return inflateMembers(*bytes, largest);
}

} // namespace orvex
