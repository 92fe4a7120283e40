#pragma once

#include "platform/terminal/graphics/GraphicsDetection.h"
#include "platform/terminal/graphics/TmuxGraphics.h"

#include <string>
#include <vector>

namespace orvex::testing {

// One row of the detection table beside the detection code: a terminal, what
// it sets and answers, and what it should get.
struct DetectionRow {
    std::string terminal;
    TerminalEnvironment environment;
    std::vector<std::string> replies; // as the terminal sends them, the device attributes last
    std::string images;               // kitty, sixel, iterm2 or none
    std::string cells;                // half blocks, sextants or octants
};

// Every row of src/platform/terminal/graphics/DETECTION.md; fails the test
// (and gives nothing) when the file cannot be read.
std::vector<DetectionRow> detectionTable();

// A row of the table for inside tmux: what tmux says, and what the program makes of it.
struct TmuxRow {
    std::string case_;
    TmuxFacts facts;
    GraphicsChoice choice = GraphicsChoice::Automatic;
    TerminalAnswers answers;
    std::string images; // as imagesName gives them
    std::string line;   // the line said at start, or empty
};
std::vector<TmuxRow> tmuxTable();

std::string imagesName(GraphicsProtocol protocol);
std::string cellsName(CellMosaic mosaic);

} // namespace orvex::testing
