#pragma once

// A clock that records instead of setting: the reading is fixed, every set is kept and refused,
// as it would be without the right to set the clock.
#include "platform/system_services.h"

#include <vector>

class RecordingServices : public platform::SystemServices {
public:
  bool Admin = true;
  SYSTEMTIME Reading{2024, 12, 2, 31, 23, 59, 59, 500};
  TFormatSettings Settings;
  int Readings = 0;
  std::vector<SYSTEMTIME> Set;

  SYSTEMTIME GetLocalTime() override {
    ++Readings;
    return Reading;
  }
  bool SetLocalTime(const SYSTEMTIME& Time) override {
    Set.push_back(Time);
    return false; // nothing may depend on the result
  }
  bool IsUserAnAdmin() override { return Admin; }
  void MessageBeep(unsigned) override {}
  TFormatSettings ReadFormatSettings() override { return Settings; }
};
