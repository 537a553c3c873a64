/*
 * Runs each list of key times through a guard of its own and compares which keys it takes. A
 * refused key restarts the wait; after a taken one, close followers pass too.
 */
#include "forms/box_keys.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using forms::kBoxKeyQuietMs;

// Keys at these times after the box opened, and which of them the box acts on.
TEST(BoxKeys, TheBoxActsOnAKeyOnlyAfterTheKeyboardWasQuiet) {
  // A gap of exactly Q is enough, Q - 1 is not. The typing case needs Q above 200, or its first
  // key would be taken.
  constexpr auto Q = kBoxKeyQuietMs;
  struct {
    const char* Name;
    std::vector<std::int64_t> Keys;
    std::vector<bool> Taken;
  } const Cases[] = {
      {"a key at once", {0}, {false}},
      {"a key within the first moment", {Q - 1}, {false}},
      {"a key once the moment passed", {Q}, {true}},
      {"typing on: each key starts the wait again",
       {200, 400, 600, 800, 800 + Q - 1, 800 + Q - 1 + Q},
       {false, false, false, false, false, true}},
      {"a held key repeats every 30 ms and never gets through",
       {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360, 390, 420, 450, 480, 510, 540},
       std::vector<bool>(18, false)},
      {"after a quiet pause the next keys all count", {Q + 10, Q + 20, Q + 30}, {true, true, true}},
  };
  for (const auto& C : Cases) {
    // Opening and keys share the offset 1000, so the differences decide.
    forms::TBoxKeyGuard Guard(1000);
    std::vector<bool> Taken;
    for (const std::int64_t At : C.Keys) Taken.push_back(Guard.TakesKey(1000 + At));
    EXPECT_EQ(Taken, C.Taken) << C.Name;
  }
}

} // namespace
