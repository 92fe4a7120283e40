#include "character/ByteSource.h"

namespace orvex {

namespace {
constexpr unsigned char endOfTextMark = 26;
}

int ByteSource::peek() {
    while (position_ == bytes_.size()) {
        if (exhausted_) {
            return end;
        }
        bytes_ = more();
        position_ = 0;
        exhausted_ = bytes_.empty();
    }
    const auto byte = static_cast<unsigned char>(bytes_[position_]);
    return byte == endOfTextMark ? end : byte;
}

void ByteSource::skip() {
    if (peek() != end) {
        ++position_;
    }
}

} // namespace orvex
