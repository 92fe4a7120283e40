// The window's picture of the frame that the program shows after the given
// keys, from its title on: the reference that the web page's canvas is held
// to. Writes the picture's pixels as red, green, blue and alpha bytes to
// OUTPUT and prints its size, cursor and the frame's text rows as JSON.
//
//     orvex_window_picture KEYS OUTPUT [HH:MM:SS]
//
// KEYS in UTF-8, as the ScriptedDevice types them ("\n" Enter, "\x1b" Esc); the files
// are those of the current directory; with a time, the clock shows that time
// of day throughout.
#include "picture/FramePicture.h"
#include "platform/browser/BrowserDevice.h"
#include "platform/fonts/SystemFonts.h"
#include "support/ProgramHarness.h"
#include "text/CodePage437.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

// The sheets go nowhere: the web page's tests compare them with the terminal version's.
class DiscardedSheets : public orvex::PrinterDestination {
  public:
    void send(std::string_view) override {}
    void finishSheet() override {}
};

class FixedClockDevice : public orvex::testing::ScriptedDevice {
  public:
    std::optional<orvex::TimeOfDay> fixedTime;
    orvex::TimeOfDay timeOfDay() override { return fixedTime ? *fixedTime : ScriptedDevice::timeOfDay(); }
};

std::string jsonText(const orvex::TextScreen& text, int row) {
    std::string json = "\"";
    for (int column = 1; column <= orvex::TextScreen::columns; ++column) {
        const std::uint8_t character = text.at(row, column).character;
        if (character == '"' || character == '\\') {
            json += '\\';
        }
        json += character >= 0x20 && character < 0x7F ? std::string(1, static_cast<char>(character))
                                                      : orvex::utf8OfCodePage437(character);
    }
    return json + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: orvex_window_picture KEYS OUTPUT [HH:MM:SS]\n", stderr);
        return 2;
    }
    FixedClockDevice device;
    device.recordFrames = false;
    device.type(orvex::codePage437OfUtf8(argv[1]));
    if (argc > 3) {
        orvex::TimeOfDay time;
        std::sscanf(argv[3], "%d:%d:%d", &time.hours, &time.minutes, &time.seconds);
        device.fixedTime = time;
    }
    orvex::SystemFonts fonts;
    orvex::PosixFiles files;
    orvex::Program program(device, fonts, files);
    program.printer.setDestination(std::make_unique<DiscardedSheets>());
    try {
        orvex::runProgram(program);
    } catch (const orvex::testing::ScriptExhausted&) {
        // The program waits for the next key: its frame is the one to show.
    }
    const orvex::Frame& frame = device.lastFrame();
    orvex::FramePicture picture;
    orvex::drawFramePicture(frame, orvex::systemCellFont(16), picture);
    std::vector<std::uint8_t> rgba;
    orvex::copyAsRgba(picture, rgba);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(rgba.data(), 1, rgba.size(), out) != rgba.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    const auto cursor = orvex::cursorBlock(frame).value_or(orvex::CursorBlock{});
    std::printf("{\"width\": %d, \"height\": %d, \"cursor\": [%d, %d, %d, %d, %u], \"rows\": [",
                picture.width, picture.height, cursor.x, cursor.y, cursor.width, cursor.height,
                cursor.colour);
    for (int row = 1; row <= orvex::TextScreen::rows; ++row) {
        std::printf("%s%s", row > 1 ? ", " : "", jsonText(frame.text, row).c_str());
    }
    std::puts("]}");
    return 0;
}
