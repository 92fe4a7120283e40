#pragma once

#include "console/Frame.h"
#include "platform/terminal/TerminalGrid.h"
#include "platform/terminal/graphics/CellMosaic.h"

namespace orvex {

// A graphics mode as terminal cells, 80 by 25 from the screen's top left.
// A text cell holding a printed character shows it in its colours (a 320x200
// cell as the character and a blank, two terminal cells wide); any other part
// of the picture shows as half blocks, each half the colour most of its pixels
// have, or a thin line's colour that runs right across or down it: 8x7 pixels
// in the 640x350 mode, 4x4 in the 320x200 mode. Where the terminal draws
// finer mosaics, sextants or octants take the place of the half blocks.
void placeGraphicsCells(const Frame& frame, ScreenPlacement at, TerminalGrid& grid,
                        CellMosaic mosaic = CellMosaic::HalfBlocks);

// What terminal column `part` (from 0) of the text cell at `row`, `column` shows.
TerminalCell graphicsCell(const Frame& frame, int row, int column, int part,
                          CellMosaic mosaic = CellMosaic::HalfBlocks);

// How many terminal columns one text cell of the frame's mode takes.
int terminalColumnsPerCell(const Frame& frame);

} // namespace orvex
