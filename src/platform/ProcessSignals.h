#pragma once

#include <array>
#include <csignal>

namespace orvex {

// A reader that goes away (SIGPIPE) and a file-size limit (SIGXFSZ) would end
// the process in the middle of a write. Ignored, they make the write fail with
// EPIPE or EFBIG, a failure the program answers like any other. For the whole
// process, from start-up on; started commands get the standard handling back.
void ignoreSignalsOfFailingWrites();

// Every signal whose default action ends the process but SIGKILL, SIGPIPE and
// SIGXFSZ: interrupt, terminate, hang-up, quit, the crash signals, the user,
// timer and limit signals. forEachEndingSignal adds the real-time signals.
inline constexpr std::array endingSignals = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL, SIGABRT, SIGTRAP,
    SIGSYS,    SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,  SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

template <typename Visit> void forEachEndingSignal(Visit visit) {
    for (const int signalNumber : endingSignals) {
        visit(signalNumber);
    }
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
        visit(signalNumber);
    }
}

} // namespace orvex
