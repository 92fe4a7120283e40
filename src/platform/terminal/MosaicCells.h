#pragma once

#include "console/Frame.h"
#include "platform/terminal/TerminalGrid.h"
#include "platform/terminal/graphics/CellMosaic.h"

namespace orvex {

// The pixels left..left+width-1, top..top+height-1 of the frame as one
// terminal cell of sextants or octants: the pattern and the two colours with
// the least squared error against the pixels (each colour the mean of the
// pixels it stands for, so it may be none of the frame's). A pixel belongs
// to the part of the cell its centre lies in, as the terminal draws the parts.
TerminalCell mosaicCell(const Frame& frame, int left, int top, int width, int height, CellMosaic mosaic);

} // namespace orvex
