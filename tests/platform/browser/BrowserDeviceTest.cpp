/*
 * Runs BrowserDevice against a page held in memory and checks what passes between them. Keys go
 * from the page through takeKey into the device, which hands them out by readKey or notices a
 * break among them. Pictures go the other way, from present to the page's show, as canvas bytes.
 * The fake page has its own clock and counts the calls it gets, so waiting can be tested without
 * time passing. The key translation keyOf and the text for screen readers, screenText, are tested
 * directly.
 */
#include "platform/browser/BrowserDevice.h"

#include "picture/FramePicture.h"
#include "support/PatternFonts.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace orvex {
namespace {

// A page whose keys arrive only while the program waits: for a key, or
// halfway through a sleep.
class FakePage : public Page {
  public:
    void show(const PagePicture& picture) override { shown.push_back(picture); }
    // Counts calls that find no key as well, which the exact number of takes expected further down
    // relies on.
    std::optional<PageKey> takeKey() override {
        ++takes;
        if (keys.empty()) {
            return std::nullopt;
        }
        const PageKey key = keys.front();
        keys.pop_front();
        return key;
    }
    // Does not block: it hands over what a test put in arriving and returns, so a test that reads
    // a key must supply one in keys or arriving first.
    void waitForKey() override {
        ++waits;
        deliver();
    }
    // With keys arriving, the clock stops midway and the sleep returns early, so the device has to
    // look at the keys and decide whether to sleep again. From 2 towards 10 it stops at 6.
    void sleepUntil(double time) override {
        ++sleeps;
        if (!arriving.empty()) {
            clock = (clock + time) / 2;
            deliver();
        } else {
            clock = time;
        }
    }
    double now() override { return clock; }
    TimeOfDay timeOfDay() override { return {}; }
    void startTone(double, double, double) override {}
    void silenceTones() override { ++silenced; }
    void printSheet(std::string_view, std::string_view) override {}
    void logFailure(std::string_view) override {}

    // Appends behind the keys not yet taken, which keeps the typing order, and clears the source
    // so that each key is delivered once.
    void deliver() {
        keys.insert(keys.end(), arriving.begin(), arriving.end());
        arriving.clear();
    }

