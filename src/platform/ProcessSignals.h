#pragma once

namespace orvex {

// A reader that goes away (SIGPIPE) and a file-size limit (SIGXFSZ) would end
// the process in the middle of a write. Ignored, they make the write fail with
// EPIPE or EFBIG, a failure the program answers like any other. For the whole
// process, from start-up on; started commands get the standard handling back.
void ignoreSignalsOfFailingWrites();

} // namespace orvex
