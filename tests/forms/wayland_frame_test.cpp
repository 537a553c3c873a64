/*
 * Checks two decisions as tables of cases: from environment variables, whether the compositor
 * needs asking about window frames, and from its announced interfaces and its answer, whether it
 * draws them. The environment is a map behind a lookup function and the interfaces are plain lists
 * of names, so no case needs a running compositor.
 */
#include "forms/wayland_frame.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Env = std::map<std::string, std::string>;

// The returned function refers to Vars and hands out pointers into its strings, so the map must
// outlive it. An unset variable gives null and an empty one gives "", which matters: an empty
// QT_WAYLAND_DISABLE_WINDOWDECORATION still counts as the user's choice.
forms::TEnvironment Lookup(const Env& Vars) {
  return [&Vars](const char* Name) -> const char* {
    const auto It = Vars.find(Name);
    return It == Vars.end() ? nullptr : It->second.c_str();
  };
}

struct UndecidedCase {
  const char* What;
  Env Vars;
  bool Ask;
};

TEST(WaylandFrame, TheCompositorIsAskedOnlyWhereQtTakesWaylandAndTheUserChoseNothing) {
  const Env Wl = {{"WAYLAND_DISPLAY", "wayland-0"}};
  // Map insertion keeps keys already present, so a case that named WAYLAND_DISPLAY itself would
  // keep its own value.
  auto With = [&Wl](Env More) {
    More.insert(Wl.begin(), Wl.end());
    return More;
  };
  const UndecidedCase Cases[] = {
      {"Wayland by default", Wl, true},
      {"no compositor named", {{"DISPLAY", ":0"}}, false},
      {"an empty WAYLAND_DISPLAY", {{"WAYLAND_DISPLAY", ""}}, false},
      {"X11 chosen", With({{"QT_QPA_PLATFORM", "xcb"}}), false},
      {"X11 first", With({{"QT_QPA_PLATFORM", "xcb;wayland"}}), false},
      {"Wayland chosen", With({{"QT_QPA_PLATFORM", "wayland"}}), true},
      {"Wayland first", With({{"QT_QPA_PLATFORM", "wayland;xcb"}}), true},
      {"Wayland with EGL", With({{"QT_QPA_PLATFORM", "wayland-egl"}}), true},
      {"an empty QT_QPA_PLATFORM", With({{"QT_QPA_PLATFORM", ""}}), true},
      {"offscreen", With({{"QT_QPA_PLATFORM", "offscreen"}}), false},
      // Qt 6.4 prefers Wayland on GNOME too, Xwayland or not.
      {"GNOME with X11", With({{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}, {"DISPLAY", ":0"}}), true},
      // A handed-over socket serves one connection, Qt's.
      {"WAYLAND_SOCKET", With({{"WAYLAND_SOCKET", "5"}}), false},
      // The user's own choices about Qt's frame stay.
      {"frame switched off", With({{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}}), false},
      {"frame switched on", With({{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "0"}}), false},
      {"frame variable empty", With({{"QT_WAYLAND_DISABLE_WINDOWDECORATION", ""}}), false},
      {"a decoration plug-in", With({{"QT_WAYLAND_DECORATION", "bradient"}}), false},
      {"xdg-shell named", With({{"QT_WAYLAND_SHELL_INTEGRATION", "xdg-shell"}}), true},
      {"another shell", With({{"QT_WAYLAND_SHELL_INTEGRATION", "wl-shell"}}), false},
  };
  // The maps live in Cases, which outlasts each lookup made here.
  for (const auto& C : Cases)
    EXPECT_EQ(forms::ClientFrameUndecided(Lookup(C.Vars)), C.Ask) << C.What;
}

struct FramesCase {
  const char* What;
  std::vector<std::string> Interfaces;
  // None stands for no answer, whether the compositor was too slow or had no protocol to answer
  // with.
  forms::TFrameMode Chosen;
  bool Draws;
};

TEST(WaylandFrame, TheCompositorDrawsFramesOnlyWhereItOffersThemAndChoseToForOurWindow) {
  using enum forms::TFrameMode;
  // What weston 10 and mutter 43 announce, in part, and what KWin and sway add.
  const std::vector<std::string> Plain = {"wl_compositor", "wl_shm", "xdg_wm_base", "wl_seat"};
  // Puts the four plain names first and the case's own after them, so Decorating holds five with
  // the decoration manager last.
  auto Plus = [&Plain](std::vector<std::string> More) {
    More.insert(More.begin(), Plain.begin(), Plain.end());
    return More;
  };
  const auto Decorating = Plus({"zxdg_decoration_manager_v1"});
  const FramesCase Cases[] = {
      {"KWin, sway: offered and chosen", Decorating, ServerSide, true},
      // KWin without a decoration plug-in, or a compositor set to prefer clients' frames: Qt
      // must draw, or the window has none.
      {"offered, the client asked to draw", Decorating, ClientSide, false},
      {"offered, no answer in time", Decorating, None, false},
      {"weston, mutter", Plain, None, false},
      {"a stray answer without the protocol", Plain, ServerSide, false},
      // Qt 6.4 asks for the frame only through the xdg protocol.
      {"KDE's older protocol only", Plus({"org_kde_kwin_server_decoration_manager"}), ServerSide,
       false},
      {"no shell to ask with", {"wl_compositor", "zxdg_decoration_manager_v1"}, ServerSide, false},
      {"no surfaces to ask with", {"xdg_wm_base", "zxdg_decoration_manager_v1"}, ServerSide, false},
      {"a compositor that did not answer", {}, None, false},
  };
  // The interface list and the answer go in together, since neither is enough alone: Decorating
  // with ClientSide gives false, and so does Plain with ServerSide.
  for (const auto& C : Cases)
    EXPECT_EQ(forms::CompositorDrawsFrames({C.Interfaces, C.Chosen}), C.Draws) << C.What;
  // The offer is judged from the list alone, before any answer is known.
  EXPECT_TRUE(forms::CompositorOffersFrames(Decorating));
  EXPECT_FALSE(forms::CompositorOffersFrames(Plain));
}

} // namespace
