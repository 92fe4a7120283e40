/*
 * Installs one ignoring action for both signals, so a blocked write returns an error to its
 * caller.
 */
#include "platform/ProcessSignals.h"

#include <csignal>

namespace orvex {

void ignoreSignalsOfFailingWrites() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace orvex
