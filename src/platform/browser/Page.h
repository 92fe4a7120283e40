#pragma once

#include "console/Device.h"
#include "picture/FramePicture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// A frame as the page's canvas takes it: the picture's pixels as red, green,
// blue and alpha bytes, the border colour and the cursor to blink over it.
struct PagePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t border = 0; // 0xAARRGGBB
    std::optional<CursorBlock> cursor;
    bool graphics = false;
    // The characters on the screen in UTF-8, a line for each row down to the
    // last that holds any, without the blanks at their ends: for screen
    // readers and for copying.
    std::string text;
};

// A key as the page saw it: a Unicode character, or one of the named keys.
struct PageKey {
    enum class Name { Character, Enter, Backspace, Escape, Break, Other };
    Name name = Name::Other;
    char32_t character = 0;
};

// What the program reaches of the web page it runs in. Every wait yields to
// the browser, so that the page stays responsive and idles while it waits.
class Page {
  public:
    virtual ~Page() = default;

    virtual void show(const PagePicture& picture) = 0;
    // The oldest key typed and not yet taken, if any.
    virtual std::optional<PageKey> takeKey() = 0;
    // Returns once a key has been typed (at once when one is waiting).
    virtual void waitForKey() = 0;
    // Returns at `time` on the now() clock, or sooner once a key has been
    // typed (at once when one is waiting).
    virtual void sleepUntil(double time) = 0;
    virtual double now() = 0;
    virtual TimeOfDay timeOfDay() = 0;
    virtual void startTone(double frequency, double startTime, double duration) = 0;
    // Stops the tone that sounds and drops those still to come.
    virtual void silenceTones() = 0;
    // One printed sheet, its bytes as the printer would get them, and the
    // name of the character on it (code page 437, as the record holds it).
    virtual void printSheet(std::string_view bytes, std::string_view characterName) = 0;
    // The reason of a failure that the error screen answered, in UTF-8, for
    // whoever looks into the page (its developer tools' console).
    virtual void logFailure(std::string_view reason) = 0;
};

} // namespace orvex
