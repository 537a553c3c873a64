#include "platform/linux/time_service.h"
#include "rtl/text.h"

namespace platform {

std::string TimeServiceErrorText(std::string_view Name, std::string_view Message) {
  const std::string Detail = Utf8ToSjis(std::string(Name) + ": " + std::string(Message));
  if (Name == "org.freedesktop.timedate1.AutomaticTimeSyncEnabled")
    return Sjis(u8"時刻の自動同期が有効なため、時刻サービスが変更を断りました。\n"
                u8"自動同期を一時停止するには: timedatectl set-ntp false");
  if (Name == "org.freedesktop.DBus.Error.AccessDenied" ||
      Name == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired" ||
      Name == "org.freedesktop.PolicyKit1.Error.NotAuthorized")
    return Sjis(u8"時刻サービスが変更を断りました "
                u8"(許可がないか、認証が断られたか取り消されました)。\n") +
           Detail;
  if (Name == "org.freedesktop.DBus.Error.NoReply" || Name == "org.freedesktop.DBus.Error.Timeout")
    return Sjis(u8"時刻サービスから時間内に応答がありませんでした。\n") + Detail;
  if (Name == "org.freedesktop.DBus.Error.ServiceUnknown" ||
      Name == "org.freedesktop.DBus.Error.Disconnected" ||
      Name == "org.freedesktop.DBus.Error.NoServer")
    return Sjis(u8"時刻サービスに接続できませんでした。\n") + Detail;
  return Sjis(u8"時刻サービスのエラー: ") + Detail;
}

} // namespace platform
