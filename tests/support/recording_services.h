#pragma once

// The operating system for the tests above the platform: a clock that records instead of setting.
// By default the reading is fixed, the zone is UTC, every change is kept and never reaches the
// system; each answer can be configured, or taken from other services (Through) while the changes
// are still recorded. Every call is logged by name, in order.
#include "platform/system_services.h"
#include "rtl/checked.h"
#include "rtl/errors.h"
#include "support/system_time_records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class RecordingServices : public platform::TSystemServices {
public:
  // The answers.
  bool Admin = true;
  std::string NoRightCause;
  // The local time read; its instant lies ReadingZoneMs behind it (the zone's offset from UTC).
  SYSTEMTIME Reading{2024, 12, 2, 31, 23, 59, 59, 500};
  std::int64_t ReadingZoneMs = 0;
  // The local time at an instant: UTC unless a test gives its zone.
  std::function<std::optional<SYSTEMTIME>(std::int64_t)> Zone = records::UtcRecord;
  TFormatSettings Settings;
  // Every change throws EClockNotSet with this cause, as a refusing system would.
  bool Refuse = false;
  std::string RefusalCause = "refused by the test";
  // Where set, the reading, the zone, the separators and the cause come from these services;
  // changes go on to them only with PassChanges, after they are recorded.
  platform::TSystemServices* Through = nullptr;
  bool PassChanges = false;
  // Off for a loop of many clicks that must not grow: nothing is kept then.
  bool Logging = true;
  // Called with each call's name once its answer is known; for a change, on entry.
  std::function<void(const char*)> OnCall;

  // What was asked.
  std::vector<std::string> Log;
  int Readings = 0;
  std::vector<std::int64_t> Offsets;
  // The local time the clock shows after each change: the reading's instant plus the offset, in
  // the zone (all zero where it has none).
  std::vector<SYSTEMTIME> Set;

  // Pins the reading to an instant, shown in the zone.
  void ReadAt(std::int64_t UnixMs) {
    Reading = ZoneAt(UnixMs).value();
    ReadingZoneMs = SystemTimeToUnixMs(Reading) - UnixMs;
  }
  std::int64_t ReadingUnixMs() const { return SystemTimeToUnixMs(Reading) - ReadingZoneMs; }

  platform::TClockReading GetLocalTime() override {
    ++Readings;
    if (Through) {
      const platform::TClockReading Now = Through->GetLocalTime();
      Reading = Now.Local;
      ReadingZoneMs = SystemTimeToUnixMs(Now.Local) - Now.UnixMs;
    }
    Called("GetLocalTime");
    return {Reading, ReadingUnixMs()};
  }
  std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) override {
    Called("LocalTimeAt");
    return ZoneAt(UnixMs);
  }
  void SetLocalTime(const platform::TClockChange& Change) override {
    Called("SetLocalTime");
    if (Logging) {
      Offsets.push_back(Change.OffsetMs);
      std::int64_t After = 0;
      const bool Beyond = AddOverflow(ReadingUnixMs(), Change.OffsetMs, After);
      Set.push_back((Beyond ? std::nullopt : ZoneAt(After)).value_or(SYSTEMTIME{}));
    }
    if (Refuse) throw EClockNotSet(RefusalCause);
    if (Through && PassChanges) Through->SetLocalTime(Change);
  }
  bool IsUserAnAdmin() override {
    Called("IsUserAnAdmin");
    return Admin;
  }
  std::string NoClockRightCause() override {
    Called("NoClockRightCause");
    return Through ? Through->NoClockRightCause() : NoRightCause;
  }
  TFormatSettings ReadFormatSettings() override {
    Called("ReadFormatSettings");
    return Through ? Through->ReadFormatSettings() : Settings;
  }

private:
  std::optional<SYSTEMTIME> ZoneAt(std::int64_t UnixMs) {
    return Through ? Through->LocalTimeAt(UnixMs) : Zone(UnixMs);
  }
  void Called(const char* Name) {
    if (Logging) Log.emplace_back(Name);
    if (OnCall) OnCall(Name);
  }
};
