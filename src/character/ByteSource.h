#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex {

// The bytes of a character file, read one at a time. A byte 26 ends the
// content as the end of the file does: text files of the original machine
// were closed with it, and nothing behind it is ever read.
class ByteSource {
  public:
    static constexpr int end = -1;

    // The bytes must outlive the source.
    explicit ByteSource(std::string_view bytes = {}) : bytes_(bytes) {}
    explicit ByteSource(std::string&&) = delete;
    virtual ~ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    // The next byte (0 to 255) without taking it, or `end`.
    int peek() {
        if (position_ < bytes_.size()) {
            const auto byte = static_cast<unsigned char>(bytes_[position_]);
            return byte == endOfTextMark ? end : byte;
        }
        return peekBeyondBlock();
    }
    // Takes the byte that peek() showed; does nothing at the end.
    void skip() {
        if (peek() != end) {
            ++position_;
        }
    }

  protected:
    // The bytes that follow the ones handed out so far; empty at the end.
    virtual std::string_view more() { return {}; }

  private:
    static constexpr unsigned char endOfTextMark = 26;
    int peekBeyondBlock();

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool exhausted_ = false;
};

} // namespace orvex
