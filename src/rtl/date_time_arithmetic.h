#pragma once

// The extended-precision steps of the date-time value, written once for either implementation
// of Extended; date_time.cpp uses them with Extended, and the tests compare both.

#include "rtl/date_time.h"
#include "rtl/errors.h"
#include "rtl/extended.h"

#include <cstdint>

namespace date_time_detail {

constexpr std::int64_t kMsPerDay = 86400000;

// The values of the format nearest to 1/86400000 and 1/86400: one correctly rounded division.
template <class T> const T& MilliToDay() {
  static const T Factor = T(1) / T(kMsPerDay);
  return Factor;
}
template <class T> const T& SecToDay() {
  static const T Factor = T(1) / T(86400);
  return Factor;
}

} // namespace date_time_detail

template <class T> TDateTime SystemTimeToDateTimeIn(const SYSTEMTIME& Time) {
  const std::int64_t MsOfDay =
      Time.wHour * 3600000LL + Time.wMinute * 60000LL + Time.wSecond * 1000LL + Time.wMilliseconds;
  const auto Fraction = static_cast<double>(T(MsOfDay) / T(date_time_detail::kMsPerDay));
  const T Days = T(DayCount(Time.wYear, Time.wMonth, Time.wDay));
  return static_cast<double>(Days + T(Fraction));
}

template <class T> TDateTime IncOffsetIn(TDateTime Now, const TClockOffset& Offset) {
  const T Sum = T(Offset.Milli()) * date_time_detail::MilliToDay<T>() + T(Now);
  return static_cast<double>(T(Offset.Sec()) * date_time_detail::SecToDay<T>() + Sum);
}

// The value as a whole number of milliseconds: the one rounding, to nearest with ties to even.
// Throws EInvalidOp outside the signed 64-bit range.
template <class T> std::int64_t MillisecondsIn(TDateTime Value) {
  const T Ms = RoundToIntegral(T(Value) * T(date_time_detail::kMsPerDay));
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!(Ms >= T(-kTwoTo63) && Ms < T(kTwoTo63))) throw EInvalidOp();
  return static_cast<std::int64_t>(Ms);
}
