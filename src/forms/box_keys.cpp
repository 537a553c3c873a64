#include "forms/box_keys.h"

namespace forms {

bool TBoxKeyGuard::TakesKey(std::int64_t NowMs) {
  if (NowMs - FQuietSinceMs >= kBoxKeyQuietMs) return true;
  FQuietSinceMs = NowMs;
  return false;
}

} // namespace forms
