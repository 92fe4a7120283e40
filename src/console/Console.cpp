/*
 * Turns text, drawing and tone requests into changes to one frame, which present() hands to the
 * device together with the rows marked as changed. Text passes through putCharacter, which wraps
 * at the right edge and lets endLine scroll the text window. In the graphics modes a character is
 * kept both as a cell and as painted pixels, so blanking and scrolling treat the two together.
 * Waiting for a key presents the frame first, and a tone may do so before its wait.
 */
#include "console/Console.h"

#include "console/Device.h"
#include "text/Errors.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr std::string_view titleBar =
    "                        Orvex Character Manager v2.0                            ";
constexpr std::string_view statusBar =
    "                                  -Status-                                      ";

// A value as a colour number of the 16: its low four bits.
std::uint8_t lowFourBits(int value) {
    return static_cast<std::uint8_t>(value & 0x0F);
}

} // namespace

// Nothing has been shown yet when the console starts; counting its start as
// the last picture shown keeps the first refresh from showing a bare screen.
Console::Console(Device& device, FontSource& fonts)
    : device_(device), fonts_(fonts), presentedAt_(device.now()) {
    frame_.text.clear();
}

int Console::columns() const {
    return frame_.mode == DisplayMode::Graphics320x200 ? 40 : TextScreen::columns;
}

