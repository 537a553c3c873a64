#pragma once

#include <cstdint>

namespace forms {

// A box that opens while the user is still typing, into another program's password dialog say,
// must not take the Return meant for that dialog and close unread. So a box acts on a key only
// once the keyboard has been quiet for kBoxKeyQuietMs: counted from when the box opened, and
// again from every key it did not act on (a held key repeats, and never gets through). A click
// is deliberate and always counts.
inline constexpr std::int64_t kBoxKeyQuietMs = 500;

class TBoxKeyGuard {
public:
  explicit TBoxKeyGuard(std::int64_t OpenedMs) : FQuietSinceMs(OpenedMs) {}

  // A key went down at NowMs (any steady clock in milliseconds): whether the box acts on it.
  bool TakesKey(std::int64_t NowMs);

private:
  std::int64_t FQuietSinceMs;
};

} // namespace forms
