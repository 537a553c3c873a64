/* Preloaded into systemd-timedated by run.sh: logs each clock_settime with the true time at its
 * call, then makes the call as it was made (inside the capability drop the kernel refuses it).
 * One line a call on stderr: "settime TARGET_NS NOW_NS", both CLOCK_REALTIME nanoseconds. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

typedef int (*settime_fn)(clockid_t, const struct timespec*);

int clock_settime(clockid_t Clock, const struct timespec* Time) {
  struct timespec Now;
  clock_gettime(CLOCK_REALTIME, &Now);
  if (Clock == CLOCK_REALTIME)
    fprintf(stderr, "settime %lld %lld\n", (long long)Time->tv_sec * 1000000000LL + Time->tv_nsec,
            (long long)Now.tv_sec * 1000000000LL + Now.tv_nsec);
  /* Through a copy: ISO C has no cast from an object pointer to a function pointer. */
  void* Symbol = dlsym(RTLD_NEXT, "clock_settime");
  settime_fn Real;
  memcpy(&Real, &Symbol, sizeof Real);
  return Real(Clock, Time);
}
