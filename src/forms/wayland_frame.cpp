#include "forms/wayland_frame.h"

#include <algorithm>
#include <string_view>

namespace forms {

namespace {

bool Named(const TEnvironment& Env, const char* Name) {
  const char* Value = Env(Name);
  return Value && *Value;
}

// Qt 6.4 takes the first plug-in of QT_QPA_PLATFORM's list that starts (wayland, wayland-egl,
// xcb, …); without the variable, Wayland wherever WAYLAND_DISPLAY names a compositor, on GNOME
// too.
bool QtTakesWayland(const TEnvironment& Env) {
  if (!Named(Env, "QT_QPA_PLATFORM")) return true;
  const std::string_view Platform = Env("QT_QPA_PLATFORM");
  return Platform.substr(0, Platform.find(';')).starts_with("wayland");
}

} // namespace

bool ClientFrameUndecided(const TEnvironment& Env) {
  // A socket handed over in WAYLAND_SOCKET serves one connection only: Qt's.
  if (!Named(Env, "WAYLAND_DISPLAY") || Env("WAYLAND_SOCKET")) return false;
  if (!QtTakesWayland(Env)) return false;
  // The user's own choices about Qt's frame stay his, even an empty one.
  if (Env(kNoClientFrameVariable) || Env("QT_WAYLAND_DECORATION")) return false;
  // Server-side decorations are a protocol of xdg-shell, Qt's default shell.
  if (const char* Shell = Env("QT_WAYLAND_SHELL_INTEGRATION");
      Shell && *Shell && std::string_view(Shell) != "xdg-shell")
    return false;
  return true;
}

bool CompositorOffersFrames(const std::vector<std::string>& Interfaces) {
  const auto Announced = [&Interfaces](std::string_view Name) {
    return std::find(Interfaces.begin(), Interfaces.end(), Name) != Interfaces.end();
  };
  return Announced("zxdg_decoration_manager_v1") && Announced("xdg_wm_base") &&
         Announced("wl_compositor");
}

bool CompositorDrawsFrames(const TCompositorFrames& Answer) {
  return CompositorOffersFrames(Answer.Interfaces) && Answer.Chosen == TFrameMode::ServerSide;
}

} // namespace forms
