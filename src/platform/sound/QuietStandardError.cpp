/*
 * Counts the living objects under a mutex: the step from none to one redirects the descriptor, and
 * the step back to none restores it.
 */
#include "platform/sound/QuietStandardError.h"

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace orvex {

namespace {

// The one spell of the process: how many objects hold it, and where standard error was.
struct Spell {
    std::mutex mutex;
    int holders = 0;
    int saved = -1;
};

Spell& spell() {
    static Spell theSpell;
    return theSpell;
}

} // namespace

QuietStandardError::QuietStandardError() {
    Spell& quiet = spell();
    const std::lock_guard lock(quiet.mutex);
    if (quiet.holders++ > 0) {
        return;
    }
    // Without this copy nothing is redirected, as there would be no way back; close-on-exec keeps
    // it out of programs started meanwhile.
    quiet.saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet.saved >= 0 && null >= 0) {
        ::dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
        ::close(null);
    }
}

QuietStandardError::~QuietStandardError() {
    Spell& quiet = spell();
    const std::lock_guard lock(quiet.mutex);
    // Of two holders, the first to go takes the count from 2 to 1 and changes nothing.
    if (--quiet.holders > 0 || quiet.saved < 0) {
        return;
    }
    ::dup2(quiet.saved, STDERR_FILENO);
    ::close(quiet.saved);
    quiet.saved = -1;
}

} // namespace orvex
