// The tests' recording double keeps the contract of the services it stands for, given the zone
// of Berlin and a refusing clock.
#include "support/recording_services.h"
#include "system_services_contract.h"

#include <memory>

namespace {

// Days since 1899-12-30, a Saturday, to the last Sunday of a month of 31 days.
std::int64_t LastSundayOf(std::int64_t Year, int Month) {
  const std::int64_t Last = DayCount(Year, Month, 31);
  return Last - (Last + 6) % 7;
}

// Central European time with its summer time, by the rules in force since 1996.
std::optional<SYSTEMTIME> BerlinTime(std::int64_t UnixMs) {
  const std::optional<SYSTEMTIME> Utc = records::UtcRecord(UnixMs);
  if (!Utc) return std::nullopt;
  constexpr std::int64_t kMsPerDay = 86400000, kHour = 3600000;
  const auto Start = (LastSundayOf(Utc->wYear, 3) - kUnixEpochDayCount) * kMsPerDay + kHour;
  const auto End = (LastSundayOf(Utc->wYear, 10) - kUnixEpochDayCount) * kMsPerDay + kHour;
  return records::UtcRecord(UnixMs + (UnixMs >= Start && UnixMs < End ? 2 : 1) * kHour);
}

std::unique_ptr<platform::TSystemServices> RefusingRecorder() {
  auto Services = std::make_unique<RecordingServices>();
  Services->Zone = BerlinTime;
  Services->ReadAt(SystemTimeToUnixMs(records::Record(2026, 6, 1, 10, 0, 0, 250)));
  Services->Refuse = true;
  return Services;
}

INSTANTIATE_TEST_SUITE_P(RecordingDouble, SystemServicesContract,
                         testing::Values(TContractServices{"RecordingServices", RefusingRecorder}));

} // namespace
