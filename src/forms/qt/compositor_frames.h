#pragma once

#include "forms/wayland_frame.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_registry;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;

namespace forms::qt {

// Asks the compositor in WAYLAND_DISPLAY, on a connection of our own that ends before Qt opens
// its own, what it announces and, where it offers server-side decorations, which frame it
// chooses for a window of the program's: a trial window with the program's app_id, which is
// never given a picture and so never shown. The questions and answers go on in a thread of the
// query's own while the program does other work; the answers are waited for at most TimeoutMs
// from the query's start.
class TCompositorFramesQuery {
public:
  // AppId: the app_id Qt will give the program's windows, which the compositor's rules may name.
  TCompositorFramesQuery(std::string AppId, int TimeoutMs);
  ~TCompositorFramesQuery();
  TCompositorFramesQuery(const TCompositorFramesQuery&) = delete;
  TCompositorFramesQuery& operator=(const TCompositorFramesQuery&) = delete;

  // The answers, once the exchange ended: no interfaces where the compositor cannot be reached
  // or did not list them in time, no chosen frame where it was not asked or did not answer in
  // time.
  TCompositorFrames Answer();

  // A global the trial window needs: its name in the registry and its version.
  struct TGlobal {
    std::uint32_t Name = 0;
    std::uint32_t Version = 0;
  };
  // What the compositor's events fill in.
  struct TRead {
    std::vector<std::string> Names;
    TGlobal Compositor, Shell, Decorations;
    bool Listed = false;     // the registry's globals all came
    bool Configured = false; // the trial window's first configure came
    TFrameMode Chosen = TFrameMode::None;
    bool Failed = false;
  };

private:
  void Exchange();
  void MakeTrialWindow();
  void Disconnect();

  std::string FAppId;
  std::chrono::steady_clock::time_point FDeadline;
  TCompositorFrames FAnswers;
  wl_display* FDisplay = nullptr;
  wl_registry* FRegistry = nullptr;
  wl_callback* FSync = nullptr;
  wl_compositor* FCompositor = nullptr;
  xdg_wm_base* FShell = nullptr;
  zxdg_decoration_manager_v1* FDecorations = nullptr;
  wl_surface* FSurface = nullptr;
  xdg_surface* FShellSurface = nullptr;
  xdg_toplevel* FToplevel = nullptr;
  zxdg_toplevel_decoration_v1* FDecoration = nullptr;
  TRead FRead;
  std::thread FExchange; // last: started once everything it uses exists
};

} // namespace forms::qt
