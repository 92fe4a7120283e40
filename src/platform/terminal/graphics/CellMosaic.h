#pragma once

namespace orvex {

// How a picture is drawn in cells where no image reaches the terminal: two
// colours per cell, split in halves, in 2x3 sextants or in 2x4 octants.
enum class CellMosaic { HalfBlocks, Sextants, Octants };

} // namespace orvex
