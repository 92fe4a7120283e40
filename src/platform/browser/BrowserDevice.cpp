/*
 * Runs the console device on a browser page. On the way out, present draws a frame into a picture,
 * converts it to RGBA bytes and hands it to the page with the cursor and the screen's text. On the
 * way in, the page's keys are translated and queued, except Break, which sets a flag that readKey,
 * breakRequested and waitUntil all look at. Each of these collects the waiting keys itself, so a
 * Break is noticed during a wait as well.
 */
#include "platform/browser/BrowserDevice.h"

#include "text/CodePage437.h"
#include "text/Utf8.h"

namespace orvex {

// Writes the bytes one by one in the order red, green, blue, alpha, whatever the machine's byte
// order: 0xFF112233 becomes 11 22 33 FF.
void copyAsRgba(const FramePicture& picture, std::vector<std::uint8_t>& rgba) {
    rgba.resize(picture.pixels.size() * 4);
    std::size_t at = 0;
    for (const std::uint32_t pixel : picture.pixels) {
        rgba[at++] = static_cast<std::uint8_t>(pixel >> 16);
        rgba[at++] = static_cast<std::uint8_t>(pixel >> 8);
        rgba[at++] = static_cast<std::uint8_t>(pixel);
        rgba[at++] = static_cast<std::uint8_t>(pixel >> 24);
    }
}

// Gives the screen as UTF-8 lines without trailing blanks or trailing empty lines; empty lines
// between others stay. With "A" on row 1 and "B" on row 3 the result is "A", two line breaks and
// "B".
std::string screenText(const Frame& frame) {
    const int columns = frame.mode == DisplayMode::Graphics320x200 ? 40 : TextScreen::columns;
    std::string text;
    std::size_t lastLineEnd = 0;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string line;
        std::size_t lineEnd = 0;
        for (int column = 1; column <= columns; ++column) {
            const std::uint8_t character = frame.text.at(row, column).character;
            appendUtf8(line, character == 0 ? U' ' : unicodeOfCodePage437(character));
            if (character != ' ' && character != 0) {
                // Measured in bytes after the append, since one character may take several bytes
                // in UTF-8.
                lineEnd = line.size();
            }
        }
        text.append(line, 0, lineEnd);
        if (lineEnd > 0) {
            lastLineEnd = text.size();
        }
        text += '\n';
    }
    text.resize(lastLineEnd);
    return text;
}

// A character outside code page 437 still yields a key, of kind Unrepresentable, so the reader can
// respond to it.
Key keyOf(const PageKey& key) {
    switch (key.name) {
    case PageKey::Name::Character: {
        const auto byte = codePage437OfUnicode(key.character);
        return byte ? Key::of(*byte) : Key{KeyKind::Unrepresentable, 0};
    }
    case PageKey::Name::Enter:
        return Key{KeyKind::Enter, 0};
    case PageKey::Name::Backspace:
        return Key{KeyKind::Backspace, 0};
    case PageKey::Name::Escape:
        return Key{KeyKind::Escape, 0};
    case PageKey::Name::Break:
        return Key{KeyKind::Break, 0};
    case PageKey::Name::Other:
        break;
    }
    return Key{KeyKind::Other, 0};
}

void BrowserDevice::present(const Frame& frame, const ChangedRows& /*changed*/) {
    // The whole frame is redrawn and converted, whichever rows changed.
    drawFramePicture(frame, textFont_, picture_);
    shown_.width = picture_.width;
    shown_.height = picture_.height;
    copyAsRgba(picture_, shown_.rgba);
    shown_.border = picture_.border;
    shown_.cursor = cursorBlock(frame);
    shown_.graphics = frame.mode != DisplayMode::Text;
    shown_.text = screenText(frame);
    page_.show(shown_);
}

// Empties the page's key queue into keys_. The first Break silences the tones at once, without
// waiting for the program to ask; later ones change nothing while the flag is set.
void BrowserDevice::takeTypedKeys() {
    while (const auto typed = page_.takeKey()) {
        const Key key = keyOf(*typed);
        if (key.kind != KeyKind::Break) {
            keys_.push_back(key);
        } else if (!breakArrived_) {
            page_.silenceTones();
            breakArrived_ = true;
        }
    }
}

// Break goes ahead of keys typed before it, which stay in the queue. The flag is only read here,
// so asking again gives Break again while it is set.
Key BrowserDevice::readKey() {
    for (;;) {
        takeTypedKeys();
        if (breakArrived_) {
            return Key{KeyKind::Break, 0};
        }
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        page_.waitForKey();
    }
}

bool BrowserDevice::breakRequested() {
    if (!breakArrived_) {
        takeTypedKeys();
    }
    return breakArrived_;
}

// Keys typed during the wait are queued for readKey. The clock is checked again after each sleep,
// so a sleep that ends early does not shorten the wait; only a Break does.
void BrowserDevice::waitUntil(double time) {
    takeTypedKeys();
    while (!breakArrived_ && page_.now() < time) {
        page_.sleepUntil(time);
        takeTypedKeys();
    }
}

} // namespace orvex
