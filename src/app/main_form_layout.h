#pragma once

// Where Form1's controls stand: the form description places them from here, and the tests below
// the application build their miniature of the window from the same numbers.
#include "forms/types.h"

// A control's place in its parent's client area.
struct TPlace {
  int Left, Top, Width, Height;
  constexpr TRect Bounds() const { return {Left, Top, Left + Width, Top + Height}; }
};

namespace main_form_layout {

inline constexpr int kClientWidth = 326, kClientHeight = 236;
// In the form.
inline constexpr TPlace kOrgTime{13, 171, 110, 21}; // Lb_OrgTime
inline constexpr TPlace kDstTime{13, 202, 110, 21}; // Lb_DstTime
inline constexpr TPlace kBanner{0, 0, 326, 29};     // MsgPnl
inline constexpr TPlace kFrame{12, 40, 302, 124};   // GroupBox1
// In the frame.
inline constexpr TPlace kMilliCaption{57, 78, 66, 21}; // Label2
inline constexpr TPlace kMilliField{129, 75, 57, 29};  // Ky_Milli
inline constexpr TPlace kSecCaption{57, 38, 66, 21};   // Label1
inline constexpr TPlace kSecField{129, 35, 57, 29};    // Ky_Sec
inline constexpr TPlace kSetButton{216, 89, 75, 25};   // GoBtn

} // namespace main_form_layout
