/*
 * Decides from the arguments whether the program ends on the terminal with an exit status or goes
 * on to its window. JapaneseMessages picks the language from locale names its caller passes in,
 * and that answer comes back to HandleCommandLine as a flag selecting one of two text tables. Help
 * and version text go through Print, which turns a failed write into status 1; usage errors go
 * straight to Err.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstring>
#include <string>

#ifndef CLOCKSHIFT_VERSION
#define CLOCKSHIFT_VERSION "unknown"
#endif

namespace app {

namespace {

// The texts of one language.
struct TTexts {
  const char* Usage;
  const char* Help; // after the usage line, before the platform's lines
  const char* UnknownArgument;
  const char* NotWritten;
};

// Adjacent literals join into one string, so only the commas separate the four fields, in the
// order TTexts declares them.
constexpr TTexts kJapanese = {
    "使い方: clockshift [--help | --version]\n",
    "\n"
    "コンピューターの時計を、秒とミリ秒で指定したずれだけ進めるか戻します。\n"
    "引数を付けずに起動すると、設定のウィンドウが開きます。\n"
    "\n"
    "  --help     この説明を表示して終了します\n"
    "  --version  版を表示して終了します\n"
    "\n",
    "clockshift: 不明な引数です: ", "clockshift: 標準出力に書き込めませんでした: "};

constexpr TTexts kEnglish = {
    "Usage: clockshift [--help | --version]\n",
    "\n"
    "Moves the computer's clock forward or back by an offset in seconds and milliseconds.\n"
    "Started without arguments, it opens its window.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n",
    "clockshift: unknown argument: ", "clockshift: cannot write to standard output: "};

// A locale name is language[_territory][.codeset][@modifier].
bool NamesJapanese(std::string_view Locale) {
  // The prefix alone is not enough: "ja_JP.UTF-8" passes on its '_', while "jam" fails. The size
  // test comes first, so index 2 is read only when it exists.
  if (!Locale.starts_with("ja")) return false;
  return Locale.size() == 2 || Locale[2] == '_' || Locale[2] == '.' || Locale[2] == '@';
}

// Writes Text to Out and flushes it: a full disk or a closed descriptor shows only there.
int Print(const std::string& Text, const TTexts& Texts, std::FILE* Out, std::FILE* Err) {
  // Cleared so that an older error is not reported as this one; if the failure sets none, EIO
  // stands in.
  errno = 0;
  const bool Written = std::fputs(Text.c_str(), Out) >= 0 && std::fflush(Out) == 0;
  if (Written && !std::ferror(Out)) return 0;
  const int Error = errno;
  std::fprintf(Err, "%s%s\n", Texts.NotWritten, std::strerror(Error ? Error : EIO));
  return 1;
}

} // namespace

bool JapaneseMessages(const char* LcAll, const char* LcMessages, const char* Lang) {
  // The first non-empty name decides even when it is not Japanese: LC_ALL "C" with LANG "ja_JP"
  // gives English.
  for (const char* Locale : {LcAll, LcMessages, Lang})
    if (Locale && *Locale) return NamesJapanese(Locale);
  return false;
}

std::optional<int> HandleCommandLine(int argc, const char* const* argv, bool Japanese,
                                     std::string_view PlatformHelp, std::FILE* Out,
                                     std::FILE* Err) {
  if (argc <= 1) return std::nullopt;
  const TTexts& Texts = Japanese ? kJapanese : kEnglish;
  const std::string_view Argument = argv[1];
  if (argc == 2 && Argument == "--help")
    return Print(std::string(Texts.Usage) + Texts.Help + std::string(PlatformHelp), Texts, Out,
                 Err);
  if (argc == 2 && Argument == "--version")
    return Print("clockshift " CLOCKSHIFT_VERSION "\n", Texts, Out, Err);
  std::fprintf(Err, "%s%s\n%s", Texts.UnknownArgument, argv[1], Texts.Usage);
  return 2;
}

} // namespace app
