// What the replies of polkit and the time service mean to the user. Every cause is decided from
// what came back (error names, polkit's result and its details), never from a guess.
#include "platform/linux/time_service.h"
#include "rtl/readable_text.h"
#include "rtl/text.h"

#include <optional>

namespace platform::linux {

namespace {

// The other side's own words, cut and wrapped, on the lines after the cause.
std::string WithDetail(std::u8string_view Cause, const TBusError& Error) {
  // The error name goes in front of the message before ReadableText shapes the whole, so the box
  // still names the error when the message is empty. Conversion to Shift-JIS comes last, because
  // ReadableText's result is still UTF-8.
  return Sjis(Cause) + "\n" + Utf8ToSjis(ReadableText(Error.Name + ": " + Error.Message));
}

// Also the whole answer of IsServiceUnavailable, so a name added here must mean that the request
// reached no service. The prefix covers the activation failures, such as Spawn.ChildExited.
bool IsNameWithoutOwner(const TBusError& Error) {
  return Error.Name == "org.freedesktop.DBus.Error.ServiceUnknown" ||
         Error.Name == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
         Error.Name.starts_with("org.freedesktop.DBus.Error.Spawn.");
}

// The peer left the bus before it answered: the bus says so itself.
bool PeerEnded(const TBusError& Error) {
  // NoReply alone is ambiguous, since a wait that ran out locally carries the same name; FromBus
  // tells the two apart.
  return Error.FromBus && Error.Name == "org.freedesktop.DBus.Error.NoReply";
}

// Also true for a NoReply that the bus sent, so PeerEnded has to be asked first.
bool WaitRanOut(const TBusError& Error) {
  return Error.Name == "org.freedesktop.DBus.Error.NoReply" ||
         Error.Name == "org.freedesktop.DBus.Error.Timeout" ||
         Error.Name == "org.freedesktop.DBus.Error.TimedOut";
}

// This process lost the bus (or never had it).
bool BusLost(const TBusError& Error) {
  return Error.Name == "org.freedesktop.DBus.Error.Disconnected" ||
         Error.Name == "org.freedesktop.DBus.Error.NoServer";
}

// The causes every peer on the bus can fail with, each in that peer's words.
struct TPeerWords {
  std::u8string_view Missing, Ended, NoAnswer;
};

std::optional<std::string> ReachCause(const TBusError& Error, const TPeerWords& Words) {
  const std::optional<TUnreached> Cause = UnreachedCause(Error);
  if (!Cause) return std::nullopt;
  switch (*Cause) {
  case TUnreached::Missing: return WithDetail(Words.Missing, Error);
  case TUnreached::Ended: return WithDetail(Words.Ended, Error);
  case TUnreached::NoAnswer: return WithDetail(Words.NoAnswer, Error);
  case TUnreached::BusLost: break;
  }
  return NoSystemBusText();
}

} // namespace

// Authorized wins whatever else is set. With Challenge alone, a non-empty retains detail gives
// AskUser; a missing or empty one gives LeaveToService, because an authorisation that is not kept
// would be gone before the change is sent.
TPolkitStep StepAfterCheck(const TPolkitAnswer& Answer) {
  if (Answer.Authorized) return TPolkitStep::Change;
  if (!Answer.Challenge) return TPolkitStep::Refused;
  const auto Kept = Answer.Details.find("polkit.retains_authorization_after_challenge");
  return Kept != Answer.Details.end() && !Kept->second.empty() ? TPolkitStep::AskUser
                                                               : TPolkitStep::LeaveToService;
}

std::string PolkitRefusedText() {
  return Sjis(u8"polkit が、このユーザーに時刻の変更を許可していません。\n"
              u8"管理者に polkit の規則で org.freedesktop.timedate1.set-time を許可してもらうか、"
              u8"root で起動してください。");
}

std::string NotAuthorisedText(const TPolkitAnswer& Answer) {
  const auto Dismissed = Answer.Details.find("polkit.dismissed");
  if (Dismissed != Answer.Details.end() && !Dismissed->second.empty())
    return Sjis(u8"認証が取り消されました。\n"
                u8"時刻を変更するには、もう一度「設定」を押してパスワードを入力してください。");
  if (Answer.Challenge)
    return Sjis(u8"パスワードを尋ねる認証エージェントが動いていません。\n"
                u8"デスクトップの認証エージェント (polkit エージェント) を起動するか、"
                u8"root で起動してください。");
  // Some desktops' agents end a dismissed dialog as a failed one: polkit's answer is the same.
  return Sjis(u8"認証が取り消されたか、認証に失敗しました (パスワードが違うか、認証エージェントが"
              u8"途中で終わりました)。\n"
              u8"もう一度「設定」を押して、正しいパスワードを入力してください。");
}

// The 3 minutes in the text are kTimeServiceReplyTimeoutMs (180000 / 60000), so the two must
// change together.
std::string PolkitErrorText(const TBusError& Error) {
  const std::optional<std::string> Cause = ReachCause(
      Error,
      {u8"polkit (権限を確かめるサービス) がシステムバスにありません。\n"
       u8"root で起動してください。",
       u8"polkit が確認の途中で終了しました。\nもう一度「設定」を押してください。",
       u8"polkit から時間内に答えがありませんでした (パスワードの入力は 3 分まで待ちます)。\n"
       u8"もう一度「設定」を押してください。"});
  return Cause ? *Cause : WithDetail(u8"polkit がエラーを返しました。", Error);
}

std::string TimeServiceErrorText(const TBusError& Error, bool AfterAuthorisation) {
  if (Error.Name == "org.freedesktop.timedate1.AutomaticTimeSyncEnabled")
    return Sjis(u8"時刻の自動同期が有効なため、時刻サービスが変更を断りました。\n"
                u8"自動同期を一時停止するには: timedatectl set-ntp false");
  if (Error.FromPeer && WaitRanOut(Error)) {
    // The service relays its own call to polkit, which it gives 25 s; unauthorised before, that
    // call was the one that asked for the password.
    if (!AfterAuthorisation)
      return Sjis(u8"時刻サービスはパスワードの入力を 25 秒まで待ちますが、その間に入力がありません"
                  u8"でした。\n認証のダイアログが残っていれば閉じ、もう一度「設定」を押して "
                  u8"25 秒以内にパスワードを入力してください。");
    return WithDetail(u8"時刻サービスが polkit に確かめましたが、polkit から時間内に答えが"
                      u8"ありませんでした。\nもう一度「設定」を押してください。",
                      Error);
  }
  const std::optional<std::string> Cause = ReachCause(
      Error, {u8"時刻サービス (systemd-timedated) を起動できませんでした。\n"
              u8"時刻サービスを起動するか、root で起動してください。",
              u8"時刻サービスが要求の途中で終了しました。\nもう一度「設定」を押してください。",
              u8"時刻サービスから時間内に答えがありませんでした。\n"
              u8"もう一度「設定」を押してください。"});
  if (Cause) return *Cause;
  if (AfterAuthorisation)
    return WithDetail(u8"変更は許可されましたが、時刻サービスが時刻を変更できませんでした。\n"
                      u8"時刻サービスのメッセージ:",
                      Error);
  if (Error.Name == "org.freedesktop.DBus.Error.AccessDenied" ||
      Error.Name == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired")
    return WithDetail(u8"時刻サービスが変更を断りました。認証が済まなかったか (取り消し、"
                      u8"パスワードの誤り)、時刻サービスが時刻を変更できませんでした。\n"
                      u8"時刻サービスのメッセージ:",
                      Error);
  return WithDetail(u8"時刻サービスがエラーを返しました。", Error);
}

std::string NoTimeServiceText() {
  return Sjis(u8"システムの時刻サービス (org.freedesktop.timedate1) がありません。\n"
              u8"時刻サービス (systemd-timedated) を起動するか、root で起動してください。");
}

std::string NoSystemBusText() {
  return Sjis(u8"システムバスに接続できません。\n"
              u8"システムバス (dbus) を起動するか、root で起動してください。");
}

// Timeouts and a peer that ended give false: the request may already have been carried out, and
// shifting the clock again would apply the offset twice.
bool IsServiceUnavailable(const TBusError& Error) { return IsNameWithoutOwner(Error); }

std::optional<TUnreached> UnreachedCause(const TBusError& Error) {
  if (IsNameWithoutOwner(Error)) return TUnreached::Missing;
  if (PeerEnded(Error)) return TUnreached::Ended;
  if (WaitRanOut(Error)) return TUnreached::NoAnswer;
  if (BusLost(Error)) return TUnreached::BusLost;
  return std::nullopt;
}

} // namespace platform::linux
