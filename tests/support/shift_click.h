#pragma once

// One Set click through ShiftClock with fixed offsets, against the services a test gives.
#include "app/clock_shift.h"

#include <cstdint>
#include <string>

namespace shift_click {

struct TShownTimes {
  std::string OrgTime; // Lb_OrgTime's caption
  std::string DstTime; // Lb_DstTime's caption
};

inline TShownTimes Click(platform::TSystemServices& Services, std::int64_t Sec,
                         std::int64_t Milli) {
  TShownTimes Shown;
  app::ShiftClock(Services,
                  {[=] { return Milli; }, [=] { return Sec; },
                   [&](const std::string& Text) { Shown.OrgTime = Text; },
                   [&](const std::string& Text) { Shown.DstTime = Text; }},
                  {});
  return Shown;
}

} // namespace shift_click
