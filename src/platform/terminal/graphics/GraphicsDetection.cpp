/*
 * Decides whether to ask the terminal about graphics, how long to wait, and which protocol, cell
 * size and mosaic to use. TerminalInquiry::start returns the queries and sets the time limits;
 * take gathers replies until they are complete, and expire ends the wait without them.
 * chooseGraphics works with whatever answers there are, as each may be missing.
 */
#include "platform/terminal/graphics/GraphicsDetection.h"

#include "platform/terminal/graphics/MosaicDetection.h"

#include <algorithm>

namespace orvex {
namespace {

constexpr PixelSize assumedCell{8, 16};

// The lower bounds also turn away the zero that perCell works out when a window reports no pixel
// size.
bool plausibleCell(PixelSize cell) {
    return cell.width >= 2 && cell.width <= 256 && cell.height >= 2 && cell.height <= 512;
}

// The division drops the remainder: 805x480 pixels over an 80x24 grid give cells of 10x20.
std::optional<PixelSize> perCell(std::optional<PixelSize> area, PixelSize grid) {
    if (!area || grid.width <= 0 || grid.height <= 0) {
        return std::nullopt;
    }
    const PixelSize cell{area->width / grid.width, area->height / grid.height};
    return plausibleCell(cell) ? std::optional(cell) : std::nullopt;
}

// The terminal's own cell size comes first, then the text area, then the window; each is passed
// over when missing or implausible.
std::optional<PixelSize> cellSizeOf(const TerminalAnswers& answers, PixelSize grid, PixelSize windowPixels) {
    if (answers.cellSize && plausibleCell(*answers.cellSize)) {
        return answers.cellSize;
    }
    if (const auto fromArea = perCell(answers.textArea, grid)) {
        return fromArea;
    }
    return perCell(windowPixels, grid);
}

// The first parameter is the terminal's class (62 a VT220 and so on), the rest its features.
bool listed(const std::optional<std::vector<int>>& attributes, int feature) {
    return attributes && std::find(attributes->begin() + 1, attributes->end(), feature) != attributes->end();
}

// Blocks also stands for the choices that force no image protocol, which start relies on to tell
// whether graphics need asking about.
GraphicsProtocol forced(GraphicsChoice choice) {
    switch (choice) {
    case GraphicsChoice::Kitty:
        return GraphicsProtocol::Kitty;
    case GraphicsChoice::Sixel:
        return GraphicsProtocol::Sixel;
    case GraphicsChoice::Iterm2:
        return GraphicsProtocol::Iterm2;
    case GraphicsChoice::Automatic:
    case GraphicsChoice::Blocks:
    case GraphicsChoice::Sextants:
    case GraphicsChoice::Octants:
        break;
    }
    return GraphicsProtocol::Blocks;
}

// A terminal that reports no limit is taken to have room; with cells of 10x20 a reported one must
// be at least 800x480.
bool sixelFits(const TerminalAnswers& answers, PixelSize cell) {
    // The picture takes 80 columns and at least 24 rows.
    return !answers.sixelGeometry || (answers.sixelGeometry->width >= 80 * cell.width &&
                                      answers.sixelGeometry->height >= 24 * cell.height);
}

} // namespace

bool worthAsking(const TerminalEnvironment& environment) {
    return !environment.term.empty() && environment.term != "dumb" && environment.term != "linux";
}

std::string TerminalInquiry::start(const TerminalEnvironment& environment, GraphicsChoice graphics,
                                   bool colourDepthAsked, double now) {
    waiting_ = false;
    repliesDue_ = false;
    if (!worthAsking(environment)) {
        return {};
    }
    // In a multiplexer an automatic choice asks nothing about graphics, but a forced protocol
    // still does, since the answers may give the cell size.
    const bool askGraphics =
        (graphics == GraphicsChoice::Automatic || forced(graphics) != GraphicsProtocol::Blocks) &&
        (graphics != GraphicsChoice::Automatic || !environment.insideMultiplexer);
    if (!askGraphics && !colourDepthAsked) {
        return {};
    }
    waiting_ = true;
    deadline_ = now + patience;
    repliesDue_ = true;
    sentAt_ = now;
    return terminalQueries(askGraphics);
}

std::optional<double> TerminalInquiry::repliesDueUntil() const {
    // Counted from the sending, not from the end of the wait: replies can still be due after
    // expire has given up on them.
    return repliesDue_ ? std::optional(sentAt_ + replyWindow) : std::nullopt;
}

bool TerminalInquiry::take(std::string_view reply) {
    if (!waiting_) {
        // Late replies are read into a throwaway, so answers_ stays as it was when the wait ended;
        // a completing one only ends repliesDue_.
        TerminalAnswers late;
        repliesDue_ = repliesDue_ && !takeTerminalReply(reply, late);
        return false;
    }
    if (takeTerminalReply(reply, answers_)) {
        waiting_ = false;
        repliesDue_ = false;
        return true;
    }
    return false;
}

bool TerminalInquiry::expire(double now) {
    if (waiting_ && now >= deadline_) {
        // repliesDue_ stays set, so that take still recognises late replies. With waiting_
        // cleared, true is returned once for each wait.
        waiting_ = false;
        return true;
    }
    return false;
}

GraphicsCapabilities chooseGraphics(const TerminalAnswers& answers, GraphicsChoice choice,
                                    const TerminalEnvironment& environment, PixelSize grid,
                                    PixelSize windowPixels) {
    GraphicsCapabilities capabilities;
    capabilities.colourRegisters = answers.colourRegisters.value_or(0);
    const std::optional<PixelSize> cell = cellSizeOf(answers, grid, windowPixels);
    if (choice == GraphicsChoice::Sextants || choice == GraphicsChoice::Octants) {
        capabilities.mosaic = choice == GraphicsChoice::Sextants ? CellMosaic::Sextants : CellMosaic::Octants;
        return capabilities;
    }
    if (choice != GraphicsChoice::Automatic) {
        // A forced protocol is used whether or not the terminal reported it, with an assumed cell
        // when no size is known.
        capabilities.protocol = forced(choice);
        capabilities.cell = cell.value_or(assumedCell);
        return capabilities;
    }
    capabilities.mosaic = drawnMosaic(answers, environment);
    // An image cannot be sized without a cell size, so the mosaic chosen above stands alone here.
    if (environment.insideMultiplexer || !cell) {
        return capabilities;
    }
    capabilities.cell = *cell;
    // Tried in order of preference: a kitty reply, then feature 4 (sixel) with enough room, then
    // the terminal's name alone.
    if (answers.kittyGraphics) {
        capabilities.protocol = GraphicsProtocol::Kitty;
    } else if (listed(answers.deviceAttributes, 4) && sixelFits(answers, *cell)) {
        capabilities.protocol = GraphicsProtocol::Sixel;
    } else if (answers.version && namesInlineImageTerminal(*answers.version)) {
        capabilities.protocol = GraphicsProtocol::Iterm2;
    }
    return capabilities;
}

} // namespace orvex
