#include "platform/terminal/TerminalSignals.h"

#include "platform/ProcessSignals.h"
#include "platform/terminal/TerminalSequences.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <unistd.h>

namespace orvex {
namespace {

// Written before the handlers are installed; the handlers only read them, or
// set the flags and write to the pipe.
int wakeRead = -1;
int wakeWrite = -1;
termios savedTermios{};
// Counted, not flagged, so that the main line only reads them and a signal
// arriving while it looks is never lost.
volatile std::sig_atomic_t resizeCount = 0;
volatile std::sig_atomic_t continueCount = 0;
volatile std::sig_atomic_t stopCount = 0;
// Set while the process is stopped on its own request, the terminal given back.
volatile std::sig_atomic_t terminalGivenBack = 0;
std::sig_atomic_t resizesTaken = 0;
std::sig_atomic_t continuesTaken = 0;
std::sig_atomic_t stopsTaken = 0;

constexpr std::array noticedSignals = {SIGWINCH, SIGCONT, SIGTSTP};

// By signal number; only the entries of installed signals are used.
std::array<struct sigaction, NSIG> previousActions{};

void wake() {
    const int savedErrno = errno;
    const char byte = 0;
    // A failure on a full pipe does no harm: the pipe is readable already, and the counter holds
    // the news.
    [[maybe_unused]] const auto written = write(wakeWrite, &byte, 1);
    errno = savedErrno;
}

void onFatalSignal(int signalNumber) {
    // Ended while stopped (`kill %1`): the terminal went back to the shell
    // before the stop and is the shell's now.
    if (terminalGivenBack == 0) {
        // From the background these calls would stop the process again
        // (SIGTTOU) instead of letting it end; held back, the terminal lets them through.
        sigset_t backgroundStop;
        sigemptyset(&backgroundStop);
        sigaddset(&backgroundStop, SIGTTOU);
        pthread_sigmask(SIG_BLOCK, &backgroundStop, nullptr);
        [[maybe_unused]] const auto left = write(STDOUT_FILENO, leaveSequence.data(), leaveSequence.size());
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTermios);
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void onNoticedSignal(int signalNumber) {
    if (signalNumber == SIGWINCH) {
        resizeCount = resizeCount + 1;
    } else if (signalNumber == SIGCONT) {
        continueCount = continueCount + 1;
    } else {
        stopCount = stopCount + 1;
    }
    wake();
}

bool takeCount(volatile std::sig_atomic_t& count, std::sig_atomic_t& taken) {
    const std::sig_atomic_t now = count;
    const bool changed = now != taken;
    taken = now;
    return changed;
}

void install(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, &previousActions[static_cast<std::size_t>(signalNumber)]);
}

void restore(int signalNumber) {
    sigaction(signalNumber, &previousActions[static_cast<std::size_t>(signalNumber)], nullptr);
}

// Lets the drain in take() end when the pipe is empty instead of waiting, and keeps a handler from
// blocking on a full one.
void setNonBlocking(int descriptor) {
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

} // namespace

TerminalSignals::TerminalSignals(const termios& original) {
    int descriptors[2];
    if (pipe(descriptors) != 0) {
        throw std::runtime_error("cannot create the signal pipe");
    }
    wakeRead = descriptors[0];
    wakeWrite = descriptors[1];
    setNonBlocking(wakeRead);
    setNonBlocking(wakeWrite);
    savedTermios = original;
    resizesTaken = resizeCount;
    continuesTaken = continueCount;
    stopsTaken = stopCount;

    forEachEndingSignal([](int signalNumber) { install(signalNumber, onFatalSignal); });
    for (const int signalNumber : noticedSignals) {
        install(signalNumber, onNoticedSignal);
    }
}

TerminalSignals::~TerminalSignals() {
    forEachEndingSignal(restore);
    for (const int signalNumber : noticedSignals) {
        restore(signalNumber);
    }
    close(wakeRead);
    close(wakeWrite);
    wakeRead = wakeWrite = -1;
}

int TerminalSignals::wakeDescriptor() const {
    return wakeRead;
}

TerminalSignals::Pending TerminalSignals::take() {
    char drain[64];
    // Drained before the counters are read: a signal arriving in between is counted now and at
    // worst leaves a byte for an empty wake-up, while the other order could swallow its wake-up.
    while (read(wakeRead, drain, sizeof drain) > 0) {
    }
    Pending pending;
    pending.resized = takeCount(resizeCount, resizesTaken);
    pending.continued = takeCount(continueCount, continuesTaken);
    pending.stopRequested = takeCount(stopCount, stopsTaken);
    return pending;
}

void TerminalSignals::stopProcess() {
    struct sigaction ours {};
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &ours);
    terminalGivenBack = 1;
    std::raise(SIGTSTP);
    terminalGivenBack = 0;
    sigaction(SIGTSTP, &ours, nullptr);
    continuesTaken = continueCount; // the caller repaints anyway
}

} // namespace orvex
