/*
 * Ends a child's process group, either on a direct call or from a signal handler when the program
 * itself is about to be ended. ChildGroupEnding publishes the leader in process-wide variables and
 * installs the handler; the handler ends the group, records the status, puts the earlier handling
 * back and raises the signal again. EndingSignalsHeld blocks the same set of signals, which keeps
 * the handler out while that state is taken down.
 */
#include "platform/ChildGroupEnding.h"

#include "platform/ProcessSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <sys/wait.h>

namespace orvex {
namespace {

static_assert(sizeof(pid_t) <= sizeof(std::sig_atomic_t), "a process id fits a signal-safe variable");

// Only a signal handler may see the watched group, so these are the process's
// own and not the Program's: written before the handlers are installed, and
// taken over by the one handler that runs (the others are held meanwhile).
volatile std::sig_atomic_t watchedLeader = 0;
// Whole milliseconds, because a sig_atomic_t cannot hold the fraction of a second.
volatile std::sig_atomic_t endingMilliseconds = 0;
volatile std::sig_atomic_t groupEndedBySignal = 0;
volatile std::sig_atomic_t groupStatusAtEnd = 0;
// Both arrays are indexed by signal number; an entry of previousActions counts only while its
// `installed` flag is set.
std::array<struct sigaction, NSIG> previousActions{};
std::array<bool, NSIG> installed{};

constexpr long sliceMilliseconds = 10;

bool leaderHasEnded(pid_t leader) {
    siginfo_t info{};
    // Not reaped, so that the group keeps its number until SIGKILL has reached it.
    const int result = ::waitid(P_PID, static_cast<id_t>(leader), &info, WEXITED | WNOHANG | WNOWAIT);
    // With WNOHANG a leader still running gives result 0 and leaves si_pid at 0. An error other
    // than EINTR, such as no such child, counts as ended, so the wait does not run on for nothing.
    return result != 0 ? errno != EINTR : info.si_pid == leader;
}

void onEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    const auto leader = static_cast<pid_t>(watchedLeader);
    if (leader > 0) {
        // Cleared first, so that another ending signal handled later does not signal a group
        // number that is no longer the child's.
        watchedLeader = 0;
        groupStatusAtEnd = endChildGroup(leader, static_cast<double>(endingMilliseconds) / 1000);
        groupEndedBySignal = 1;
    }
    // Held until this handler returns, then taken by the handling from before.
    ::sigaction(signalNumber, &previousActions[static_cast<std::size_t>(signalNumber)], nullptr);
    installed[static_cast<std::size_t>(signalNumber)] = false;
    ::raise(signalNumber);
    // The interrupted code may be about to read errno from its own call.
    errno = savedErrno;
}

sigset_t endingSignalSet() {
    sigset_t signals;
    sigemptyset(&signals);
    forEachEndingSignal([&signals](int signalNumber) { sigaddset(&signals, signalNumber); });
    return signals;
}

} // namespace

int endChildGroup(pid_t leader, double seconds) {
    ::kill(-leader, SIGTERM);
    // The wait is counted in slices of 10 ms: 0.5 seconds gives 50, and anything under 10 ms gives
    // none, so SIGKILL follows SIGTERM at once.
    const long slices = static_cast<long>(seconds * 1000) / sliceMilliseconds;
    for (long slice = 0; slice < slices && !leaderHasEnded(leader); ++slice) {
        const timespec pause{0, sliceMilliseconds * 1'000'000};
        ::nanosleep(&pause, nullptr);
    }
    ::kill(-leader, SIGKILL);
    int status = 0;
    pid_t reaped = -1;
    // Blocks until the leader is reaped; a signal that interrupts the wait only starts it again.
    while ((reaped = ::waitpid(leader, &status, 0)) < 0 && errno == EINTR) {
    }
    return reaped == leader ? status : -1;
}

// The results are reset and the leader published before the first handler goes in, since a signal
// may arrive right after that.
ChildGroupEnding::ChildGroupEnding(pid_t leader, double seconds) {
    groupEndedBySignal = 0;
    groupStatusAtEnd = -1;
    endingMilliseconds = static_cast<std::sig_atomic_t>(seconds * 1000);
    watchedLeader = leader;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    // Blocks the other ending signals while the handler runs, so two of them cannot work on the
    // group at once.
    action.sa_mask = endingSignalSet();
    action.sa_flags = SA_RESTART;
    forEachEndingSignal([&action](int signalNumber) {
        const auto index = static_cast<std::size_t>(signalNumber);
        struct sigaction before {};
        // The action is read before it is replaced, so an ignored signal is left untouched and its
        // `installed` flag stays unset.
        if (::sigaction(signalNumber, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) {
            return;
        }
        installed[index] = ::sigaction(signalNumber, &action, &previousActions[index]) == 0;
    });
}

ChildGroupEnding::~ChildGroupEnding() {
    // Destroyed last, after the earlier actions are back, so a signal that arrives in between is
    // taken by them and not by a half-removed handler.
    const EndingSignalsHeld held;
    watchedLeader = 0;
    forEachEndingSignal([](int signalNumber) {
        const auto index = static_cast<std::size_t>(signalNumber);
        if (installed[index]) {
            ::sigaction(signalNumber, &previousActions[index], nullptr);
            installed[index] = false;
        }
    });
}

bool ChildGroupEnding::endedBySignal() const {
    return groupEndedBySignal != 0;
}

int ChildGroupEnding::statusAtEnd() const {
    return groupStatusAtEnd;
}

EndingSignalsHeld::EndingSignalsHeld() {
    // The old mask is kept whole, so signals that were already blocked stay blocked when it is
    // restored.
    const sigset_t signals = endingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace orvex
