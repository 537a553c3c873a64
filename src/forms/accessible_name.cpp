#include "forms/accessible_name.h"

namespace forms {

namespace {

bool IsLead(unsigned char B) { return (B >= 0x81 && B <= 0x9F) || (B >= 0xE0 && B <= 0xFC); }

} // namespace

std::string TrimBlanks(std::string_view Text) {
  // Walks whole characters, so that the end of the last non-blank one is known.
  std::size_t First = Text.size(), Last = 0;
  for (std::size_t I = 0; I < Text.size();) {
    const auto B = static_cast<unsigned char>(Text[I]);
    const std::size_t Width = IsLead(B) && I + 1 < Text.size() ? 2 : 1;
    const bool Blank =
        Width == 1 ? B <= 0x20 : B == 0x81 && static_cast<unsigned char>(Text[I + 1]) == 0x40;
    if (!Blank) {
      if (First == Text.size()) First = I;
      Last = I + Width;
    }
    I += Width;
  }
  return First < Last ? std::string(Text.substr(First, Last - First)) : std::string();
}

} // namespace forms
