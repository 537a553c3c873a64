#pragma once

// A clock that records instead of setting: the reading is fixed, every change is kept and never
// reaches the system; Refuse makes each change fail as a refusing system would. Its time zone is
// UTC.
#include "platform/system_services.h"
#include "rtl/errors.h"
#include "support/system_time_records.h"

#include <vector>

class RecordingServices : public platform::TSystemServices {
public:
  bool Admin = true;
  std::string Cause; // why not, when Admin is false
  SYSTEMTIME Reading{2024, 12, 2, 31, 23, 59, 59, 500};
  TFormatSettings Settings;
  int Readings = 0;
  std::vector<SYSTEMTIME> Set;
  std::vector<std::int64_t> Offsets;
  bool Refuse = false;

  platform::TClockReading GetLocalTime() override {
    ++Readings;
    return {Reading, SystemTimeToUnixMs(Reading)};
  }
  std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) override {
    return records::UtcRecord(UnixMs);
  }
  void SetLocalTime(const platform::TClockChange& Change) override {
    Set.push_back(Change.Target);
    Offsets.push_back(Change.OffsetMs);
    if (Refuse) throw EClockNotSet("refused by the test");
  }
  bool IsUserAnAdmin() override { return Admin; }
  std::string NoClockRightCause() override { return Cause; }
  TFormatSettings ReadFormatSettings() override { return Settings; }
};
