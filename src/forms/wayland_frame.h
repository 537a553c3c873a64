#pragma once

#include <functional>
#include <string>
#include <vector>

namespace forms {

// Qt's Wayland plug-in draws a window's frame itself unless told not to, and Qt 6.4 loads the GL
// driver (EGL, Mesa, LLVM) only to find out whether it may. Where the compositor draws frames
// itself, the program leaves Qt's out; decided here from the environment and the compositor's
// globals, applied by the backend before the toolkit starts.

// The environment as the program found it: a variable's value, or null where it is not set.
using TEnvironment = std::function<const char*(const char* Name)>;

// Whether Qt will take its Wayland plug-in on the display in WAYLAND_DISPLAY, with its xdg-shell,
// and the user left its frame to Qt's defaults: only then is the compositor worth asking.
bool ClientFrameUndecided(const TEnvironment& Env);

// Whether a compositor with these global interfaces draws its windows' frames: it announces
// server-side decorations, which Qt then asks for.
bool CompositorDrawsFrames(const std::vector<std::string>& Interfaces);

// The variable and value that leave Qt's own frame out.
inline constexpr const char* kNoClientFrameVariable = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
inline constexpr const char* kNoClientFrameValue = "1";

} // namespace forms
