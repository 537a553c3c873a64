/*
 * Matches a lone argument against two exact words and otherwise reports a usage error; a returned
 * number becomes main's exit status, while an empty optional lets start-up go on.
 */
#include "app/command_line.h"

#include <string_view>

#ifndef CLOCKSHIFT_VERSION
#define CLOCKSHIFT_VERSION "unknown"
#endif

namespace app {

namespace {

constexpr const char* kUsage = "使い方: clockshift [--help | --version]\n";

constexpr const char* kHelp =
    "使い方: clockshift [--help | --version]\n"
    "\n"
    "コンピューターの時計を、秒とミリ秒で指定したずれだけ進めるか戻します。\n"
    "引数を付けずに起動すると、設定のウィンドウが開きます。\n"
    "\n"
    "  --help     この説明を表示して終了します\n"
    "  --version  版を表示して終了します\n"
    "\n"
    "時刻の変更はシステムの時刻サービス (org.freedesktop.timedate1) を通り、polkit が\n"
    "許可を確かめます。時刻サービスのないシステムでは CAP_SYS_TIME が必要です。\n"
    "詳しくは man clockshift を参照してください。\n";

} // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::FILE* Out,
                                     std::FILE* Err) {
  // Covers an argc of 0 as well, so argv[1] is read below only when an argument exists.
  if (argc <= 1) return std::nullopt;
  const std::string_view Argument = argv[1];
  if (argc == 2 && Argument == "--help") {
    std::fputs(kHelp, Out);
    return 0;
  }
  if (argc == 2 && Argument == "--version") {
    std::fputs("clockshift " CLOCKSHIFT_VERSION "\n", Out);
    return 0;
  }
  // Known options in company end here too: "--help --version" makes argc 3, so the message names
  // --help.
  std::fprintf(Err, "clockshift: 不明な引数です: %s\n%s", argv[1], kUsage);
  return 2;
}

} // namespace app
