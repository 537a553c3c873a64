#pragma once

// One Set click through ShiftClock with fixed offsets, against the services a test gives.
#include "app/clock_shift.h"

#include <string>

namespace shift_click {

struct TShownTimes {
  std::string OrgTime; // Lb_OrgTime's caption
  std::string DstTime; // Lb_DstTime's caption
};

// Shown takes each label as the click writes it, so that a click that throws leaves what it
// showed.
inline void Click(platform::TSystemServices& Services, const TClockOffset& Offset,
                  TShownTimes& Shown) {
  app::ShiftClock(Services,
                  {[=] { return Offset.Milli(); }, [=] { return Offset.Sec(); },
                   [&](const std::string& Text) { Shown.OrgTime = Text; },
                   [&](const std::string& Text) { Shown.DstTime = Text; }},
                  {});
}

inline TShownTimes Click(platform::TSystemServices& Services, const TClockOffset& Offset) {
  TShownTimes Shown;
  Click(Services, Offset, Shown);
  return Shown;
}

} // namespace shift_click
