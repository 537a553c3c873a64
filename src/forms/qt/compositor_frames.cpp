/*
 * Learns over a short-lived Wayland connection which interfaces the compositor announces and,
 * where it offers to draw frames, which frame it picks for a trial window. The constructor starts
 * a thread that runs Exchange: connect, list the globals, perhaps make the trial window,
 * disconnect. The listeners write what arrives into FRead, and ReadUntil dispatches events until
 * the awaited flag in it is set. Exchange copies results into FAnswers only after a complete
 * listing. No lock guards them: Answer joins the thread before it touches them.
 */
#include "forms/qt/compositor_frames.h"

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <system_error>
#include <utility>
#include <wayland-client.h>

namespace forms::qt {

namespace {

using TRead = TCompositorFramesQuery::TRead;
using TGlobal = TCompositorFramesQuery::TGlobal;

// libwayland's callbacks are C: nothing may be thrown through them.
void OnGlobal(void* Data, wl_registry*, uint32_t Name, const char* Interface, uint32_t Version) {
  auto& Read = *static_cast<TRead*>(Data);
  try {
    // Copying the name can run out of memory; Failed then ends ReadUntil's loop and leaves the
    // answers empty.
    Read.Names.emplace_back(Interface);
  } catch (...) {
    Read.Failed = true;
  }
  // The numeric name is what wl_registry_bind needs later. If xdg_wm_base is announced under name
  // 7, Shell becomes 7 with its version; should an interface be announced twice, the later one is
  // kept.
  const std::pair<const wl_interface*, TGlobal*> Wanted[] = {
      {&wl_compositor_interface, &Read.Compositor},
      {&xdg_wm_base_interface, &Read.Shell},
      {&zxdg_decoration_manager_v1_interface, &Read.Decorations}};
  for (const auto& [Kind, Global] : Wanted)
    if (std::strcmp(Interface, Kind->name) == 0) *Global = {Name, Version};
}
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}
void OnListed(void* Data, wl_callback*, uint32_t) { static_cast<TRead*>(Data)->Listed = true; }

// The shell drops a client that does not answer its pings.
void OnPing(void*, xdg_wm_base* Shell, uint32_t Serial) { xdg_wm_base_pong(Shell, Serial); }
// This event closes a configure sequence, so the decoration's choice has been stored by the time
// Configured is set.
void OnSurfaceConfigure(void* Data, xdg_surface*, uint32_t) {
  static_cast<TRead*>(Data)->Configured = true;
}
// The empty handlers must stay: libwayland aborts the process when an event meets a null listener
// slot.
void OnToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void OnToplevelClose(void*, xdg_toplevel*) {}
void OnToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
void OnDecorationConfigure(void* Data, zxdg_toplevel_decoration_v1*, uint32_t Mode) {
  auto& Read = *static_cast<TRead*>(Data);
  // A mode that is neither of the two known ones counts as no choice.
  Read.Chosen = Mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE   ? TFrameMode::ServerSide
                : Mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE ? TFrameMode::ClientSide
                                                                       : TFrameMode::None;
}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};
const wl_callback_listener kListedListener = {OnListed};
const xdg_wm_base_listener kShellListener = {OnPing};
const xdg_surface_listener kShellSurfaceListener = {OnSurfaceConfigure};
const xdg_toplevel_listener kToplevelListener = {OnToplevelConfigure, OnToplevelClose,
                                                 OnToplevelBounds, OnToplevelCapabilities};
const zxdg_toplevel_decoration_v1_listener kDecorationListener = {OnDecorationConfigure};

// Reads and dispatches the compositor's events until Flag is set, the connection fails or the
// deadline passes.
void ReadUntil(wl_display* Display, const TRead& Read, const bool& Flag,
               std::chrono::steady_clock::time_point Deadline) {
  using namespace std::chrono;
  // Flag is a reference into Read, so the callbacks dispatched below change what this condition
  // sees.
  while (!Flag && !Read.Failed) {
    // Preparing a read fails while events are still queued; they are dispatched first. Once it
    // succeeds, each way out must either read or cancel.
    while (wl_display_prepare_read(Display) != 0)
      if (wl_display_dispatch_pending(Display) < 0) return;
    // EAGAIN means only that the socket's send buffer is full, so reading goes on.
    if (wl_display_flush(Display) < 0 && errno != EAGAIN) return wl_display_cancel_read(Display);
    // Whole milliseconds, rounded towards zero: 0.6 ms left counts as 0. Zero or less skips poll,
    // for which a negative timeout would mean waiting without end.
    const auto Left = duration_cast<milliseconds>(Deadline - steady_clock::now()).count();
    pollfd Fd{wl_display_get_fd(Display), POLLIN, 0};
    const int Ready = Left > 0 ? poll(&Fd, 1, static_cast<int>(Left)) : 0;
    if (Ready <= 0) {
      wl_display_cancel_read(Display);
      // After a signal the remaining time is computed afresh, so interruptions do not extend the
      // wait.
      if (Ready < 0 && errno == EINTR) continue;
      return;
    }
    if (wl_display_read_events(Display) < 0 || wl_display_dispatch_pending(Display) < 0) return;
  }
}

// Binds at version 1 whatever was announced, so events added in later versions are not sent. T
// must be the type Kind describes; the cast does not check it.
template <class T> T* Bind(wl_registry* Registry, const TGlobal& Global, const wl_interface& Kind) {
  return static_cast<T*>(wl_registry_bind(Registry, Global.Name, &Kind, 1));
}

} // namespace

