// Preloaded into the program by wayland_e2e.sh (close-loaded): a loaded machine at will. Once
// the file named in CLOCKSHIFT_SLOW_READERS exists, each of Qt's Wayland reader threads that
// the main thread wakes stays off the processor for a second, as a thread of a loaded machine
// may, and meanwhile asks the compositor for an answer, so that there is something to read.
// Each such pause adds a line to that file as it begins.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// The program's connection: the one last prepared to read from (Qt's main thread does for its
// reader threads), while it is open.
wl_display* Connection = nullptr;
pthread_mutex_t ConnectionLock = PTHREAD_MUTEX_INITIALIZER;

// A wait of one of Qt's Wayland reader threads (Qt names both so; the system keeps 15 bytes of a
// thread's name) in Qt's own code, not libwayland's: the one where the thread sleeps until the
// main thread has prepared its next read.
bool IsReaderWait(void* Caller) {
  char Name[16] = "";
  pthread_getname_np(pthread_self(), Name, sizeof Name);
  Dl_info Info{};
  return std::strcmp(Name, "WaylandEventThr") == 0 && dladdr(Caller, &Info) && Info.dli_fname &&
         std::strstr(Info.dli_fname, "libQt6Core");
}

void Pause(const char* Flag) {
  if (std::FILE* Log = std::fopen(Flag, "a")) {
    std::fputs("held back\n", Log);
    std::fclose(Log);
  }
  pthread_mutex_lock(&ConnectionLock);
  wl_display* Display = Connection;
  pthread_mutex_unlock(&ConnectionLock);
  if (Display) {
    // Its answer comes while this thread is away; the callback is never looked at.
    wl_display_sync(Display);
    wl_display_flush(Display);
  }
  const timespec Second{1, 0};
  nanosleep(&Second, nullptr);
}

} // namespace

extern "C" {

int wl_display_prepare_read(wl_display* Display) {
  using TReal = int (*)(wl_display*);
  static const auto Real = reinterpret_cast<TReal>(dlsym(RTLD_NEXT, "wl_display_prepare_read"));
  pthread_mutex_lock(&ConnectionLock);
  Connection = Display;
  pthread_mutex_unlock(&ConnectionLock);
  return Real(Display);
}

void wl_display_disconnect(wl_display* Display) {
  using TReal = void (*)(wl_display*);
  static const auto Real = reinterpret_cast<TReal>(dlsym(RTLD_NEXT, "wl_display_disconnect"));
  pthread_mutex_lock(&ConnectionLock);
  if (Connection == Display) Connection = nullptr;
  pthread_mutex_unlock(&ConnectionLock);
  Real(Display);
}

int pthread_cond_wait(pthread_cond_t* Condition, pthread_mutex_t* Mutex) {
  using TReal = int (*)(pthread_cond_t*, pthread_mutex_t*);
  static const auto Real =
      reinterpret_cast<TReal>(dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
  const int Result = Real(Condition, Mutex);
  const char* Flag = std::getenv("CLOCKSHIFT_SLOW_READERS");
  if (Flag && access(Flag, F_OK) == 0 && IsReaderWait(__builtin_return_address(0))) {
    // Woken, but not yet running: the mutex is taken again once the thread runs.
    pthread_mutex_unlock(Mutex);
    Pause(Flag);
    pthread_mutex_lock(Mutex);
  }
  return Result;
}

} // extern "C"
