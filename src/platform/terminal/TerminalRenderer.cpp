#include "platform/terminal/TerminalRenderer.h"

#include "text/Utf8.h"

namespace orvex {
namespace {

void appendMove(std::string& out, int row, int column) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

constexpr const char* hideCursor = "\x1b[?25l";
constexpr const char* showCursor = "\x1b[?25h";

} // namespace

void TerminalRenderer::invalidate() {
    shown_.reset();
    shownCursor_.reset();
}

std::string TerminalRenderer::render(const TerminalGrid& grid, const TerminalCursor& cursor) {
    const bool full = !shown_ || shown_->width() != grid.width() || shown_->height() != grid.height();
    std::string out;
    // The cursor stays hidden while cells are drawn, so it is never seen jumping about.
    bool cursorHidden = !full && !shownCursor_->visible;
    if (full) {
        out += "\x1b[0m";
        out += hideCursor;
        cursorHidden = true;
    }
    bool drewCells = false;

    // Where the terminal's cursor stands after what was written so far; -1
    // when unknown. Only ASCII is trusted to advance it by exactly one cell,
    // so that a terminal drawing some glyph wider cannot shift the rest.
    int atRow = -1;
    int atColumn = -1;
    std::optional<TerminalCell> pen;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const TerminalCell& cell = grid.at(row, column);
            if (!full && shown_->at(row, column) == cell) {
                continue;
            }
            if (!cursorHidden) {
                out += hideCursor;
                cursorHidden = true;
            }
            drewCells = true;
            if (atRow != row || atColumn != column) {
                appendMove(out, row, column);
            }
            if (!pen || !sameColours(*pen, cell)) {
                if (cell.terminalColours) {
                    out += "\x1b[0m";
                } else {
                    appendColours(out, cell.foreground, cell.background, depth_);
                }
                pen = cell;
            }
            appendUtf8(out, cell.glyph);
            const bool advancesByOne = cell.glyph >= 0x20 && cell.glyph < 0x7F;
            atRow = row;
            atColumn = advancesByOne && column + 1 < grid.width() ? column + 1 : -1;
        }
    }

    if (cursor.visible) {
        if (drewCells || !shownCursor_ || shownCursor_->row != cursor.row ||
            shownCursor_->column != cursor.column) {
            appendMove(out, cursor.row, cursor.column);
        }
        if (cursorHidden) {
            out += showCursor;
        }
    } else if (!cursorHidden) {
        out += hideCursor;
    }

    shown_ = grid;
    shownCursor_ = cursor;
    return out;
}

} // namespace orvex