void Console::setDisplayMode(DisplayMode mode) {
    // Choosing the current mode again keeps the picture, the window and the cursor.
    if (mode == frame_.mode) {
        return;
    }
    frame_.mode = mode;
    frame_.text.clear();
    changed_.markAll();
    // Both graphics sizes hold 25 rows of cells, 200 / 8 and 350 / 14, so window and cursor rows
    // mean the same in all three modes.
    switch (mode) {
    case DisplayMode::Text:
        frame_.pixels.reset(0, 0, 0, 0);
        break;
    case DisplayMode::Graphics320x200:
        frame_.pixels.reset(320, 200, 8, 8);
        break;
    case DisplayMode::Graphics640x350:
        frame_.pixels.reset(640, 350, 8, 14);
        break;
    }
    windowTop_ = 1;
    windowBottom_ = TextScreen::rows;
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

// Keeps eight bits of the foreground because 320x200 paints with all of them; the other modes cut
// it to four when a character is written. In 640x350 the background recolours what is already on
// the screen, while elsewhere it is just stored for later cells.
void Console::setColours(int foreground, std::optional<int> background, std::optional<int> border) {
    foreground_ = foreground & 0xFF;
    if (background) {
        if (frame_.mode == DisplayMode::Graphics640x350) {
            setBackgroundColour(*background);
        } else {
            background_ = *background & 0x0F;
        }
    }
    if (border) {
        frame_.border = lowFourBits(*border);
    }
}

// Clamps to the screen and not to the text window, so the cursor may be placed outside the window.
void Console::moveCursor(int row, int column) {
    cursorRow_ = std::clamp(row, 1, TextScreen::rows);
    cursorColumn_ = std::clamp(column, 1, columns());
}

// The bottom is held at or below the top, so the window has at least one row: 20 and 5 give row 20
// alone. The cursor moves to its first column.
void Console::setTextWindow(int top, int bottom) {
    windowTop_ = std::clamp(top, 1, TextScreen::rows);
    windowBottom_ = std::clamp(bottom, windowTop_, TextScreen::rows);
    cursorRow_ = windowTop_;
    cursorColumn_ = 1;
}

Cell Console::textCell(std::uint8_t character) const {
    // A background of 8 to 15 shows as that colour less 8.
    return Cell{character, lowFourBits(foreground_), static_cast<std::uint8_t>(background_ & 0x07)};
}

void Console::blankRows(int top, int bottom) {
    changed_.mark(top, bottom);
    if (frame_.mode == DisplayMode::Text) {
        // Blanks take the current colours, so callers set the colours before they clear.
        frame_.text.fillRows(top, bottom, textCell(' '));
        return;
    }
    frame_.text.fillRows(top, bottom, Cell{' ', 0, 0});
    frame_.pixels.clearCellRows(top, bottom);
}

void Console::clearTextWindow() {
    blankRows(windowTop_, windowBottom_);
    cursorRow_ = windowTop_;
    cursorColumn_ = 1;
}

void Console::clearScreen() {
    // In text mode this leaves everything as it is, the cursor included; clearTextWindow does the
    // clearing there.
    if (frame_.mode == DisplayMode::Text) {
        return;
    }
    frame_.text.clear();
    changed_.markAll();
    // Carried across the reset so that the background chosen with setColours outlives the
    // clearing.
    const auto colourZero = frame_.pixels.colourZeroDisplay;
    frame_.pixels.reset(frame_.pixels.width(), frame_.pixels.height(), frame_.pixels.cellWidth(),
                        frame_.pixels.cellHeight());
    frame_.pixels.colourZeroDisplay = colourZero;
    cursorRow_ = windowTop_;
    cursorColumn_ = 1;
}

void Console::scrollWindow() {
    changed_.mark(windowTop_, windowBottom_);
    if (frame_.mode == DisplayMode::Text) {
        frame_.text.scrollUp(windowTop_, windowBottom_, textCell(' '));
        return;
    }
    frame_.text.scrollUp(windowTop_, windowBottom_, Cell{' ', 0, 0});
    frame_.pixels.scrollCellRowsUp(windowTop_, windowBottom_);
}

void Console::endLine() {
    cursorColumn_ = 1;
    // A cursor on or below the window's last row ends on that row after a scroll: with window 4 to
    // 20, a line ended on row 22 continues on row 20.
    if (cursorRow_ >= windowBottom_) {
        cursorRow_ = windowBottom_;
        scrollWindow();
    } else {
        ++cursorRow_;
    }
}

void Console::writeCell(int row, int column, std::uint8_t character) {
    changed_.mark(row);
    if (frame_.mode == DisplayMode::Text) {
        frame_.text.at(row, column) = textCell(character);
        return;
    }
    const std::uint8_t colour = pixelColour(foreground_);
    frame_.text.at(row, column) = Cell{character, colour, 0};
    frame_.pixels.paintCharacter(row, column, cellFont(character).shape(character), colour);
}

std::uint8_t Console::pixelColour(int colour) const {
    return static_cast<std::uint8_t>(colour & (frame_.mode == DisplayMode::Graphics640x350 ? 0x0F : 0xFF));
}

// Starts with the first font and asks for the fuller one when a character is missing and the font
// at hand is not complete. Use the returned reference before the next call, which may replace the
// font. Needs a graphics mode, since the cell height comes from the pixels.
const CellFont& Console::cellFont(std::uint8_t character) {
    auto& font = frame_.mode == DisplayMode::Graphics640x350 ? font14_ : font8_;
    if (!font) {
        font = fonts_.firstCellFont(frame_.pixels.cellHeight());
    }
    if (!font->complete() && !font->hasShape(character)) {
        font = fonts_.cellFont(frame_.pixels.cellHeight());
    }
    return *font;
}

void Console::putCharacter(std::uint8_t character) {
    // The wrap waits for the next character. After 80 characters in an 80-column mode the cursor
    // stands at column 81, so printLine moves down one row and not two. Bytes are written as
    // shapes, control codes included.
    if (cursorColumn_ > columns()) {
        endLine();
    }
    writeCell(cursorRow_, cursorColumn_, character);
    ++cursorColumn_;
}

void Console::printText(std::string_view text) {
    for (const char c : text) {
        putCharacter(static_cast<std::uint8_t>(c));
    }
}

void Console::printLine(std::string_view text) {
    printText(text);
    endLine();
}

// Steps back over a wrapped line to the end of the row above, but not past the window's top row.
// From the pending column 81 it erases column 80.
void Console::eraseBackward() {
    if (cursorColumn_ > 1) {
        --cursorColumn_;
    } else if (cursorRow_ > windowTop_) {
        --cursorRow_;
        cursorColumn_ = columns();
    } else {
        return;
    }
    writeCell(cursorRow_, cursorColumn_, ' ');
}

void Console::playTone(double frequency, double ticks, ToneUse use) {
    // The speaker calls beforeToneWait through the lambda. When it returns false, breakOff throws,
    // so callers must expect that playTone may not return.
    if (!speaker_.playTone(
            device_, frequency, ticks, [this] { beforeToneWait(); }, use)) {
        breakOff();
    }
}

// A wait shorter than a refresh may be over before the display shows the
// picture, and the picture after it goes out a refresh later at the earliest:
// such a wait shows it only when a picture is due anyway.
void Console::beforeToneWait() {
    if (speaker_.toneEndsAt() - device_.now() >= displayRefresh) {
        present();
    } else {
        presentIfDue();
    }
}

void Console::beep() {
    // A refusal that comes while the last beep still sounds is dropped, so repeated ones do not
    // queue up tones.
    if (device_.now() < beepEndsAt_) {
        return;
    }
    playTone(800.0, 2.0, ToneUse::Refusal);
    beepEndsAt_ = speaker_.toneEndsAt();
}

void Console::breakOff() {
    printText("*Break*");
    // Shown before the throw, as nothing here runs after it.
    present();
    throw BreakRequested();
}

TimeOfDay Console::timeOfDay() {
    return device_.timeOfDay();
}

bool Console::breakRequested() {
    return device_.breakRequested();
}

void Console::present() {
    frame_.cursorRow = cursorRow_;
    // A cursor waiting to wrap stands one past the last column and is shown on the last one.
    frame_.cursorColumn = std::min(cursorColumn_, columns());
    device_.present(frame_, changed_);
    // Cleared once the device has had the marks; clearing them earlier would hide the changes from
    // it.
    changed_.clear();
    presentedAt_ = device_.now();
}

void Console::presentIfDue() {
    if (device_.now() - presentedAt_ >= displayRefresh) {
        present();
    }
}

Key Console::readKey(bool showCursor) {
    frame_.cursorVisible = showCursor;
    present();
    // The cursor belongs to the picture just presented; later ones, such as those shown for tones,
    // go without it.
    frame_.cursorVisible = false;
    return device_.readKey();
}

void Console::drawLine(int x1, int y1, int x2, int y2, int colour) {
    markPixelRows(y1, y2);
    frame_.pixels.drawLine(x1, y1, x2, y2, pixelColour(colour));
}

void Console::drawBox(int x1, int y1, int x2, int y2, int colour) {
    drawLine(x1, y1, x2, y1, colour);
    drawLine(x1, y2, x2, y2, colour);
    drawLine(x1, y1, x1, y2, colour);
    drawLine(x2, y1, x2, y2, colour);
}

void Console::fillBox(int x1, int y1, int x2, int y2, int colour) {
    const std::uint8_t value = pixelColour(colour);
    // The corners may come in either order, and the box is cut to the picture before it is marked
    // and filled.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), frame_.pixels.width() - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), frame_.pixels.height() - 1);
    markPixelRows(top, bottom);
    frame_.pixels.fillRectangle(left, top, right, bottom, value);
}

void Console::setBackgroundColour(int displayColour) {
    const auto display = static_cast<std::uint8_t>(displayColour & 0x3F);
    if (display != frame_.pixels.colourZeroDisplay) {
        changed_.markAll(); // every pixel of colour 0 shows the new colour
    }
    frame_.pixels.colourZeroDisplay = display;
}

// The rows of text cells that hold pixel rows y1 to y2 (in either order).
void Console::markPixelRows(int y1, int y2) {
    const int cellHeight = frame_.pixels.cellHeight();
    // Text mode has no pixel cells, and the division below would be by zero.
    if (cellHeight == 0) {
        return;
    }
    const int last = frame_.pixels.height() - 1;
    const int top = std::clamp(std::min(y1, y2), 0, last);
    const int bottom = std::clamp(std::max(y1, y2), 0, last);
    // With cells 14 high, pixel row 13 falls in text row 1 and pixel row 14 in text row 2.
    changed_.mark(top / cellHeight + 1, bottom / cellHeight + 1);
}

void Console::resetScreen() {
    setDisplayMode(DisplayMode::Text);
    // The window reaches below row 21 so that ending the status line there does not scroll the
    // title away.
    setTextWindow(1, 24);
    setColours(14, 1);
    clearTextWindow();
    setColours(14, 2);
    moveCursor(1, 1);
    printLine(titleBar);
    moveCursor(21, 1);
    setColours(15, 8);
    printLine(statusBar);
}

void Console::showSectionHeader(std::string_view header, int workAreaBorder, bool tonesLast) {
    if (!tonesLast) {
        playCueTones();
    }
    setTextWindow(3, 20);
    setColours(15, 4, 15);
    moveCursor(3, 2);
    printLine(header);
    // Starting the window at row 4 keeps the header on row 3 out of the clearing and of later
    // scrolling.
    setTextWindow(4, 20);
    setColours(14, 1, workAreaBorder);
    clearTextWindow();
    if (tonesLast) {
        playCueTones();
    }
}

void Console::playCueTones() {
    playTone(1500.0, 2.0);
    playTone(2000.0, 1.0);
}

} // namespace orvex