// One deadline covers both reads: with 1000 ms, a listing that takes 300 leaves 700 for the trial
// window.
TCompositorFramesQuery::TCompositorFramesQuery(std::string AppId, int TimeoutMs)
    : FAppId(std::move(AppId)),
      FDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs)) {
  try {
    FExchange = std::thread([this] {
      // Nothing may leave the thread: an answer that failed is no answer.
      try {
        Exchange();
      } catch (...) {
        FAnswers = {};
        // Exchange may have thrown before its own Disconnect; handles not yet made are null and
        // skipped.
        Disconnect();
      }
    });
  } catch (const std::system_error&) {
    // No thread, no question: Qt keeps its frame.
  }
}

// Needed when Answer was not called: destroying a joinable std::thread terminates the program, and
// the thread uses this object.
TCompositorFramesQuery::~TCompositorFramesQuery() {
  if (FExchange.joinable()) FExchange.join();
}

TCompositorFrames TCompositorFramesQuery::Answer() {
  if (FExchange.joinable()) FExchange.join();
  // Moved out, so the answers are there for one call.
  return std::move(FAnswers);
}

// The globals and, where the compositor offers to draw frames, the trial window's first
// configure, each read until the deadline.
void TCompositorFramesQuery::Exchange() {
  FDisplay = wl_display_connect(nullptr);
  if (!FDisplay) return;
  FRegistry = wl_display_get_registry(FDisplay);
  // Requests are handled in order, so the callback fires after the globals that the registry
  // request brings.
  FSync = wl_display_sync(FDisplay);
  if (FRegistry && FSync) {
    wl_registry_add_listener(FRegistry, &kRegistryListener, &FRead);
    wl_callback_add_listener(FSync, &kListedListener, &FRead);
    ReadUntil(FDisplay, FRead, FRead.Listed, FDeadline);
  }
  if (FRead.Listed && !FRead.Failed) {
    if (CompositorOffersFrames(FRead.Names)) MakeTrialWindow();
    // The decoration is the last object made, so a null one means that no configure was asked for.
    if (FDecoration) ReadUntil(FDisplay, FRead, FRead.Configured, FDeadline);
    // Checked again because a global announced during the second read can fail too.
    if (!FRead.Failed) {
      FAnswers.Interfaces = std::move(FRead.Names);
      if (FRead.Configured) FAnswers.Chosen = FRead.Chosen;
    }
  }
  Disconnect();
}

// A window as Qt makes one: its app_id, and the frame left to the compositor. Its first commit,
// without a picture, asks for the first configure, which brings the compositor's choice.
void TCompositorFramesQuery::MakeTrialWindow() {
  FCompositor = Bind<wl_compositor>(FRegistry, FRead.Compositor, wl_compositor_interface);
  FShell = Bind<xdg_wm_base>(FRegistry, FRead.Shell, xdg_wm_base_interface);
  FDecorations = Bind<zxdg_decoration_manager_v1>(FRegistry, FRead.Decorations,
                                                  zxdg_decoration_manager_v1_interface);
  // Each early return leaves FDecoration null; what was made so far is left to Disconnect.
  if (!FCompositor || !FShell || !FDecorations) return;
  xdg_wm_base_add_listener(FShell, &kShellListener, &FRead);
  FSurface = wl_compositor_create_surface(FCompositor);
  if (!FSurface) return;
  FShellSurface = xdg_wm_base_get_xdg_surface(FShell, FSurface);
  if (!FShellSurface) return;
  xdg_surface_add_listener(FShellSurface, &kShellSurfaceListener, &FRead);
  FToplevel = xdg_surface_get_toplevel(FShellSurface);
  if (!FToplevel) return;
  xdg_toplevel_add_listener(FToplevel, &kToplevelListener, &FRead);
  if (!FAppId.empty()) xdg_toplevel_set_app_id(FToplevel, FAppId.c_str());
  FDecoration = zxdg_decoration_manager_v1_get_toplevel_decoration(FDecorations, FToplevel);
  if (!FDecoration) return;
  zxdg_toplevel_decoration_v1_add_listener(FDecoration, &kDecorationListener, &FRead);
  // States no preference, so the mode that comes back is the compositor's own.
  zxdg_toplevel_decoration_v1_unset_mode(FDecoration);
  wl_surface_commit(FSurface);
  wl_display_flush(FDisplay);
}

void TCompositorFramesQuery::Disconnect() {
  // The protocol wants the decoration gone before its toplevel, the roles before the surface.
  if (FDecoration) zxdg_toplevel_decoration_v1_destroy(FDecoration);
  if (FToplevel) xdg_toplevel_destroy(FToplevel);
  if (FShellSurface) xdg_surface_destroy(FShellSurface);
  if (FSurface) wl_surface_destroy(FSurface);
  if (FDecorations) zxdg_decoration_manager_v1_destroy(FDecorations);
  // The shell goes after its surfaces; destroying it while one remains is a protocol error.
  if (FShell) xdg_wm_base_destroy(FShell);
  if (FCompositor) wl_compositor_destroy(FCompositor);
  if (FSync) wl_callback_destroy(FSync);
  if (FRegistry) wl_registry_destroy(FRegistry);
  if (FDisplay) {
    // The destroy requests go out, so that the compositor drops the trial window at once.
    wl_display_flush(FDisplay);
    wl_display_disconnect(FDisplay);
  }
  // With the handles cleared, a second call finds nothing to destroy.
  FDecoration = nullptr;
  FToplevel = nullptr;
  FShellSurface = nullptr;
  FSurface = nullptr;
  FDecorations = nullptr;
  FShell = nullptr;
  FCompositor = nullptr;
  FSync = nullptr;
  FRegistry = nullptr;
  FDisplay = nullptr;
}

} // namespace forms::qt
