#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace forms {

// Qt's Wayland plug-in draws a window's frame itself unless told not to, and Qt 6.4 loads the GL
// driver (EGL, Mesa, LLVM) only to find out whether it may. Where the compositor draws frames
// itself, the program leaves Qt's out; decided here from the environment and the compositor's
// answers, applied by the backend before the toolkit starts. Qt reads its switch once, so a
// window left without Qt's frame cannot get it back: the compositor is asked first.

// The environment as the program found it: a variable's value, or null where it is not set.
using TEnvironment = std::function<const char*(const char* Name)>;

// Whether Qt will take its Wayland plug-in on the display in WAYLAND_DISPLAY, with its xdg-shell,
// and the user left its frame to Qt's defaults: only then is the compositor worth asking.
bool ClientFrameUndecided(const TEnvironment& Env);

// Whether a compositor with these global interfaces can be asked who draws a window's frame:
// it announces server-side decorations, which Qt 6.4 uses only through the xdg protocol, and the
// surfaces and shell of the window that asks.
bool CompositorOffersFrames(const std::vector<std::string>& Interfaces);

// The frame a compositor chose for a window that left the choice to it, as Qt's windows do:
// xdg-decoration's modes, by the protocol's values; None where it was not asked or did not
// answer.
enum class TFrameMode : std::uint32_t { None = 0, ClientSide = 1, ServerSide = 2 };

// What the compositor told the program before Qt started.
struct TCompositorFrames {
  std::vector<std::string> Interfaces;
  TFrameMode Chosen = TFrameMode::None;
};

// Whether the compositor draws the program's frames: it offers them and chose to for a window
// of the program's. A compositor that wants the client to draw, or did not say, gets Qt's frame.
bool CompositorDrawsFrames(const TCompositorFrames& Answer);

// The variable and value that leave Qt's own frame out.
inline constexpr const char* kNoClientFrameVariable = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
inline constexpr const char* kNoClientFrameValue = "1";

} // namespace forms
