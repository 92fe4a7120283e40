#pragma once

#include "picture/FramePicture.h"
#include "picture/PictureLayout.h"

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace orvex {

// The window's own pixels, drawn by the program itself: the picture scaled
// by whole source pixels into its layout, the border around it and the
// cursor over it. Only the rectangles drawn are handed to the display, so a
// blink of the cursor sends its cell and nothing else; no graphics library
// beyond the window system's is loaded.
class WindowSurface {
  public:
    explicit WindowSurface(SDL_Window* window) : window_(window) {}

    // Everything: after a new size, an expose, a new mode or border.
    void drawAll(const FramePicture& picture, const std::optional<CursorBlock>& cursor, bool cursorOn);
    // Pixel rows top to bottom (one past the last) of the picture, and the cursor where it lies over them.
    void drawRows(const FramePicture& picture, int top, int bottom, const std::optional<CursorBlock>& cursor,
                  bool cursorOn);
    // The cursor's cell as the blink has it now.
    void drawCursor(const FramePicture& picture, const CursorBlock& cursor, bool cursorOn);
    // Hands the rectangles drawn since to the display.
    void show();

    // The window as it shows, 0xAARRGGBB, for checks.
    int width() const;
    int height() const;
    std::vector<std::uint32_t> pixels() const;

  private:
    struct Area {
        int x;
        int y;
        int width;
        int height;
    };
    bool prepare();
    void fill(Area area, std::uint32_t argb);
    void copy(const FramePicture& picture, Area source);
    void overCursor(const FramePicture& picture, const std::optional<CursorBlock>& cursor, bool cursorOn,
                    int top, int bottom);
    Area windowArea(const FramePicture& picture, Area source) const;

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    PictureLayout layout_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    // For each window column and row of the layout, the picture's column and row it shows.
    std::vector<int> sourceColumn_;
    std::vector<int> sourceRow_;
    std::vector<std::uint32_t> line_; // one row of an area, before it takes the surface's format
    std::vector<Area> drawn_;
};

} // namespace orvex