    std::deque<PageKey> keys;
    std::vector<PageKey> arriving;
    std::vector<PagePicture> shown;
    int takes = 0;
    int waits = 0;
    int sleeps = 0;
    int silenced = 0;
    double clock = 0;
};

const PageKey breakKey{PageKey::Name::Break, 0};
const Key deviceBreak{KeyKind::Break, 0};

struct KeyCase {
    PageKey key;
    Key expected;
};

TEST(BrowserKeys, PageKeysBecomeTheProgramsKeys) {
    // The page speaks Unicode and the program code page 437, so U+00EB becomes byte 0x89. The euro
    // sign has no byte there and comes out as Unrepresentable rather than being dropped.
    const std::vector<KeyCase> cases = {
        {{PageKey::Name::Character, U'a'}, Key::of('a')},
        {{PageKey::Name::Character, U'\u00EB'}, Key::of(0x89)}, // e with diaeresis
        {{PageKey::Name::Character, U'\u2591'}, Key::of(0xB0)}, // light shade
        {{PageKey::Name::Character, U'\t'}, Key::of('\t')},
        {{PageKey::Name::Character, U'\u20AC'}, Key{KeyKind::Unrepresentable, 0}},
        {{PageKey::Name::Enter, 0}, Key{KeyKind::Enter, 0}},
        {{PageKey::Name::Backspace, 0}, Key{KeyKind::Backspace, 0}},
        {{PageKey::Name::Escape, 0}, Key{KeyKind::Escape, 0}},
        {{PageKey::Name::Break, 0}, Key{KeyKind::Break, 0}},
        {{PageKey::Name::Other, 0}, Key{KeyKind::Other, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOf(c.key), c.expected) << static_cast<int>(c.key.character);
    }
}

TEST(BrowserDevice, ReadingAKeyWaitsOnThePageUntilOneArrives) {
    FakePage page;
    BrowserDevice device(page, testing::PatternFonts().cellFont(16));
    page.arriving = {{PageKey::Name::Character, U'7'}, {PageKey::Name::Enter, 0}};
    EXPECT_EQ(device.readKey(), Key::of('7'));
    EXPECT_EQ(device.readKey(), (Key{KeyKind::Enter, 0}));
    // One wait for both keys, and no asking in a loop meanwhile: each read
    // asks the page until it has no more keys.
    EXPECT_EQ(page.waits, 1);
    // The first read finds nothing, waits, then takes '7', Enter and nothing: four calls. The
    // second asks once more, gets nothing, and returns the Enter the device has kept.
    EXPECT_EQ(page.takes, 5);
}

TEST(BrowserDevice, ABreakComesAheadOfTheKeysTypedBeforeItAndStays) {
    FakePage page;
    BrowserDevice device(page, testing::PatternFonts().cellFont(16));
    EXPECT_FALSE(device.breakRequested());
    // The break stands between two keys, so it has to overtake the '1'. Reading it does not use it
    // up: both later reads give a break again, and '1' and '2' are not returned.
    page.keys = {{PageKey::Name::Character, U'1'}, breakKey, {PageKey::Name::Character, U'2'}};
    EXPECT_TRUE(device.breakRequested());
    EXPECT_TRUE(device.breakRequested());
    EXPECT_EQ(device.readKey(), deviceBreak);
    EXPECT_EQ(device.readKey(), deviceBreak);
    EXPECT_TRUE(device.breakRequested());
    EXPECT_EQ(page.waits, 0);
}

TEST(BrowserDevice, ABreakWhileAKeyIsAwaitedIsReadAtOnce) {
    FakePage page;
    BrowserDevice device(page, testing::PatternFonts().cellFont(16));
    page.arriving = {{PageKey::Name::Character, U'1'}, breakKey};
    EXPECT_EQ(device.readKey(), deviceBreak);
    EXPECT_EQ(page.waits, 1);
}

TEST(BrowserDevice, ABreakSilencesTheTonesOnce) {
    FakePage page;
    BrowserDevice device(page, testing::PatternFonts().cellFont(16));
    page.keys = {{PageKey::Name::Character, U'1'}};
    EXPECT_FALSE(device.breakRequested());
    EXPECT_EQ(page.silenced, 0);
    // Two breaks in one batch and another one later must still add up to a single silencing.
    page.keys = {breakKey, breakKey};
    EXPECT_TRUE(device.breakRequested());
    page.keys = {breakKey};
    EXPECT_EQ(device.readKey(), deviceBreak);
    EXPECT_EQ(page.silenced, 1);
}

TEST(BrowserDevice, AWaitEndsWhenABreakArrivesAndIsOverAtOnceAfterwards) {
    FakePage page;
    BrowserDevice device(page, testing::PatternFonts().cellFont(16));
    device.waitUntil(2);
    EXPECT_EQ(page.clock, 2);

    page.arriving = {breakKey};
    // The sleep from 2 towards 10 is interrupted at 6, where the break ends the wait. The next
    // wait must not even call sleepUntil, so both the clock and the count stay put.
    device.waitUntil(10);
    EXPECT_EQ(page.clock, 6);
    EXPECT_TRUE(device.breakRequested());
    const int sleeps = page.sleeps;
    device.waitUntil(20);
    EXPECT_EQ(page.clock, 6);
    EXPECT_EQ(page.sleeps, sleeps);
}

TEST(BrowserDevice, KeysTypedDuringAWaitDoNotEndItAndAreReadInOrder) {
    FakePage page;
    BrowserDevice device(page, testing::PatternFonts().cellFont(16));
    page.arriving = {{PageKey::Name::Character, U'a'}, {PageKey::Name::Character, U'b'}};
    // The first sleep stops at 2 with both keys delivered. As neither is a break, the device must
    // sleep again to reach 4, and keep the keys for the reads that follow.
    device.waitUntil(4);
    EXPECT_EQ(page.clock, 4);
    EXPECT_FALSE(device.breakRequested());
    EXPECT_EQ(device.readKey(), Key::of('a'));
    EXPECT_EQ(device.readKey(), Key::of('b'));
    EXPECT_EQ(page.waits, 0);
}

TEST(BrowserDevice, ThePageGetsTheWindowsPictureAsCanvasBytes) {
    FakePage page;
    const CellFont font = testing::PatternFonts().cellFont(16);
    BrowserDevice device(page, font);
    Frame frame;
    frame.text.clear();
    frame.text.fillRows(1, 25, Cell{'A', 14, 1});
    frame.text.at(3, 5) = Cell{'#', 12, 4};
    frame.border = 3;
    frame.cursorVisible = true;
    frame.cursorRow = 2;
    frame.cursorColumn = 7;
    device.present(frame);

    // The expected pixels come from drawing the same frame with the same font, so the comparison
    // covers the conversion to bytes and not the drawing.
    FramePicture picture;
    drawFramePicture(frame, font, picture);
    ASSERT_EQ(page.shown.size(), 1u);
    const PagePicture& shown = page.shown.front();
    ASSERT_EQ(shown.width, picture.width);
    ASSERT_EQ(shown.height, picture.height);
    ASSERT_EQ(shown.rgba.size(), picture.pixels.size() * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t pixel = picture.pixels[i];
        // Canvas bytes run red, green, blue, alpha, while a picture pixel is 0xAARRGGBB. Putting
        // the bytes back together this way shows up any swapped channel or lost alpha.
        const std::uint32_t rgba = std::uint32_t{shown.rgba[i * 4]} << 16 |
                                   std::uint32_t{shown.rgba[i * 4 + 1]} << 8 | shown.rgba[i * 4 + 2] |
                                   std::uint32_t{shown.rgba[i * 4 + 3]} << 24;
        ASSERT_EQ(rgba, pixel) << "pixel " << i;
    }
    EXPECT_EQ(shown.border, picture.border);
    ASSERT_TRUE(shown.cursor.has_value());
    EXPECT_EQ(shown.cursor->x, cursorBlock(frame)->x);
    EXPECT_EQ(shown.cursor->y, cursorBlock(frame)->y);
}

// Replaces only the characters and leaves the cells' colours alone. The cast keeps bytes such as
// 0x89 from turning negative; the text must fit in the row, as nothing wraps.
void print(Frame& frame, int row, int column, std::string_view bytes) {
    for (const char byte : bytes) {
        frame.text.at(row, column++).character = static_cast<std::uint8_t>(byte);
    }
}

// The rows a screen reader is given: Unicode for the code page's upper half,
// no blanks at the ends, nothing after the last row with text; a graphics
// screen's cells only as far as its 40 columns.
TEST(BrowserDevice, TheScreensTextIsItsRowsInUtf8) {
    Frame frame;
    frame.text.clear();
    print(frame, 1, 3, "Zo\x89 \xb3");
    print(frame, 3, 80, "x");
    // Row 2 is empty but still gives its newline, since row 3 has text. The 79 blanks before the x
    // stay because only trailing blanks are cut. Byte 0xB3 becomes the three bytes of U+2502.
    EXPECT_EQ(screenText(frame), "  Zo\xC3\xAB \xE2\x94\x82\n\n" + std::string(79, ' ') + "x");
    frame.text.clear();
    EXPECT_EQ(screenText(frame), "");
    frame.mode = DisplayMode::Graphics320x200;
    print(frame, 2, 1, "Roll");
    print(frame, 2, 41, "beyond");
    EXPECT_EQ(screenText(frame), "\nRoll");
}

} // namespace
} // namespace orvex
