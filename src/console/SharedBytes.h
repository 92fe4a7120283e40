#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvex {

// Bytes that copies share until one of them changes them: a device keeps the
// frame it was shown without copying a framebuffer the console may never draw
// into again. Moving copies too: no object is ever left without its bytes.
class SharedBytes {
  public:
    SharedBytes() = default;
    SharedBytes(const SharedBytes&) = default;
    SharedBytes& operator=(const SharedBytes&) = default;

    const std::vector<std::uint8_t>& bytes() const { return *bytes_; }

    // The bytes to change, copied first while others share them.
    std::vector<std::uint8_t>& changeable() {
        if (bytes_.use_count() > 1) {
            bytes_ = std::make_shared<std::vector<std::uint8_t>>(*bytes_);
        }
        return *bytes_;
    }

    // `size` bytes of `value`, without copying what others share.
    void assign(std::size_t size, std::uint8_t value) {
        if (bytes_.use_count() > 1) {
            bytes_ = std::make_shared<std::vector<std::uint8_t>>(size, value);
        } else {
            bytes_->assign(size, value);
        }
    }

    friend bool operator==(const SharedBytes& a, const SharedBytes& b) { return a.bytes() == b.bytes(); }

  private:
    std::shared_ptr<std::vector<std::uint8_t>> bytes_ = std::make_shared<std::vector<std::uint8_t>>();
};

} // namespace orvex
