#pragma once

#include "platform/system_services.h"
#include "rtl/errors.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::linux {

// What the check at start found: whether this process may set the time, and where not, why and
// the way out (Cause, one line, Shift-JIS).
struct TSetTimeRight {
  bool May = false;
  std::string Cause;
};

// The system's time service (org.freedesktop.timedate1 on the system bus), which refuses while
// automatic synchronisation is on, writes the hardware clock and logs the change, and polkit,
// which decides whether this process may ask it to.
class TTimeService {
public:
  virtual ~TTimeService() = default;

  // Whether the service can answer: its name has an owner, or it has none and starting it now
  // succeeds within kTimeServiceStartTimeoutMs. Looked for afresh on every call.
  virtual bool Present() = 0;
  // Whether polkit lets this process set the time, at once or once the user authenticates;
  // asked without any user interaction, waiting at most kPolkitCheckTimeoutMs. Where not, the
  // cause: no system bus, no time service, no answer from polkit, or its refusal.
  virtual TSetTimeRight MaySetTime() = 0;
  // Obtains polkit's authorisation for the change, letting the desktop's agent ask for a
  // password; the window paints meanwhile but takes no input. Throws EClockNotSet naming the
  // cause when it is not obtained; a check that is given up is cancelled at polkit. False when
  // polkit would not keep the authorisation, so that only the service's own check can ask.
  virtual bool Authorise() = 0;
  // Shifts the clock by OffsetUs through the service; Authorised: the change was authorised
  // before (a refusal then comes from the service itself). Throws ETimeServiceUnavailable when
  // the service could not be reached or started, EClockNotSet naming the cause otherwise.
  virtual void ShiftBy(std::int64_t OffsetUs, bool Authorised) = 0;
};

// The clock was not changed because the time service could not answer at all: a process that
// may set the clock itself then does so.
class ETimeServiceUnavailable : public EClockNotSet {
public:
  using EClockNotSet::EClockNotSet;
};

// The service on the system bus that DBUS_SYSTEM_BUS_ADDRESS names (by default the system's);
// HoldInput holds the windows' input while a reply is awaited.
std::unique_ptr<TTimeService> CreateBusTimeService(THoldInput HoldInput);

// Waits: for polkit's answer or the service's while a password may be asked (long enough to
// type one), for polkit's answer without a prompt, and for a service to start.
inline constexpr int kTimeServiceReplyTimeoutMs = 180000;
inline constexpr int kPolkitCheckTimeoutMs = 5000;
inline constexpr int kTimeServiceStartTimeoutMs = 5000;

// An error reply as it came: its name and message, and who sent it: the bus itself (the peer
// went away), the peer (which may relay an error of its own call, such as its wait for polkit
// running out), or neither (this process's own wait ran out).
struct TBusError {
  std::string Name;
  std::string Message;
  bool FromBus = false;
  bool FromPeer = false;
};

// polkit's AuthorizationResult: (bba{ss}).
struct TPolkitAnswer {
  bool Authorized = false;
  bool Challenge = false;
  std::map<std::string, std::string> Details;
};

// What a check without user interaction leaves to do.
enum class TPolkitStep {
  Change,         // authorised: go ahead
  AskUser,        // a password would do and polkit keeps the authorisation: ask, then change
  LeaveToService, // a password would do but is not kept: the service's own check asks
  Refused         // no password would do
};
TPolkitStep StepAfterCheck(const TPolkitAnswer& Answer);

// The user's words (Shift-JIS) for the causes the change can fail with. The ones taking a
// TBusError add the other side's own text, cut and wrapped to fit a message box.
std::string PolkitRefusedText();
// An interactive check that did not authorise: cancelled, nobody to ask, or failed.
std::string NotAuthorisedText(const TPolkitAnswer& Answer);
std::string PolkitErrorText(const TBusError& Error);
// AfterAuthorisation: polkit had authorised the change before SetTime was sent, so a refusal
// came from the service itself.
std::string TimeServiceErrorText(const TBusError& Error, bool AfterAuthorisation);
std::string NoTimeServiceText();
std::string NoSystemBusText();
// Whether the error says the message reached no service: the name has no owner and could not
// be started. Nothing was done then.
bool IsServiceUnavailable(const TBusError& Error);

// Why a call found no peer to answer it.
enum class TUnreached {
  Missing,  // the name has no owner and could not be started
  Ended,    // the peer left the bus before it answered
  NoAnswer, // the wait ran out
  BusLost   // this process lost the bus, or never had it
};
std::optional<TUnreached> UnreachedCause(const TBusError& Error);

// The causes of the warning at start, each one line (Shift-JIS) with the way out: the bus, the
// time service, polkit's refusal, and a check of polkit that brought no answer.
std::string NoSystemBusCause();
std::string NoTimeServiceCause();
std::string PolkitRefusedCause();
std::string PolkitCheckFailedCause(const TBusError& Error);

} // namespace platform::linux
