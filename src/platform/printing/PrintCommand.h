#pragma once

#include "platform/printing/PrinterWait.h"

#include <string>
#include <string_view>

namespace orvex {

// Hands one sheet to the print queue as a job of the `lp` command (`lp -d
// QUEUE` for a named queue), the sheet on its standard input. Throws
// RuntimeError, naming the printer as `printer`, when lp cannot be started,
// fails, or has not finished within the patience's time; BreakRequested when
// the player breaks off. An lp that is given up on is ended (SIGTERM, then
// SIGKILL) with everything it started, and reaped.
void runPrintJob(const std::string& queue, std::string_view printer, std::string_view sheet,
                 const PrinterPatience& patience);

} // namespace orvex
