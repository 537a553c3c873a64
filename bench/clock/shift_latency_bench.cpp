// Time from the clock reading to the change in one Set click, reported per click as median and
// 99th percentile. Setting a local time would lose this time; the offset that the Linux
// services hand to the kernel does not.

#include "app/clock_shift.h"
#include "platform/linux/linux_services.h"
#include "rtl/fpu.h"
#include "support/recording_services.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string_view>
#include <time.h>
#include <vector>

namespace {

std::int64_t MonotonicNs() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  return T.tv_sec * 1000000000LL + T.tv_nsec;
}

// Median and 99th percentile of the intervals, as counters in microseconds.
void Report(benchmark::State& State, std::vector<std::int64_t>& Intervals) {
  if (Intervals.empty()) return;
  std::sort(Intervals.begin(), Intervals.end());
  const auto At = [&](double Q) {
    return Intervals[static_cast<std::size_t>(Q * static_cast<double>(Intervals.size() - 1))] /
           1000.0;
  };
  State.counters["median_us"] = At(0.5);
  State.counters["p99_us"] = At(0.99);
  State.counters["max_us"] = Intervals.back() / 1000.0;
}

// The clock read for real; the setting stamped and recorded, never reaching the kernel.
struct StampedServices {
  platform::linux::TLinuxSystemServices Real;
  RecordingServices Services;
  std::int64_t ReadAt = 0;
  std::int64_t SetAt = 0;

  StampedServices() {
    Services.Through = &Real;
    Services.Logging = false;
    Services.OnCall = [this](const char* Call) {
      if (std::string_view(Call) == "GetLocalTime") ReadAt = MonotonicNs();
      if (std::string_view(Call) == "SetLocalTime") SetAt = MonotonicNs();
    };
  }
};

app::TShiftFields Fields(std::string& Org, std::string& Dst) {
  return {[] { return std::int64_t{999}; }, [] { return std::int64_t{-99}; },
          [&Org](const std::string& Text) { Org = Text; },
          [&Dst](const std::string& Text) { Dst = Text; }};
}

// From the return of GetLocalTime to the call of SetLocalTime.
void ReadingToSetLocalTime(benchmark::State& State) {
  InitFloatingPoint();
  StampedServices Stamped;
  std::string Org, Dst;
  const app::TShiftFields Shift = Fields(Org, Dst);
  std::vector<std::int64_t> Intervals;
  Intervals.reserve(1 << 20);
  for (auto _ : State) {
    app::ShiftClock(Stamped.Services, Shift, {});
    const std::int64_t Ns = Stamped.SetAt - Stamped.ReadAt;
    State.SetIterationTime(static_cast<double>(Ns) / 1e9);
    Intervals.push_back(Ns);
  }
  benchmark::DoNotOptimize(Stamped.Services.Readings);
  Report(State, Intervals);
}
BENCHMARK(ReadingToSetLocalTime)->UseManualTime()->MinTime(2.0);

// The same click through the Linux services: from the kernel's clock reading to the
// clock_adjtime call, which here is recorded instead of made.
void ReadingToClockAdjtime(benchmark::State& State) {
  InitFloatingPoint();
  std::int64_t ReadAt = -1, SetAt = 0;
  platform::linux::TClockFunctions Clock;
  Clock.GetTime = [&ReadAt](clockid_t Id, timespec* T) {
    const int Result = clock_gettime(Id, T);
    if (ReadAt < 0) ReadAt = MonotonicNs(); // the reading, not the one after the change
    return Result;
  };
  Clock.AdjustTime = [&SetAt](clockid_t, timex*) {
    SetAt = MonotonicNs();
    return 0;
  };
  platform::linux::TLinuxSystemServices Services(Clock,
                                                 {"/nonexistent/rtc", "/nonexistent/adjtime"});
  std::string Org, Dst;
  const app::TShiftFields Shift = Fields(Org, Dst);
  std::vector<std::int64_t> Intervals;
  Intervals.reserve(1 << 20);
  for (auto _ : State) {
    ReadAt = -1;
    app::ShiftClock(Services, Shift, {});
    State.SetIterationTime(static_cast<double>(SetAt - ReadAt) / 1e9);
    Intervals.push_back(SetAt - ReadAt);
  }
  Report(State, Intervals);
}
BENCHMARK(ReadingToClockAdjtime)->UseManualTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
