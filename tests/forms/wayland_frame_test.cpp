#include "forms/wayland_frame.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using Env = std::map<std::string, std::string>;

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
  for (const auto& C : Cases)
    EXPECT_EQ(forms::ClientFrameUndecided(Lookup(C.Vars)), C.Ask) << C.What;
}

TEST(WaylandFrame, OnlyACompositorWithServerSideDecorationsDrawsFrames) {
  // What weston 10 and mutter 43 announce, in part, and what KWin and sway add.
  const std::vector<std::string> Plain = {"wl_compositor", "wl_shm", "xdg_wm_base", "wl_seat"};
  std::vector<std::string> Decorating = Plain;
  Decorating.push_back("zxdg_decoration_manager_v1");
  std::vector<std::string> KdeOnly = Plain;
  KdeOnly.push_back("org_kde_kwin_server_decoration_manager");
  EXPECT_FALSE(forms::CompositorDrawsFrames(Plain));
  EXPECT_TRUE(forms::CompositorDrawsFrames(Decorating));
  // Qt 6.4 asks for the frame only through the xdg protocol.
  EXPECT_FALSE(forms::CompositorDrawsFrames(KdeOnly));
  // A compositor that did not answer.
  EXPECT_FALSE(forms::CompositorDrawsFrames({}));
}

} // namespace
