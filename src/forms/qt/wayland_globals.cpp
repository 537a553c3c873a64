/*
 * Lists a compositor's global interfaces in one round trip. The registry is requested before the
 * sync and the compositor answers in order, so once the sync's callback fires, every global
 * present at that point has been named. The callbacks and the read loop share one TGlobalsRead on
 * the caller's stack; a list cut short is dropped whole.
 */
#include "forms/qt/wayland_globals.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <wayland-client.h>

namespace forms::qt {

namespace {

struct TGlobalsRead {
  std::vector<std::string> Names;
  bool Done = false;
  bool Failed = false;
};

// libwayland's callbacks are C: nothing may be thrown through them.
void OnGlobal(void* Data, wl_registry*, uint32_t, const char* Interface, uint32_t) {
  auto& Read = *static_cast<TGlobalsRead*>(Data);
  try {
    Read.Names.emplace_back(Interface);
  } catch (...) {
    Read.Failed = true;
  }
}
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}
void OnSynced(void* Data, wl_callback*, uint32_t) { static_cast<TGlobalsRead*>(Data)->Done = true; }

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};
const wl_callback_listener kSyncListener = {OnSynced};

// Reads and dispatches the compositor's events until the sync's answer or the deadline.
void ReadUntilSynced(wl_display* Display, TGlobalsRead& Read,
                     std::chrono::steady_clock::time_point Deadline) {
  using namespace std::chrono;
  while (!Read.Done && !Read.Failed) {
    // Prepare fails while events are still queued, so they are dispatched first. Once it succeeds,
    // each path must either read or cancel.
    while (wl_display_prepare_read(Display) != 0)
      if (wl_display_dispatch_pending(Display) < 0) return;
    // EAGAIN only means the socket's buffer is full; the next round flushes again.
    if (wl_display_flush(Display) < 0 && errno != EAGAIN) return wl_display_cancel_read(Display);
    // Computed anew each round, so interruptions and partial answers do not extend the total wait.
    // Less than a whole millisecond rounds to 0 and counts as timed out.
    const auto Left = duration_cast<milliseconds>(Deadline - steady_clock::now()).count();
    pollfd Fd{wl_display_get_fd(Display), POLLIN, 0};
    const int Ready = Left > 0 ? poll(&Fd, 1, static_cast<int>(Left)) : 0;
    if (Ready <= 0) {
      wl_display_cancel_read(Display);
      if (Ready < 0 && errno == EINTR) continue;
      return;
    }
    if (wl_display_read_events(Display) < 0 || wl_display_dispatch_pending(Display) < 0) return;
  }
}

} // namespace

std::vector<std::string> WaylandGlobals(int TimeoutMs) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  wl_display* Display = wl_display_connect(nullptr);
  if (!Display) return {};
  TGlobalsRead Read;
  wl_registry* Registry = wl_display_get_registry(Display);
  wl_callback* Sync = wl_display_sync(Display);
  if (Registry && Sync) {
    wl_registry_add_listener(Registry, &kRegistryListener, &Read);
    wl_callback_add_listener(Sync, &kSyncListener, &Read);
    ReadUntilSynced(Display, Read, Deadline);
  }
  // Both proxies belong to the connection and must go before it.
  if (Sync) wl_callback_destroy(Sync);
  if (Registry) wl_registry_destroy(Registry);
  wl_display_disconnect(Display);
  if (!Read.Done || Read.Failed) return {};
  return std::move(Read.Names);
}

} // namespace forms::qt
