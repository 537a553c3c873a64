#include "forms/qt/wayland_globals.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <wayland-client.h>

namespace forms::qt {

namespace {

using TRead = TWaylandGlobalsQuery::TRead;

// libwayland's callbacks are C: nothing may be thrown through them.
void OnGlobal(void* Data, wl_registry*, uint32_t, const char* Interface, uint32_t) {
  auto& Read = *static_cast<TRead*>(Data);
  try {
    Read.Names.emplace_back(Interface);
  } catch (...) {
    Read.Failed = true;
  }
}
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}
void OnSynced(void* Data, wl_callback*, uint32_t) { static_cast<TRead*>(Data)->Done = true; }

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};
const wl_callback_listener kSyncListener = {OnSynced};

// Reads and dispatches the compositor's events until the sync's answer or the deadline.
void ReadUntilSynced(wl_display* Display, TRead& Read,
                     std::chrono::steady_clock::time_point Deadline) {
  using namespace std::chrono;
  while (!Read.Done && !Read.Failed) {
    while (wl_display_prepare_read(Display) != 0)
      if (wl_display_dispatch_pending(Display) < 0) return;
    if (wl_display_flush(Display) < 0 && errno != EAGAIN) return wl_display_cancel_read(Display);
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

TWaylandGlobalsQuery::TWaylandGlobalsQuery() : FDisplay(wl_display_connect(nullptr)) {
  if (!FDisplay) return;
  FRegistry = wl_display_get_registry(FDisplay);
  FSync = wl_display_sync(FDisplay);
  if (!FRegistry || !FSync) {
    Disconnect();
    return;
  }
  wl_registry_add_listener(FRegistry, &kRegistryListener, &FRead);
  wl_callback_add_listener(FSync, &kSyncListener, &FRead);
  wl_display_flush(FDisplay);
}

TWaylandGlobalsQuery::~TWaylandGlobalsQuery() { Disconnect(); }

std::vector<std::string> TWaylandGlobalsQuery::Answer(int TimeoutMs) {
  if (!FDisplay) return {};
  ReadUntilSynced(FDisplay, FRead,
                  std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs));
  Disconnect();
  if (!FRead.Done || FRead.Failed) return {};
  return std::move(FRead.Names);
}

void TWaylandGlobalsQuery::Disconnect() {
  if (FSync) wl_callback_destroy(FSync);
  if (FRegistry) wl_registry_destroy(FRegistry);
  if (FDisplay) wl_display_disconnect(FDisplay);
  FSync = nullptr;
  FRegistry = nullptr;
  FDisplay = nullptr;
}

} // namespace forms::qt
