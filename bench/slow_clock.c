/* Preloaded into the program under callgrind: the monotonic clock runs 60
   times slower, so that what the program paces by the clock (pictures at
   most once a display refresh) happens as often as at native speed, and the
   instructions counted are those of a real start. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <time.h>

static struct timespec start;
static int started;

int clock_gettime(clockid_t id, struct timespec *now) {
    static int (*real)(clockid_t, struct timespec *);
    if (!real) {
        real = (int (*)(clockid_t, struct timespec *))dlsym(RTLD_NEXT, "clock_gettime");
    }
    int result = real(id, now);
    if (result == 0 && (id == CLOCK_MONOTONIC || id == CLOCK_MONOTONIC_RAW || id == CLOCK_BOOTTIME)) {
        if (!started) {
            start = *now;
            started = 1;
        }
        double elapsed = (double)(now->tv_sec - start.tv_sec) + (double)(now->tv_nsec - start.tv_nsec) / 1e9;
        elapsed /= 60.0;
        long seconds = (long)elapsed;
        now->tv_sec = start.tv_sec + seconds;
        now->tv_nsec = start.tv_nsec + (long)((elapsed - (double)seconds) * 1e9);
        if (now->tv_nsec >= 1000000000L) {
            now->tv_sec += 1;
            now->tv_nsec -= 1000000000L;
        }
    }
    return result;
}
