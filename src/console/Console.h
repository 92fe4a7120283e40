#pragma once

#include "console/CellFont.h"
#include "console/ChangedRows.h"
#include "console/FontSource.h"
#include "console/Frame.h"
#include "console/Key.h"
#include "console/Speaker.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvex {

class Device;
struct TimeOfDay;

// The one display of the program and the operations that the screens are
// written with. It holds the picture (cells, pixels) and the console state
// (mode, colours, border, text window, cursor) and hands the picture to the
// device before every wait.
class Console {
  public:
    // A display shows a new picture at most this often: the VGA's 70 Hz.
    static constexpr double displayRefresh = 1.0 / 70.0;

    // The fonts are asked for when a graphics mode first prints.
    Console(Device& device, FontSource& fonts);

    void setDisplayMode(DisplayMode mode);
    void setColours(int foreground, std::optional<int> background = std::nullopt,
                    std::optional<int> border = std::nullopt);
    void moveCursor(int row, int column);
    void setTextWindow(int top, int bottom);
    void clearTextWindow();
    void clearScreen();
    void printText(std::string_view text);
    void printLine(std::string_view text = {});
    void playTone(double frequency, double ticks, ToneUse use = ToneUse::Sound);

    // Graphics modes: lines and rectangles, both end points or corners drawn.
    void drawLine(int x1, int y1, int x2, int y2, int colour);
    void drawBox(int x1, int y1, int x2, int y2, int colour);
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    // 640x350 mode: which of the 64 display colours colour number 0 shows.
    void setBackgroundColour(int displayColour);

    // The frame of the text screen.
    void resetScreen();
    void showSectionHeader(std::string_view header, int workAreaBorder = 15, bool tonesLast = false);
    void playCueTones();

    // Shows the picture and waits for a key; the cursor shows while a line is typed.
    Key readKey(bool showCursor);
    // Moves the cursor one cell back (over a wrapped row end) and blanks that cell.
    void eraseBackward();
    // The answer to a refused key. A burst of them (a paste) beeps once, not
    // once for each key while the program waits out the beeps before.
    void beep();
    // Shows the picture now: the program is about to wait.
    void present();
    // The clock's time of day, as the PC's timer counts it.
    TimeOfDay timeOfDay();
    // Whether Ctrl+C has arrived and waits to be answered.
    bool breakRequested();
    // Shows the picture unless one was shown less than a display refresh ago:
    // for drawing that goes on, of which a person can see at most one picture
    // a refresh. What is left unshown goes with the next picture.
    void presentIfDue();
    // Ctrl+C: "*Break*" at the cursor, shown, and the run ends (BreakRequested).
    [[noreturn]] void breakOff();

    const Frame& frame() const { return frame_; }
    DisplayMode mode() const { return frame_.mode; }
    int cursorRow() const { return cursorRow_; }
    // May be one past the last column: the row is full and the next character starts the next row.
    int cursorColumn() const { return cursorColumn_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int windowTop() const { return windowTop_; }
    int windowBottom() const { return windowBottom_; }
    int columns() const;
    const Speaker& speaker() const { return speaker_; }

  private:
    void beforeToneWait();
    void markPixelRows(int y1, int y2);
    void putCharacter(std::uint8_t character);
    void endLine();
    void scrollWindow();
    void writeCell(int row, int column, std::uint8_t character);
    void blankRows(int top, int bottom);
    // A text mode cell in the current colours.
    Cell textCell(std::uint8_t character) const;
    std::uint8_t pixelColour(int colour) const;
    const CellFont& cellFont(std::uint8_t character);

    Device& device_;
    FontSource& fonts_;
    Frame frame_;
    ChangedRows changed_ = ChangedRows::all(); // since the last present
    double presentedAt_;
    Speaker speaker_;
    // Asked for when a graphics mode first prints.
    std::optional<CellFont> font8_;
    std::optional<CellFont> font14_;
    int foreground_ = 7;
    int background_ = 0;
    int windowTop_ = 1;
    int windowBottom_ = 25;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    double beepEndsAt_ = 0.0;
};

} // namespace orvex
