/*
 * Picks the Japanese or the English literal; the returned view stays valid for the whole run, and
 * either text ends in a newline.
 */
#include "platform/help_text.h"

namespace platform {

std::string_view PlatformHelpLines(bool Japanese) {
  if (Japanese)
    return "時刻の変更はシステムの時刻サービス (org.freedesktop.timedate1) を通り、polkit が\n"
           "許可を確かめます。時刻サービスのないシステムでは CAP_SYS_TIME が必要です。\n"
           "詳しくは man clockshift を参照してください。\n";
  return "The change goes through the system's time service (org.freedesktop.timedate1), and\n"
         "polkit checks that the user may make it. Without the time service the program needs\n"
         "CAP_SYS_TIME. See man clockshift for more.\n";
}

} // namespace platform
