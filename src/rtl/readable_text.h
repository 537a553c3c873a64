#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from outside the program (a service's error message) made fit for a message box: plain
// characters only, wrapped to lines of a readable width and cut to a few lines, so that any box
// fits the screen and appears at once whatever the other side sent.
struct TReadableLimits {
  std::size_t Columns = 60; // a wide (East Asian) character takes two
  std::size_t Lines = 8;
};

// Text is UTF-8; so is the result. Control characters become spaces (line breaks stay), bytes
// that are no UTF-8 become U+FFFD. A line breaks at its last space, or, without one, where it is
// full; text beyond the last line is cut and the cut marked with "…".
std::string ReadableText(std::string_view Text, TReadableLimits Limits = {});
