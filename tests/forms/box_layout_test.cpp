/*
 * Checks the arithmetic that enlarges a message box for a longer text. Each case gives a layout,
 * the text size needed and the screen area, and compares the complete new layout; the stream
 * operators make a mismatch readable in the test output.
 */
#include "forms/box_layout.h"

#include <gtest/gtest.h>
#include <ostream>

std::ostream& operator<<(std::ostream& Out, const TRect& R) {
  return Out << '(' << R.Left << ',' << R.Top << ")-(" << R.Right << ',' << R.Bottom << ')';
}

namespace forms {

// Placed in the namespace of TBoxLayout so that the test library finds it by argument-dependent
// lookup.
std::ostream& operator<<(std::ostream& Out, const TBoxLayout& L) {
  Out << "box " << L.Box << " client width " << L.ClientWidth << " text " << L.Text << " buttons";
  for (const TRect& Button : L.Buttons) Out << ' ' << Button;
  return Out;
}

} // namespace forms

namespace {

using forms::GrownForText;
using forms::TBoxLayout;
using forms::TextWidthLimit;

const TRect kScreen{0, 0, 1920, 1040};

// A box of 300 x 150 at (810, 445), client 294 wide: a text of 200 x 30 beside the icon, and
// under it one button of 75 x 23, centred (Wine) or at the right (Windows).
TBoxLayout Box(std::vector<TRect> Buttons) {
  return {{810, 445, 1110, 595}, 294, {70, 20, 270, 50}, std::move(Buttons)};
}
const TRect kCentred{110, 80, 185, 103};
const TRect kAtRight{207, 80, 282, 103};

// Width and Height are the size the text needs, not that of the box; Area is the part of the
// screen the box must stay in.
struct GrowCase {
  const char* Name;
  TBoxLayout Layout;
  int Width, Height;
  TRect Area;
  TBoxLayout Want;
};

TEST(BoxLayout, GrowsForTheTextKeepsTheButtonsPlaceAndStaysOnTheScreen) {
  // The box grows by what the text lacks and keeps its centre: 260 for 200 adds 60, so 810 to 1110
  // becomes 780 to 1140. A centred button moves by half of that, 110 to 140, while buttons at the
  // right move by the full growth. Odd growth is halved downwards: 41 moves the left edge by 20.
  // Only then is the box pushed back into the area: 1550 to 1950 becomes 1520 to 1920.
  const GrowCase Cases[] = {
      {"text needs less: nothing moves", Box({kCentred}), 150, 20, kScreen, Box({kCentred})},
      {"wider and taller, centred button",
       Box({kCentred}),
       260,
       46,
       kScreen,
       {{780, 437, 1140, 603}, 354, {70, 20, 330, 66}, {{140, 96, 215, 119}}}},
      {"wider, buttons at the right keep their margin",
       Box({{127, 80, 202, 103}, kAtRight}),
       241,
       30,
       kScreen,
       {{790, 445, 1131, 595}, 335, {70, 20, 311, 50}, {{168, 80, 243, 103}, {248, 80, 323, 103}}}},
      {"Wine's box: its button centred with the frame, off the client's centre",
       {{419, 330, 604, 437}, 179, {60, 17, 165, 30}, {{66, 48, 118, 74}}},
       180,
       12,
       kScreen,
       {{382, 330, 642, 437}, 254, {60, 17, 240, 30}, {{103, 48, 155, 74}}}},
      {"near the right edge it moves left, only as far as it must",
       {{1600, 0, 1900, 150}, 294, {70, 20, 270, 50}, {kCentred}},
       300,
       30,
       kScreen,
       {{1520, 0, 1920, 150}, 394, {70, 20, 370, 50}, {{160, 80, 235, 103}}}},
      {"wider than the screen it starts at the left",
       Box({kCentred}),
       2000,
       30,
       kScreen,
       {{0, 445, 2100, 595}, 2094, {70, 20, 2070, 50}, {{1010, 80, 1085, 103}}}},
      {"on a second monitor at the left it stays on that monitor",
       {{-300, 500, 0, 650}, 294, {70, 20, 270, 50}, {kCentred}},
       240,
       30,
       {-1280, 0, 0, 1000},
       {{-340, 500, 0, 650}, 334, {70, 20, 310, 50}, {{130, 80, 205, 103}}}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(GrownForText(C.Layout, C.Width, C.Height, C.Area), C.Want) << C.Name;
}

TEST(BoxLayout, TextWrapsAtThreeQuartersOfTheScreenButNeverNarrowerThanItWas) {
  // 1920 * 3/4 = 1440 for the box, 100 of which are around the text.
  EXPECT_EQ(TextWidthLimit(Box({kCentred}), kScreen), 1340);
  // Three quarters of 300 is 225, less 100 around the text leaves 125; the present width of 200
  // wins.
  EXPECT_EQ(TextWidthLimit(Box({kCentred}), TRect{0, 0, 300, 200}), 200);
}

} // namespace
