#include "platform/window/WindowDevice.h"

#include "console/Palette16.h"
#include "picture/PictureLayout.h"
#include "platform/window/SdlTestDrivers.h"
#include "platform/window/WindowScreens.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace orvex {
namespace {

constexpr std::uint32_t argb(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}
constexpr std::uint32_t black = argb(0x000000);
constexpr std::uint32_t blue = argb(0x0000AA);
constexpr std::uint32_t green = argb(0x00AA00);
constexpr std::uint32_t cyan = argb(0x00AAAA);
constexpr std::uint32_t red = argb(0xAA0000);
constexpr std::uint32_t magenta = argb(0xAA00AA);
constexpr std::uint32_t yellow = argb(0xFFFF55);
constexpr std::uint32_t white = argb(0xFFFFFF);

// Set before the device opens its window.
struct HeadlessSdl {
    HeadlessSdl() { testing::useHeadlessSdl(); }
};

struct WindowDeviceTest : ::testing::Test, HeadlessSdl {

    // Where a point of the mode's picture shows in the window.
    struct Place {
        int x;
        int y;
    };
    Place placeOf(const WindowPixels& shown, double sourceX, double sourceY, int sourceWidth,
                  int sourceHeight) {
        const PictureLayout layout = layoutPicture(shown.width, shown.height);
        return Place{layout.x + static_cast<int>(sourceX * layout.width / sourceWidth),
                     layout.y + static_cast<int>(sourceY * layout.height / sourceHeight)};
    }
    // The colour in the middle of a source pixel.
    std::uint32_t colourAt(const WindowPixels& shown, int sourceX, int sourceY, int sourceWidth,
                           int sourceHeight) {
        const Place place = placeOf(shown, sourceX + 0.5, sourceY + 0.5, sourceWidth, sourceHeight);
        return shown.at(place.x, place.y);
    }
    // Whether any window pixel within the source rectangle shows the colour exactly; the
    // scaling may place a pixel's block one window pixel off its ideal place.
    bool shows(const WindowPixels& shown, int left, int top, int right, int bottom, int sourceWidth,
               int sourceHeight, std::uint32_t colour) {
        const Place from = placeOf(shown, left, top, sourceWidth, sourceHeight);
        const Place to = placeOf(shown, right + 1, bottom + 1, sourceWidth, sourceHeight);
        for (int y = from.y - 1; y <= to.y; ++y) {
            for (int x = from.x - 1; x <= to.x; ++x) {
                if (shown.at(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    WindowDevice device{WindowOptions{}};
};

TEST_F(WindowDeviceTest, MenuInTheTextModeColoursWithItsBorder) {
    const Frame menu = testing::menuFrame();
    ASSERT_EQ(menu.mode, DisplayMode::Text);
    device.present(menu);
    const WindowPixels shown = device.readPixels();
    ASSERT_EQ(shown.width, 960);
    ASSERT_EQ(shown.height, 720);

    // The border (15, white) in the corners and beside the picture.
    EXPECT_EQ(shown.at(0, 0), white);
    EXPECT_EQ(shown.at(959, 719), white);
    EXPECT_EQ(shown.at(10, 360), white);
    // The title bar: yellow on green, the letters of "Orvex" from column 25.
    EXPECT_EQ(colourAt(shown, 4, 8, 640, 400), green);
    EXPECT_EQ(colourAt(shown, 635, 8, 640, 400), green);
    EXPECT_TRUE(shows(shown, 24 * 8, 0, 25 * 8 - 1, 15, 640, 400, yellow));
    EXPECT_TRUE(shows(shown, 24 * 8, 0, 25 * 8 - 1, 15, 640, 400, green));
    // Row 2 blue, the section header's red band from column 2, column 1 blue.
    EXPECT_EQ(colourAt(shown, 320, 24, 640, 400), blue);
    EXPECT_EQ(colourAt(shown, 4, 40, 640, 400), blue);
    EXPECT_EQ(colourAt(shown, 12, 40, 640, 400), red);
    // The status bar shows black behind its text; row 25 is black.
    EXPECT_EQ(colourAt(shown, 4, 20 * 16 + 8, 640, 400), black);
    EXPECT_EQ(colourAt(shown, 4, 24 * 16 + 8, 640, 400), black);
}

TEST_F(WindowDeviceTest, DiceScreenPixelForPixel) {
    const Frame dice = testing::diceFrame();
    ASSERT_EQ(dice.mode, DisplayMode::Graphics640x350);
    device.present(dice);
    const WindowPixels shown = device.readPixels();

    // A graphics mode has a black border.
    EXPECT_EQ(shown.at(0, 0), black);
    EXPECT_EQ(shown.at(959, 719), black);
    // The red strip at the top, cyan below it, the leftmost column in colour 0.
    EXPECT_EQ(colourAt(shown, 100, 5, 640, 350), red);
    EXPECT_EQ(colourAt(shown, 100, 12, 640, 350), cyan);
    // The title "ZEL 2.0 Dice Roller 1.5" in yellow on colour 0 (black again) from column 28.
    EXPECT_TRUE(shows(shown, 27 * 8, 0, 28 * 8 - 1, 13, 640, 350, yellow));
    EXPECT_TRUE(shows(shown, 27 * 8, 0, 28 * 8 - 1, 13, 640, 350, black));
    // Die box 1: a red outline from (200, 50) to (250, 90), cyan inside.
    EXPECT_TRUE(shows(shown, 200, 60, 200, 80, 640, 350, red));
    EXPECT_TRUE(shows(shown, 250, 60, 250, 80, 640, 350, red));
    EXPECT_TRUE(shows(shown, 210, 50, 240, 50, 640, 350, red));
    EXPECT_EQ(colourAt(shown, 225, 60, 640, 350), cyan);
    EXPECT_EQ(colourAt(shown, 197, 60, 640, 350), cyan);
    EXPECT_EQ(colourAt(shown, 225, 46, 640, 350), cyan);
}

TEST_F(WindowDeviceTest, ColourZeroShowsTheChosenDisplayColour) {
    Frame dice = testing::diceFrame();
    dice.pixels.colourZeroDisplay = 5;
    device.present(dice);
    const WindowPixels shown = device.readPixels();
    EXPECT_TRUE(shows(shown, 27 * 8, 0, 28 * 8 - 1, 13, 640, 350, magenta));
    EXPECT_FALSE(shows(shown, 27 * 8 + 2, 2, 28 * 8 - 3, 11, 640, 350, black));
    EXPECT_EQ(colourAt(shown, 100, 5, 640, 350), red);
}

TEST_F(WindowDeviceTest, ResizedWindowKeepsTheProportionsAndTheBorder) {
    Frame menu = testing::menuFrame();
    menu.border = 4;
    device.present(menu);
    device.resize(1600, 600);
    const WindowPixels shown = device.readPixels();
    ASSERT_EQ(shown.width, 1600);
    ASSERT_EQ(shown.height, 600);
    const PictureLayout layout = layoutPicture(1600, 600);
    EXPECT_EQ(layout.width * 3, layout.height * 4);
    EXPECT_EQ(shown.at(layout.x - 1, 300), red);
    EXPECT_EQ(shown.at(layout.x + layout.width, 300), red);
    EXPECT_EQ(colourAt(shown, 4, 8, 640, 400), green);
}

TEST_F(WindowDeviceTest, TheMenuWaitsWithTheCursorBehindItsQuestionMark) {
    const Frame menu = testing::menuFrame();
    ASSERT_TRUE(menu.cursorVisible);
    device.present(menu);
    // The blink's visible half or its dark one: the cursor cell's underline rows
    // show yellow or the blue background, and nothing else.
    const WindowPixels shown = device.readPixels();
    const int left = (menu.cursorColumn - 1) * 8;
    const int top = (menu.cursorRow - 1) * 16;
    const std::uint32_t underline = colourAt(shown, left + 4, top + 13, 640, 400);
    EXPECT_TRUE(underline == yellow || underline == blue);
    EXPECT_EQ(colourAt(shown, left + 4, top + 14, 640, 400), underline);
    EXPECT_EQ(colourAt(shown, left + 4, top + 8, 640, 400), blue);
    EXPECT_EQ(colourAt(shown, left + 12, top + 13, 640, 400), blue);
}

SDL_Event textInput(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

TEST_F(WindowDeviceTest, KeysTypedWhileTheProgramWorksOrWaitsAreKeptInOrder) {
    device.present(testing::menuFrame());
    SDL_Event typed = textInput("1");
    SDL_PushEvent(&typed);
    device.present(testing::menuFrame()); // drawing takes in what was typed meanwhile
    typed = textInput("\xC3\xA9");
    SDL_PushEvent(&typed);
    device.waitUntil(device.now() - 1.0); // as does a wait for a tone
    EXPECT_EQ(device.readKey(), Key::of('1'));
    EXPECT_EQ(device.readKey(), Key::of(0x82));
    SDL_Event closed{};
    closed.type = SDL_QUIT;
    SDL_PushEvent(&closed);
    EXPECT_EQ(device.readKey(), (Key{KeyKind::Break, 0}));
}

TEST_F(WindowDeviceTest, CtrlShiftVTypesTheClipboardAndCtrlCStillActs) {
    device.present(testing::menuFrame());
    ASSERT_EQ(SDL_SetClipboardText("a\xC3\xA9\r\nb\xE2\x82\xAC"), 0);
    SDL_Event paste{};
    paste.type = SDL_KEYDOWN;
    paste.key.state = SDL_PRESSED;
    paste.key.keysym.sym = SDLK_v;
    paste.key.keysym.mod = KMOD_LCTRL | KMOD_LSHIFT;
    SDL_PushEvent(&paste);
    EXPECT_EQ(device.readKey(), Key::of('a'));
    EXPECT_EQ(device.readKey(), Key::of(0x82));
    EXPECT_EQ(device.readKey(), (Key{KeyKind::Enter, 0}));
    EXPECT_EQ(device.readKey(), Key::of('b'));
    EXPECT_EQ(device.readKey(), (Key{KeyKind::Unrepresentable, 0}));
    SDL_PushEvent(&paste);
    SDL_Event control = paste;
    control.key.keysym.sym = SDLK_c;
    control.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&control);
    EXPECT_EQ(device.readKey(), (Key{KeyKind::Break, 0})) << "ahead of the pasted keys";
}

class CountingSilence : public SoundOutput {
  public:
    void startTone(double, double, double, double) override {}
    void silence() override { ++silenced; }
    int silenced = 0;
};

WindowOptions withSound(SoundOutput* sound) {
    WindowOptions options;
    options.sound = sound;
    return options;
}

struct WindowBreakTest : ::testing::Test, HeadlessSdl {
    CountingSilence sound;
    WindowDevice device{withSound(&sound)};
};

TEST_F(WindowBreakTest, CtrlCComesAheadOfTheKeysTypedBeforeItEndsWaitsAndSilencesTheTones) {
    device.present(testing::menuFrame());
    SDL_Event typed = textInput("1");
    SDL_PushEvent(&typed);
    typed = textInput("2");
    SDL_PushEvent(&typed);
    SDL_Event control{};
    control.type = SDL_KEYDOWN;
    control.key.state = SDL_PRESSED;
    control.key.keysym.sym = SDLK_c;
    control.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&control);
    EXPECT_TRUE(device.breakRequested());
    EXPECT_EQ(sound.silenced, 1) << "the tones already started stop";
    const double deadline = device.now() + 30.0;
    device.waitUntil(deadline);
    EXPECT_LT(device.now(), deadline) << "a wait for a tone ends at once";
    EXPECT_EQ(device.readKey(), (Key{KeyKind::Break, 0}));
    EXPECT_EQ(device.readKey(), (Key{KeyKind::Break, 0})) << "the run is ending: no key comes after it";
    EXPECT_EQ(sound.silenced, 1);
}

} // namespace
} // namespace orvex
