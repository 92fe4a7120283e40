/*
 * Fetches block after block until a byte turns up; the first empty block marks the end for good.
 */
#include "character/ByteSource.h"

namespace orvex {

int ByteSource::peekBeyondBlock() {
    while (position_ == bytes_.size()) {
        if (exhausted_) {
            return end;
        }
        bytes_ = more();
        position_ = 0;
        exhausted_ = bytes_.empty();
    }
    return peek();
}

} // namespace orvex
