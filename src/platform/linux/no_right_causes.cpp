// What the warning at start says after its first line: the one cause the check found and the
// way out that leaves the window running as the user.
#include "platform/linux/time_service.h"
#include "rtl/readable_text.h"
#include "rtl/text.h"

#include <string>

namespace platform::linux {

std::string NoSystemBusCause() {
  return Sjis(u8"システムバスに接続できません。システムバス (dbus) を起動してください。");
}

std::string NoTimeServiceCause() {
  return Sjis(u8"システムの時刻サービス (systemd-timedated) がなく、起動もできません。"
              u8"systemd-timedated をインストールして、起動できるようにしてください。");
}

std::string PolkitRefusedCause() {
  return Sjis(u8"polkit が、このユーザーに時刻の変更を許可していません。"
              u8"管理者に org.freedesktop.timedate1.set-time の許可を求めてください。");
}

std::string PolkitCheckFailedCause(const TBusError& Error) {
  const std::optional<TUnreached> Cause = UnreachedCause(Error);
  if (!Cause)
    // Only the error's name: polkit's own message may run to many lines.
    return Sjis(u8"polkit がエラーを返しました (") + Utf8ToSjis(ReadableText(Error.Name, {80, 1})) +
           Sjis(u8")。管理者に polkit の設定を確かめてもらってください。");
  switch (*Cause) {
  case TUnreached::Missing:
    return Sjis(u8"polkit (権限を確かめるサービス) がシステムバスにありません。"
                u8"polkit (polkitd) をインストールして起動してください。");
  case TUnreached::Ended:
    return Sjis(u8"polkit が確認の途中で終了しました。"
                u8"polkitd が動いているか確かめてから、もう一度起動してください。");
  case TUnreached::NoAnswer:
    return Sjis(u8"polkit から ") + std::to_string(kPolkitCheckTimeoutMs / 1000) +
           Sjis(u8" 秒以内に答えがありませんでした。"
                u8"polkitd が動いているか確かめてから、もう一度起動してください。");
  case TUnreached::BusLost: break;
  }
  return NoSystemBusCause();
}

} // namespace platform::linux
