/*
 * Builds the escape sequences that show a picture at a place on the terminal, and those that take
 * it away. imageArea turns the terminal's height and the size of a cell into a place and a pixel
 * size; imageCommand takes such an area and picks the builder for the protocol. The three direct
 * protocols get a cursor move first, while placeholderCommand positions its own cells. The
 * functions return strings and keep no state, so sending the bytes in order is up to the caller.
 */
#include "platform/terminal/graphics/ImageCommands.h"

#include "platform/terminal/graphics/Base64.h"
#include "platform/terminal/graphics/KittyPlaceholders.h"
#include "platform/terminal/graphics/PngEncoder.h"
#include "platform/terminal/graphics/SixelEncoder.h"

#include <algorithm>

namespace orvex {
namespace {

constexpr int screenColumns = 80;
constexpr int screenRows = 25;
// kitty takes at most 4096 base64 characters in one escape; as a multiple of 4, the limit never
// splits a base64 group between chunks.
constexpr std::size_t kittyChunk = 4096;

std::string moveTo(ImageArea area) {
    return "\x1b[" + std::to_string(area.row + 1) + ';' + std::to_string(area.column + 1) + 'H';
}

// Image 1, placement 1: each new picture replaces the one before in place.
std::string kittyCommand(const IndexedImage& image) {
    const std::string payload = base64(encodePng(image));
    std::string out;
    // A payload of 5000 characters goes as 4096 with m=1 (more follows) and 904 with m=0. The test
    // for 0 sends one command even for an empty payload.
    for (std::size_t at = 0; at < payload.size() || at == 0; at += kittyChunk) {
        const bool last = at + kittyChunk >= payload.size();
        // Only the first chunk carries the keys. q=2 silences the terminal's replies, which would
        // otherwise arrive as input, and C=1 keeps the cursor from moving.
        out += at == 0 ? "\x1b_Ga=T,f=100,i=1,p=1,q=2,C=1,m=" : "\x1b_Gm=";
        out += last ? '0' : '1';
        out += ';';
        out += payload.substr(at, kittyChunk);
        out += "\x1b\\";
    }
    return out;
}

std::string sixelCommand(const IndexedImage& image, int colourRegisters) {
    std::string out;
    const int needed = sixelRegistersNeeded(image);
    // With 16 registers reported and 40 needed, 40 are requested ahead of the image that uses
    // them. A count of 0 means unknown, and nothing is requested.
    if (colourRegisters > 0 && colourRegisters < needed) {
        // XTSMGRAPHICS: as many colour registers as the picture has colours.
        out += "\x1b[?1;3;" + std::to_string(needed) + 'S';
    }
    return out + encodeSixel(image);
}

std::string inlineImageCommand(const IndexedImage& image) {
    const std::string png = encodePng(image);
    // size counts the PNG's bytes before base64. Turning the aspect ratio off makes the terminal
    // fill exactly the given width and height.
    return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
           ";width=" + std::to_string(image.width) + "px;height=" + std::to_string(image.height) +
           "px;preserveAspectRatio=0:" + base64(png) + '\a';
}

} // namespace

ImageArea imageArea(int terminalHeight, int screenTop, int screenLeft, PixelSize cell,
                    GraphicsProtocol protocol) {
    // Placeholder cells are text to the terminal: they may take its last row.
    const int lastRowKept = protocol == GraphicsProtocol::KittyPlaceholders ? 0 : 1;
    // For sixel on a terminal of 24 rows with screenTop 0 and cells 16 high: 23 rows, 368 pixels,
    // cut to 366 (61 bands). A screen top too far down makes this negative, which the return
    // clamps to 0.
    const int rows = std::min(screenRows, terminalHeight - lastRowKept - screenTop);
    int height = rows * cell.height;
    if (protocol == GraphicsProtocol::Sixel) {
        height -= height % 6;
    }
    return ImageArea{screenTop, screenLeft, PixelSize{screenColumns * cell.width, std::max(0, height)}};
}

std::string imageCommand(const IndexedImage& image, ImageArea area, GraphicsProtocol protocol,
                         int colourRegisters) {
    switch (protocol) {
    case GraphicsProtocol::Kitty:
        return moveTo(area) + kittyCommand(image);
    case GraphicsProtocol::Sixel:
        return moveTo(area) + sixelCommand(image, colourRegisters);
    case GraphicsProtocol::Iterm2:
        return moveTo(area) + inlineImageCommand(image);
    // An area of 640 by 400 pixels gives 80 columns by 25 rows, so the area must have been
    // computed with placeholderCell and not the terminal's real cell.
    case GraphicsProtocol::KittyPlaceholders:
        // Placed in cells: the image's pixel size counts cells of placeholderCell.
        return placeholderCommand(image, area.row, area.column, area.pixels.width / placeholderCell.width,
                                  area.pixels.height / placeholderCell.height);
    case GraphicsProtocol::Blocks:
        break;
    }
    return {};
}

std::string imageRemoval(GraphicsProtocol protocol) {
    if (protocol == GraphicsProtocol::KittyPlaceholders) {
        return placeholderRemoval();
    }
    return protocol == GraphicsProtocol::Kitty ? "\x1b_Ga=d,d=I,i=1,q=2\x1b\\" : "";
}

} // namespace orvex
