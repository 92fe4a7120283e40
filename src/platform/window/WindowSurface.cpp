/*
 * Scales the picture into the window's SDL surface with integer arithmetic and remembers which
 * rectangles it touched. drawAll() has to come first: it fetches the surface, works out the layout
 * and fills the tables from window pixels to picture pixels that later copies read. Fills and
 * copies add their rectangles to one list, and show() sends that list to the display and empties
 * it. The cursor is painted on the surface alone, so copying the picture over it wipes it out.
 */
#include "platform/window/WindowSurface.h"

#include <SDL.h>

#include <algorithm>

namespace orvex {

namespace {

// Where picture pixel `at` starts in the window.
int place(int at, int areaStart, int areaSize, int pictureSize) {
    // Rounds down: a picture 720 pixels wide in an area of 960 from 0 has pixels 1, 2 and 3 start
    // at 1, 2 and 4, so pixel 2 is two window pixels wide.
    return areaStart + at * areaSize / pictureSize;
}

} // namespace

// The surface goes with the window's size; a new size makes a new one.
bool WindowSurface::prepare() {
    surface_ = SDL_GetWindowSurface(window_);
    return surface_ != nullptr;
}

void WindowSurface::fill(Area area, std::uint32_t argb) {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_FillRect(surface_, &rect,
                 SDL_MapRGB(surface_->format, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                            static_cast<Uint8>(argb)));
    drawn_.push_back(area);
}

WindowSurface::Area WindowSurface::windowArea(const FramePicture& picture, Area source) const {
    // Both edges go through place() and the size is their difference, so areas that touch in the
    // picture also touch in the window, without gap or overlap.
    const int left = place(source.x, layout_.x, layout_.width, picture.width);
    const int top = place(source.y, layout_.y, layout_.height, picture.height);
    const int right = place(source.x + source.width, layout_.x, layout_.width, picture.width);
    const int bottom = place(source.y + source.height, layout_.y, layout_.height, picture.height);
    return Area{left, top, right - left, bottom - top};
}

// The window pixels that show the picture's `source` rectangle, each the colour of the picture pixel it
// shows.
void WindowSurface::copy(const FramePicture& picture, Area source) {
    const Area area = windowArea(picture, source);
    // In a window smaller than the picture a thin rectangle can shrink to nothing.
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    line_.resize(static_cast<std::size_t>(area.width));
    auto* target = static_cast<std::uint8_t*>(surface_->pixels);
    const int bytesPerPixel = surface_->format->BytesPerPixel;
    for (int y = area.y; y < area.y + area.height; ++y) {
        // The tables count from the layout's corner, the area from the window's, hence the
        // subtractions.
        const std::uint32_t* sourceRow =
            &picture.pixels[static_cast<std::size_t>(sourceRow_[static_cast<std::size_t>(y - layout_.y)]) *
                            static_cast<std::size_t>(picture.width)];
        for (int x = 0; x < area.width; ++x) {
            line_[static_cast<std::size_t>(x)] =
                sourceRow[sourceColumn_[static_cast<std::size_t>(area.x + x - layout_.x)]];
        }
        // The surface has whatever pixel format the window system chose, so each row is converted
        // on its way in.
        SDL_ConvertPixels(area.width, 1, SDL_PIXELFORMAT_ARGB8888, line_.data(), area.width * 4,
                          surface_->format->format, target + y * surface_->pitch + area.x * bytesPerPixel,
                          surface_->pitch);
    }
    drawn_.push_back(area);
}

void WindowSurface::overCursor(const FramePicture& picture, const std::optional<CursorBlock>& cursor,
                               bool cursorOn, int top, int bottom) {
    // Both ranges leave out their end: a cursor on rows 30 and 31 is drawn for 16 to 32, but not
    // for 32 to 48.
    if (cursor && cursorOn && cursor->y < bottom && cursor->y + cursor->height > top) {
        fill(windowArea(picture, Area{cursor->x, cursor->y, cursor->width, cursor->height}), cursor->colour);
    }
}

void WindowSurface::drawAll(const FramePicture& picture, const std::optional<CursorBlock>& cursor,
                            bool cursorOn) {
    if (!prepare()) {
        return;
    }
    // The fill below covers the entire surface, so older rectangles need no sending.
    drawn_.clear();
    fill(Area{0, 0, surface_->w, surface_->h}, picture.border);
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    layout_ = layoutPicture(surface_->w, surface_->h);
    pictureWidth_ = picture.width;
    pictureHeight_ = picture.height;
    // The last picture pixel that starts at or before each window pixel.
    sourceColumn_.resize(static_cast<std::size_t>(layout_.width));
    for (int x = 0; x < layout_.width; ++x) {
        // With 720 on 960, window pixel 3 gets (4 * 720 - 1) / 960 = 2 and pixel 4 gets 3, which
        // agrees with place().
        sourceColumn_[static_cast<std::size_t>(x)] = ((x + 1) * picture.width - 1) / layout_.width;
    }
    sourceRow_.resize(static_cast<std::size_t>(layout_.height));
    for (int y = 0; y < layout_.height; ++y) {
        sourceRow_[static_cast<std::size_t>(y)] = ((y + 1) * picture.height - 1) / layout_.height;
    }
    copy(picture, Area{0, 0, picture.width, picture.height});
    overCursor(picture, cursor, cursorOn, 0, picture.height);
}

void WindowSurface::drawRows(const FramePicture& picture, int top, int bottom,
                             const std::optional<CursorBlock>& cursor, bool cursorOn) {
    // The tables fit only the picture size they were made for; with another they would pick wrong
    // pixels or run past the end, so everything is drawn anew.
    if (surface_ == nullptr || picture.width != pictureWidth_ || picture.height != pictureHeight_) {
        drawAll(picture, cursor, cursorOn);
        return;
    }
    copy(picture, Area{0, top, picture.width, bottom - top});
    overCursor(picture, cursor, cursorOn, top, bottom);
}

void WindowSurface::drawCursor(const FramePicture& picture, const CursorBlock& cursor, bool cursorOn) {
    if (surface_ == nullptr) {
        return;
    }
    const Area cell{cursor.x, cursor.y, cursor.width, cursor.height};
    if (cursorOn) {
        fill(windowArea(picture, cell), cursor.colour);
    } else {
        copy(picture, cell);
    }
}

void WindowSurface::show() {
    if (surface_ == nullptr || drawn_.empty()) {
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(drawn_.size());
    for (const Area& area : drawn_) {
        rects.push_back(SDL_Rect{area.x, area.y, area.width, area.height});
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    drawn_.clear();
}

int WindowSurface::width() const {
    return surface_ != nullptr ? surface_->w : 0;
}

int WindowSurface::height() const {
    return surface_ != nullptr ? surface_->h : 0;
}

std::vector<std::uint32_t> WindowSurface::pixels() const {
    // Before there is a surface both sizes are 0 and the result is empty.
    std::vector<std::uint32_t> read(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    if (surface_ != nullptr) {
        SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels,
                          surface_->pitch, SDL_PIXELFORMAT_ARGB8888, read.data(), surface_->w * 4);
    }
    return read;
}

} // namespace orvex
