#include "platform/linux/linux_services.h"

#include "rtl/checked.h"
#include "rtl/errors.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>

namespace platform {

namespace {

// The text between the first two conversions of a strftime format, if there are two.
std::optional<std::string> TextBetweenConversions(std::string_view Format) {
  int Conversions = 0;
  std::string Text;
  for (std::size_t I = 0; I < Format.size(); ++I) {
    if (Format[I] != '%') {
      if (Conversions == 1) Text += Format[I];
      continue;
    }
    if (I + 1 < Format.size() && Format[I + 1] == '%') {
      if (Conversions == 1) Text += '%';
      ++I;
      continue;
    }
    // Flags, width and the E or O modifier belong to the conversion.
    ++I;
    while (I < Format.size() && std::strchr("_-0^#", Format[I])) ++I;
    while (I < Format.size() && Format[I] >= '0' && Format[I] <= '9') ++I;
    if (I < Format.size() && (Format[I] == 'E' || Format[I] == 'O')) ++I;
    if (I >= Format.size()) break; // a lone "%" at the end converts nothing
    if (++Conversions == 2) return Text;
  }
  return std::nullopt;
}

char SeparatorOr(std::string_view Format, char Default) {
  const std::optional<std::string> Text = TextBetweenConversions(Format);
  // A byte beyond ASCII would mean something else in the system's code page.
  if (!Text || Text->size() != 1 || (*Text)[0] < 0x20 || (*Text)[0] > 0x7E) return Default;
  return (*Text)[0];
}

} // namespace

TFormatSettings SeparatorsFromFormats(std::string_view DateFormat, std::string_view TimeFormat) {
  const TFormatSettings Defaults;
  return {SeparatorOr(DateFormat, Defaults.DateSeparator),
          SeparatorOr(TimeFormat, Defaults.TimeSeparator)};
}

TClockReading TLinuxSystemServices::GetLocalTime() {
  timespec Now{};
  FClock.GetTime(CLOCK_REALTIME, &Now);
  const std::int64_t UnixMs = static_cast<std::int64_t>(Now.tv_sec) * 1000 + Now.tv_nsec / 1000000;
  const std::optional<SYSTEMTIME> Local = LocalTimeAt(UnixMs);
  if (!Local) throw ERangeError(); // a clock beyond the record's years
  return {*Local, UnixMs};
}

std::optional<SYSTEMTIME> TLinuxSystemServices::LocalTimeAt(std::int64_t UnixMs) {
  // Floor division: the milliseconds of an instant before 1970 still count forward.
  const std::int64_t Seconds = UnixMs / 1000 - (UnixMs % 1000 < 0 ? 1 : 0);
  const auto Ms = static_cast<int>(UnixMs - Seconds * 1000);
  const auto Moment = static_cast<time_t>(Seconds);
  tm Local{};
  tzset(); // localtime_r alone keeps the zone it first saw; a change of zone must show
  if (Moment != Seconds || !localtime_r(&Moment, &Local)) return std::nullopt;
  const std::int64_t Year = std::int64_t{Local.tm_year} + 1900;
  if (Year < 1 || Year > 65535) return std::nullopt;
  SYSTEMTIME Time{};
  Time.wYear = static_cast<std::uint16_t>(Year);
  Time.wMonth = static_cast<std::uint16_t>(Local.tm_mon + 1);
  Time.wDayOfWeek = static_cast<std::uint16_t>(Local.tm_wday);
  Time.wDay = static_cast<std::uint16_t>(Local.tm_mday);
  Time.wHour = static_cast<std::uint16_t>(Local.tm_hour);
  Time.wMinute = static_cast<std::uint16_t>(Local.tm_min);
  Time.wSecond = static_cast<std::uint16_t>(Local.tm_sec);
  Time.wMilliseconds = static_cast<std::uint16_t>(Ms);
  return Time;
}

void TLinuxSystemServices::SetLocalTime(const TClockChange& Change) {
  const bool MaySetItself = FHasCapability();
  if (FService) {
    try {
      if (!FService->Present()) throw ETimeServiceUnavailable(NoTimeServiceText());
      const std::int64_t OffsetUs = CheckedMul(Change.OffsetMs, std::int64_t{1000});
      // The service lets a process with the capability through without asking polkit.
      const bool Authorised = MaySetItself || FService->Authorise();
      FService->ShiftBy(OffsetUs, Authorised);
      return;
    } catch (const ETimeServiceUnavailable&) {
      if (!MaySetItself) throw;
    }
  }
  ShiftKernelClock(FClock, Change.OffsetMs);
  timespec Now{};
  FClock.GetTime(CLOCK_REALTIME, &Now);
  WriteHardwareClock(FRtc, Now.tv_sec);
}

bool TLinuxSystemServices::IsUserAnAdmin() {
  FNoRightCause.clear();
  if (FHasCapability()) return true;
  const TSetTimeRight Right =
      FService ? FService->MaySetTime() : TSetTimeRight{false, NoTimeServiceCause()};
  FNoRightCause = Right.Cause;
  return Right.May;
}

std::string TLinuxSystemServices::NoClockRightCause() { return FNoRightCause; }

TFormatSettings TLinuxSystemServices::ReadFormatSettings() {
  // A locale object of its own leaves the process's locale as it is.
  const locale_t User = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (User == static_cast<locale_t>(nullptr)) return {};
  const TFormatSettings Settings =
      SeparatorsFromFormats(nl_langinfo_l(D_FMT, User), nl_langinfo_l(T_FMT, User));
  freelocale(User);
  return Settings;
}

std::unique_ptr<TSystemServices> CreateSystemServices(const THoldInput& HoldInput) {
  return std::make_unique<TLinuxSystemServices>(TClockFunctions{}, THardwareClock{},
                                                CreateBusTimeService(HoldInput));
}

} // namespace platform
