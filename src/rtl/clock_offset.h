#pragma once

#include "rtl/checked.h"
#include "rtl/errors.h"

#include <chrono>
#include <concepts>
#include <cstdint>
#include <optional>

// The shift of one Set click: the seconds and milliseconds as the window read them, and their sum
// in milliseconds, derived and checked here once for everything that uses it (the label, the
// change of the clock, the date arithmetic). Each part is its own duration type, so a swapped
// pair does not compile.
class TClockOffset {
public:
  constexpr TClockOffset() = default;
  constexpr TClockOffset(std::same_as<std::chrono::seconds> auto Sec,
                         std::same_as<std::chrono::milliseconds> auto Milli)
      : FSec(Sec.count()), FMilli(Milli.count()), FTotal(std::nullopt) {
    std::int64_t SecMs = 0, Total = 0;
    if (!MulOverflow(FSec, std::int64_t{1000}, SecMs) && !AddOverflow(FMilli, SecMs, Total))
      FTotal = Total;
  }

  // The parts as read: Ky_Sec.Suji and Ky_Milli.Suji.
  constexpr std::int64_t Sec() const { return FSec; }
  constexpr std::int64_t Milli() const { return FMilli; }
  // Milli + 1000 x Sec; nothing where that leaves 64 bits.
  constexpr std::optional<std::int64_t> TryMilliseconds() const { return FTotal; }
  // The same; throws EIntOverflow where it leaves 64 bits.
  std::int64_t Milliseconds() const {
    if (!FTotal) throw EIntOverflow();
    return *FTotal;
  }

private:
  std::int64_t FSec = 0;
  std::int64_t FMilli = 0;
  std::optional<std::int64_t> FTotal = 0;
};
