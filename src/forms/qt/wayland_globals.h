#pragma once

#include <string>
#include <vector>

namespace forms::qt {

// The interfaces the compositor in WAYLAND_DISPLAY announces, read on a connection of our own
// that ends before Qt opens its own. Empty where it cannot be reached or does not answer within
// TimeoutMs.
std::vector<std::string> WaylandGlobals(int TimeoutMs);

} // namespace forms::qt
