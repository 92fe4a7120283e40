#pragma once

#include "console/TextScreen.h"

#include <algorithm>
#include <bitset>

namespace orvex {

// The rows of the screen that may differ from the frame handed over before:
// rows of text cells, 1 to 25, which in the graphics modes stand for the
// pixel rows of their cells as well.
class ChangedRows {
  public:
    static ChangedRows all() {
        ChangedRows rows;
        rows.markAll();
        return rows;
    }

    // Rows outside the screen are left out.
    void mark(int top, int bottom) {
        for (int row = std::max(top, 1); row <= std::min(bottom, TextScreen::rows); ++row) {
            rows_.set(static_cast<std::size_t>(row - 1));
        }
    }
    void mark(int row) { mark(row, row); }
    void markAll() { rows_.set(); }
    void clear() { rows_.reset(); }

    bool contains(int row) const {
        return row >= 1 && row <= TextScreen::rows && rows_.test(static_cast<std::size_t>(row - 1));
    }
    bool any() const { return rows_.any(); }
    bool everything() const { return rows_.all(); }

    friend bool operator==(const ChangedRows&, const ChangedRows&) = default;

  private:
    std::bitset<TextScreen::rows> rows_;
};

} // namespace orvex
