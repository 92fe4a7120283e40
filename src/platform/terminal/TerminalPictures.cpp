/*
 * Turns frames into image commands for the terminal and keeps the last image with its area, so
 * that both ways of drawing can compare before they send. The area is worked out anew at each call
 * from the terminal's size and the configured capabilities, which is why showsImage,
 * cursorOverImage and draw agree for the same size. Commands are returned, not written, yet the
 * record changes at once: a caller that drops a returned string must call forget.
 */
#include "platform/terminal/TerminalPictures.h"

#include "platform/terminal/WholeScreenImage.h"

#include <algorithm>

namespace orvex {

void TerminalPictures::configure(const GraphicsCapabilities& capabilities) {
    capabilities_ = capabilities;
    // No removal command comes from here. An image to be taken away by the old protocol needs
    // remove() before the new capabilities arrive.
    shown_.reset();
}

bool TerminalPictures::showsImage(const Frame& frame, int width, int height) const {
    if (capabilities_.protocol == GraphicsProtocol::Blocks || frame.mode == DisplayMode::Text ||
        frame.pixels.width() == 0) {
        return false;
    }
    const ScreenPlacement at = placeScreen(width, height);
    const ImageArea area = imageArea(height, at.top, at.left, capabilities_.cell, capabilities_.protocol);
    return area.pixels.width > 0 && area.pixels.height > 0;
}

void TerminalPictures::clearScreenCells(TerminalGrid& grid, int width, int height) {
    const ScreenPlacement at = placeScreen(width, height);
    const TerminalCell blank{U' ', Rgb{}, Rgb{}};
    // A terminal one row short holds 24 of the screen's rows.
    const int lastRow = std::min(at.top + TextScreen::rows, grid.height());
    const int lastColumn = std::min(at.left + TextScreen::columns, grid.width());
    for (int row = at.top; row < lastRow; ++row) {
        for (int column = at.left; column < lastColumn; ++column) {
            grid.at(row, column) = blank;
        }
    }
}

TerminalCursor TerminalPictures::cursorOverImage(const Frame& frame, int width, int height,
                                                 TerminalCursor cursor) const {
    const PixelScreen& pixels = frame.pixels;
    // The cell height and the pixel height are divisors below, and without text rows there is
    // nothing to map, so the cursor stays where the cells put it.
    if (capabilities_.cell.height <= 0 || pixels.height() == 0 || pixels.cellHeight() == 0) {
        return cursor;
    }
    const ScreenPlacement at = placeScreen(width, height);
    const ImageArea area = imageArea(height, at.top, at.left, capabilities_.cell, capabilities_.protocol);
    // The middle of the typing position's text row, in the image's pixels.
    const int textRow = std::clamp(frame.cursorRow, 1, pixels.cellRows()) - 1;
    // With 200 pixel rows in cells of 8, shown 320 high on terminal cells of 16, text row 25 has
    // its middle at 196, which scales to 313 and falls in row 19 of the image, its last.
    const long middle = static_cast<long>(textRow * pixels.cellHeight() + pixels.cellHeight() / 2) *
                        area.pixels.height / pixels.height();
    cursor.row = area.row + static_cast<int>(middle / capabilities_.cell.height);
    return cursor;
}

std::string TerminalPictures::draw(const Frame& frame, int width, int height, const TerminalCursor& cursor) {
    const ScreenPlacement at = placeScreen(width, height);
    const ImageArea area = imageArea(height, at.top, at.left, capabilities_.cell, capabilities_.protocol);
    IndexedImage image = scaledFrameImage(frame, area.pixels.width, area.pixels.height);
    // An unchanged image sends no cursor move either.
    if (shown_ && shown_->area == area && shown_->image == image) {
        return {};
    }
    std::string out = imageCommand(image, area, capabilities_.protocol, capabilities_.colourRegisters);
    // An image leaves the cursor where it ends; the typing position is elsewhere.
    const TerminalCursor over = cursorOverImage(frame, width, height, cursor);
    out += "\x1b[" + std::to_string(over.row + 1) + ';' + std::to_string(over.column + 1) + 'H';
    shown_ = Shown{std::move(image), area, false};
    return out;
}

bool TerminalPictures::showsWholeScreen(int width, int height) const {
    // Placeholder cells are laid out in the screen's own cells.
    return capabilities_.protocol != GraphicsProtocol::Blocks &&
           capabilities_.protocol != GraphicsProtocol::KittyPlaceholders && !screenFits(width, height) &&
           width > 0 && height > 1;
}

std::string TerminalPictures::drawWholeScreen(const Frame& frame, const CellFont& textFont, int width,
                                              int height) {
    const ImageArea area = wholeScreenArea(frame, width, height, capabilities_.cell, capabilities_.protocol);
    // No room for an image: one shown earlier is taken away instead of being left behind.
    if (area.pixels.width <= 0 || area.pixels.height <= 0) {
        return remove();
    }
    IndexedImage image = wholeScreenImage(frame, textFont, area.pixels);
    // The flag is compared too, because showingWholeScreen reads it: an equal image recorded by
    // draw must not pass for this one.
    if (shown_ && shown_->wholeScreen && shown_->area == area && shown_->image == image) {
        return {};
    }
    std::string out = imageCommand(image, area, capabilities_.protocol, capabilities_.colourRegisters);
    shown_ = Shown{std::move(image), area, true};
    return out;
}

std::string TerminalPictures::remove() {
    if (!shown_) {
        return {};
    }
    shown_.reset();
    return imageRemoval(capabilities_.protocol);
}

} // namespace orvex
