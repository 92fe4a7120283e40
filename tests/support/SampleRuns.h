#pragma once

#include "app/ProgramRun.h"

#include <ostream>
#include <string>
#include <vector>

namespace orvex::testing {

// Runs that between them show every kind of screen: the title, the menu, a
// work area that scrolls, a long entry flow, the dice roller with its
// colour-zero changes, a refused paste and a fatal error.
struct SampleRun {
    std::string name;
    std::string keys;
    StartUp startUp;
};

std::vector<SampleRun> sampleRuns();

inline void PrintTo(const SampleRun& run, std::ostream* os) {
    *os << run.name;
}

} // namespace orvex::testing
