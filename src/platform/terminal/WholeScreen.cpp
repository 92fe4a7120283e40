/*
 * Blanks the cells before the image first shows, then draws it, all in one synchronized update;
 * shows must hold first, as fonts_ and the frame are dereferenced.
 */
#include "platform/terminal/WholeScreen.h"

namespace orvex {

std::string WholeScreen::redraw(TerminalView& view, TerminalPictures& pictures, int width, int height) {
    std::string out;
    if (!pictures.showingWholeScreen()) {
        out = pictures.remove() + view.redrawBlank();
    }
    if (!textFont_) {
        textFont_ = fonts_->cellFont(16);
    }
    out += pictures.drawWholeScreen(*view.frame(), *textFont_, width, height);
    return std::string(beginSynchronized) + out + std::string(endSynchronized);
}

} // namespace orvex
